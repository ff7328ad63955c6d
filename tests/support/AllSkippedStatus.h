#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

// The exit status of a test program's run: the run's own, except that a run in which cases ran and every one of
// them was skipped (a server's cases without the server) ends with the status that OV_TEST_ALL_SKIPPED_STATUS
// names, when it is set. ctest runs whole suites in one process and sets it, so it can report such a run
// skipped rather than passed.
inline int AllSkippedStatus(int runStatus) {
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    const char* status = std::getenv("OV_TEST_ALL_SKIPPED_STATUS");
    if (runStatus == 0 && status != nullptr && run.test_to_run_count() > 0 &&
        run.skipped_test_count() == run.test_to_run_count())
        return std::atoi(status);
    return runStatus;
}
