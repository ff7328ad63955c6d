/*
 * Checks the time log by writing to a temporary file and comparing its whole content. Start lines
 * raise a nesting level shared by the whole process, end lines lower it, and the level sets the
 * indentation of what is written between them. Name, switch and level outlive a test, so the
 * fixture sets them up and puts them back. The last test covers the arithmetic that splits
 * milliseconds into clock parts.
 */
#include "base/TimeLog.h"

#include "base/AppLog.h"
#include "base/ApplicationFolder.h"
#include "tests/base/FakeClock.h"
#include "tests/base/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The time log is on, written to a temporary file, and the clock moves only when told.
class TimeLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetTimeLogName(m_folder.Path("time.log"));
        SetTimeLogOn(true);
        // The level is global; a level left over from another test would shift each expected
        // indentation.
        ASSERT_EQ(GetTimeLogLevel(), 0);
    }
    void TearDown() override {
        // The log is switched off first, so that the closing calls below lower the level without
        // writing lines.
        SetTimeLogOn(false);
        SetTimeLogName("_TimeLog.dat");
        while (GetTimeLogLevel() > 0)
            TimeLogEnd("", CTickDoba(false));
    }

    std::string Log() const { return m_folder.ReadFile("time.log"); }

    TempFolder m_folder;
    FakeClock m_clock;
};

TEST_F(TimeLogTest, IndentsNestedScopesAndGivesTheirTimes) {
    CTickDoba program;
    TimeLogStart("OVExec");
    {
        CTimeLogScope scope("CDBMetabase::Load", true);
        EXPECT_EQ(GetTimeLogLevel(), 2);
        // At level 2 a message is indented by four blanks, while the start line of its scope,
        // written at level 1, has two.
        WriteTimeLog("loading");
        m_clock.Advance(1234);
    }
    // The scope already used 1234 ms, so the outer total becomes exactly 3725004 ms: 1 h, 2 min, 5
    // s and 4 ms. The date stamps stay the same because advancing the fake clock moves the tick,
    // not the time of day.
    m_clock.Advance(3725004 - 1234);
    program.Stop();
    TimeLogEnd("OVExec", program);
    EXPECT_EQ(GetTimeLogLevel(), 0);
    EXPECT_EQ(Log(), "5.3.2026 07:05:09\t> OVExec\n"
                     "5.3.2026 07:05:09\t  > CDBMetabase::Load\n"
                     "5.3.2026 07:05:09\t    loading\n"
                     "5.3.2026 07:05:09\t  . CDBMetabase::Load - 00:00:01.234 (1234 ms)\n"
                     "5.3.2026 07:05:09\t. OVExec - 01:02:05.004 (3725004 ms)\n");
}

TEST_F(TimeLogTest, UnnamedScopesAreStartAndEnd) {
    { CTimeLogScope scope("", true); }
    // The empty line carries no date stamp.
    WriteTimeLogEmptyLine();
    EXPECT_EQ(Log(), "5.3.2026 07:05:09\t> Start\n"
                     "5.3.2026 07:05:09\t. End - 00:00:00.000 (0 ms)\n"
                     "\n");
}

TEST_F(TimeLogTest, AnEndBelowZeroKeepsTheLevelAtZero) {
    CTickDoba stopwatch(false);
    TimeLogEnd("Unmatched", stopwatch);
    // The unmatched end is still written, but the level is held at 0; at -1 the following start
    // would only bring it back to 0.
    EXPECT_EQ(GetTimeLogLevel(), 0);
    TimeLogStart("Next");
    EXPECT_EQ(GetTimeLogLevel(), 1);
    EXPECT_EQ(Log(), "5.3.2026 07:05:09\t. Unmatched - 00:00:00.000 (0 ms)\n"
                     "5.3.2026 07:05:09\t> Next\n");
}

