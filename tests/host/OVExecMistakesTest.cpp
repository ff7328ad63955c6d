// The mistakes a newcomer makes, as ovexec meets them in newcomer_mistakes.lua of tests/scripts: each one leaves,
// in its error or in the log line just before it, words that name its cause.
#include "tests/base/TempFolder.h"
#include "tests/host/ExpectLoggedInOrder.h"
#include "tests/host/RunOVExec.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ScopedOdbcIni.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// One run covers all the mistakes: the script goes on after each one and logs a line that begins
// with the mistake's label, and the test then compares the log with the expected texts.
TEST(OVExecMistakesTest, EachMistakeIsNamedInItsErrorOrJustBeforeIt) {
    TempFolder folder;
    ScopedOdbcIni odbcIni(folder.Path("odbc.ini"));
    // The fields are separated by semicolons, which the import in the script does not expect. Each
    // line thus becomes a single field, and the log reports one column named 'Name;Age;class' with
    // 4 rows; the header is not counted among the 4 lines read.
    folder.WriteFile("people.txt", "Name;Age;class\nAnn;25;a\nBob;31;b\nCid;25;a\nDan;40;b\n");
    // The script receives the folder as a parameter, so the paths in its messages are the ones
    // built below with folder.Path.
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + std::string(kTestScriptsDir) + "/newcomer_mistakes.lua",
                                     "-ScriptParam:folder=" + folder.Path()});
    // An error that escaped the script would end the run early with another code, and comparing
    // the rest of the log would then only add noise.
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    // Two different mistakes, the forgotten init and the wrong column name, end in this same
    // error. Only the line logged before it tells them apart: the table has no columns yet, or it
    // has no column of that name.
    const std::string noColumn = "error *** Error: COVLuaAttribute::new - no DataColumn specified";
    // The order matters because a cause stands before the error it explains. Not every mistake
    // raises an error: for the text given as a number and for the misspelt property, a message
    // says that the input has no effect, and the script's own line then shows a value, 3 or 1000.
    ExpectLoggedInOrder(
        run.logTexts,
        {
            "[IM002] [unixODBC][Driver Manager]Data source name not found and no default driver specified",
            "missing metabase: error *** Error: OVLuaMB::Open - DBInit error (OV Missing MB)! [IM002] "
            "[unixODBC][Driver Manager]Data source name not found and no default driver specified - namespace "
            "OVNamespace (address)",
            "missing metabase file: error *** Error: OVLuaMB::Open - the metabase file '" + folder.Path("missing.mdb") +
                "' does not exist! - namespace OVNamespace (address)",
            "TxtImport - column 'Name;Age;class' is named 'Name_Age_class' in the table",
            "TxtImport - table 'people': 1 columns, 4 rows imported from 4 lines read",
            "wrong separator: ok 0",
            "COVLuaDataTable::FindDataColumn - table 'people' is not initialized: it has no columns until init() "
            "loads them",
            "forgotten init: " + noColumn,
            "COVLuaDataTable::SetPrimaryKey - table 'people' is not initialized: it has no columns until init() "
            "loads them",
            "key before init: error *** Error: COVLuaDataTable::SetPrimaryKey - column not found - 'people' "
            "(DataTable, ID= 1)",
            "There is no primary key defined in the matrix 'people'!",
            "forgotten markPrimaryKey: error *** Error: COVLuaAttribute::AutoCreateCategoryIntFreq - error loading "
            "values for attribute 'Age' - 'Age' (Attribute, ID= 1)",
            "COVLuaDataTable::FindDataColumn - no such column in table 'people'; its columns: Age, class_, ID_OV, "
            "Name_",
            "wrong column name: " + noColumn,
            "misspelt class: error attempt to call field 'Atribute' (a nil value)",
            "OVLuaTable::findKeyLong - Attribute.autoCreateIntervalEquifrequency: the value 'two' of key 'nCount' is "
            "not an integer; the key is ignored",
            "text for a number: 3",
            "* Warning: class [TaskFT] has no property [HypothesesCountMax]; the assignment has no effect",
            "misspelt property: 1000",
            "[HY000] [SQLite]connect failed",
            "CDBDatabase::DBInit - the database file '" + folder.Path("meta.mdb") +
                "' of the data source 'OV Mistakes MB' does not exist",
            "moved metabase file: error *** Error: OVLuaMB::Open - DBInit error (OV Mistakes MB)! [HY000] "
            "[SQLite]connect failed - namespace OVNamespace (address)",
        });
    // SQLite by default creates a database file that it is asked to open and does not find, so the
    // error text alone would not prove that nothing was left behind.
    EXPECT_FALSE(std::filesystem::exists(folder.Path("missing.mdb"))) << "a mistyped file is not made anew";
}

} // namespace
