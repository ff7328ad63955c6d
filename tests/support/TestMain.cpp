// The test program of the core.
#include "tests/support/AllSkippedStatus.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return AllSkippedStatus(RUN_ALL_TESTS());
}
