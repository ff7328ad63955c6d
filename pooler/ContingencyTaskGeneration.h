#pragma once

// A loaded KL task run on cards: its condition's settings, the attributes of its row and column KL literals and
// its KL quantifiers make the generation's description, the quantifiers tested by their own values on each
// table; each hypothesis found keeps its condition's literals, its detail row naming the row and the column
// literal and one cell row per cell, row by row.

#include "pooler/ContingencyGeneration.h"
#include "pooler/TaskGeneration.h"

#include <vector>

class COVKLQuantifierSettings;
class CDBKLLiteralSettings;
class CSortOVSettingsOrderArray;

class ContingencyTaskGeneration : public ProcedureGenerationOf<ContingencyGenerationTask, ContingencyGenerationResult, &RunContingencyGeneration> {
public:
    explicit ContingencyTaskGeneration(COVTask& task);

protected:
    bool PrepareProcedure(std::string& strError) override;
    bool InsertFound(long nFound, CDBHypothesis& header, const RecordInsert& insert) override;
    bool StoreRanges() override;

private:
    // The attributes of the KL literals of the partial cedents, with the literals' settings beside them.
    bool AddKLAttributes(const CSortOVSettingsOrderArray& cedents, std::vector<TableAttribute>& attributes,
                         std::vector<CDBKLLiteralSettings*>& literals, std::string& strError);

    std::vector<CDBKLLiteralSettings*> m_rowLiterals;
    std::vector<CDBKLLiteralSettings*> m_colLiterals;
    std::vector<COVKLQuantifierSettings*> m_quantifiers;
};
