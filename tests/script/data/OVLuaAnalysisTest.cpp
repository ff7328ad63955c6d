// ov.analysis as scripts meet it: ovexec running pca_columns.lua of tests/scripts on a nine-row table imported
// from text with four numeric columns and a row with a NULL: components added with their names and kinds, the
// refusals of bad arguments, and scores that read the same after init, reopening and reloading the results.
#include "tests/base/TempFolder.h"
#include "tests/host/ExpectLoggedInOrder.h"
#include "tests/host/RunOVExec.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ScopedOdbcIni.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OVLuaAnalysisTest, ScriptsAddPrincipalComponentsOfNumericColumns) {
    TempFolder folder;
    ScopedOdbcIni odbcIni{folder.Path("odbc.ini")};
    folder.WriteFile("measures.txt", "A;B;C;W\n2.5;2.4;1.0;7\n0.5;0.7;3.0;1\n2.2;2.9;1.5;4\n1.9;2.2;0.5;2\n"
                                     "3.1;3.0;2.0;9\n2.3;2.7;1.0;3\n2.0;1.6;4.0;8\n1.0;1.1;2.5;6\n;1;1;5\n");
    folder.WriteFile("measures.meta", "A;B;C;W\nfloat;float;float;float\n");
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + std::string(kTestScriptsDir) + "/pca_columns.lua",
                                     "-ScriptParam:folder=" + folder.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    const std::string kPrefix = "*** Error: COVLuaAnalysis::AddPCAColumns - ";
    const std::string kNamespace = " - namespace OVNamespace (address)";
    ExpectLoggedInOrder(run.logTexts,
                        {
                            "too many: error " + kPrefix +
                                "number of principal components cannot be greater than number of source data columns" +
                                kNamespace,
                            "empty: error " + kPrefix + "source data columns array cannot be empty" + kNamespace,
                            "no table: error " + kPrefix + "parameters must be passed as a table" + kNamespace,
                            "one column: error " + kPrefix + "error computing PCA" + kNamespace,
                            "none: ok 0",
                            "added: PCA:3 columns:PC01=6/2,PCA:3 columns:PC02=6/2",
                            // The row with a NULL takes no part: the scores of the others average 0.
                            "average: 0.000000",
                            "unique: PCA:3 columns:PC01 (01)=6/2",
                            // Eight rows have a score, each its own, and the row with a NULL has none.
                            "scores: 8 9",
                            "after init: true 8 9",
                            "after reopening and init: true 8 9",
                            "after reloadResults: true 8 9",
                        });
}

} // namespace
