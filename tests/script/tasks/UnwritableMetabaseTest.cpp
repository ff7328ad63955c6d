// A task run on a metabase whose file became read-only after the script opened it
// (tests/scripts/unwritable_metabase.lua): the pooler cannot take the generation lock, which is no lock held by
// another task; it ends, and the script's wait returns with the run failed. The metabase opened while read-only
// says so. Once the file may be written again, the task runs and the script reads what the run stored.
#include "tests/host/ExpectLoggedInOrder.h"
#include "tests/host/RunOVExec.h"
#include "tests/script/tasks/LoanTaskScript.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/UnwritableFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace {

// The file's mode bits are the point: the embedded store alone has them.
constexpr Store kSqliteStore[] = {{StoreKind::Sqlite, "Sqlite"}};

class UnwritableMetabaseTest : public LoanTaskScriptTest {
protected:
    RunResult RunPhase(const std::string& strPhase) {
        RunSetup setup;
        setup.launcher = WithoutFileOverride();
        // A wait that never returns fails the test instead of holding it.
        setup.giveUpAfterMs = 300000;
        return RunOVExec({"-Quiet", "-Input:" + std::string(kTestScriptsDir) + "/unwritable_metabase.lua",
                          "-ScriptParam:phase=" + strPhase},
                         setup);
    }
};

TEST_P(UnwritableMetabaseTest, APoolerThatCannotStoreEndsAndTheTaskRunsOnceTheFileIsWritable) {
    if (const std::string why = WhyFilesStayWritable(); !why.empty())
        GTEST_SKIP() << why;
    const std::string file = m_folder.Path("meta.db");
    setenv("OV_TEST_METABASE_FILE", file.c_str(), 1);
    const std::string id = std::to_string(m_nTaskID);
    const std::string refusal = "The file '" + file + "' cannot be written: Permission denied";

    const RunResult refused = RunPhase("refused");
    ASSERT_EQ(refused.exitCode, 0) << refused.errorOutput;
    // The wait returns only once the pooler has ended, and names what refused its writes.
    EXPECT_TRUE(refused.LoggedMatching(" *run: error .*The pooler of task \\(" + id +
                                       ", Repayment\\) ended without finishing it \\(" + refusal + "\\).*"));
    ExpectLoggedInOrder(refused.logTexts, {"state: Failed 0"});

    // Opened while it may only be read, by a program alone on it: the open says so, and the files that the
    // session leaves beside the metabase refuse nothing once it may be written again.
    CDBMetabase& metabase = GetMainMetabase();
    metabase.DBDone();
    const RunResult readOnly = RunPhase("read-only");
    EXPECT_TRUE(readOnly.LoggedMatching(" *\\* Warning: the metabase \\(.*\\) can only be read: " + refusal));
    EXPECT_TRUE(readOnly.LoggedMatching(" *run: error .*"));

    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    const RunResult writable = RunPhase("writable");
    unsetenv("OV_TEST_METABASE_FILE");
    EXPECT_EQ(writable.exitCode, 0) << writable.errorOutput;
    ASSERT_TRUE(metabase.DBInit()) << m_reports.Log();
    const long nStored = StoredHypothesisCount("Repayment");
    ASSERT_GT(nStored, 0);
    ExpectLoggedInOrder(writable.logTexts, {"run: ok 1", "state: Solved " + std::to_string(nStored)});
}

INSTANTIATE_TEST_SUITE_P(Stores, UnwritableMetabaseTest, ::testing::ValuesIn(kSqliteStore), StoreName);

} // namespace
