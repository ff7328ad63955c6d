#pragma once

// Loaded KL and SDKL tasks run on cards: the condition's settings (and the two sets' of SDKL), the attributes of
// the task's row and column KL literals and its quantifiers make the generation's description, the quantifiers
// tested by their own values on each table or pair; each hypothesis found keeps the literals of its cedents, its
// detail row naming the row and the column literal and one cell row per cell, row by row (per set for SDKL).

#include "pooler/ContingencyGeneration.h"
#include "pooler/TaskGeneration.h"

#include <vector>

class COVDKQuantifierSettings;
class COVKLQuantifierSettings;
class CDBKLLiteralSettings;

// The KL literals' settings beside the row and the column attributes of the description.
struct ContingencyLiterals {
    std::vector<CDBKLLiteralSettings*> rows;
    std::vector<CDBKLLiteralSettings*> cols;
};

class ContingencyTaskGeneration
    : public ProcedureGenerationOf<ContingencyGenerationTask, ContingencyGenerationResult, &RunContingencyGeneration> {
public:
    explicit ContingencyTaskGeneration(COVTask& task);

protected:
    bool PrepareProcedure(std::string& strError) override;
    bool InsertFound(long nFound, CDBHypothesis& header, const RecordInsert& insert) override;
    bool StoreRanges() override;

private:
    ContingencyLiterals m_literals;
    std::vector<COVKLQuantifierSettings*> m_quantifiers;
};

class ContingencyPairTaskGeneration
    : public ProcedureGenerationOf<ContingencyPairGenerationTask, ContingencyPairGenerationResult,
                                   &RunContingencyPairGeneration> {
public:
    explicit ContingencyPairTaskGeneration(COVTask& task);

protected:
    bool PrepareProcedure(std::string& strError) override;
    bool InsertFound(long nFound, CDBHypothesis& header, const RecordInsert& insert) override;
    bool StoreRanges() override { return true; }

private:
    ContingencyLiterals m_literals;
    std::vector<COVDKQuantifierSettings*> m_quantifiers;
};
