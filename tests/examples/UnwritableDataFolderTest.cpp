// The demo's metabase, its data file then moved into a folder of its own that the user may not write: the data, kept
// in its journal mode, cannot even be read there, and a forced run of the demo's task fails naming that folder as
// the cause, where it said only that an attribute's categories could not be prepared.
#include "tests/base/TempFolder.h"
#include "tests/examples/LoansDemoLog.h"
#include "tests/support/ScopedOdbcIni.h"
#include "tests/support/UnwritableFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr char kForcedRun[] = R"(ov.mb.open{dataSourceName = "OV Loans Demo MB"}
ov.tasks.setPoolerShutdownDelay(0)
local task = ov.tasks.findTask{nID = -1, name = "Who defaults"}
pcall(task.runAndWaitForResults, task, {bForceRunFinished = true})
ov.log("state: " .. task:getTaskGenerationStatusStr())
)";

TEST(UnwritableDataFolderTest, ARunOnDataInAFolderThatCannotBeWrittenNamesTheFolder) {
    if (const std::string why = WhyFilesStayWritable(); !why.empty()) {
        GTEST_SKIP() << why;
    }
    TempFolder folder;
    ScopedOdbcIni odbcIni(folder.Path("odbc.ini"));
    const RunResult demo =
        RunOVExec({"-Quiet", "-Input:" + kExamples + "/demo.lua", "-ScriptParam:folder=" + folder.Path()});
    ASSERT_EQ(demo.exitCode, 0) << demo.errorOutput;

    const std::string strData = folder.Path("loans-data.mdb");
    const std::string strReadOnly = folder.Path("read-only");
    std::filesystem::create_directory(strReadOnly);
    std::filesystem::rename(strData, strReadOnly + "/loans-data.mdb");
    std::string strIni = folder.ReadFile("odbc.ini");
    const std::size_t nAt = strIni.find(strData);
    ASSERT_NE(nAt, std::string::npos) << strIni;
    strIni.replace(nAt, strData.size(), strReadOnly + "/loans-data.mdb");
    std::ofstream(folder.Path("odbc.ini"), std::ios::trunc) << strIni;
    std::ofstream(folder.Path("run.lua")) << kForcedRun;
    ASSERT_EQ(::chmod(strReadOnly.c_str(), 0555), 0);

    RunSetup setup;
    setup.launcher = WithoutFileOverride();
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + folder.Path("run.lua")}, setup);
    ::chmod(strReadOnly.c_str(), 0755);
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    const std::string strCause = "Failed - The categories of the attribute 'Age' could not be prepared: The folder '" +
                                 strReadOnly + "' cannot be written: ";
    EXPECT_TRUE(std::any_of(run.logTexts.begin(), run.logTexts.end(),
                            [&](const std::string& line) { return line.find(strCause) != std::string::npos; }))
        << strCause;
    EXPECT_TRUE(run.LoggedMatching(" *state: Failed"));
}

} // namespace
