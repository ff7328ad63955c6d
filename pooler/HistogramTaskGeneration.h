#pragma once

// Loaded CF and SDCF tasks run on cards: the condition's settings (and the two sets' of SDCF), the attributes of
// the task's CF literals and its quantifiers make the generation's description, the quantifiers tested by their
// own values on each histogram or pair; each hypothesis found keeps the literals of its cedents, its detail row
// naming the CF literal and one cell row per category (per set for SDCF).

#include "pooler/HistogramGeneration.h"
#include "pooler/TaskGeneration.h"

#include <vector>

class COVCFQuantifierSettings;
class COVDCQuantifierSettings;
class COVTaskCF;
class CDBCFLiteralSettings;

class HistogramTaskGeneration
    : public ProcedureGenerationOf<HistogramGenerationTask, HistogramGenerationResult, &RunHistogramGeneration> {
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

class HistogramPairTaskGeneration
    : public ProcedureGenerationOf<HistogramPairGenerationTask, HistogramPairGenerationResult,
                                   &RunHistogramPairGeneration> {
public:
    explicit HistogramPairTaskGeneration(COVTask& task);

protected:
    bool PrepareProcedure(std::string& strError) override;
    bool InsertFound(long nFound, CDBHypothesis& header, const RecordInsert& insert) override;
    bool StoreRanges() override { return true; }

private:
    std::vector<CDBCFLiteralSettings*> m_literals;
    std::vector<COVDCQuantifierSettings*> m_quantifiers;
};
