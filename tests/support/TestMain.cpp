// The test program of the core.
#include "base/SharedSettings.h"
#include "platform/process/AbandonedThreads.h"
#include "tests/support/AllSkippedStatus.h"
#include "tests/support/SuiteLoginTimeout.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const DefaultSharedSettings settings(kSuiteLoginTimeoutSeconds);
    InstallSharedSettings(&settings);
    const int status = AllSkippedStatus(RUN_ALL_TESTS());
    // A case that gave up a connect ends as the program does.
    EndProcessIfThreadsAbandoned(status);
    return status;
}
