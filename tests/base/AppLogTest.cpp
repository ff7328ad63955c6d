/*
 * Checks the application log and the time log against real files: the stamp on each line,
 * appending, creating folders, where relative names lead, the permission bits of new files and
 * what happens when a file cannot be opened. The fixture points the process-wide application
 * folder at a temporary one; a test then sets a log name, writes, and reads the file back. The
 * folder and the log names are global state, so they are put back after each test.
 */
#include "base/AppLog.h"

#include "base/ApplicationFolder.h"
#include "base/TimeLog.h"
#include "tests/base/FakeClock.h"
#include "tests/base/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The application folder is a temporary one and the clock stands still.
class AppLogTest : public ::testing::Test {
protected:
    void SetUp() override { SetApplicationFolder(m_folder.Path() + "/"); }
    // The settings outlive the test object, so without this a later test in the same process would
    // still log under this test's folder and names.
    void TearDown() override {
        SetApplicationFolder("");
        SetAppLogName("_AppLog.dat");
        SetTimeLogName("_TimeLog.dat");
    }

    TempFolder m_folder;
    FakeClock m_clock;
};

TEST_F(AppLogTest, StampsEachLineWithDateAndTime) {
    SetAppLogName("app.log");
    WriteAppLog("Metabase opened");
    // Neither this call nor the next writes a stamp: both leave a bare line end, so the file holds
    // two blank lines in a row.
    WriteAppLogEmptyLine();
    WriteAppLog("");
    WriteAppLog("Table 'tmMatrix'\twith a tab");
    EXPECT_EQ(m_folder.ReadFile("app.log"), "5.3.2026 07:05:09\tMetabase opened\n"
                                            "\n"
                                            "\n"
                                            "5.3.2026 07:05:09\tTable 'tmMatrix'\twith a tab\n");
}

TEST_F(AppLogTest, AppendsToWhatTheFileHolds) {
    m_folder.WriteFile("app.log", "earlier line\n");
    AppendLogLine(m_folder.Path("app.log"), "next");
    EXPECT_EQ(m_folder.ReadFile("app.log"), "earlier line\n5.3.2026 07:05:09\tnext\n");
}

TEST_F(AppLogTest, CreatesTheFolderOfTheApplicationLog) {
    // The fresh folder has no Zevo subfolder, so the write itself has to create it.
    // AppendLineToFile, used in the last test, does not do that.
    SetAppLogName("Zevo/_OVExec.log");
    WriteAppLog("started");
    EXPECT_EQ(m_folder.ReadFile("Zevo/_OVExec.log"), "5.3.2026 07:05:09\tstarted\n");
}

TEST_F(AppLogTest, PutsRelativeNamesUnderTheApplicationFolder) {
    const std::string app = m_folder.Path() + "/";
    struct Case {
        std::string name;
        std::string appLog;
        std::string timeLog;
    };
    // The two logs differ for names that start with a dot: the application log puts them under the
    // application folder, the time log keeps them as given. A leading slash, a leading backslash
    // or a drive letter counts as absolute for both.
    const Case kCases[] = {
        {"x.log", app + "x.log", app + "x.log"},
        {"Zevo/x.log", app + "Zevo/x.log", app + "Zevo/x.log"},
        {"./x.log", app + "./x.log", "./x.log"},
        {".x.log", app + ".x.log", ".x.log"},
        {"/var/log/x.log", "/var/log/x.log", "/var/log/x.log"},
        {"\\x.log", "\\x.log", "\\x.log"},
        {"C:\\x.log", "C:\\x.log", "C:\\x.log"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        SetAppLogName(c.name);
        SetTimeLogName(c.name);
        EXPECT_EQ(GetAppLogPathName(), c.appLog);
        EXPECT_EQ(GetTimeLogPathName(), c.timeLog);
    }
}

TEST_F(AppLogTest, NewLogsAreReadableByTheirOwnerAlone) {
    // A umask of 022 takes away only the write bits of group and others, so a file created with
    // the usual 0666 would end as 0644. Finding 0600 shows that the logs restrict the mode
    // themselves.
    const ::mode_t saved = ::umask(022);
    SetAppLogName("app.log");
    SetTimeLogName(m_folder.Path("time.log"));
    // The switch is process state that TearDown does not reset, so it goes off again right after
    // the write.
    SetTimeLogOn(true);
    WriteAppLog("connect text");
    WriteTimeLog("> Script");
    SetTimeLogOn(false);
    ::umask(saved);
    // The old umask is back before this loop because a failing ASSERT leaves the test at once.
    for (const char *name : {"app.log", "time.log"}) {
        SCOPED_TRACE(name);
        struct stat status {};
        ASSERT_EQ(::stat(m_folder.Path(name).c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u);
    }
}

TEST_F(AppLogTest, DropsALineThatCannotBeWrittenAfterRetrying) {
    const auto start = std::chrono::steady_clock::now();
    AppendLineToFile(m_folder.Path("missing/app.log"), "lost");
    const auto waited = std::chrono::steady_clock::now() - start;
    // The folder is missing, so each attempt to open the file fails, and the call blocks its
    // caller for at least 99 * 5 = 495 ms before it gives up. Only the lower bound is checked, so
    // a slow machine cannot fail the test.
    EXPECT_GE(waited, std::chrono::milliseconds(99 * 5));
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path("missing")));
}

} // namespace
