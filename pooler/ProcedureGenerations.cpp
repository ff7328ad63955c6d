/*
 * Maps a task type number to the generation that runs it: MakeTaskGeneration scans a constant
 * table that pairs each type with an instance of one factory template, and calls the matching
 * factory on the caller's task.
 */
#include "pooler/ProcedureGenerations.h"

#include "pooler/ActionRuleTaskGeneration.h"
#include "pooler/ClusterTaskGeneration.h"
#include "pooler/ContingencyTaskGeneration.h"
#include "pooler/FTTaskGeneration.h"
#include "pooler/ForestTaskGeneration.h"
#include "pooler/HistogramTaskGeneration.h"
#include "pooler/SetRuleTaskGeneration.h"

namespace {

struct ProcedureGeneration {
    long nTaskType;
    std::unique_ptr<TaskGeneration> (*make)(COVTask& task);
};

template <class Generation> std::unique_ptr<TaskGeneration> Make(COVTask& task) {
    return std::make_unique<Generation>(task);
}

// Rows are found by value, so their order carries no meaning and gaps are allowed: type 6 builds
// the contingency generation, while type 2 has no row and yields null.
constexpr ProcedureGeneration kProcedureGenerations[] = {
    {1, &Make<FTTaskGeneration>},
    {6, &Make<ContingencyTaskGeneration>},
    {7, &Make<HistogramTaskGeneration>},
    {8, &Make<ContingencyPairTaskGeneration>},
    {9, &Make<SetRuleTaskGeneration>},
    {10, &Make<HistogramPairTaskGeneration>},
    {11, &Make<ActionRuleTaskGeneration>},
    {12, &Make<ForestTaskGeneration>},
    {13, &Make<ClusterTaskGeneration>},
};

} // namespace

std::unique_ptr<TaskGeneration> MakeTaskGeneration(long nTaskType, COVTask& task) {
    for (const ProcedureGeneration& row : kProcedureGenerations) {
        if (row.nTaskType == nTaskType) {
            return row.make(task);
        }
    }
    return nullptr;
}
