#include "persist/codes/CodeTableSet.h"

#include "base/AutoGuards.h"
#include "persist/DBColumn.h"
#include "persist/DBColumnArray.h"
#include "persist/DBObjectDatabase.h"
#include "persist/DatabaseMode.h"
#include "persist/codes/CodeTableCatalog.h"
#include "persist/codes/CodeTableLookups.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcStatement.h"
#include "tests/base/TempFolder.h"
#include "tests/persist/ReportCapture.h"

#include "tests/persist/StoreStatements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<long> RowIDs(const CSortDBObjectListArray& array) {
    std::vector<long> ids;
    for (int i = 0; i < array.GetSize(); ++i) {
        ids.push_back(array.GetRowAt(i)->GetID());
    }
    return ids;
}

std::vector<long> SortedBuiltInIDs(const CodeTableDef& table) {
    std::vector<long> ids;
    for (const CodeRowDef& row : table.rows) {
        ids.push_back(row.id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Points a program-wide database pointer at a database for the length of a test.
class PointTo {
public:
    PointTo(CDBObjectDatabase*& pointer, CDBObjectDatabase* pDatabase) : m_pointer(pointer), m_pOld(pointer) {
        pointer = pDatabase;
    }
    PointTo(const PointTo&) = delete;
    PointTo& operator=(const PointTo&) = delete;
    ~PointTo() { m_pointer = m_pOld; }

private:
    CDBObjectDatabase*& m_pointer;
    CDBObjectDatabase* m_pOld;
};

// A metabase and a knowledge base with their code-table sets, as the database objects will hold them.
struct Databases {
    Databases() { Init(); }
    void Init() {
        metaTables.Init(&metabase);
        kbTables.Init(&knowledgebase);
    }
    CDBObjectDatabase metabase;
    CDBObjectDatabase knowledgebase;
    CCodeTableSet metaTables{CodeTableSetKind::Metabase};
    CCodeTableSet kbTables{CodeTableSetKind::Knowledgebase, &knowledgebase};
};

// Every table of the catalogue: held by the right databases under its names, listed by its owner (the
// knowledge base's own four by none), and after a file-mode load exactly its built-in rows, owned by the
// metabase; the knowledge-base tables are left unloaded.
TEST(CodeTableSetTest, EveryTableIsHeldNamedAndLoadedAsItsDefinitionSays) {
    CAutoOffOn fileMode(&g_bDatabaseMode);
    Databases dbs;
    EXPECT_EQ(dbs.metaTables.GetSize(), 63);
    EXPECT_EQ(dbs.kbTables.GetSize(), 16);
    EXPECT_EQ(dbs.metabase.GetCodeTables().GetSize(), 63);
    EXPECT_EQ(dbs.knowledgebase.GetCodeTables().GetSize(), 12);
    ASSERT_TRUE(LoadCodeTables(dbs.metaTables));

    for (const CodeTableDef& table : CodeTableCatalog()) {
        SCOPED_TRACE(table.tableName);
        CSortDBCodeTableArray* pMeta = dbs.metaTables.Find(table.typeCode);
        CSortDBCodeTableArray* pKB = dbs.kbTables.Find(table.typeCode);
        EXPECT_EQ(pMeta != nullptr, table.holder != CodeTableHolder::Knowledgebase);
        EXPECT_EQ(pKB != nullptr, table.holder != CodeTableHolder::Metabase);
        for (CSortDBCodeTableArray* pArray : {pMeta, pKB}) {
            if (pArray == nullptr) {
                continue;
            }
            EXPECT_EQ(pArray->GetTableName(), table.tableName);
            EXPECT_EQ(pArray->GetObjectType(), table.typeCode);
            EXPECT_EQ(pArray->GetCodeTableName(), table.exportName);
            const std::unique_ptr<CDBObject> pRow(pArray->NewObject());
            EXPECT_EQ(pRow->TableNameSQL(), table.tableName);
            EXPECT_EQ(pRow->ColumnIDNameSQL(), table.idColumn);
            EXPECT_EQ(pRow->GetDBObjectType(), table.typeCode);
        }
        if (pMeta != nullptr) {
            EXPECT_EQ(dbs.metabase.FindCodeTableArray(table.tableName), pMeta);
            EXPECT_EQ(RowIDs(*pMeta), SortedBuiltInIDs(table));
            for (const CodeRowDef& def : table.rows) {
                const auto* pRow = static_cast<CDBObjectList*>(pMeta->FindByID(def.id));
                ASSERT_NE(pRow, nullptr);
                EXPECT_EQ(pRow->m_strKeyName, def.keyName);
                EXPECT_EQ(pRow->m_strName, def.name);
                EXPECT_EQ(pRow->m_strShortName, def.shortName);
                EXPECT_EQ(pRow->m_nOrd, def.ord);
                EXPECT_EQ(pRow->m_strNotice, def.notice);
                EXPECT_EQ(pRow->GetDatabase(), &dbs.metabase);
            }
        }
        if (table.holder == CodeTableHolder::Knowledgebase) {
            EXPECT_EQ(pKB->GetDatabase(), &dbs.knowledgebase);
            EXPECT_EQ(dbs.knowledgebase.FindCodeTableArray(table.tableName), nullptr);
            EXPECT_TRUE(pKB->IsEmpty());
        } else if (table.holder == CodeTableHolder::EveryDatabase) {
            EXPECT_EQ(dbs.knowledgebase.FindCodeTableArray(table.tableName), pKB);
        }
    }
}

// The lookups search the current, the given and the main metabase; a database without the table or the ID
// answers null. Rows come back as their table's class.
TEST(CodeTableSetTest, LookupsSearchTheirDatabase) {
    CAutoOffOn fileMode(&g_bDatabaseMode);
    Databases main;
    Databases other;
    ASSERT_TRUE(LoadCodeTables(main.metaTables));
    ASSERT_TRUE(LoadCodeTables(other.metaTables));
    PointTo current(g_pCurrentMetabase, &other.metabase);
    PointTo mainMetabase(g_pMainMetabase, &main.metabase);

    CDBTaskSubType* pTask = FindDBTaskSubType(13);
    ASSERT_NE(pTask, nullptr);
    EXPECT_EQ(pTask->m_strKeyName, "MClusterDelvo");
    EXPECT_EQ(pTask->GetDatabase(), &other.metabase);
    EXPECT_EQ(FindDBTaskSubType(14), nullptr);
    EXPECT_EQ(FindDBCompareType(1)->GetTable().tableName, std::string("tsCompareType"));
    EXPECT_NE(FindDBCedentType(2), nullptr);
    EXPECT_EQ(FindDBFTCoefficientTypeInMainMetabase(10)->GetDatabase(), &main.metabase);
    EXPECT_EQ(FindDBBracketTypeInMainMetabase(2)->m_strRightBracket, ")");
    EXPECT_EQ(FindDBValueSubTypeInDatabase(5, &other.knowledgebase), nullptr); // the knowledge base is not loaded
    EXPECT_EQ(FindDBValueSubTypeInDatabase(5, &other.metabase)->GetDatabase(), &other.metabase);

    g_pMainMetabase = nullptr;
    EXPECT_EQ(FindDBBracketTypeInMainMetabase(1), nullptr);
}

// A set that goes before its database takes its arrays out of the database's list.
TEST(CodeTableSetTest, ASetLeavesNoArrayBehindInItsDatabase) {
    CDBObjectDatabase metabase;
    {
        CCodeTableSet tables(CodeTableSetKind::Metabase);
        tables.Init(&metabase);
        EXPECT_EQ(metabase.GetCodeTables().GetSize(), 63);
    }
    EXPECT_EQ(metabase.GetCodeTables().GetSize(), 0);
    EXPECT_EQ(metabase.FindCodeTableArray("tsBracketType"), nullptr);
}

// The MCluster and Contravo tables are read only under their module switch.
TEST(CodeTableSetTest, ModuleTablesWaitForTheirModule) {
    CAutoOffOn fileMode(&g_bDatabaseMode);
    CAutoOffOn noMCluster(&g_bMClusterModule);
    Databases dbs;
    ASSERT_TRUE(LoadCodeTables(dbs.metaTables));
    for (const CodeTableDef& table : CodeTableCatalog()) {
        if (table.holder == CodeTableHolder::Knowledgebase) {
            continue;
        }
        SCOPED_TRACE(table.tableName);
        EXPECT_EQ(dbs.metaTables.Find(table.typeCode)->IsEmpty(), table.load == CodeTableLoad::WithMClusterModule);
    }
    PointTo current(g_pCurrentMetabase, &dbs.metabase);
    EXPECT_EQ(FindDBMCAlgorithmType(1), nullptr);
    EXPECT_NE(FindDBCTCaseType(1), nullptr);
}

// A metabase on an SQLite file whose code tables the test creates with the record layer's DDL.
class CodeTableLoadTest : public ::testing::Test {
protected:
    void Open(CDBObjectDatabase& database) {
        database.SetUseConnectionString(true);
        database.SetConnectionString(
            *SqliteConnectionString(m_folder.Path("meta.db"), SqliteOpen::CreateIfMissing, 2000));
        ASSERT_TRUE(database.DBInit()) << m_reports.Log();
    }
    void Run(CDBDatabase& database, const std::string& sql) { RunStatement(database, sql); }
    long Count(CDBObjectDatabase& database, const std::string& table, const std::string& condition = {}) {
        return CountRows(database, table, condition);
    }
    // Each table with the columns its row class defines.
    void CreateTables(const CCodeTableSet& tables) {
        for (int i = 0; i < tables.GetSize(); ++i) {
            CSortDBCodeTableArray& array = tables.GetAt(i);
            ASSERT_TRUE(array.CreateTable(true)) << array.GetTableName();
            const std::unique_ptr<CDBObject> pRow(array.NewObject());
            CDBColumnArray columns(nullptr);
            pRow->DefineColumns(columns);
            for (int c = 0; c < columns.GetSize(); ++c) {
                const CDBColumn* pColumn = columns.GetColumn(c);
                if (!pColumn->IsIDColumn()) {
                    const bool bText = pColumn->GetKind() == kDBKindText || pColumn->GetKind() == kDBKindMemo;
                    ASSERT_TRUE(array.AddColumn(pColumn->GetName(), bText ? "TEXT" : "INTEGER", "", false));
                }
            }
        }
    }
    // Counts the UPDATEs the load sends to the table.
    void CountUpdates(CDBObjectDatabase& database, const std::string& table) {
        Run(database, "CREATE TABLE IF NOT EXISTS UpdateLog (TableName TEXT)");
        Run(database, "CREATE TRIGGER Log" + table + " AFTER UPDATE ON " + table +
                          " BEGIN INSERT INTO UpdateLog VALUES ('" + table + "'); END");
    }

    TempFolder m_folder;
    ReportCapture m_reports;
};

// An empty metabase gains every built-in row; a later load restores what was rewritten, once, and leaves the
// rest (and the extra columns the load does not own) alone.
TEST_F(CodeTableLoadTest, TheLoadFillsEmptyTablesAndRestoresRewrittenRows) {
    {
        Databases dbs;
        Open(dbs.metabase);
        CreateTables(dbs.metaTables);
        ASSERT_TRUE(LoadCodeTables(dbs.metaTables)) << m_reports.Log();
        for (const CodeTableDef* pTable : CodeTableBaseDataLoadOrder()) {
            SCOPED_TRACE(pTable->tableName);
            EXPECT_EQ(Count(dbs.metabase, pTable->tableName), static_cast<long>(pTable->rows.size()));
        }
        EXPECT_EQ(Count(dbs.metabase, "tsBracketType", "BracketTypeID = 1 AND LeftBracket = '<'"), 1);
        EXPECT_EQ(Count(dbs.metabase, "tsValueSubType", "Cardinal <> 0"), 3);

        CountUpdates(dbs.metabase, "tsCedentType");
        CountUpdates(dbs.metabase, "tsBracketType");
        CountUpdates(dbs.metabase, "tsValueSubType");
        Run(dbs.metabase, "UPDATE tsCedentType SET Notice = 'changed' WHERE CedentTypeID = 11");
        Run(dbs.metabase, "UPDATE tsBracketType SET RightBracket = ']' WHERE BracketTypeID = 1");
        Run(dbs.metabase, "UPDATE tsValueSubType SET Cardinal = 1 WHERE ValueSubTypeID = 3");
        Run(dbs.metabase, "UPDATE tsValueSubType SET Cardinal = 0 WHERE ValueSubTypeID = 2");
        Run(dbs.metabase, "DELETE FROM UpdateLog");
    }
    for (const int expectedUpdates : {3, 0}) {
        SCOPED_TRACE(expectedUpdates);
        Databases dbs;
        Open(dbs.metabase);
        ASSERT_TRUE(LoadCodeTables(dbs.metaTables)) << m_reports.Log();
        EXPECT_EQ(Count(dbs.metabase, "UpdateLog"), expectedUpdates);
        Run(dbs.metabase, "DELETE FROM UpdateLog");
        EXPECT_EQ(FindCodeRow("tsCedentType", 11, &dbs.metabase)->m_strNotice, "Column attribut for KL-table");
        EXPECT_EQ(Count(dbs.metabase, "tsCedentType", "CedentTypeID = 11 AND Notice = 'Column attribut for KL-table'"),
                  1);
        EXPECT_EQ(FindDBBracketTypeInDatabase(1, &dbs.metabase)->m_strRightBracket, ">");
        for (const long id : {1, 2, 3, 5}) {
            EXPECT_TRUE(FindDBValueSubTypeInDatabase(id, &dbs.metabase)->m_bCardinal) << id;
        }
        EXPECT_FALSE(FindDBValueSubTypeInDatabase(4, &dbs.metabase)->m_bCardinal);
    }
    EXPECT_EQ(m_reports.Log(), "");
}

// A stored row that is not built in stays and fails its table's load with the message; the load stops there,
// so a later table is neither read nor filled.
TEST_F(CodeTableLoadTest, AnExtraRowStopsTheLoadAtItsTable) {
    {
        Databases dbs;
        Open(dbs.metabase);
        CreateTables(dbs.metaTables);
        ASSERT_TRUE(LoadCodeTables(dbs.metaTables)) << m_reports.Log();
        Run(dbs.metabase, "INSERT INTO tsActionType (ActionTypeID, Name, KeyName, Ord) VALUES (99, 'Extra', 'X', 5)");
        Run(dbs.metabase, "DELETE FROM tsAggregateType");
    }
    Databases dbs;
    Open(dbs.metabase);
    EXPECT_FALSE(LoadCodeTables(dbs.metaTables));
    EXPECT_EQ(m_reports.Log(), "Wrong number of rows in the table 'tsActionType'!\n");
    const CSortDBCodeTableArray& actions = *dbs.metaTables.Find(CodeTable("tsActionType").typeCode);
    EXPECT_EQ(RowIDs(actions), (std::vector<long>{1, 2, 3, 99}));
    EXPECT_EQ(dbs.metaTables.Find(CodeTable("tsACQuantifierSourceType").typeCode)->GetSize(), 8);
    EXPECT_TRUE(dbs.metaTables.Find(CodeTable("tsAggregateType").typeCode)->IsEmpty());
    EXPECT_EQ(Count(dbs.metabase, "tsAggregateType"), 0);
    EXPECT_EQ(Count(dbs.metabase, "tsActionType", "ActionTypeID = 99 AND Name = 'Extra'"), 1);
}

// A built-in row whose UPDATE fails is still answered, holding the built-in values, and the caller learns that
// the stored row was left as it was.
TEST_F(CodeTableLoadTest, AddOrUpdateRowTellsOfAFailedUpdate) {
    Databases dbs;
    Open(dbs.metabase);
    CreateTables(dbs.metaTables);
    ASSERT_TRUE(LoadCodeTables(dbs.metaTables)) << m_reports.Log();
    CSortDBCodeTableArray& gaces = *dbs.metaTables.Find(CodeTable("tsGaceType").typeCode);
    bool bFailed = true;
    EXPECT_NE(gaces.AddOrUpdateRow(1, "Positive", "Positive", "pos", 10, "Positive gace", &bFailed), nullptr);
    EXPECT_FALSE(bFailed);

    Run(dbs.metabase, "DROP TABLE tsGaceType");
    CDBObjectList* pRow = gaces.AddOrUpdateRow(1, "Positive", "Positive", "pos", 10, "Another notice", &bFailed);
    ASSERT_NE(pRow, nullptr);
    EXPECT_TRUE(bFailed);
    EXPECT_EQ(pRow->m_strNotice, "Another notice");
    EXPECT_NE(m_reports.Log(), "");
}

} // namespace
