// The test program of the core.
#include "base/SharedSettings.h"
#include "tests/support/AllSkippedStatus.h"
#include "tests/support/SuiteLoginTimeout.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const DefaultSharedSettings settings(kSuiteLoginTimeoutSeconds);
    InstallSharedSettings(&settings);
    return AllSkippedStatus(RUN_ALL_TESTS());
}
