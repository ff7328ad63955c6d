/*
 * Tests the reading of KML maps and the table columns computed from them. The plain tests build a
 * document as text, split it with Lines and hand it to ParseKML, so they need neither a database
 * nor a map file. The parameterised tests store rows of coordinates in Places, copy a map into a
 * folder of the test's own, make columns through NewGeo and compare the values read back. The name
 * of that folder links set-up, tests and clean-up.
 */
#include "model/OVDataColumnGeo.h"

#include "base/Numbers.h"
#include "base/StringArrays.h"
#include "base/Texts.h"
#include "model/OVValue.h"
#include "persist/SortDBParamsMBArray.h"
#include "persist/data/DBDataColumn.h"
#include "tests/model/AnalysedDataStore.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ScopedRootFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Splits at each line feed and drops it. The rest after the last one is added too, so "a\nb" gives
// two lines, a text ending in a line feed gives an empty last line, and an empty text gives one
// empty line.
CExtStringArray Lines(const std::string& text) {
    CExtStringArray lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.Add(text.substr(start, end - start));
    }
    lines.Add(text.substr(start));
    return lines;
}

// The name goes in as it stands, so a name with an ampersand or an angle bracket would have to be
// escaped by the caller.
std::string Placemark(const std::string& name, const std::string& geometry) {
    return "<Placemark><name>" + name + "</name>" + geometry + "</Placemark>";
}

std::string Document(const std::string& body) {
    return "<kml><Document>" + body + "</Document></kml>";
}

TEST(COVGeoVecLineArrayTest, ReadsPointsAndRingsOfPlacemarks) {
    COVGeoVecLineArray objects;
    std::string strError;
    const std::string strDocument =
        Document(Placemark("Two", "<Point><coordinates>14.4,50.1,0  14.5,50.2,0</coordinates></Point>") +
                 Placemark("Half", "<Point><coordinates>14.4,abc</coordinates></Point>") +
                 Placemark("Ring", "<Polygon><coordinates>0,0 1,0 0,1</coordinates></Polygon>"));
    ASSERT_TRUE(objects.ParseKML(Lines(strDocument), true, false, strError)) << strError;
    // Two and Half are the objects; Ring has only a polygon and is left out. The two coordinate
    // groups of Two become two points of one object.
    ASSERT_EQ(objects.GetSize(), 2);
    EXPECT_EQ(objects[0]->GetName(), "Two");
    ASSERT_EQ(objects[0]->GetPoints().size(), 2u);
    EXPECT_DOUBLE_EQ(objects[0]->GetPoints()[1].y, 50.2);
    EXPECT_DOUBLE_EQ(objects[1]->GetPoints()[0].x, 14.4);
    // The latitude "abc" is no number, and the point is kept with 0 in its place.
    EXPECT_DOUBLE_EQ(objects[1]->GetPoints()[0].y, 0);
    // Read for polygons, a placemark with a point makes no object.
    ASSERT_TRUE(objects.ParseKML(Lines(strDocument), false, true, strError));
    // One object and not three: a parse replaces what the array held from the parse before.
    ASSERT_EQ(objects.GetSize(), 1);
    EXPECT_EQ(objects[0]->GetName(), "Ring");
    // The ID is 1 although the earlier parse had already made two objects, so numbering begins
    // again with the parse.
    EXPECT_EQ(objects[0]->GetID(), 1);
    EXPECT_GT(COVGeoVecLine::GetNextID(), 1);
}

TEST(COVGeoVecLineArrayTest, ContainsPointsOfClosedAndOpenRings) {
    const COVGeoVecLine closed(1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, "closed");
    const COVGeoVecLine open(2, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, "open");
    // Both rings outline the same square, so the edge from the last point back to the first has to
    // count whether or not the first point is repeated.
    for (const COVGeoVecLine* pRing : {&closed, &open}) {
        SCOPED_TRACE(pRing->GetName());
        EXPECT_TRUE(pRing->ContainsPoint({5, 5}));
        EXPECT_FALSE(pRing->ContainsPoint({15, 5}));
        EXPECT_FALSE(pRing->ContainsPoint({5, -1}));
    }
}

TEST(COVGeoVecLineArrayTest, RefusesHostileDocuments) {
    std::string strDeep;
    for (int i = 0; i < 400; ++i) {
        // Each pass wraps the text so far, which ends as 400 folders inside one another, with kml
        // and Document around them.
        strDeep = "<Folder>" + strDeep + "</Folder>";
    }
    const struct {
        const char* pszCase;
        std::string strDocument;
        const char* pszError;
    } cases[] = {
        {"external entity", "<!DOCTYPE kml [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n" + Document("&x;"),
         "DOCTYPE or ENTITY"},
        {"nested too deep", Document(strDeep), "nested too deep"},
        {"unclosed element", "<kml><Document><Placemark>", "tag end not found"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.pszCase);
        COVGeoVecLineArray objects;
        std::string strError;
        // Both kinds of object are asked for, so a refusal cannot come from a kind being left out.
        EXPECT_FALSE(objects.ParseKML(Lines(testCase.strDocument), true, true, strError));
        EXPECT_NE(strError.find(testCase.pszError), std::string::npos) << strError;
        EXPECT_EQ(objects.GetSize(), 0);
    }
}

