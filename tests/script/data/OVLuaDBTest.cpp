// ov.data as scripts meet it: ovexec running a script of tests/scripts that imports a text file into new database
// files, with the keys of importTXT and its errors.
#include "tests/base/TempFolder.h"
#include "tests/host/RunOVExec.h"
#include "tests/persist/StoreStatements.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool Logged(const std::vector<std::string>& log, const std::string& line) {
    return std::any_of(log.begin(), log.end(), [&](const std::string& text) { return text.find(line) != std::string::npos; });
}

} // namespace

TEST(OVLuaDBTest, ScriptsImportTextFilesIntoNewDatabaseFiles) {
    TempFolder folder;
    const std::string salesText = "Town;Amount;Dated\nPraha;1 200;5.3.2020\nBrno;7;6.3.2020\nOlomouc;9;7.3.2020\n";
    folder.WriteFile("sales.txt", salesText);
    folder.WriteFile("sales.meta", "Town;Amount;Dated\ntext;integer;text\n");
    ASSERT_EQ(::mkfifo(folder.Path("pipe.txt").c_str(), 0600), 0);
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + std::string(OV_TEST_SCRIPTS_DIR) + "/data_import.lua",
                                     "-ScriptParam:folder=" + folder.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    const std::string error = ": error *** Error: COVLuaDB::importTXT - ";
    for (const std::string& line : {
             "no source" + error + "no source file name specified",
             std::string("not a table: error *** Error: COVLuaDB::ImportTXT - parameters must be passed as a table"),
             "missing file" + error + "error reading data sample",
             "missing metadata" + error + "error reading metadata",
             "bad table name" + error + "error importing data into database",
             // Endless input and input that never comes are refused at once; the text stays as it was.
             "device" + error + "error reading data sample",
             "pipe" + error + "error reading data sample",
             "onto itself" + error + "error importing data into database",
             std::string("import: ok 0"),
             std::string("import with keys: ok 0"),
         })
        EXPECT_TRUE(Logged(run.logTexts, line)) << line;
    EXPECT_EQ(folder.ReadFile("sales.txt"), salesText);
    EXPECT_EQ(SqliteFileRows(folder.Path("sales.Data.mdb"), "SELECT Town, Amount, Dated, ID_OV FROM sales ORDER BY ID_OV"),
              (std::vector<std::string>{"Praha|1200|2020-03-05 00:00:00|1", "Brno|7|2020-03-06 00:00:00|2"}));
    // No title line: the first line is data, and its text in the integer column rejects it, as the number with a
    // thousands separator that this import was not told of.
    EXPECT_EQ(SqliteFileRows(folder.Path("other.mdb"), "SELECT Town, Amount, Dated FROM other ORDER BY Amount"),
              (std::vector<std::string>{"Brno|7|6.3.2020", "Olomouc|9|7.3.2020"}));
}
