// Runs the program as a user meets it: ovexec on small scripts, checking its application log
// and its exit status.
#include "tests/base/TempFolder.h"
#include "tests/host/RunOVExec.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/SilentServer.h"

#include <gtest/gtest.h>
#include <lauxlib.h>
#include <lua.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sys/stat.h>

namespace {

std::string Script(const char* name) {
    return std::string(kTestScriptsDir) + "/" + name;
}

// The environment by which metabase_open.lua opens a metabase on the server of that port.
std::string MetabaseConnectVariable(const SilentServer& server) {
    return "OV_TEST_METABASE_CONNECT=Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=" +
           std::to_string(server.Port()) + ";Database=ov;Uid=ov;Pwd=Secret42";
}

} // namespace

// An open of a metabase on a server that never answers ends at the login timeout, the default one or that of the
// settings, failing with the server and the timeout named and the password hidden; an interrupt, sent once the
// server holds the program's connection, ends it at once, as a break ends a script, under a login timeout far beyond
// the test's. A program that hangs is killed after 90 s, which fails the case by its exit code; the time a run takes
// is no measure on a loaded machine.
TEST(OVExecRunTest, AnOpenOfAServerThatNeverAnswersEnds) {
    SilentServer server;
    const std::string strServer = "127.0.0.1:" + std::to_string(server.Port());
    struct Case {
        const char* kind;
        const char* settings;
        bool bInterrupt;
        int nTimeout;
    };
    const Case cases[] = {
        {"timeout of the settings", "[General]\nODBCLoginTimeout=2\n", false, 2},
        {"interrupt", "[General]\nODBCLoginTimeout=3600\n", true, 0},
        {"default timeout", "", false, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        RunSetup setup{.signal = SIGTERM, .settingsFiles = {}};
        setup.environment = {MetabaseConnectVariable(server)};
        if (c.bInterrupt) {
            const int nEarlier = server.Connections();
            setup.interruptWhen = [&server, nEarlier] { return server.Connections() > nEarlier; };
        }
        setup.settingsFiles = {{"Software/Orveda/Orveda Common.ini", c.settings}};
        setup.giveUpAfterMs = 90000;
        const RunResult run = RunOVExec({"-Quiet", "-Input:" + Script("metabase_open.lua")}, setup);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.LoggedMatching("\\*\\*\\* Error: OVLuaMB::Open - DBInit error \\(.*\\)! .+"));
        if (c.nTimeout > 0) {
            EXPECT_GE(run.milliseconds, (c.nTimeout - 1) * 1000L);
            EXPECT_TRUE(run.LoggedMatching(".*The server '" + strServer +
                                           "' did not answer within the login timeout of " +
                                           std::to_string(c.nTimeout) + " s.*"));
        } else {
            EXPECT_FALSE(run.LoggedMatching(".*did not answer within the login timeout.*"));
        }
        EXPECT_TRUE(run.Logged("ScriptExec - end"));
        for (const std::string& line : run.logTexts)
            EXPECT_EQ(line.find("Secret42"), std::string::npos) << line;
    }
}

