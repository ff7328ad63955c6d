/*
 * Checks that updating the metadata takes in the analysed tables but initialises only those that
 * stored rows use.
 */
#include "binding/AppDatabase.h"

#include "persist/DBDataMiningDatabase.h"
#include "tests/model/AnalysedDataStore.h"

namespace {

using AppDatabaseTest = AnalysedDataStoreTest;

TEST_P(AppDatabaseTest, UpdatingTheMetadataTakesTheAnalysedTablesAndInitialisesThoseInUse) {
    ASSERT_TRUE(GetAppDatabase().UpdateMetadata()) << m_reports.Log();
    ASSERT_NE(Table("People"), nullptr);
    EXPECT_FALSE(Table("People")->IsInitialised()) << "no stored row uses it yet";
    // A saved count above 0 marks the table as used. Once Update() has stored it, the next
    // metadata update initialises "People", while "Orders", without such a count, is left alone.
    Table("People")->GetRecord()->m_nSavedCountUsed = 1;
    ASSERT_TRUE(Table("People")->Update());
    ASSERT_TRUE(GetAppDatabase().UpdateMetadata()) << m_reports.Log();
    EXPECT_TRUE(Table("People")->IsInitialised());
    EXPECT_EQ(Table("People")->GetRecordCount(), 4);
    EXPECT_NE(Column("People", "Born.Year"), nullptr);
    EXPECT_FALSE(Table("Orders")->IsInitialised());

    // Without the analysed data, or without an open metabase, there is nothing to update.
    GetDataMiningDatabase().DBDone();
    // The analysed data goes first and the metabase second, so each call meets one more thing
    // absent, and both must still answer true.
    EXPECT_TRUE(GetAppDatabase().UpdateMetadata()) << m_reports.Log();
    g_OVMetabase.Clear();
    EXPECT_TRUE(GetAppDatabase().UpdateMetadata());
}

OV_METABASE_STORES(AppDatabaseTest);

} // namespace
