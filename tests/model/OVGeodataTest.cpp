/*
 * Checks how map layers and backgrounds get from the metabase into the model, and how a user's own
 * layer is stored, renamed and deleted there. Both kinds are loaded with the workspace, so the
 * load option has to be set before the load. After a reload the tests look objects up again, to
 * see what was really stored.
 */
#include "model/OVGeodata.h"

#include "persist/data/DBGeodata.h"
#include "tests/model/ModelStore.h"

#include <string>

namespace {

class OVGeodataTest : public ModelStoreTest {
protected:
    // A failed ASSERT here leaves this helper but not the test that called it.
    void LoadWorkspace() {
        StoreDSN("");
        g_LoadOptions.LoadOVWorkspace = true;
        ASSERT_TRUE(g_OVMetabase.LoadData()) << m_reports.Log();
    }
};

TEST_P(OVGeodataTest, TheWorkspaceLoadsTheLayersButNotThePredefinedBackgrounds) {
    StoreDSN("");
    ASSERT_TRUE(g_OVMetabase.LoadData()) << m_reports.Log();
    EXPECT_EQ(g_OVMetabase.GetGeodataVectors().GetSize(), 0) << "not without the workspace";
    EXPECT_EQ(g_OVMetabase.GetGeodataBackgrounds().GetSize(), 0);

    // The option takes effect at the next load, hence the reload.
    g_LoadOptions.LoadOVWorkspace = true;
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_TRUE(g_OVMetabase.IsPartLoaded(MetabaseGroup::OVWorkspace));
    const auto& vectors = g_OVMetabase.GetGeodataVectors();
    EXPECT_EQ(vectors.GetSize(), GetMainMetabase().GetTable<CSortDBGeodataVectorArray>()->GetSize());
    EXPECT_EQ(vectors.GetSize(), 7);
    const auto& backgrounds = g_OVMetabase.GetGeodataBackgrounds();
    const CSortDBGeodataBackgroundArray& records = *GetMainMetabase().GetTable<CSortDBGeodataBackgroundArray>();
    // Both predefined records must exist, or their absence from the model would prove nothing.
    ASSERT_NE(records.FindByID(1), nullptr);
    ASSERT_NE(records.FindByID(2), nullptr);
    EXPECT_EQ(backgrounds.GetSize(), records.GetSize() - 2);
    for (int i = 0; i < backgrounds.GetSize(); ++i) {
        SCOPED_TRACE(backgrounds.GetAt(i)->GetName());
        EXPECT_GT(backgrounds.GetAt(i)->GetID(), 2);
        EXPECT_TRUE(backgrounds.GetAt(i)->IsValid());
        // The same pointer is expected: the model object refers to the persisted record and holds
        // no copy.
        EXPECT_EQ(backgrounds.GetAt(i)->GetRecord(), records.FindByID(backgrounds.GetAt(i)->GetID()));
    }
    EXPECT_EQ(backgrounds.FindID(1), nullptr);
    EXPECT_EQ(backgrounds.FindID(2), nullptr);
}

TEST_P(OVGeodataTest, AUsersLayerStoresRenamesAndDeletesThroughTheModelWhileBuiltInOnesStay) {
    LoadWorkspace();
    auto* pRecord = new CDBGeodataVector;
    pRecord->SetID(100000);
    pRecord->m_strName = "Rivers";
    pRecord->m_strPathName = "rivers.kml";
    auto* pLayer = new COVGeodataVector(pRecord);
    ASSERT_TRUE(pLayer->Insert()) << m_reports.Log();
    EXPECT_TRUE(pLayer->IsValid());
    // Stored as Rivers and found as rivers, so the lookup ignores case.
    EXPECT_EQ(g_OVMetabase.GetGeodataVectors().FindName("rivers"), pLayer);
    ASSERT_TRUE(pLayer->Rename("Streams"));
    ASSERT_TRUE(pLayer->Update()) << m_reports.Log();

    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_EQ(g_OVMetabase.GetGeodataVectors().FindName("Rivers"), nullptr);
    // The reload builds the model anew, so the old pointer must not be used any more.
    pLayer = static_cast<COVGeodataVector*>(g_OVMetabase.GetGeodataVectors().FindName("Streams"));
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(pLayer->GetRecord()->m_strPathName, "rivers.kml");

    COVGeodataVector* pBuiltIn = static_cast<COVGeodataVector*>(g_OVMetabase.GetGeodataVectors().FindID(1));
    ASSERT_NE(pBuiltIn, nullptr);
    EXPECT_FALSE(pBuiltIn->CanDelete(false));
    auto* pBackground = static_cast<COVGeodataBackground*>(g_OVMetabase.GetGeodataBackgrounds().GetAt(0));
    EXPECT_FALSE(pBackground->CanDelete(false));

    EXPECT_TRUE(pLayer->CanDelete(false));
    ASSERT_TRUE(pLayer->Delete()) << m_reports.Log();
    EXPECT_FALSE(pLayer->IsValid());
    // Delete removes the row and leaves an invalid object behind, which the caller has to free.
    delete pLayer;
    EXPECT_EQ(Count(GetMainMetabase(), "tpGeodataLayer", "GeodataLayerID = 100000"), 0);
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_EQ(g_OVMetabase.GetGeodataVectors().GetSize(), 7);
}

OV_METABASE_STORES(OVGeodataTest);

} // namespace
