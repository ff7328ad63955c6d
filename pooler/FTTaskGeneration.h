#pragma once

// A loaded 4ft task run on cards: the generation's description is built from the task's cedent settings and its
// quantifiers; each hypothesis found keeps its four-fold table in its header row and the literals of its
// antecedent, succedent and condition.

#include "pooler/FTGeneration.h"
#include "pooler/TaskGeneration.h"

#include <memory>
#include <vector>

class COVFTQuantifierSettings;
class CSortOVFTQuantifierSettingsOrderArray;

class FTTaskGeneration : public ProcedureGenerationOf<FTGenerationTask, FTGenerationResult, &RunFTGeneration> {
public:
    explicit FTTaskGeneration(COVTask& task);
    ~FTTaskGeneration() override;

protected:
    bool PrepareProcedure(std::string& strError) override;
    // Into the result held here, so that the rules handed over as found leave it.
    GenerationProgress RunProcedure(const GenerationLimits& limits) override;
    void FillHeader(long nFound, CDBHypothesis& header) const override;
    bool InsertFound(long nFound, CDBHypothesis& header, const RecordInsert& insert) override;
    bool StoreRanges() override;
    // Unless the task leaves out some of the rules found, which a rule found later can make go.
    bool IsFinalWhenFound() const override;

private:
    std::unique_ptr<CSortOVFTQuantifierSettingsOrderArray> m_pQuantifierList;
    std::vector<std::unique_ptr<COVFTQuantifierSettings>> m_quantifiers;
};