// A program that gave up an open ends with its own status and its log whole, wherever the driver's abandoned connect
// is then: at the end of a script that failed on it, or by the script's own os.exit once it caught the failure and
// the break. Here the connect is held inside the security library that the driver asks for credentials once the
// server has accepted: that library reads its mechanisms' configuration from a FIFO, which the hold writes only once
// the library's exit-time finalizer has run. A program that ends by running the finalizers lets the connect go on
// over what they freed, and crashes, or waits in the hold until the test kills it. A driver that never loads that
// library leaves nothing to hold: the test is skipped.
TEST(OVExecRunTest, AProgramThatGaveUpAnOpenEndsWithItsOwnStatusWhereverTheConnectIs) {
    const struct {
        const char* pszScript;
        int nExitCode;
        bool bRunEnds;
    } cases[] = {
        {"metabase_open.lua", 1, true},
        {"metabase_open_caught.lua", 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszScript);
        SilentServer server;
        TempFolder folder;
        const std::string strFifo = folder.Path("mechanisms");
        const std::string strLoaded = folder.Path("loaded");
        ASSERT_EQ(mkfifo(strFifo.c_str(), 0600), 0);
        RunSetup setup{.signal = SIGTERM,
                       .settingsFiles = {{"Software/Orveda/Orveda Common.ini", "[General]\nODBCLoginTimeout=3600\n"}}};
        setup.environment = {MetabaseConnectVariable(server),
                             "GSS_MECH_CONFIG=" + strFifo,
                             std::string("LD_AUDIT=") + kFinalizerHoldPath,
                             "OV_TEST_RELEASE_FIFO=" + strFifo,
                             "OV_TEST_RELEASE_AFTER=libgssapi_krb5.so",
                             "OV_TEST_LOADED_MARK=" + strLoaded};
        setup.interruptWhen = [&server] { return server.Connections() > 0; };
        setup.giveUpAfterMs = 90000;
        const RunResult run = RunOVExec({"-Quiet", "-Input:" + Script(c.pszScript)}, setup);
        if (!std::filesystem::exists(strLoaded))
            GTEST_SKIP() << "the driver does not load the library that the hold holds the connect in";
        EXPECT_EQ(run.exitCode, c.nExitCode) << run.errorOutput;
        EXPECT_TRUE(run.LoggedMatching("\\*\\*\\* Error: OVLuaMB::Open - DBInit error \\(.*\\)! .+"));
        EXPECT_EQ(run.Logged("ScriptExec - end"), c.bRunEnds);
    }
}

TEST(OVExecRunTest, EmptyScriptLogsTheRunMilestones) {
    const std::string script = Script("empty.lua");
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + script, "-ScriptParam:a=1"});
    ASSERT_EQ(run.exitCode, 0);
    // Exact texts, and patterns where the text holds a version or the time.
    struct Line {
        std::string text;
        bool pattern;
    };
    const std::vector<Line> expected = {
        {"", false},
        {"ScriptExec - start " + script, false},
        {"  Orveda version: .+ of .+", true},
        {"  Lua interpreter version: Lua 5.2", false},
        {"  TimeStamp: \\d+\\.\\d+\\.\\d{4} \\d\\d:\\d\\d:\\d\\d", true},
        {"OVLuaBind registration", false},
        {"Script parameters", false},
        {"  a= 1", false},
        {"Load file " + script, false},
        {"Script execution (pcall)", false},
        {"ScriptExec - end", false},
    };
    ASSERT_EQ(run.logTexts.size(), expected.size());
    for (size_t index = 0; index < expected.size(); ++index) {
        SCOPED_TRACE(run.logTexts[index]);
        if (expected[index].pattern)
            EXPECT_TRUE(std::regex_match(run.logTexts[index], std::regex(expected[index].text)));
        else
            EXPECT_EQ(run.logTexts[index], expected[index].text);
    }
}

// Start-up without a display loads no window library: they would be most of the loader's work.
TEST(OVExecRunTest, AQuietRunWithoutADisplayLoadsNoWindowLibrary) {
    if (std::getenv("QT_QPA_PLATFORM") != nullptr)
        GTEST_SKIP() << "the run names a window platform, which counts as a display";
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + Script("window_libraries.lua")});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_TRUE(run.Logged("  window libraries loaded: false"));
}

TEST(OVExecRunTest, LaterParameterOfOneNameWins) {
    const RunResult run =
        RunOVExec({"-Quiet", "-Input:" + Script("params.lua"), "-ScriptParam:limit=10", "-ScriptParam:limit=20"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Logged("  limit= 10"));
    EXPECT_TRUE(run.Logged("  limit= 20"));
    EXPECT_TRUE(run.Logged("  limit is 20"));
}

TEST(OVExecRunTest, PasswordsInParametersAreMasked) {
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + Script("empty.lua"),
                                     "-ScriptParam:conn=DSN=meta;UID=ann;PWD=secret1", "-ScriptParam:Password=secret2",
                                     "-ScriptParam:other=Driver={x};pwd={sec;ret3}", "-ScriptParam:plain=PWD"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Logged("  conn= DSN=meta;UID=ann;PWD=***"));
    EXPECT_TRUE(run.Logged("  Password= ***"));
    EXPECT_TRUE(run.Logged("  other= Driver={x};pwd=***"));
    EXPECT_TRUE(run.Logged("  plain= PWD"));
    for (const std::string& line : run.logTexts) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        EXPECT_EQ(line.find("sec;ret"), std::string::npos) << line;
    }
}

