/*
 * A code table of three rows is loaded, searched, repaired and changed, partly in memory and
 * partly against an SQLite file, and the mapping from table names to code-table names is checked
 * on its own. CShapeDatabase owns the array and attaches it to itself; for stored tables a test
 * calls Open, then CreateTable if the file is new, then DBLoadTable. The array makes its rows
 * through NewObject, which lets the tests count the UPDATEs of a load. Statements sent with Run
 * change the stored rows without the arrays knowing, so a fresh database object is used to load
 * them again.
 */
#include "persist/SortDBObjectListArray.h"

#include "base/AutoGuards.h"
#include "persist/DBCodeTableRow.h"
#include "persist/DBColumnArray.h"
#include "persist/DBObjectDatabase.h"
#include "persist/DatabaseMode.h"
#include "persist/codes/CodeTableData.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcStatement.h"
#include "tests/base/TempFolder.h"
#include "tests/persist/ReportCapture.h"

#include "tests/persist/StoreStatements.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A code table of three built-in rows. Row 1's ShortName equals row 2's KeyName, for the lookup by name.
constexpr CodeRowDef kShapeRows[] = {
    {1, "round", "Circle", "Sq", 10, "-"},
    {2, "sq", "Square", "S", 20, "Four equal sides"},
    {3, "tri", "Triangle", "T", 30, "-"},
};
const CodeTableDef kShapeTable = {
    950,     "tsShape", "ShapeID", "CDBShape", CodeTableHolder::Metabase, CodeTableLoad::Always, CodeTableLookup::None,
    "Shape", kShapeRows};

// The table's rows, counting the UPDATEs that the table load sends.
class CCountingShape : public CDBCodeTableRow {
public:
    CCountingShape() : CDBCodeTableRow(kShapeTable) {}
    // The counter is static because the load makes the row objects itself, and a test may use more
    // than one database. It therefore adds up over all of them until SetUp resets it.
    static inline int s_nUpdates = 0;

protected:
    bool ExecUpdateSQL() override {
        // Counted before the statement runs, so an UPDATE that fails counts as well.
        ++s_nUpdates;
        return CDBCodeTableRow::ExecUpdateSQL();
    }
};

class CSortShapeArray : public CSortDBCodeTableArray {
public:
    CSortShapeArray() : CSortDBCodeTableArray(kShapeTable) {}
    // The caller receives a raw pointer to a new row that is not yet in the array; the tests that
    // call this directly hold it in a unique_ptr.
    CDBObject* NewObject() const override {
        auto* pRow = new CCountingShape;
        pRow->SetDatabase(GetDatabase());
        return pRow;
    }
};

class CShapeDatabase : public CDBObjectDatabase {
public:
    CShapeDatabase() { m_shapes.SetDatabase(this); }
    CSortShapeArray m_shapes;
};

class CodeTableTest : public ::testing::Test {
protected:
    void SetUp() override { CCountingShape::s_nUpdates = 0; }

    // Every database opened in one test uses the same file in the fixture's folder, so a second
    // object sees what the first one stored.
    void Open(CShapeDatabase& database) {
        database.SetUseConnectionString(true);
        database.SetConnectionString(
            *SqliteConnectionString(m_folder.Path("codes.db"), SqliteOpen::CreateIfMissing, 2000));
        ASSERT_TRUE(database.DBInit()) << m_reports.Log();
    }
    void Run(CDBDatabase& database, const std::string& sql) { RunStatement(database, sql); }
    // The ID column is not in the list below because it comes with the table itself; the other
    // five are added one by one. The database must be open.
    void CreateTable(CShapeDatabase& database) {
        ASSERT_TRUE(database.m_shapes.CreateTable(true));
        for (const char* column : {"Name", "Notice", "ShortName", "KeyName"}) {
            ASSERT_TRUE(database.m_shapes.AddColumn(column, "TEXT", "", false));
        }
        ASSERT_TRUE(database.m_shapes.AddColumn("Ord", "INTEGER", "", false));
    }
    long Count(CShapeDatabase& database, const std::string& condition) {
        return CountRows(database, "tsShape", condition);
    }

