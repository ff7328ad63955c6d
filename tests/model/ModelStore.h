#pragma once

#include "model/OVMetabase.h"

#include "base/QuietMode.h"
#include "persist/DBDataMiningDatabase.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBDataColumn.h"
#include "persist/data/DBDataTable.h"
#include "persist/data/DBRelationship.h"
#include "platform/odbc/OdbcInstaller.h"
#include "tests/base/TestSharedSettings.h"
#include "tests/persist/MetabaseStore.h"
#include "tests/support/ScopedOdbcIni.h"

#include <string>

// The store's metabase opened as the program's main metabase, for the model to load; the analysed data are an
// SQLite file behind a user data source of the test's own. Source data are stored through their records, as
// another program would have stored them, and the model sees them at its next load.
class ModelStoreTest : public MetabaseStoreTest {
protected:
    void SetUp() override {
        MetabaseStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        AnalysedDataUnavailable = false;
        g_bQuietMode = false;
        OdbcDiagnostics error;
        ASSERT_TRUE(WriteUserDataSource(kDataSource, "SQLite3", {{"Database", m_folder.Path("data.db")}}, error))
            << error.text;
        Open(GetMainMetabase());
    }
    void TearDown() override {
        g_OVMetabase.Clear();
        g_OVMetabase.CloseDatabases();
        GetDataMiningDatabase().SetConnect(std::string());
        GetDataMiningDatabase().SetUseConnectionString(false);
        AnalysedDataUnavailable = false;
        g_bQuietMode = false;
        MetabaseStoreTest::TearDown();
    }

    // Stores the analysed-data source in the metabase's parameters, as another program would have.
    void StoreDSN(const std::string& strDSN) {
        CDBMetabase& metabase = GetMainMetabase();
        ASSERT_TRUE(metabase.GetParams().DBLoadTable());
        ASSERT_TRUE(metabase.GetParams().SetDSN(strDSN));
        metabase.UnloadData();
    }
    std::string StoredDSN() {
        std::string strValue;
        GetMainMetabase().SelectValue(&strValue, kDBKindText, "strValue", "tpParamsDB", "Name = 'DSN'", "");
        return strValue;
    }

    // Empties the model and builds it again from the store.
    bool Reload() {
        g_OVMetabase.Clear();
        return g_OVMetabase.LoadData();
    }

    // Records of the source data, stored at once; the loaded tables keep them until the model is cleared.
    CDBDataTable* StoreTable(const std::string& strName) {
        auto* pTable = new CDBDataTable(CDBDataTable::NewID(), strName, FindDBDataTableSubType(1));
        EXPECT_TRUE(pTable->DBInsert()) << m_reports.Log();
        return pTable;
    }
    CDBDataColumn* StoreColumn(const std::string& strName, CDBDataTable* pTable) {
        auto* pColumn = new CDBDataColumn(CDBDataColumn::NewID(), strName, pTable, FindDBDataColumnSubType(1),
                                          FindDBValueSubTypeInDatabase(1, &GetMainMetabase()), nullptr, nullptr);
        EXPECT_TRUE(pColumn->DBInsert()) << m_reports.Log();
        return pColumn;
    }
    CDBRelationship* StoreRelationship(CDBDataTable* pParent, CDBDataTable* pSon) {
        auto* pRelationship = new CDBRelationship;
        pRelationship->SetID(CDBRelationship::NewID());
        pRelationship->m_pParentMatrix = pParent;
        pRelationship->m_pSonMatrix = pSon;
        EXPECT_TRUE(pRelationship->DBInsert()) << m_reports.Log();
        return pRelationship;
    }
    CDBRelationshipLink* StoreLink(CDBRelationship* pRelationship, CDBDataColumn* pParent, CDBDataColumn* pSon,
                                   const std::string& strParentExpression = {},
                                   const std::string& strSonExpression = {}) {
        auto* pLink = new CDBRelationshipLink;
        pLink->SetID(CDBRelationshipLink::NewID());
        pLink->m_pRelationship = pRelationship;
        pLink->m_pParentAttribute = pParent;
        pLink->m_pSonAttribute = pSon;
        pLink->m_strParentExpression = strParentExpression;
        pLink->m_strSonExpression = strSonExpression;
        EXPECT_TRUE(pLink->DBInsert()) << m_reports.Log();
        return pLink;
    }

    static constexpr const char* kDataSource = "OVModelTestData";
    TestSharedSettings m_settings;
    ScopedOdbcIni m_odbcIni{m_folder.Path("odbc.ini")};
    CurrentMetabaseScope m_current{&GetMainMetabase()};
};