TEST(OVExecRunTest, SyntaxErrorIsReportedAndFailsTheRun) {
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + Script("syntax_error.lua")});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.Logged("Script execution fatal error!"));
    EXPECT_TRUE(run.LoggedMatching("\\*\\* .*syntax_error\\.lua:2: .*"));
    EXPECT_FALSE(run.Logged("ScriptExec - end"));
    EXPECT_FALSE(run.Logged("Script execution (pcall)"));
}

TEST(OVExecRunTest, ScriptErrorIsLoggedWithItsPosition) {
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + Script("log_error.lua")});
    EXPECT_NE(run.exitCode, 0);
    // The text is never taken as a format: "%s" stays as written.
    EXPECT_TRUE(run.Logged("*** Error: the data are missing 100%s"));
    EXPECT_TRUE(run.LoggedMatching("\\*\\* .*log_error\\.lua:2: \\*\\*\\* Error: the data are missing 100%s"));
    EXPECT_FALSE(run.Logged("  after"));
    EXPECT_TRUE(run.Logged("ScriptExec - end"));
}

// Nobody reads the log of a batch job that failed: its error is one line on stderr as well.
TEST(OVExecRunTest, AFailedRunWithoutWindowSaysWhyOnStderr) {
    struct Case {
        std::vector<std::string> arguments;
        const char* errorLine;
    };
    const Case cases[] = {
        {{"-Quiet", "-Input:" + Script("syntax_error.lua")}, "ovexec: .*syntax_error\\.lua:2: .*\n"},
        {{"-Input:" + Script("log_error.lua")},
         "ovexec: .*log_error\\.lua:2: \\*\\*\\* Error: the data are missing 100%s\n"},
        {{"-Quiet", "-Input:" + Script("missing.lua")}, "ovexec: cannot open .*missing\\.lua: .*\n"},
        {{"-Quiet", "-Input:" + Script("two_line_error.lua")}, "ovexec: first line second line\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const RunResult run = RunOVExec(c.arguments);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(std::regex_match(run.errorOutput, std::regex(c.errorLine))) << run.errorOutput;
    }
}

// Without a window nobody would see an editor, and a terminal one would write into the batch output.
TEST(OVExecRunTest, NoEditorIsStartedWithoutAWindow) {
    const RunSetup openOnError = {.interruptAfterMs = 0,
                                  .settingsFiles = {{"Software/Orveda/Orveda OVExec module.ini",
                                                     "[AppParams]\nOnErrorOpenFile=1\n"
                                                     "EditorPathName=/nonexistent/editor\nEditorParams={f}\n"}}};
    for (const bool quiet : {true, false}) {
        SCOPED_TRACE(quiet ? "quiet" : "headless");
        std::vector<std::string> arguments = {"-Input:" + Script("log_error.lua")};
        if (quiet)
            arguments.push_back("-Quiet");
        const RunResult run = RunOVExec(arguments, openOnError);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.Logged("Script execution fatal error!"));
        EXPECT_FALSE(run.Logged("Cannot open editor with source file! Check settings!"));
    }
}

TEST(OVExecRunTest, VerbosityFiltersLines) {
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + Script("verbosity.lua")});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Logged("  plain line"));
    EXPECT_FALSE(run.LoggedMatching(".*too detailed"));
    EXPECT_TRUE(run.Logged("  warning level"));
    EXPECT_TRUE(run.Logged("  ov.setLogVerbosityLevel: 6"));
    EXPECT_TRUE(run.Logged("  now detailed 4"));
    EXPECT_TRUE(run.Logged("*** Error: COVLuaOV::SetLogVerbosityLevel - level out of range: 7"));
    EXPECT_TRUE(run.Logged("  seven refused true 6"));
}

