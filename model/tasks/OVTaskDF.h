#pragma once

// The task of the RI4vi procedure (task type 9): rules whose four-fold table is evaluated on a first and on a
// second set of rows, each set described by partial cedents of its own; how the second set is built from the
// first is the task's construction type. Its parameters are a row of "taTaskDF", its quantifiers rows of
// "tdDFQuantifier".

#include "model/tasks/OVTaskFourFoldPair.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBTaskDF.h"

struct SDFTaskTraits {
    using Procedure = CDBTaskDF;
    using Quantifier = COVDFQuantifierSettings;
    static constexpr long kTaskSubType = 9;
    static constexpr const char* kArrayTag = "ZurExport.OVTaskDF.Array";
    static constexpr const char* kResultTables[] = {"tiHypothesisDF"};
    // Condition, antecedent, succedent, first set, second set; the succedent and the first set at least 1 long.
    static constexpr SDefaultCedent kDefaultCedents[] = {{4, 0, 0}, {2, 0, 0}, {3, 1, 1}, {5, 1, 1}, {6, 0, 0}};
    static CDBCodeTableRow* FindQuantifierType(long nID) { return FindDBDFQuantifierType(nID); }
    static CDBCodeTableRow* FindSourceType(long nID) { return FindDBSDQuantifierSourceType(nID); }
    static CDBCodeTableRow* FindValueType(long nID) { return FindDBDFQuantifierValueType(nID); }
};

// Instantiated once, with the operations, in the file of the template.
extern template class COVTaskFourFoldPairOf<SDFTaskTraits>;

class COVTaskDF : public COVTaskFourFoldPairOf<SDFTaskTraits> {
public:
    using COVTaskFourFoldPairOf::COVTaskFourFoldPairOf;

    COVTask* Clone() override;
    void WriteSurveyBody(COutputASCII& output) override;

    // Plain, without moving the task: the change "MissingsType" or "SDConstructionType" with the row's short
    // name; nothing when the row is the same.
    void SetMissingsType(CDBMissingsType* pMissingsType);
    void SetSDConstructionType(CDBSDConstructionType* pConstructionType);
    // The second set is taken as a subset of the first (construction type 2).
    bool IsJoinedSetConstruction() const;
};