TEST_F(TimeLogTest, WhileOffScopesKeepTheNestingAndWriteNothing) {
    SetTimeLogOn(false);
    CTickDoba stopwatch;
    TimeLogStart("A");
    TimeLogStart("B");
    EXPECT_EQ(GetTimeLogLevel(), 2);
    TimeLogEnd("B", stopwatch);
    WriteTimeLog("text");
    EXPECT_EQ(GetTimeLogLevel(), 1);
    SetTimeLogOn(true);
    WriteTimeLog("now on");
    // A is still open, so the line is indented by one level although the start of A was never
    // written.
    EXPECT_EQ(Log(), "5.3.2026 07:05:09\t  now on\n");
}

TEST_F(TimeLogTest, AnUnloggedScopeLeavesLogAndNestingAlone) {
    {
        CTimeLogScope scope("CQuiet::Work", false);
        EXPECT_EQ(GetTimeLogLevel(), 0);
        m_clock.Advance(10);
    }
    EXPECT_EQ(GetTimeLogLevel(), 0);
    // No file at all, since nothing was written to create one.
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path("time.log")));
}

TEST_F(TimeLogTest, WritesHoursBeyondADay) {
    CTickDoba stopwatch;
    // 90000000 ms are 25 hours; the hours are not wrapped into days.
    m_clock.Advance(90000000);
    stopwatch.Stop();
    TimeLogElapsed("Long run", stopwatch);
    EXPECT_EQ(Log(), "5.3.2026 07:05:09\tLong run - 25:00:00.000 (90000000 ms)\n");
}

// The pooler's time log lies in a folder of its own that nobody made beforehand; a log that cannot be written at
// all costs one round of retries, is reported once in the application log, and is then left alone.
TEST_F(TimeLogTest, MakesItsFolderAndGivesUpALogThatCannotBeWritten) {
    // The application log is led into the temporary folder as well, so that it can be read back
    // below.
    SetApplicationFolder(m_folder.Path() + "/");
    SetAppLogName("app.log");
    SetTimeLogName(m_folder.Path("Pooler/SamePooler/_TimeLog.x.log"));
    WriteTimeLog("> Open");
    EXPECT_EQ(m_folder.ReadFile("Pooler/SamePooler/_TimeLog.x.log"), "5.3.2026 07:05:09\t> Open\n");

    // A plain file takes the place of the folder the next log name needs, so that folder cannot be
    // made.
    m_folder.WriteFile("file", "");
    SetTimeLogName(m_folder.Path("file/_TimeLog.x.log"));
    WriteTimeLog("lost");
    // Given up, the log is not tried again, though it could be written now.
    std::filesystem::remove(m_folder.Path("file"));
    WriteTimeLog("lost too");
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path("file")));
    const std::string strAppLog = m_folder.ReadFile("app.log");
    // Comparing the whole content proves that the second lost line added no second report.
    EXPECT_EQ(strAppLog, "5.3.2026 07:05:09\tThe time log '" + m_folder.Path("file/_TimeLog.x.log") +
                             "' cannot be written; nothing more is timed in this run\n");

    // Another name is tried again.
    SetTimeLogName(m_folder.Path("again.log"));
    WriteTimeLog("written");
    EXPECT_EQ(m_folder.ReadFile("again.log"), "5.3.2026 07:05:09\twritten\n");
    // The fixture restores only the settings of the time log, so the application log's are put
    // back here.
    SetApplicationFolder("");
    SetAppLogName("_AppLog.dat");
}

TEST(SplitMillisecondsTest, SplitsIntoHoursMinutesSecondsAndMilliseconds) {
    struct Case {
        std::uint32_t t, hours, minutes, seconds, milliseconds;
    };
    // The last case is the largest 32-bit value: 1193 h take 4294800000 ms, and the remaining
    // 167295 ms are 2 min 47.295 s.
    constexpr Case kCases[] = {
        {0, 0, 0, 0, 0},         {59999, 0, 0, 59, 999},          {3725004, 1, 2, 5, 4},
        {90000000, 25, 0, 0, 0}, {4294967295u, 1193, 2, 47, 295},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.t);
        const SSplitMilliseconds parts = SplitMilliseconds(c.t);
        EXPECT_EQ(parts.hours, c.hours);
        EXPECT_EQ(parts.minutes, c.minutes);
        EXPECT_EQ(parts.seconds, c.seconds);
        EXPECT_EQ(parts.milliseconds, c.milliseconds);
    }
}

} // namespace