TEST(OVExecRunTest, SectionsIndentAndTimeThemselves) {
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + Script("sections.lua")});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Logged("  Section A"));
    EXPECT_TRUE(run.Logged("    inside"));
    EXPECT_TRUE(run.Logged("      deeper"));
    EXPECT_TRUE(run.LoggedMatching("  E: Section A - 00:00:00\\.\\d{3} \\(\\d+ ms\\)"));
    EXPECT_TRUE(run.Logged("  outside"));
}

// A log under a plain file can never be written; each line used to wait out the retries again. Given up, the log
// stays so when the script removes the file in the way.
TEST(OVExecRunTest, AnUnwritableLogIsReportedOnceAndNotRetried) {
    TempFolder folder;
    folder.WriteFile("plain", "a file where the log's folder belongs");
    const std::string log = folder.Path("plain/app.log");
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + Script("many_lines.lua"), "-AppLog:" + log,
                                     "-ScriptParam:plain=" + folder.Path("plain")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("plain"))) << "the script removed the file";
    EXPECT_FALSE(std::filesystem::exists(log)) << "tried again";
    EXPECT_EQ(run.errorOutput,
              "ovexec: the application log '" + log + "' cannot be written; nothing more is logged in this run\n");
}

// The interrupt goes once the script has logged that it sleeps, not after a time that a busy machine may not have
// let it reach the sleep in.
TEST(OVExecRunTest, InterruptBreaksASleepingScript) {
    RunSetup setup;
    setup.interruptOnceLogged = "  sleeping";
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + Script("long_sleep.lua")}, setup);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_LT(run.milliseconds, 60000) << "not the whole sleep";
    EXPECT_TRUE(run.Logged("*** Error: User-break in the sleep-function"));
    EXPECT_FALSE(run.Logged("  woke up"));
}

TEST(OVExecRunTest, ArgumentsAreCheckedBeforeTheyAreRead) {
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + Script("argument_checks.lua")});
    ASSERT_EQ(run.exitCode, 0);
    const std::string noNumber = "(number expected, got no value)";
    const std::string noString = "(string expected, got no value)";
    const std::string sleepRange = "\\*\\*\\* Error: COVLuaOV::Sleep - SleepTime out of range: ";
    const std::string levelRange = "\\*\\*\\* Error: COVLuaOV::SetLogVerbosityLevel - level out of range: ";
    const std::vector<std::string> expected = {
        "  bare sleep: bad argument #1 to 'f' " + noNumber,
        "  bare logError: bad argument #1 to 'f' " + noString,
        "  bare logWarning: bad argument #1 to 'f' " + noString,
        "  bare logInfo: bad argument #1 to 'f' " + noString,
        "  bare setLogVerbosityLevel: bad argument #1 to 'f' " + noNumber,
        "  bare setOSCurrentDirectory: bad argument #1 to 'f' " + noString,
        "  shown at -huge",
        "  shown at nan",
        "  log huge level: ok",
        "  empty line huge level: ok",
    };
    for (const std::string& line : expected)
        EXPECT_TRUE(run.Logged(line)) << line;
    const std::vector<std::string> expectedPatterns = {
        "  sleep nan: " + sleepRange + "-?nan",           "  sleep huge: " + sleepRange + "1e\\+300",
        "  sleep -huge: " + sleepRange + "-1e\\+300",     "  verbosity nan: " + levelRange + "-?nan",
        "  verbosity -huge: " + levelRange + "-1e\\+300",
    };
    for (const std::string& pattern : expectedPatterns)
        EXPECT_TRUE(run.LoggedMatching(pattern)) << pattern;
    EXPECT_FALSE(run.LoggedMatching(".*not shown"));
    EXPECT_FALSE(run.LoggedMatching(".*3000.*"));
}

