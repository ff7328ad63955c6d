// ov.data, ov.explore and ov.prepro as scripts meet them: ovexec running explore_prepro.lua of tests/scripts on a
// six-row table imported from text (an integer column with a NULL, a float column with a NULL, a text column):
// tables and columns listed and found, distinct values, histograms and statistics, attributes with each kind of
// automatic categories, categories edited value by value and interval by interval, and the error texts.
#include "tests/base/TempFolder.h"
#include "tests/host/ExpectLoggedInOrder.h"
#include "tests/host/RunOVExec.h"
#include "tests/persist/StoreStatements.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ScopedOdbcIni.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Everything here is checked from outside: ovexec runs a script in its own process, and the test
// sees its exit code, its log and the database files it leaves. The fixture writes the source text
// and its column types, one run in phase "all" works through the data, and its log is compared
// with an ordered list of texts. The test then lowers a parameter in the metabase that this run
// left in the folder and runs the script again in phase "limit". The two runs share nothing but
// the files in that folder, so their order is fixed.
std::string Script() {
    return std::string(kTestScriptsDir) + "/explore_prepro.lua";
}

// GoogleTest builds a new fixture for each test, so each starts with an empty folder and its own
// odbc.ini. Within one test the folder outlives single runs, which lets a later Run find the
// databases of an earlier one.
class OVLuaExploreTest : public ::testing::Test {
protected:
    // Runs after the members are constructed, so the folder is there to write into. Only the two
    // source files are made here; the databases come from the script itself, and a test must call
    // Run before it opens one.
    void SetUp() override {
        // The expected numbers below are worked out from these six rows, so a changed value moves
        // many of them. Age holds 25 twice and is empty for Dan: the distinct values are
        // nil,25,31,40,52 with counts 1,2,1,1,1, which add up to 6. The statistics leave the NULL
        // out: the mean is 173 / 5 = 34.6, and the deviation is the root of 529.2 / 5, or 10.2879,
        // dividing by 5 and not by 4.
        m_folder.WriteFile("people.txt", "Name;Age;Income\nAnn;25;1200.5\nBob;31;\nCid;25;900.25\nDan;;1500\n"
                                         "Eve;40;1200.5\nFay;52;2000\n");
        // Types match the titles by position, and the three kinds lead to different expectations.
        // The integer Age is refused intervals shorter than 1, the float Income is refused ranges
        // that hold no interval in single precision, and the text Name is refused a histogram. In
        // the table Name becomes Name_, and a column ID_OV joins the three, hence "columns: 4".
        m_folder.WriteFile("people.meta", "Name;Age;Income\ntext;integer;float\n");
    }

    // Checks nothing itself: the caller must look at exitCode before it trusts the log. Each call
    // starts a new process, so what one phase leaves for the next is only what it stored on disk.
    RunResult Run(const std::string& phase) {
        // The script gets its settings as separate key=value parameters: Run("limit") ends in
        // "-ScriptParam:phase=limit". The folder must be passed on each run, since its path is
        // known only once the fixture exists.
        return RunOVExec(
            {"-Quiet", "-Input:" + Script(), "-ScriptParam:folder=" + m_folder.Path(), "-ScriptParam:phase=" + phase});
    }

    // Must stay declared before m_odbcIni, whose initializer calls Path on it. Members are built
    // in order of declaration and destroyed in reverse, so the folder also outlasts the object
    // that uses a file in it.
    TempFolder m_folder;
    // Held as a member, not as a local of Run, so that it stays in force across both runs of a
    // test.
    ScopedOdbcIni m_odbcIni{m_folder.Path("odbc.ini")};
};

} // namespace

