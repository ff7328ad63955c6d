/*
 * Checks how command-line arguments become pooler options, with no metabase or process involved.
 * Accepted lines are parsed, flattened to one text by a helper and compared with the text
 * expected. Refused lines must give no options but an error text.
 */
#include "pooler/PoolerCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Task and delay are always printed, the other settings only when set or, for the login timeout,
// when it differs from the default. A text without "login" therefore also proves that the default
// was kept.
std::string Describe(const PoolerOptions& options) {
    return (options.bConnectionString ? "cs[" : "dsn[") + options.strConnect + "] task " +
           std::to_string(options.nTaskID) + (options.bQuiet ? " quiet" : "") + " delay " +
           std::to_string(options.nShutdownDelaySec) + (options.bNoProgress ? " noprogress" : "") +
           (options.bActivityLog ? " activity" : "") +
           (options.strTimeLog.empty() ? "" : " log[" + options.strTimeLog + "]") +
           (options.bShutdownOnIdle ? " idle" : "") +
           (options.nLoginTimeoutSec != kDefaultODBCLoginTimeoutSeconds
                ? " login " + std::to_string(options.nLoginTimeoutSec)
                : "");
}

// As the script host writes the command line: switch by switch, or the whole line in one argument, with quoted
// values that hold blanks and semicolons.
TEST(PoolerCommandLineTest, ReadsTheSwitchesOfTheScriptHost) {
    // The cases also fix that switch names ignore case (/taskid:4), that an unquoted value alone
    // in its argument keeps its blank, and that without /TaskID the task is -1. A login timeout of
    // 0 is accepted.
    const struct {
        std::vector<std::string> arguments;
        const char* pszOptions;
    } cases[] = {
        {{"/DSN=\"OV Demo MB\"", "/TaskID:12", "/Quiet", "/ShutdownDelaySec:15", "/NoProgress"},
         "dsn[OV Demo MB] task 12 quiet delay 15 noprogress"},
        {{"/ODBCConnectionString=\"Driver=SQLite3;Database=/tmp/a b.mdb\" /TaskID:3 /Quiet /ShutdownDelaySec:0 "
          "/ActivityLog /TimeLog:/root/Pooler/SamePooler/_TimeLog.x.log"},
         "cs[Driver=SQLite3;Database=/tmp/a b.mdb] task 3 quiet delay 0 activity log[/root/Pooler/SamePooler/"
         "_TimeLog.x.log]"},
        {{"/ODBCConnectionString=Driver=SQLite3;Database=/tmp/a b.mdb", "/taskid:4"},
         "cs[Driver=SQLite3;Database=/tmp/a b.mdb] task 4 delay 0"},
        {{"/DSN=\"Meta\"", "/ShutdownOnIdle"}, "dsn[Meta] task -1 delay 0 idle"},
        {{"/DSN=\"Meta\" /TaskID:5 /ODBCLoginTimeout:300"}, "dsn[Meta] task 5 delay 0 login 300"},
        {{"/DSN=\"Meta\"", "/ShutdownOnIdle", "/odbclogintimeout:0"}, "dsn[Meta] task -1 delay 0 idle login 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszOptions);
        std::string strError;
        const auto options = ParsePoolerCommandLine(c.arguments, strError);
        // Ends the test here, since the next line dereferences the options.
        ASSERT_TRUE(options.has_value()) << strError;
        EXPECT_EQ(Describe(*options), c.pszOptions);
    }
}

TEST(PoolerCommandLineTest, RefusesWhatItCannotRead) {
    // In order: no connection given, a task that is no number, a negative delay, a negative and a
    // non-numeric login timeout, an unknown switch.
    const std::vector<std::string> cases[] = {
        {"/TaskID:3", "/Quiet"},
        {"/DSN=\"Meta\"", "/TaskID:x"},
        {"/DSN=\"Meta\"", "/ShutdownDelaySec:-1"},
        {"/DSN=\"Meta\"", "/ODBCLoginTimeout:-1"},
        {"/DSN=\"Meta\"", "/ODBCLoginTimeout:soon"},
        {"/DSN=\"Meta\"", "/Verbose"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.back());
        std::string strError;
        EXPECT_FALSE(ParsePoolerCommandLine(arguments, strError).has_value());
        EXPECT_FALSE(strError.empty());
    }
}

} // namespace
