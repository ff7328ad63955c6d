#pragma once

#include "base/Calendar.h"
#include "base/ClockSource.h"
#include "tests/model/TaskModel.h"

// The task model on the test's clock, with a second program that opens the same metabase on its own connection
// (OpenOtherProgram) to watch and take the generation locks.
class LockWatchedModelTest : public TaskModelTest {
protected:
    void SetUp() override {
        TaskModelTest::SetUp();
        m_now.Set(2026, 6, 15, 10, 0, 50);
        SetClockSource([this] { return SClockReading{m_now, 0}; });
    }
    void TearDown() override {
        SetClockSource({});
        m_other.DBDone();
        TaskModelTest::TearDown();
    }

    void OpenOtherProgram() {
        Open(m_other);
        ASSERT_TRUE(m_other.GetParams().DBLoadTable());
    }
    void Advance(int nSeconds) { AddSecondsToDateTime(m_now, nSeconds, m_now); }

    SDateTime m_now;
    CDBMetabase m_other;
};
