#pragma once

// A loaded CF task run on cards: its condition's settings, the attributes of its CF literals and its CF
// quantifiers make the generation's description, the quantifiers tested by their own values on each histogram;
// each hypothesis found keeps its condition's literals, its detail row naming the CF literal and one cell row
// per category.

#include "pooler/HistogramGeneration.h"
#include "pooler/TaskGeneration.h"

#include <vector>

class COVCFQuantifierSettings;
class CDBCFLiteralSettings;

class HistogramTaskGeneration : public ProcedureGenerationOf<HistogramGenerationTask, HistogramGenerationResult, &RunHistogramGeneration> {
public:
    explicit HistogramTaskGeneration(COVTask& task);

protected:
    bool PrepareProcedure(std::string& strError) override;
    bool InsertFound(long nFound, CDBHypothesis& header, const RecordInsert& insert) override;
    bool StoreRanges() override;

private:
    // Beside each histogram attribute of the description: its CF literal's settings.
    std::vector<CDBCFLiteralSettings*> m_literals;
    std::vector<COVCFQuantifierSettings*> m_quantifiers;
};
