/*
 * Takes one window tab through its life in the model: insert, load anew from the store, find again
 * and delete. The built-in tab "Attributes" is there before the test makes a tab, refuses to be
 * deleted and is the one row left at the end.
 */
#include "model/OVWintab.h"

#include "persist/data/DBWintab.h"
#include "tests/model/ModelStore.h"

namespace {

class OVWintabTest : public ModelStoreTest {};

TEST_P(OVWintabTest, TabsLoadWithTheWorkspaceStoreThroughTheModelAndTheBuiltInTabStays) {
    StoreDSN("");
    g_LoadOptions.LoadOVWorkspace = true;
    ASSERT_TRUE(g_OVMetabase.LoadData()) << m_reports.Log();
    CSortOVWintabNameArray& tabs = g_OVMetabase.GetWintabs();
    ASSERT_EQ(tabs.GetSize(), 1);
    COVWintab* pAttributes = tabs.GetAt(0);
    EXPECT_EQ(pAttributes->GetName(), "Attributes");
    EXPECT_EQ(pAttributes->GetRecord()->m_nWinType, CDBWintab::kAttributesWinType);

    auto* pRecord = new CDBWintab;
    pRecord->SetID(CDBWintab::NewID());
    pRecord->m_nWinType = 10101;
    pRecord->m_nDBObjectID = 5;
    pRecord->m_strName = pRecord->MakeName();
    auto* pTab = new COVWintab(pRecord);
    ASSERT_TRUE(pTab->Insert()) << m_reports.Log();
    ASSERT_TRUE(Reload()) << m_reports.Log();
    ASSERT_EQ(tabs.GetSize(), 2);
    pAttributes = static_cast<COVWintab*>(tabs.FindName("Attributes"));
    ASSERT_NE(pAttributes, nullptr);
    // With two tabs in the array, the one that is not the built-in tab must be the stored one, so
    // the check does not depend on how the names sort.
    pTab = tabs.GetAt(0) == pAttributes ? tabs.GetAt(1) : tabs.GetAt(0);
    EXPECT_EQ(pTab->GetRecord()->m_nWinType, 10101);
    EXPECT_EQ(pTab->GetRecord()->m_nDBObjectID, 5);

    EXPECT_FALSE(pAttributes->CanDelete(false));
    ASSERT_TRUE(pTab->CanDelete(false));
    ASSERT_TRUE(pTab->Delete()) << m_reports.Log();
    // Delete() takes the tab out of the store and the array but leaves the object itself to the
    // caller.
    delete pTab;
    EXPECT_EQ(tabs.GetSize(), 1);
    EXPECT_EQ(Count(GetMainMetabase(), "tpWintab"), 1);
}

OV_METABASE_STORES(OVWintabTest);

} // namespace