TEST(OVExecRunTest, LoadersRefusePrecompiledChunks) {
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + Script("binary_chunks.lua")});
    ASSERT_EQ(run.exitCode, 0);
    for (const char* loader : {"load", "load in binary mode", "load by pieces", "loadstring", "loadfile",
                               "loadfile in binary mode", "dofile", "require"})
        EXPECT_TRUE(run.Logged(std::string("  ") + loader + ": refused")) << loader;
    EXPECT_TRUE(run.Logged("  load text in binary mode: text ran"));
}

TEST(OVExecRunTest, PrecompiledScriptIsNotRun) {
    lua_State* L = luaL_newstate();
    ASSERT_EQ(luaL_loadstring(L, "ov.log('precompiled ran')"), LUA_OK);
    std::string binary;
    lua_dump(
        L,
        [](lua_State*, const void* data, size_t size, void* out) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
            return 0;
        },
        &binary);
    lua_close(L);
    TempFolder folder;
    const std::string script = folder.Path("precompiled.lua");
    std::ofstream(script, std::ios::binary) << binary;

    const RunResult run = RunOVExec({"-Quiet", "-Input:" + script});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.LoggedMatching("\\*\\* .*attempt to load a binary chunk \\(mode is 't'\\)"));
    EXPECT_FALSE(run.Logged("  precompiled ran"));
}

// Scripts that never reach a break check stop on an interrupt as on Cancel; what even that cannot
// stop (a finalizer looping while the state closes) ends at a second interrupt, killed by it.
TEST(OVExecRunTest, InterruptsReachScriptsThatNeverCheck) {
    struct Case {
        const char* kind;
        int signal;
        int interrupts;
        int exitCode;
    };
    const Case cases[] = {
        {"busy", SIGINT, 1, 1},
        {"short sleeps", SIGTERM, 1, 1},
        {"finalizer", SIGINT, 2, 128 + SIGINT},
        {"finalizer", SIGTERM, 2, 128 + SIGTERM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.signal));
        const RunResult run =
            RunOVExec({"-Quiet", "-Input:" + Script("endless.lua"), std::string("-ScriptParam:kind=") + c.kind},
                      {.interruptAfterMs = 500, .signal = c.signal, .interrupts = c.interrupts, .settingsFiles = {}});
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_LT(run.milliseconds, 60000) << "ended by the interrupts, not by the test giving up";
        if (c.interrupts == 1) {
            EXPECT_TRUE(run.LoggedMatching("\\*\\*\\* Error: User-break.*"));
            EXPECT_TRUE(run.Logged("ScriptExec - end"));
        }
    }
}

// Under a file-size limit smaller than the database file an import makes, the write past the limit fails as on a full
// disk: the program ends by itself, its log saying that the import failed, instead of being ended by SIGXFSZ with
// nothing said.
TEST(OVExecRunTest, AWritePastTheFileSizeLimitFailsWithALine) {
    if (!std::filesystem::exists("/usr/bin/prlimit")) {
        GTEST_SKIP() << "prlimit (util-linux) sets the limit";
    }
    TempFolder folder;
    std::string rows = "Name;Amount\n";
    for (int i = 0; i < 20000; ++i) {
        rows += "row number " + std::to_string(i) + ";" + std::to_string(i * 7) + "\n";
    }
    folder.WriteFile("rows.txt", rows);
    RunSetup setup;
    setup.program = "/usr/bin/prlimit";
    setup.giveUpAfterMs = 120000;
    const RunResult run =
        RunOVExec({"--fsize=131072", kExecPath, "-Quiet", "-Input:" + Script("import_past_file_limit.lua"),
                   "-ScriptParam:folder=" + folder.Path()},
                  setup);
    EXPECT_EQ(run.exitCode, 1) << run.errorOutput;
    EXPECT_TRUE(run.LoggedMatching(".*\\*\\*\\* Error: COVLuaDB::importTXT - error importing data into database.*"));
    EXPECT_TRUE(run.Logged("ScriptExec - end"));
}