// Places keyed by ID with their longitude and latitude, and the map of tests/data/model/regions.kml in a folder of
// its own under the maps folder: a square that repeats its first point, one that does not, and the points A
// (14, 50), B (14, 52) and "C & D" (16, 51).
class OVDataColumnGeoTest : public AnalysedDataStoreTest {
protected:
    void SetUp() override {
        AnalysedDataStoreTest::SetUp();
        // A fatal failure or a skip in the base class only returns from its own SetUp, so it has
        // to be asked for here. Returning now leaves the folder name empty, which TearDown relies
        // on.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        const std::string strDouble = IsPostgreSql() ? "DOUBLE PRECISION" : "REAL";
        Write("CREATE TABLE Places (ID INTEGER, Lon " + strDouble + ", Lat " + strDouble + ")");
        // Row 1 lies in the first square, row 2 in the open one and row 3 in neither. Row 4 has no
        // longitude, so it reads NULL for every kind. Row 5 lies midway between A and B.
        Write("INSERT INTO Places VALUES (1, 5, 5), (2, 25, 5), (3, 15, 5), (4, NULL, 5), (5, 14, 51)");
        Synchronise();
        ASSERT_TRUE(Table("Places")->Init(false)) << m_reports.Log();
        SetKey("Places", "ID");
        // Process ID and object address keep tests running at the same time out of each other's
        // folder. The name is set before the folder is made, so TearDown also removes a folder
        // whose copy failed.
        m_strMapFolder =
            "test-" + std::to_string(getpid()) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
        fs::create_directories(GetGeodataMapsBasePath() + m_strMapFolder);
        fs::copy_file(std::string(kTestDataDir) + "/model/regions.kml",
                      GetGeodataMapsBasePath() + m_strMapFolder + "/regions.kml");
    }
    void TearDown() override {
        // TearDown runs even after SetUp stopped early. With an empty name the path would be the
        // maps folder itself, and remove_all would delete it with all its maps.
        if (!m_strMapFolder.empty()) {
            fs::remove_all(GetGeodataMapsBasePath() + m_strMapFolder);
        }
        AnalysedDataStoreTest::TearDown();
    }

    COVDataColumnGeo* NewGeo(long nKind, long nDistance, double dThreshold, const std::string& strFile) {
        auto* pColumn = new COVDataColumnGeo(Table("Places"), "Geo" + std::to_string(++m_nColumns),
                                             Column("Places", "Lon"), Column("Places", "Lat"));
        // An EXPECT because ASSERT macros return without a value and cannot stand in a function
        // that returns a pointer.
        EXPECT_TRUE(pColumn->Insert()) << m_reports.Log();
        pColumn->SetGeoParameters(nKind, nDistance, Column("Places", "Lon"), Column("Places", "Lat"), strFile,
                                  dThreshold, true);
        return pColumn;
    }

    std::string m_strMapFolder;
    // Raised before use, so the first column of a test is Geo1. Later look-ups by name depend on
    // this numbering.
    int m_nColumns = 0;
};

