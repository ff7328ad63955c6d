#include "pooler/GenerationWatch.h"

#include "base/ClockSource.h"
#include "model/OVTask.h"
#include "tests/model/GenerationLockRow.h"
#include "tests/pooler/LoanTaskStore.h"

#include "platform/odbc/OdbcStatement.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

// The loans task loaded in this program, under a clock that moves only when told.
class GenerationWatchTest : public LoanTaskStoreTest {
protected:
    void SetUp() override {
        LoanTaskStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        m_reading.dateTime = GetClockDateTime();
        m_reading.tickMs = 1000;
        SetClockSource([this] { return m_reading; });
        ASSERT_TRUE(Reload()) << m_reports.Log();
        const CSortOVTaskNameArray& tasks = g_OVMetabase.GetAllTasks();
        ASSERT_EQ(tasks.GetSize(), 1);
        m_pTask = tasks.GetAt(0);
    }
    void TearDown() override {
        SetClockSource({});
        LoanTaskStoreTest::TearDown();
    }
    void Advance(int nSeconds) {
        m_reading.tickMs += static_cast<std::uint32_t>(nSeconds) * 1000;
        AddSecondsToDateTime(m_reading.dateTime, nSeconds, m_reading.dateTime);
    }
    // The stored lock as "task|token|stamp".
    std::string StoredLock() {
        OdbcStatement statement(GetMainMetabase().GetConnection());
        EXPECT_TRUE(statement.executeDirect(
            "SELECT longValue, strValue, dateValue FROM tpParamsDB WHERE Name = 'TaskGenLock'"))
            << statement.lastError().text;
        std::string text;
        if (statement.fetch() == OdbcFetch::Row) {
            for (int i = 1; i <= 3; ++i) {
                std::optional<std::string> value;
                statement.getText(i, value);
                text += (i > 1 ? "|" : "") + value.value_or("NULL");
            }
        }
        return text;
    }

    SClockReading m_reading;
    COVTask* m_pTask = nullptr;
};

// Whatever the run is doing, its asking for a user break (as the model's loops over the data rows do), for the
// next tables or for the next hypothesis to store keeps the lock fresh on the clock; once another program has
// taken the lock over, the run stops, and its end leaves that program's lock alone.
TEST_P(GenerationWatchTest, KeepsTheLockFreshOnTheClockUntilAnotherProgramTakesIt) {
    ASSERT_TRUE(m_pTask->InitGenerovani(5)) << m_reports.Log();
    GenerationWatch watch(*m_pTask);
    const struct {
        const char* pszPhase;
        std::function<bool()> ask;
    } phases[] = {
        {"reading the data", [] { return !CheckUserBreak(); }},
        {"counting", [&watch] { return watch.KeepGoing(); }},
        {"storing", [&watch] { return watch.KeepLock(); }},
    };
    for (const auto& phase : phases) {
        SCOPED_TRACE(phase.pszPhase);
        const std::string strBefore = StoredLock();
        Advance(1);
        EXPECT_TRUE(phase.ask());
        EXPECT_EQ(StoredLock(), strBefore) << "looked at, not yet rewritten";
        Advance(9);
        EXPECT_TRUE(phase.ask());
        EXPECT_NE(StoredLock(), strBefore) << "rewritten once 9 seconds have passed";
        EXPECT_EQ(StoredLock().substr(0, StoredLock().find('|')), std::to_string(m_pTask->GetID()));
    }

    // Another program takes the lock over (as it would a stale one).
    Run(GetMainMetabase(), HoldGenerationLockSQL(m_pTask->GetID(), ClockSecondsFromNow(1)));
    const std::string strTheirs = StoredLock();
    Advance(3);
    EXPECT_FALSE(watch.KeepLock());
    EXPECT_TRUE(watch.IsLockLost());
    EXPECT_TRUE(CheckUserBreak());
    m_pTask->UpdateAndUnlock();
    EXPECT_EQ(StoredLock(), strTheirs);
}

OV_METABASE_STORES(GenerationWatchTest);

} // namespace
