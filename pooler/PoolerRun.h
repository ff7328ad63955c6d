#pragma once

// The pooler's one job: open the metabase its command line names, run the task it names through the run
// bracket (the generation lock, the states running, then solved or failed with the message) and end. A task
// another pooler holds is left alone.

#include "pooler/PoolerCommandLine.h"

// The pooler programs by name, with the platform code each writes into the tasks it runs.
struct PoolerProgram {
    const char* pszName;
    int nPlatformType;
};
inline constexpr PoolerProgram kPoolerPrograms[] = {
    {"OVRireVizodi", 2}, {"OVDoreVovazu", 3}, {"OVRaveDoriva", 4}, {"OVSamePooler", 5}};

// The exit status: 0 when the task was run and stored (or there was nothing to run), 1 otherwise.
int RunPooler(const PoolerOptions& options, int nPlatformType);
