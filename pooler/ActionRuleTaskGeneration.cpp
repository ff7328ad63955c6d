/*
 * Turns a loaded task's settings into m_generation and stores the rules found as records.
 * PrepareProcedure fills the cedent plans, the flags and the quantifier test that the generation
 * calls for a pair of tables; InsertFound later stores one rule from m_result. Both use the same
 * cedent identifiers, so literals are stored under the cedent whose settings allowed them.
 */
#include "pooler/ActionRuleTaskGeneration.h"

#include "model/tasks/OVTaskAF.h"
#include "persist/tasks/DBHypothesis.h"
#include "persist/tasks/DBHypothesisDF.h"
#include "pooler/FourFoldPairDetail.h"
#include "pooler/MissingValues.h"
#include "pooler/TableQuantifiers.h"

namespace {

enum CedentTypeID { kAntecedent = 2, kSuccedent = 3, kCondition = 4, kAntecedentVariable = 7, kSuccedentVariable = 8 };
// Only the literals of the variable parts are inserted with a state; those of the stable cedents
// and the condition go in without one.
enum ActionStateID { kBefore = 2, kAfter = 3 };

} // namespace

ActionRuleTaskGeneration::ActionRuleTaskGeneration(COVTask& task) : ProcedureGenerationOf(task) {}

bool ActionRuleTaskGeneration::PrepareProcedure(std::string& strError) {
    COVTaskAF* pTask = nullptr;
    const CDBTaskAF* pProcedure =
        FindParameters<COVTaskAF, CDBTaskAF>(pTask, &COVTaskAF::GetProcedureRecord, "Ra4ze", strError);
    // The chain stops at the first step that fails. The null test comes first, since the procedure
    // record is read below.
    if (pProcedure == nullptr || !AddFTCedent(kCondition, m_generation.condition, strError) ||
        !AddFTCedent(kAntecedent, m_generation.antecedent, strError) ||
        !AddFTCedent(kSuccedent, m_generation.succedent, strError) ||
        !AddFTCedent(kAntecedentVariable, m_generation.antecedentVariable, strError) ||
        !AddFTCedent(kSuccedentVariable, m_generation.succedentVariable, strError)) {
        return false;
    }
    m_generation.missings = MissingTreatmentOf(pProcedure->m_pMissingsType);
    m_generation.bStrictAction = pProcedure->m_bStrictAction;
    m_generation.bStrictDisjunction = pProcedure->m_bStrictDisjunction;
    TableQuantifiers::List(pTask->GetQuantifiers(), m_quantifiers);
    // This follows the listing, because the size is the number of quantifiers found.
    GetRanges().Reset(m_quantifiers.size());
    // The test captures this and copies nothing, so the quantifier list and the ranges must stay
    // in place while the generation runs.
    m_generation.quantifiersHold = [this](const CAFCetnost& pair) {
        return TableQuantifiers::AllHold(GetRanges(), m_quantifiers, [&](const COVAFQuantifierSettings& quantifier) {
            return quantifier.GetValue(pair);
        });
    };
    return true;
}

// A position outside the result throws from at(). The inserts run in order and stop at the first
// failure, so the detail row is tried only after all the literals went in.
bool ActionRuleTaskGeneration::InsertFound(long nFound, CDBHypothesis& header, const RecordInsert& insert) {
    const ActionRuleHypothesis& found = m_result.hypotheses.at(nFound);
    return InsertFTLiterals(header, kAntecedent, found.antecedent, insert) &&
           InsertFTLiterals(header, kSuccedent, found.succedent, insert) &&
           InsertFTLiterals(header, kCondition, found.condition, insert) &&
           InsertFTLiterals(header, kAntecedentVariable, found.antecedentVariable.before, insert, kBefore) &&
           InsertFTLiterals(header, kAntecedentVariable, found.antecedentVariable.after, insert, kAfter) &&
           InsertFTLiterals(header, kSuccedentVariable, found.succedentVariable.before, insert, kBefore) &&
           InsertFTLiterals(header, kSuccedentVariable, found.succedentVariable.after, insert, kAfter) &&
           insert(NewFourFoldPairDetail<CDBHypothesisAF>(header, found.pair));
}
