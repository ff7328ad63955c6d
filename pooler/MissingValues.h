#pragma once

// How a rule's tables treat the rows where an attribute of the rule has a missing value (a value of the
// attribute's X-category), as the task's row of tsMissingsType asks. On such a row a literal of the attribute is
// neither true nor false but unknown; a conjunction is false where one of its parts is false, true where all are
// true, and unknown elsewhere, a disjunction the other way round; a cedent without literals is true everywhere.

#include "kernel/FTCetnost.h"
#include "pooler/CedentEnumerator.h"
#include "pooler/PooledCard.h"

#include <vector>

class CDBCodeTableRow;

// The rows of tsMissingsType. What each means for the four-fold table of antecedent against succedent on the rows
// of the condition:
enum class MissingTreatment {
    // A row where any attribute of the rule's literals (antecedent, succedent or condition) has a missing value
    // is left out of the table; on the others every literal is known.
    Delete = 1,
    // An unknown antecedent or succedent takes the value that puts the row off the diagonal, against the rule:
    // the row counts in a only where both surely hold and in d only where both surely fail; an unknown paired
    // with a known value goes to b or c, the one that value allows, and a row with both unknown counts in b.
    Pessimistic = 2,
    // An unknown takes the value that puts the row on the diagonal, for the rule: the row counts in b or c only
    // where both are known; an unknown paired with a known value goes to a or d, and both unknown count in a.
    Optimistic = 3,
    // A missing value is a value like any other that no coefficient holds: a literal is false on its rows and a
    // negated one true.
    Ignore = 4,
};

// The treatment a task's row names; Ignore without a row.
MissingTreatment MissingTreatmentOf(const CDBCodeTableRow* pMissingsType);

// A cedent's truth on the rows: where it surely holds and where it surely fails; it is unknown on the others.
struct CedentTruth {
    PooledCard holds;
    PooledCard fails;
};

// The truth of the chosen literals, joined as the plan's partial cedents join them.
CedentTruth TruthOf(const CedentPlan& plan, const std::vector<ChosenLiteral>& chosen,
                    const std::vector<GenerationAttribute>& attributes, int nRecords);

// Both cedents at once: it surely holds where both surely hold and surely fails where either surely fails.
void AndTruth(CedentTruth& cedent, const CedentTruth& other);

// The rows a table is made on (where its condition surely holds), less, under Delete, the rows where an attribute
// of the rule's literals has a missing value.
PooledCard TableRows(MissingTreatment treatment, const CKartaVlastnostiBit& conditionRows,
                     const std::vector<const std::vector<ChosenLiteral>*>& cedents,
                     const std::vector<GenerationAttribute>& attributes);

// The four-fold table of antecedent against succedent on the rows, under a treatment other than Ignore.
CFTCetnost FourFoldTable(MissingTreatment treatment, const CedentTruth& antecedent, const CedentTruth& succedent,
                         const CKartaVlastnostiBit& rows);