    TempFolder m_folder;
    ReportCapture m_reports;
};

TEST_F(CodeTableTest, TheFamilyNamesItsTableAndColumns) {
    CSortShapeArray shapes;
    EXPECT_EQ(shapes.GetTableName(), "tsShape");
    EXPECT_EQ(shapes.GetObjectType(), 950);
    std::unique_ptr<CDBObject> row(shapes.NewObject());
    EXPECT_EQ(row->TableNameSQL(), "tsShape");
    EXPECT_EQ(row->ColumnIDNameSQL(), "ShapeID");
    EXPECT_EQ(row->GetDBObjectType(), 950);
    CDBColumnArray columns(nullptr);
    row->DefineColumns(columns);
    EXPECT_EQ(columns.GetTableName(), "tsShape");
    // The stored order differs from that of the built-in rows, which give KeyName, Name,
    // ShortName, Ord and Notice after the ID.
    EXPECT_EQ(columns.GetColumnList(true), "ShapeID, Name, Notice, ShortName, KeyName, Ord");
}

// Outside database mode a code table is its built-in rows, made in memory.
TEST_F(CodeTableTest, OutsideDatabaseModeTheBuiltInRowsAreMadeInMemory) {
    CShapeDatabase database;
    // The guard has to outlive the load, which looks at the mode to decide where its rows come
    // from. No connection is opened in this test.
    CAutoOffOn fileMode(&g_bDatabaseMode);
    EXPECT_TRUE(database.m_shapes.DBLoadTable());
    ASSERT_EQ(database.m_shapes.GetSize(), 3);
    // Positions count from zero, so position 1 is the row with ID 2.
    EXPECT_EQ(database.m_shapes.GetRowAt(1)->m_strNotice, "Four equal sides");
    EXPECT_EQ(database.m_shapes.GetRowAt(2)->GetDatabase(), &database);
    // Attaching the array in the CShapeDatabase constructor is enough for the database to find it,
    // and the case of the table name does not matter.
    EXPECT_EQ(database.FindCodeTableArray("TSSHAPE"), &database.m_shapes);
    // The first row in ID order that has the text as its KeyName, ShortName or Name.
    EXPECT_EQ(database.m_shapes.FindByName("SQ"), database.m_shapes.GetRowAt(0));
    // KeyName "tri" and ShortName "T" do not match, so the row is found by its Name, again without
    // regard to case.
    EXPECT_EQ(database.m_shapes.FindByName("triangle"), database.m_shapes.GetRowAt(2));
    EXPECT_EQ(database.m_shapes.FindByName("hexagon"), nullptr);
    // A name that is not found gives a null pointer and no report.
    EXPECT_EQ(m_reports.Log(), "");
}

// Each load brings the stored rows into line with the built-in ones: missing rows are inserted with their
// IDs, rows that differ in anything (the case of a letter too) are rewritten once, equal rows are left alone.
TEST_F(CodeTableTest, TheLoadInsertsMissingRowsAndRewritesDifferingOnes) {
    CShapeDatabase database;
    Open(database);
    CreateTable(database);
    ASSERT_TRUE(database.m_shapes.DBLoadTable()) << m_reports.Log();
    EXPECT_EQ(Count(database, ""), 3);
    EXPECT_EQ(Count(database, "ShapeID = 2 AND Notice = 'Four equal sides' AND Ord = 20"), 1);
    // Rows inserted into the empty table need no UPDATE afterwards.
    EXPECT_EQ(CCountingShape::s_nUpdates, 0);

    Run(database, "UPDATE tsShape SET KeyName = 'ROUND' WHERE ShapeID = 1");
    Run(database, "UPDATE tsShape SET Notice = 'changed' WHERE ShapeID = 2");
    Run(database, "DELETE FROM tsShape WHERE ShapeID = 3");
    // A new object starts with an empty array and so has to read the changed rows from the file.
    CShapeDatabase reloaded;
    Open(reloaded);
    ASSERT_TRUE(reloaded.m_shapes.DBLoadTable()) << m_reports.Log();
    // Rows 1 and 2 were changed and take one UPDATE each; row 3 was deleted and is inserted
    // instead. The first load added nothing to the counter.
    EXPECT_EQ(CCountingShape::s_nUpdates, 2);
    // Each part of the condition stands for a different row, so the count reaches 3 only when all
    // three are back.
    EXPECT_EQ(Count(reloaded, "KeyName = 'round' OR Notice = 'Four equal sides' OR ShapeID = 3"), 3);
    ASSERT_EQ(reloaded.m_shapes.GetSize(), 3);
    EXPECT_EQ(reloaded.m_shapes.GetRowAt(2)->GetID(), 3);
    EXPECT_EQ(m_reports.Log(), "");
}

