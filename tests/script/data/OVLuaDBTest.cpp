// ov.data as scripts meet it: ovexec running a script of tests/scripts that imports a text file into new database
// files, with the keys of importTXT and its errors.
#include "tests/base/TempFolder.h"
#include "tests/host/RunOVExec.h"
#include "tests/persist/StoreStatements.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool Logged(const std::vector<std::string>& log, const std::string& line) {
    return std::any_of(log.begin(), log.end(),
                       [&](const std::string& text) { return text.find(line) != std::string::npos; });
}

} // namespace

TEST(OVLuaDBTest, ScriptsImportTextFilesIntoNewDatabaseFiles) {
    TempFolder folder;
    const std::string salesText = "Town;Amount;Dated\nPraha;1 200;5.3.2020\nBrno;7;6.3.2020\nOlomouc;9;7.3.2020\n";
    folder.WriteFile("sales.txt", salesText);
    folder.WriteFile("sales.meta", "Town;Amount;Dated\ntext;integer;text\n");
    folder.WriteFile("empty.txt", "");
    folder.WriteFile("renames.txt", "class;water-project-cost-sharing\n1;2\n");
    ASSERT_EQ(::mkfifo(folder.Path("pipe.txt").c_str(), 0600), 0);
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + std::string(kTestScriptsDir) + "/data_import.lua",
                                     "-ScriptParam:folder=" + folder.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    const std::string error = ": error *** Error: COVLuaDB::importTXT - ";
    for (const std::string& line : {
             "no source" + error + "no source file name specified",
             std::string("not a table: error *** Error: COVLuaDB::ImportTXT - parameters must be passed as a table"),
             // Each refused source says why before the import's own error.
             "TxtImport - '" + folder.Path("missing.txt") + "' cannot be read: No such file or directory",
             "missing file" + error + "error reading data sample",
             "missing metadata" + error + "error reading metadata",
             "bad table name" + error + "error importing data into database",
             // Endless input and input that never comes are refused at once; the text stays as it was.
             std::string("TxtImport - '/dev/zero' cannot be read: not a regular file"),
             "device" + error + "error reading data sample",
             "TxtImport - '" + folder.Path("pipe.txt") + "' cannot be read: not a regular file",
             "pipe" + error + "error reading data sample",
             "TxtImport - '" + folder.Path("empty.txt") + "' is empty: it has no line to import",
             "empty" + error + "error looking up data columns",
             // A name the table cannot take is changed, and the change is said with the columns and rows read.
             std::string("TxtImport - column 'class' is named 'class_' in the table"),
             std::string("TxtImport - column 'water-project-cost-sharing' is named 'water_project_cost_sharing' in "
                         "the table"),
             std::string("TxtImport - table 'renames': 2 columns, 1 rows imported from 1 lines read"),
             std::string("renamed: ok 0"),
             "onto itself" + error + "error importing data into database",
             std::string("import: ok 0"),
             std::string("import with keys: ok 0"),
         })
        EXPECT_TRUE(Logged(run.logTexts, line)) << line;
    EXPECT_EQ(folder.ReadFile("sales.txt"), salesText);
    EXPECT_EQ(
        SqliteFileRows(folder.Path("sales.Data.mdb"), "SELECT Town, Amount, Dated, ID_OV FROM sales ORDER BY ID_OV"),
        (std::vector<std::string>{"Praha|1200|2020-03-05 00:00:00|1", "Brno|7|2020-03-06 00:00:00|2"}));
    // No title line: the first line is data, and its text in the integer column rejects it, as the number with a
    // thousands separator that this import was not told of.
    EXPECT_EQ(SqliteFileRows(folder.Path("other.mdb"), "SELECT Town, Amount, Dated FROM other ORDER BY Amount"),
              (std::vector<std::string>{"Brno|7|6.3.2020", "Olomouc|9|7.3.2020"}));
}
