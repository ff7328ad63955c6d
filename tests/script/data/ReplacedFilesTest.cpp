// The calls that put a new file in the place of an existing one (an import, a new metabase, a restore, a backup, a
// new data file), as tests/scripts/replaced_files.lua makes them: each replaces a file that its user may write,
// and refuses one that the user may only read, saying why and leaving the file as it was, although the folder
// would let a new file take its name.
#include "tests/base/TempFolder.h"
#include "tests/host/RunOVExec.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ScopedOdbcIni.h"
#include "tests/support/UnwritableFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>

namespace {

bool LoggedContaining(const RunResult& run, const std::string& text) {
    return std::any_of(run.logTexts.begin(), run.logTexts.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

} // namespace

TEST(ReplacedFilesTest, CallsReplaceOnlyFilesTheUserMayWrite) {
    if (const std::string why = WhyFilesStayWritable(); !why.empty())
        GTEST_SKIP() << why;
    const char* const calls[] = {"import", "metabase", "restore", "backup", "data"};
    for (const mode_t mode : {0644, 0444}) {
        SCOPED_TRACE("files of mode 0" + std::to_string(mode == 0644 ? 644 : 444));
        TempFolder folder;
        const ScopedOdbcIni odbcIni(folder.Path("odbc.ini"));
        folder.WriteFile("rows.txt", "Town;Amount\nPraha;12\nBrno;7\n");
        folder.WriteFile("copied.mdb", "copied");
        for (const std::string call : calls) {
            folder.WriteFile(call + ".mdb", "kept " + call);
            ASSERT_EQ(::chmod(folder.Path(call + ".mdb").c_str(), mode), 0);
        }
        RunSetup setup;
        setup.launcher = WithoutFileOverride();
        const RunResult run =
            RunOVExec({"-Quiet", "-Input:" + std::string(kTestScriptsDir) + "/replaced_files.lua",
                       "-ScriptParam:folder=" + folder.Path()},
                      setup);
        ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
        for (const std::string call : calls) {
            SCOPED_TRACE(call);
            const std::string path = folder.Path(call + ".mdb");
            struct stat info {};
            ASSERT_EQ(::stat(path.c_str(), &info), 0);
            // The contents are compared whole but not printed: a replaced file is a database.
            const bool bKept = folder.ReadFile(call + ".mdb") == "kept " + call;
            if (mode == 0644) {
                EXPECT_FALSE(bKept);
                continue;
            }
            EXPECT_TRUE(bKept);
            EXPECT_EQ(info.st_mode & 07777, 0444u);
            EXPECT_TRUE(LoggedContaining(run, call + ": error"));
            EXPECT_TRUE(LoggedContaining(run, "The file '" + path + "' cannot be written: Permission denied"));
        }
    }
}
