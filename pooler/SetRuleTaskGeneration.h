#pragma once

// A loaded RI4vi task run on cards: the condition, the two sets (compared as the task's construction says), the
// antecedent and the succedent come from the task's 4ft cedent settings, its quantifiers tested by their own
// values on each pair of four-fold tables; each hypothesis found keeps the literals of its five cedents and a
// detail row with the eight cells of the pair.

#include "pooler/SetRuleGeneration.h"
#include "pooler/TaskGeneration.h"

#include <vector>

class COVDFQuantifierSettings;

class SetRuleTaskGeneration
    : public ProcedureGenerationOf<SetRuleGenerationTask, SetRuleGenerationResult, &RunSetRuleGeneration> {
public:
    explicit SetRuleTaskGeneration(COVTask& task);

protected:
    bool PrepareProcedure(std::string& strError) override;
    bool InsertFound(long nFound, CDBHypothesis& header, const RecordInsert& insert) override;
    // The quantifiers of the procedure ask for no range of values.
    bool StoreRanges() override { return true; }

private:
    std::vector<COVDFQuantifierSettings*> m_quantifiers;
};
