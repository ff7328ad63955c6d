#pragma once

// A loaded Ra4ze task run on cards: the condition, the stable antecedent and succedent and their variable parts
// come from the task's 4ft cedent settings, its quantifiers tested by their own values on each pair of four-fold
// tables (before and after the action); each action rule found keeps the literals of its cedents, those of the
// variable parts once for each state, and a detail row with the eight cells of the pair.

#include "pooler/ActionRuleGeneration.h"
#include "pooler/TaskGeneration.h"

#include <vector>

class COVAFQuantifierSettings;

class ActionRuleTaskGeneration
    : public ProcedureGenerationOf<ActionRuleGenerationTask, ActionRuleGenerationResult, &RunActionRuleGeneration> {
public:
    explicit ActionRuleTaskGeneration(COVTask& task);

protected:
    bool PrepareProcedure(std::string& strError) override;
    bool InsertFound(long nFound, CDBHypothesis& header, const RecordInsert& insert) override;
    // The quantifiers of the procedure ask for no range of values.
    bool StoreRanges() override { return true; }

private:
    std::vector<COVAFQuantifierSettings*> m_quantifiers;
};
