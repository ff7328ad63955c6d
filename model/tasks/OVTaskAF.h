#pragma once

// The task of the Ra4ze procedure (task type 11): action rules, whose four-fold table is evaluated on the state
// before and on the state after an action, with antecedent and succedent variable parts that change between the
// two states. Its parameters are a row of "taTaskAF", its quantifiers rows of "tdAFQuantifier".

#include "model/tasks/OVTaskFourFoldPair.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBTaskDF.h"

struct SAFTaskTraits {
    using Procedure = CDBTaskAF;
    using Quantifier = COVAFQuantifierSettings;
    static constexpr long kTaskSubType = 11;
    static constexpr const char* kArrayTag = "ZurExport.OVTaskAF.Array";
    static constexpr const char* kResultTables[] = {"tiHypothesisAF"};
    // Condition, antecedent, succedent, antecedent variable, succedent variable; all of the record's lengths.
    static constexpr SDefaultCedent kDefaultCedents[] = {{4, 0, 0}, {2, 0, 0}, {3, 0, 0}, {7, 0, 0}, {8, 0, 0}};
    static CDBCodeTableRow* FindQuantifierType(long nID) { return FindDBAFQuantifierType(nID); }
    static CDBCodeTableRow* FindSourceType(long nID) { return FindDBACQuantifierSourceType(nID); }
    static CDBCodeTableRow* FindValueType(long nID) { return FindDBAFQuantifierValueType(nID); }
};

// Instantiated once, with the operations, in the file of the template.
extern template class COVTaskFourFoldPairOf<SAFTaskTraits>;

class COVTaskAF : public COVTaskFourFoldPairOf<SAFTaskTraits> {
public:
    using COVTaskFourFoldPairOf::COVTaskFourFoldPairOf;

    COVTask* Clone() override;
    void WriteSurveyBody(COutputASCII& output) override;
};
