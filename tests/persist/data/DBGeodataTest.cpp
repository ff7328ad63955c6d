/*
 * Checks the built-in vector layers and map backgrounds that loading a metabase puts in place, and
 * the rule that protects them from deletion. Reopen does the work under test: it adds missing
 * built-in rows and resets some columns of existing backgrounds. The tests therefore change rows
 * by SQL between two calls of it, then look at both the loaded records and the stored rows. The
 * deletion rule depends on the ID alone and is the same for layers and backgrounds.
 */
#include "persist/data/DBGeodata.h"

#include "base/QuietMode.h"
#include "tests/persist/data/LoadedMetabase.h"

#include <string>
#include <vector>

namespace {

class GeodataTest : public WorkspaceMetabaseTest {
protected:
    // Both lookups return pointers, so a test can check for a missing record before it reads from
    // it.
    CDBGeodataVector* Layer(long nID) { return Table<CSortDBGeodataVectorArray>().FindByID(nID); }
    CDBGeodataBackground* Background(long nID) { return Table<CSortDBGeodataBackgroundArray>().FindByID(nID); }
};

TEST_P(GeodataTest, AnEmptyMetabaseGetsTheBuiltInLayersAndBackgrounds) {
    ASSERT_TRUE(Reopen()) << m_reports.Log();
    EXPECT_EQ(Table<CSortDBGeodataVectorArray>().GetSize(), 7);
    EXPECT_EQ(Table<CSortDBGeodataBackgroundArray>().GetSize(), 8);
    // The filter matches as many rows as there are layers, so all seven share this fill colour and
    // notice and are written to the store, not only held in memory.
    EXPECT_EQ(Count(*m_pMetabase, "tpGeodataLayer", "FillColorStr = '#FF0000' AND Notice = 'Predefined layer.'"), 7);
    EXPECT_EQ(Count(*m_pMetabase, "tpGeodataBackground", "Notice = 'Predefined layer.' AND ptCornerTRy = 0"), 8);

    const CDBGeodataVector& czech = *Layer(2000);
    EXPECT_EQ(czech.m_strName, "Ceska republika");
    EXPECT_EQ(czech.m_strPathName, "Vector/Ceska republika.Hranice.kml");
    EXPECT_EQ(czech.m_strLineColorStr, "#800080");
    EXPECT_EQ(czech.m_nLineWidth, 3);
    EXPECT_EQ(Layer(1)->m_strLineColorStr, "#FFFFFF");
    EXPECT_EQ(Layer(2001)->m_nLineWidth, 2);

    EXPECT_EQ(Background(4)->m_strName, "Thunderforest OpenCycle maps");
    EXPECT_EQ(Background(4)->m_nBackgroundType, 2000);
    EXPECT_TRUE(Background(2)->HasIDOneOrTwo());
    // IDs 2 and 3 lie on either side of the upper limit.
    EXPECT_FALSE(Background(3)->HasIDOneOrTwo());
}

// A built-in background gets its name, type and notice back and keeps its image; a built-in vector layer keeps
// what is stored in it; missing ones come back.
TEST_P(GeodataTest, TheLoadRestoresTheBuiltInRows) {
    // The first load creates the built-in rows that the statements below change and delete.
    ASSERT_TRUE(Reopen());
    Execute("UPDATE tpGeodataLayer SET LineColorStr = '#00FF00', Name = 'Hranice' WHERE GeodataLayerID = 2000");
    Execute("DELETE FROM tpGeodataLayer WHERE GeodataLayerID = 1");
    // Name and type must be overwritten by the next load, while the path and the corners must
    // survive it. 12.5 and -3.25 have exact binary forms, so they can be compared for equality.
    Execute("UPDATE tpGeodataBackground SET Name = 'Terrain', BackgroundType = 7, PathName = 'maps/terrain.png', "
            "ptCornerTLx = 12.5, ptCornerBRy = -3.25 WHERE GeodataBackgroundID = 3");
    Execute("DELETE FROM tpGeodataBackground WHERE GeodataBackgroundID = 8");
    ASSERT_TRUE(Reopen()) << m_reports.Log();

    EXPECT_EQ(Layer(2000)->m_strLineColorStr, "#00FF00");
    EXPECT_EQ(Layer(2000)->m_strName, "Hranice");
    ASSERT_NE(Layer(1), nullptr);
    EXPECT_EQ(Layer(1)->m_strPathName, "Vector/World.kml");

    const CDBGeodataBackground& terrain = *Background(3);
    EXPECT_EQ(terrain.m_strName, "Stamen Design Terrain maps");
    EXPECT_EQ(terrain.m_nBackgroundType, 100);
    EXPECT_EQ(terrain.m_strPathName, "maps/terrain.png");
    EXPECT_EQ(terrain.m_ptCornerTL.x, 12.5);
    EXPECT_EQ(terrain.m_ptCornerBR.y, -3.25);
    // The restored type and the kept corner must be in the same stored row, which shows that the
    // row was updated and not replaced by a new one.
    EXPECT_EQ(Count(*m_pMetabase, "tpGeodataBackground",
                    "GeodataBackgroundID = 3 AND BackgroundType = 100 AND ptCornerTLx = 12.5"),
              1);
    ASSERT_NE(Background(8), nullptr);
    // Background 8 is back, and nothing was added twice.
    EXPECT_EQ(Count(*m_pMetabase, "tpGeodataBackground"), 8);
}

TEST_P(GeodataTest, OnlyLayersFromTheFirstUserIDOnMayBeDeleted) {
    ASSERT_TRUE(Reopen());
    // 99999 and 100000 are the last protected and the first deletable ID.
    Execute("INSERT INTO tpGeodataLayer (GeodataLayerID, Name) VALUES (99999, 'Rivers')");
    Execute("INSERT INTO tpGeodataLayer (GeodataLayerID, Name) VALUES (100000, 'Roads')");
    Execute("INSERT INTO tpGeodataBackground (GeodataBackgroundID, Name) VALUES (99999, 'Scan')");
    Execute("INSERT INTO tpGeodataBackground (GeodataBackgroundID, Name) VALUES (100000, 'Photo')");
    ASSERT_TRUE(Reopen()) << m_reports.Log();
    // The pointer to the common base class lets one loop check layers and backgrounds alike.
    struct Case {
        CDBObject* layer;
        bool deletable;
    };
    const Case cases[] = {
        {Layer(1), false},      {Layer(99999), false},      {Layer(100000), true},
        {Background(1), false}, {Background(99999), false}, {Background(100000), true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.layer->GetID());
        m_reports.Clear();
        EXPECT_EQ(test.layer->CanDelete(true), test.deletable);
        // A refusal shows exactly one message box and a permitted delete shows none.
        EXPECT_EQ(m_reports.Boxes().size(), test.deletable ? 0U : 1U);
        EXPECT_EQ(m_reports.Log(), "") << "never logged";
    }
    m_reports.Clear();
    // Quiet mode and the argument false each suppress the box, but the answer is still no. The
    // flag is global and must be off again before the last check, which expects a box.
    g_bQuietMode = true;
    EXPECT_FALSE(Layer(2)->CanDelete(true));
    g_bQuietMode = false;
    EXPECT_FALSE(Background(2)->CanDelete(false));
    EXPECT_TRUE(m_reports.Boxes().empty());
    // The loop has already checked the answer, so only the wording matters here.
    Layer(1)->CanDelete(true);
    EXPECT_EQ(m_reports.Boxes(), std::vector<std::string>{"Pre-defined layers cannot be deleted!"});
}

OV_METABASE_STORES(GeodataTest);

} // namespace
