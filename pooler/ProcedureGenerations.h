#pragma once

// The procedures the pooler runs, by task type: each a generation of its own over the shared cards, walk and
// store.

#include "pooler/TaskGeneration.h"

#include <memory>

// The generation of the task's procedure; null for a task type the pooler does not run.
std::unique_ptr<TaskGeneration> MakeTaskGeneration(long nTaskType, COVTask& task);