TEST_P(OVDataColumnGeoTest, GivesAreasNamesDistancesAndCountsOfTheMap) {
    // The distances were computed apart from the program, with numpy, by the formulas of each kind.
    const struct {
        long nKind;
        // The kind of distance can change which point is nearest. For row 2 at (25, 5) the
        // Euclidean distance to A is the root of 81 less than 2227, that is of 121 + 2025 = 2146,
        // about 46.32, against 46.87 to "C & D"; by the cylindrical distance "C & D" is the
        // nearer.
        long nDistance;
        // Matters to the counts: with 120, row 5 counts A and B, each 110.574 away.
        double dThreshold;
        std::vector<std::string> values;
    } cases[] = {
        {GeoColumnKind::InPolygonName,
         GeoDistanceKind::Cylindrical,
         1,
         {"Square", "Open square", "NULL", "NULL", "NULL"}},
        // A and B lie equally near to (14, 51): the first in the file wins.
        {GeoColumnKind::PointName, GeoDistanceKind::Cylindrical, 1, {"A", "C & D", "A", "NULL", "A"}},
        {GeoColumnKind::PointDistance,
         GeoDistanceKind::Euclidean,
         1,
         {"45.891175622", "46.324939288", "45.01110974", "NULL", "1"}},
        {GeoColumnKind::PointDistance,
         GeoDistanceKind::Cylindrical,
         1,
         {"5864.508413545", "5971.011534334", "5074.572045949", "NULL", "110.574"}},
        {GeoColumnKind::PointDistance,
         GeoDistanceKind::Haversine,
         1,
         {"5217.378721527", "5251.389224231", "5148.841858458", "NULL", "111.320903752"}},
        {GeoColumnKind::PointCount, GeoDistanceKind::Cylindrical, 120, {"0", "0", "0", "NULL", "2"}},
        // The comparison is strict.
        {GeoColumnKind::PointCount, GeoDistanceKind::Euclidean, 0, {"0", "0", "0", "NULL", "0"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(std::to_string(testCase.nKind) + "/" + std::to_string(testCase.nDistance));
        COVDataColumnGeo* pColumn =
            NewGeo(testCase.nKind, testCase.nDistance, testCase.dThreshold, m_strMapFolder + "/regions.kml");
        ASSERT_TRUE(pColumn->IsReady()) << m_reports.Log();
        EXPECT_EQ(ValueTexts(*pColumn), testCase.values);
    }
    // The server folds the unquoted column names of the fixture to lower case.
    EXPECT_EQ(
        ToLowerAscii(NewGeo(GeoColumnKind::InPolygonName, 1, 1, m_strMapFolder + "/regions.kml")->GetDefinition()),
        "in-polygon name to [lon;lat] from regions.kml");
    // A table with geographic columns initialises. It measures its columns in the order of their names, Lat and
    // Lon after these columns, and dropping the sources' values takes none of the columns' own: they read what
    // they read before, also once the metabase is loaded again.
    for (const bool bReload : {false, true}) {
        SCOPED_TRACE(bReload ? "reload and init" : "init");
        // The short circuit reloads only in the second pass, and before Init.
        ASSERT_TRUE(!bReload || Reload()) << m_reports.Log();
        EXPECT_TRUE(Table("Places")->Init(true, false)) << m_reports.Log();
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            // Looked up by name, since pointers from before a reload may no longer be valid. Case
            // i made column i + 1.
            COVDataColumn* pColumn = Column("Places", "Geo" + std::to_string(i + 1));
            ASSERT_NE(pColumn, nullptr);
            EXPECT_EQ(ValueTexts(*pColumn), cases[i].values) << pColumn->GetName();
        }
    }
}

// A missing map file is named as missing, also when the maps folder itself does not exist.
TEST_P(OVDataColumnGeoTest, RefusesMapFilesOutsideTheMapsFolderAndMissingOnes) {
    // This file exists, so its refusal can only come from where it lies.
    const std::string strOutside = fs::absolute(std::string(kTestDataDir) + "/model/regions.kml").string();
    const std::string strMissing = m_strMapFolder + "/missing.kml";
    const struct {
        std::string strPath;
        bool bNoMapsFolder;
        std::string strMessage;
    } cases[] = {
        {"../" + m_strMapFolder + "/regions.kml", false, "lies outside the maps folder"},
        {strOutside, false, "lies outside the maps folder"},
        {strOutside, true, "lies outside the maps folder"},
        {strMissing, false, strMissing + "' of the column "},
        {"missing.kml", true, "/Maps/missing.kml' of the column "},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.strPath + (testCase.bNoMapsFolder ? " without a maps folder" : ""));
        COVDataColumnGeo* pColumn = NewGeo(GeoColumnKind::PointName, GeoDistanceKind::Euclidean, 1, testCase.strPath);
        EXPECT_FALSE(pColumn->IsReady());
        // The log keeps growing over the cases, so only the text added after this point belongs to
        // PrepareSourceData.
        const std::size_t nLogBefore = m_reports.Log().size();
        // Filled only for the cases without a maps folder, after the column was made, and
        // destroyed at the end of the pass, so the next case starts without it.
        std::optional<ScopedRootFolder> root;
        if (testCase.bNoMapsFolder) {
            root.emplace();
            ASSERT_FALSE(fs::exists(GetGeodataMapsBasePath()));
        }
        EXPECT_FALSE(pColumn->PrepareSourceData());
        const std::string strLog = m_reports.Log().substr(nLogBefore);
        EXPECT_NE(strLog.find(testCase.strMessage), std::string::npos) << strLog;
        // The expected text also tells the two kinds of refusal apart. The checks below demand
        // exactly one of them, so a path outside the folder must not be called missing, even when
        // there is no maps folder.
        const bool bMissing = testCase.strMessage.find("of the column") != std::string::npos;
        EXPECT_EQ(strLog.find("' is missing") != std::string::npos, bMissing) << strLog;
        EXPECT_EQ(strLog.find("outside the maps folder") != std::string::npos, !bMissing) << strLog;
    }
}

OV_METABASE_STORES(OVDataColumnGeoTest);

} // namespace
