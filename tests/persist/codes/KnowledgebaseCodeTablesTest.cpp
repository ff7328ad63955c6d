#include "persist/codes/SortDBKnowledgebaseCodeTableArray.h"

#include "base/AutoGuards.h"
#include "persist/DBObjectDatabase.h"
#include "persist/DatabaseMode.h"
#include "persist/codes/CodeTableCatalog.h"
#include "persist/codes/CodeTableSet.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The knowledge base's own tables are listed nowhere, yet a row stored while a metabase is current joins the
// knowledge base's array, answers the knowledge base and leaves the array again when deleted; their common load
// still builds the built-in rows.
TEST(KnowledgebaseCodeTablesTest, RowsJoinTheKnowledgeBaseArrayWhateverDatabaseIsCurrent) {
    CDBObjectDatabase metabase;
    CDBObjectDatabase knowledgebase;
    CCodeTableSet metaTables(CodeTableSetKind::Metabase);
    CCodeTableSet kbTables(CodeTableSetKind::Knowledgebase, &knowledgebase);
    metaTables.Init(&metabase);
    kbTables.Init(&knowledgebase);
    CDBObjectDatabase* const pOldCurrent = g_pCurrentMetabase;
    g_pCurrentMetabase = &metabase;

    for (const char* tableName : {"tsMelevType", "tsMecatType", "tsMetribVariabilityType", "tsMetribValueType"}) {
        SCOPED_TRACE(tableName);
        const CodeTableDef& table = CodeTable(tableName);
        auto* pArray = kbTables.FindAs<CSortDBKnowledgebaseCodeTableArray>(table.typeCode);
        ASSERT_NE(pArray, nullptr);
        EXPECT_EQ(knowledgebase.FindCodeTableArray(tableName), nullptr);

        // No statement is sent: only where the row goes is of interest here.
        CAutoOnOff suspended(&g_bRowWritesSuspended);
        std::unique_ptr<CDBObject> pNew(pArray->NewObject());
        auto* pRow = dynamic_cast<CDBCodeTableRow*>(pNew.get());
        ASSERT_NE(pRow, nullptr);
        pRow->SetID(77);
        ASSERT_TRUE(pRow->DBInsert());
        pNew.release();
        EXPECT_EQ(pArray->FindByID(77), pRow);
        EXPECT_EQ(pRow->GetDatabase(), &knowledgebase);
        ASSERT_TRUE(pRow->DBDelete());
        EXPECT_EQ(pArray->FindByID(77), nullptr);
        delete pRow;

        CAutoOffOn fileMode(&g_bDatabaseMode);
        ASSERT_TRUE(pArray->DBLoadTable());
        EXPECT_EQ(static_cast<std::size_t>(pArray->GetSize()), table.rows.size());
        EXPECT_EQ(pArray->GetRowAt(0)->GetDatabase(), &knowledgebase);
    }
    g_pCurrentMetabase = pOldCurrent;
}

} // namespace