// A stored row that is not built in is neither deleted nor changed, and the load fails.
TEST_F(CodeTableTest, AStoredRowThatIsNotBuiltInFailsTheLoad) {
    CShapeDatabase database;
    Open(database);
    CreateTable(database);
    Run(database, "INSERT INTO tsShape (ShapeID, Name) VALUES (99, 'Star')");
    EXPECT_FALSE(database.m_shapes.DBLoadTable());
    EXPECT_EQ(m_reports.Log(), "Wrong number of rows in the table 'tsShape'!\n");
    EXPECT_EQ(m_reports.Boxes().size(), 1u);
    // The three built-in rows are still inserted beside the foreign one, although the load returns
    // false.
    EXPECT_EQ(Count(database, ""), 4);
    EXPECT_NE(database.m_shapes.FindByID(99), nullptr);
}

// A row joins its table's array once it is stored and leaves it once its row is deleted.
TEST_F(CodeTableTest, RowsJoinAndLeaveTheirArrayWithTheirStoredRow) {
    CShapeDatabase database;
    Open(database);
    CreateTable(database);
    ASSERT_TRUE(database.m_shapes.DBLoadTable()) << m_reports.Log();

    std::unique_ptr<CDBObject> extra(database.m_shapes.NewObject());
    extra->SetID(4);
    ASSERT_TRUE(extra->DBInsert()) << m_reports.Log();
    // The array lists the very object that was inserted, not a copy, while the test keeps holding
    // it in the unique_ptr.
    EXPECT_EQ(database.m_shapes.FindByID(4), extra.get());
    ASSERT_TRUE(extra->DBDelete()) << m_reports.Log();
    EXPECT_EQ(database.m_shapes.FindByID(4), nullptr);
    EXPECT_EQ(Count(database, ""), 3);

    // Without the table both the DELETE and the INSERT fail, which shows that the array changes
    // only after the statement has succeeded.
    Run(database, "DROP TABLE tsShape");
    CDBObject* circle = database.m_shapes.FindByID(1);
    EXPECT_FALSE(circle->DBDelete());
    EXPECT_EQ(database.m_shapes.FindByID(1), circle);
    std::unique_ptr<CDBObject> unstored(database.m_shapes.NewObject());
    unstored->SetID(5);
    EXPECT_FALSE(unstored->DBInsert());
    EXPECT_EQ(database.m_shapes.FindByID(5), nullptr);
}

TEST(CodeTableNameTest, RenamedTablesAreNamedByTheirCurrentName) {
    struct Case {
        const char* table;
        const char* codeTableName;
    };
    // The first six names cannot be derived from the table name. The last two show the general
    // case, where the leading "ts" is dropped: "tsBoolType" gives "BoolType".
    const Case cases[] = {
        {"tsQuantifierType", "FTQuantifierType"},
        {"tsMatrixSubType", "DataTableSubType"},
        {"tsAttributeSubType", "DataColumnSubType"},
        {"tsMutualDepType", "MutualInfluenceType"},
        {"tsMutualDepScopeType", "MutualInfluenceScopeType"},
        {"tsMutualDepValidityType", "MutualInfluenceValidityType"},
        {"tsBoolType", "BoolType"},
        {"tsShape", "Shape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        CSortDBObjectListArray table;
        table.SetTable(1, c.table);
        EXPECT_EQ(table.GetCodeTableName(), c.codeTableName);
    }
}

} // namespace