// Both phases sit in one test because the second needs the metabase that the first creates; as a
// test of its own it would get a fresh folder without one.
TEST_F(OVLuaExploreTest, ScriptsExploreTheDataAndBuildAttributesAndCategories) {
    // This run also creates meta.mdb, which the second half of the test opens and changes.
    const RunResult run = Run("all");
    // Many of the expected lines are errors, yet the exit code must be 0: the script catches each
    // refusal, logs it and goes on. Any other code means it broke off early, and the log and
    // metabase checked below would be incomplete, so the test stops here.
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    // Needed for the "empty again" text, which quotes the full path of the file that already
    // exists.
    const std::string folder = m_folder.Path();
    // Order matters, as many lines show the state left by those before them. After the refused
    // calls, "kept" must list the same two intervals that "binary" made, which shows that a
    // refusal leaves the old categories alone. "young" holds 25 and 31, which is 3 rows, and once
    // 25 is excluded "young after" has 1. IDs are part of the texts, so a script step that creates
    // objects earlier can change the numbers expected later.
    ExpectLoggedInOrder(
        run.logTexts,
        {
            "closed: nil 0 0 0",
            "getDSN closed: error *** Error: OVLuaDB::GetDSN() - no database opened!",
            "empty: ok 0",
            "empty again: error *** Error: COVLuaDB::CreateEmptyDataMDB - the database file '" + folder +
                "/empty.mdb' already exists and the 'not-overwrite' option specified - namespace OVNamespace (address)",
            "empty overwrite: ok 0",
            "empty no name: error *** Error: COVLuaDB::CreateEmptyDataMDB - no MDB file name specified - namespace "
            "OVNamespace (address)",
            "empty no table: error *** Error: COVLuaDB::CreateEmptyDataMDB - parameters must be passed as a table - "
            "namespace OVNamespace (address)",
            "import: ok 0",
            "data dsn: OV Explore",
            "tables: people 0",
            "found: people true people",
            "count before init: error *** Error: COVLuaDataTable::GetRecordCount - not initialized - 'people' "
            "(DataTable, ID= 1)",
            "rename table: error *** Error: COVLuaOVWrapName::SetName - name is a read-only property - 'people' "
            "(DataTable, ID= 1)",
            "create table: error *** Error: An object of class 'DataTable' could not be created from Lua-script",
            "columns before init: 0 false",
            "init: ok",
            "key by column name: ok",
            "key: true true",
            "key not found: error *** Error: COVLuaDataTable::SetPrimaryKey - column not found - 'people' (DataTable, "
            "ID= 1)",
            "key of a table: error *** Error: COVLuaDataTable::SetPrimaryKey - column not found - 'people' (DataTable, "
            "ID= 1)",
            "key no table: error *** Error: COVLuaDataTable::MarkPrimaryKey - parameters must be passed as a table - "
            "'people' (DataTable, ID= 1)",
            "initialised: true true 6 6 1",
            "columns: 4 Age,ID_OV,Income,Name_",
            "sub type: 1 Table",
            "cache flag: true true",
            "unpack: 0",
            "no column: nil",
            "age: Age 1 Integer 1 true false true people people.Age",
            "age statistics: 25 52 34.6 10.2879",
            "age distinct: 5",
            "age values: nil,25,31,40,52 1,2,1,1,1",
            "age data: 25,31,25,nil,40,52",
            "age histogram: 3,1,0,1 100 10000 0",
            "name distinct: 6 Ann,Bob,Cid,Dan,Eve,Fay",
            "histogram of text: error *** Error: Could not create histogram for column 'Name_'. Histograms are "
            "available for numeric values only. - 'Name_' (DataColumn, ID= 1)",
            "histogram negative: error *** Error: COVLuaDataColumn::PrepareHistogramArray - invalid nSize of -1 - "
            "'Age' (DataColumn, ID= 2)",
            "histogram no table: error *** Error: COVLuaDataColumn::PrepareHistogramArray - parameters must be passed "
            "as a table - 'Age' (DataColumn, ID= 2)",
            "rename column: error *** Error: COVLuaOVWrapName::SetName - name is a read-only property - 'Age' "
            "(DataColumn, ID= 2)",
            "formula: people.Age",
            "groups: Demo Age-Groups Demo\\Age-Groups demo (01) 1 Age-Groups true demo (01) 4",
            "group no name: error *** Error: COVLuaAttributeGroup::new - no name specified",
            "group no parent: error *** Error: COVLuaAttributeGroup::new - no parent group of attributes specified",
            "attributes: age (01) 2 Age,Income 3 1 3 2 true Age nil people Age Demo Integer",
            "attribute no name: error *** Error: COVLuaAttribute::new - no name specified",
            "attribute no group: error *** Error: COVLuaAttribute::new - no parent attributeGroup specified",
            "attribute no column: error *** Error: COVLuaAttribute::new - no DataColumn specified",
            "enumeration: ok 0",
            "enumerated: 25,31,40,52 X=NULL 4 5",
            "first: 1 Enumeration 2 true true false false Age 0 25 25",
            "enumeration limited: ok 0",
            "limited: young,rest,Others X=NULL",
            "equidistant: ok 0",
            "equidistant: ed_1,ed_2,ed_3 X=NULL",
            "equidistant by length: ok 0",
            "by length: <20;40>,(40;60> X=NULL",
            "equifrequency: ok 0",
            "equifrequency: lower,higher X=NULL",
            "binary: ok 0",
            "binary: (-inf;30>,(30;+inf) X=NULL",
            "binary interval: (-inf;30&gt; 1 nil 30 2 Sharp true true nil 2",
            "binary no threshold: error *** Error: OVLuaTable::findKeyLong - value of key 'valueThreshold' not found "
            "or has an invalid type ('<nil>')",
            "binary bad bracket: error *** Error: COVLuaAttribute::AutoCreateCategoryBinary - unknown "
            "nFirstintervalRightBracketTypeCode of 7",
            "binary not a table: error *** Error: COVLuaAttribute::AutoCreateCategoryBinary - parameters must be "
            "passed as a table - 'Age' (Attribute, ID= 1)",
            "equidistant count -7: error *** Error: COVLuaAttribute::AutoCreateCategoryIntDist - The value of 'nCount' "
            "must be at least 0 (given -7) - 'Age' (Attribute, ID= 1)",
            "equidistant length -2: error *** Error: COVLuaAttribute::AutoCreateCategoryIntDist - The value of "
            "'dLength' must be at least 0 (given -2) - 'Age' (Attribute, ID= 1)",
            "equidistant from nan: error *** Error: COVLuaAttribute::AutoCreateCategoryIntDist - The value of 'dFrom' "
            "must be a finite number (given nan) - 'Age' (Attribute, ID= 1)",
            "equifrequency count -1: error *** Error: COVLuaAttribute::AutoCreateCategoryIntFreq - The value of "
            "'nCount' must be at least 0 (given -1) - 'Age' (Attribute, ID= 1)",
            "enumeration count -1: error *** Error: COVLuaAttribute::AutoCreateCategoryEnum - The value of 'nCount' "
            "must be at least 0 (given -1) - 'Age' (Attribute, ID= 1)",
            "refused length 0.5: error *** Error: COVLuaAttribute::AutoCreateCategoryIntDist - The value of 'dLength' "
            "must be at least 1 over whole numbers (given 0.5) - 'Age' (Attribute, ID= 1)",
            "refused length 1e-9: error *** Error: COVLuaAttribute::AutoCreateCategoryIntDist - The value of 'dLength' "
            "must be at least 1 over whole numbers (given 1e-09) - 'Age' (Attribute, ID= 1)",
            "refused from above to: error *** Error: COVLuaAttribute::AutoCreateCategoryIntDist - The range from "
            "'dFrom' (50) to 'dTo' (30) holds no interval of whole numbers - 'Age' (Attribute, ID= 1)",
            "refused from at to: error *** Error: COVLuaAttribute::AutoCreateCategoryIntDist - The range from 'dFrom' "
            "(30) to 'dTo' (30) holds no interval of whole numbers - 'Age' (Attribute, ID= 1)",
            "refused range below 1: error *** Error: COVLuaAttribute::AutoCreateCategoryIntDist - The range from "
            "'dFrom' (30) to 'dTo' (30) holds no interval of whole numbers - 'Age' (Attribute, ID= 1)",
            "refused from above the maximum: error *** Error: COVLuaAttribute::AutoCreateCategoryIntDist - The range "
            "from 'dFrom' (60) to the column's maximum (52) holds no interval of whole numbers - 'Age' (Attribute, ID= "
            "1)",
            "refused real to past single: error *** Error: COVLuaAttribute::AutoCreateCategoryIntDist - The range from "
            "the column's minimum (900.25) to 'dTo' (1e+39) holds no interval in single precision - 'Income' "
            "(Attribute, ID= 2)",
            "refused real from past single: error *** Error: COVLuaAttribute::AutoCreateCategoryIntDist - The range "
            "from 'dFrom' (-1e+39) to the column's maximum (2000) holds no interval in single precision - 'Income' "
            "(Attribute, ID= 2)",
            "refused real from above to: error *** Error: COVLuaAttribute::AutoCreateCategoryIntDist - The range from "
            "'dFrom' (2000) to 'dTo' (900) holds no interval in single precision - 'Income' (Attribute, ID= 2)",
            "refused binary nan: error *** Error: COVLuaAttribute::AutoCreateCategoryBinary - The value of "
            "'valueThreshold' must be a finite number (given nan) - 'Income' (Attribute, ID= 2)",
            "refused binary inf: error *** Error: COVLuaAttribute::AutoCreateCategoryBinary - The value of "
            "'valueThreshold' must be a finite number (given inf) - 'Income' (Attribute, ID= 2)",
            "refused binary -inf: error *** Error: COVLuaAttribute::AutoCreateCategoryBinary - The value of "
            "'valueThreshold' must be a finite number (given -inf) - 'Income' (Attribute, ID= 2)",
            "income kept:  X=false",
            "kept: (-inf;30>,(30;+inf) X=NULL",
            "float enumeration: ok 0",
            "float categories: 900.25,1200.5,1500,2000 X=NULL",
            "text binary: ok 0",
            "text binary: (-inf;C),<C;+inf) X=false",
            "settings: A true 1 3 Ordinal 2 A",
            "bad character: error *** Error: Invalid code 9 for 'DataCharacterType' - 'Age' (Attribute, ID= 1)",
            "group nil: error *** Error: COVLuaAttribute::SetParentAttributeGroup - no AttributeGroup specified - "
            "'Age' (Attribute, ID= 1)",
            "group wrong: error *** Error: SetOVWrap parameter ('Age' (DataColumn, ID= 2)) is not an object of class "
            "AttributeGroup - 'Age' (Attribute, ID= 1)",
            "moved: Age-Groups 1 2",
            "frequencies: true true true",
            "reset: false true",
            "include: ok",
            "include float: ok",
            "include again: ok",
            "exclude missing: ok",
            "young: 25,31 -1 3",
            "young order: 3 3",
            "exclude: ok",
            "include no value: error *** Error: OVLuaTable::findKeyLong - value of key 'value' not found or has an "
            "invalid type ('<nil>')",
            "include text: error *** Error: OVLuaTable::findKeyLong - value of key 'value' not found or has an invalid "
            "type ('x')",
            "young after: 31 1",
            "span: 45 nil 1 2 7 1 1 <45;+inf) Interval (ID= n)",
            "span changed: nil 50 Sharp <-inf;50>",
            "overlapping frequency: error *** Error: COVLuaCategory::GetRowCount - error preparing bit-strings for "
            "categories frequencies - 'Old' (CategoryInterval, ID= 26)",
            "exclude overlap: ok",
            "frequencies after edits: 4 0",
            "bad bracket: error *** Error: Invalid code 5 for 'RightBracketType' - Interval (ID= 16)",
            "bracket kept: 1",
            "value missing: error *** Error: OVLuaTable::findKeyLong - value of key 'value' not found or has an "
            "invalid type ('<nil>')",
            "interval no category: error *** Error: COVLuaInterval::new - no CategoryInterval specified",
            "interval no value: error *** Error: OVLuaTable::findKeyLong - value of key 'valueTo' not found or has an "
            "invalid type ('<nil>')",
            "category no name: error *** Error: COVLuaCategoryInterval::new - no name specified",
            "category no attribute: error *** Error: COVLuaCategoryEnumeration::new - no Attribute specified",
            "category created: error *** Error: An object of class 'Category' could not be created from Lua-script",
            "x of another: error *** Error: COVLuaAttribute::SetOVXCategory - a category ('(-inf;30>' "
            "(CategoryInterval, ID= 16)) passed as a parameter must belong to this attribute! - 'Manual' (Attribute, "
            "ID= 4)",
            "x: Young true true true",
            "null flags: true true",
            "x nil: ok",
            "no x: false true",
            "clone: Age true true",
        });

    // Automatic creation that stops at the category limit keeps the categories it made, with its message.
    CDBDatabase metabase;
    // Set before DBInit, so that the connection is opened from the string given on the next line.
    metabase.SetUseConnectionString(true);
    // The file must already exist: a newly created, empty database would have no tpParamsDB to
    // change.
    metabase.SetConnectionString(*SqliteConnectionString(m_folder.Path("meta.mdb"), SqliteOpen::MustExist, 2000));
    // Without a connection the limit cannot be lowered and the second run would prove nothing, so
    // a failure ends the test.
    ASSERT_TRUE(metabase.DBInit());
    // Two is below the four distinct ages 25, 31, 40 and 52, so an enumeration of Age has to stop
    // halfway.
    RunStatement(metabase, "UPDATE tpParamsDB SET longValue = 2 WHERE Name = 'CategoryCountMax'");
    // An UPDATE that matches no row still succeeds in SQL. Counting the changed row shows that the
    // parameter exists under this name, exactly once, and now holds 2.
    EXPECT_EQ(CountRows(metabase, "tpParamsDB", "Name = 'CategoryCountMax' AND longValue = 2"), 1);
    // Closes this connection before the other process opens the same file, so that the two do not
    // meet over a lock and the run reads the stored change.
    metabase.DBDone();
    // Uses the same folder as the first run, so the script meets the lowered limit in the
    // metabase.
    const RunResult limited = Run("limit");
    // Reaching the limit is not a failure of the run: it still has to end with 0.
    ASSERT_EQ(limited.exitCode, 0) << limited.errorOutput;
    // The warning comes before "ok 0", so the call reports success although it stopped early. Of
    // 25, 31, 40 and 52 the first two stay, and the NULL category is still there beside them as X.
    ExpectLoggedInOrder(
        limited.logTexts,
        {
            "before limit: (-inf;30>,(30;+inf) X=NULL",
            "Age: Too many distinct values. Not all categories were created. Consider more strict restriction on "
            "frequencies.",
            "enumeration to the limit: ok 0",
            "after limit: 25,31 X=NULL",
        });
}
