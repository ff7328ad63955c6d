#pragma once

// Loaded MCluster tasks run on cards: the condition's settings, the attributes of the task's MCluster literals
// (with their normalised weights and centre kinds), the target class and the clustering parameters make the
// generation's description. Each cluster set found keeps the literals of its condition, its detail row, and a
// cluster row per cluster (parents before their sub-clusters) with its member rows and one centre value per
// MCluster literal.

#include "pooler/ClusterGeneration.h"
#include "pooler/TaskGeneration.h"

#include <vector>

class CDBMCLiteralSettings;

class ClusterTaskGeneration
    : public ProcedureGenerationOf<ClusterGenerationTask, ClusterGenerationResult, &RunClusterGeneration> {
public:
    explicit ClusterTaskGeneration(COVTask& task);

protected:
    bool PrepareProcedure(std::string& strError) override;
    // The shared run, then a note among the task's messages of the conditions agglomeration passed over, and of why
    // no set was kept when none was.
    GenerationProgress RunProcedure(const GenerationLimits& limits) override;
    bool InsertFound(long nFound, CDBHypothesis& header, const RecordInsert& insert) override;
    // The number of clusters stored, into the task's parameter row.
    bool StoreRanges() override;

private:
    bool PrepareAttributes(std::string& strError);

    // The record of each clustering literal, in the order of the description's attributes.
    std::vector<CDBMCLiteralSettings*> m_literals;
};
