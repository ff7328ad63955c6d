#include "model/hypotheses/OVHypothesisMC.h"

#include "base/DoubleArray.h"
#include "base/Numbers.h"
#include "base/OutputASCII.h"
#include "base/RandMother.h"
#include "kernel/KartaVlastnosti.h"
#include "model/tasks/OVTaskMC.h"
#include "persist/tasks/DBETMCSettings.h"
#include "tests/model/hypotheses/HypothesisStore.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr long kOrdinal = 3;

// Loans with 8 rows and the attributes Age {a1 .. a5} (ordinal; rows 0-1, 2-3, 4-5, 6, 7), Sex {m, f} (nominal;
// rows 0-5, 6-7) and Region {north, south}. The MCluster task Clusters clusters by Age and Sex (weights 1 and 1)
// under the condition Region. Its cluster set 1, as a pooler stores it (centres Age, Sex):
//   1    (0.25, 0)  4 rows {0,1,2,3}     2    (0.75, 1)  4 rows {4,5,6,7}
//   1.1  (0,    0)  2 rows {0,1}         2.1  (0.625, 1) 1 row  {5,x}: an unreadable list
//   1.2  (0.5,  0)  2 rows {2, 3}        2.2  (1,    1)  3 rows {4,6,7}
// and its set 2 has no clusters.
class OVHypothesisMCTest : public HypothesisStoreTest {
protected:
    void SetUp() override {
        HypothesisStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        CDBDataTable* pLoans = GetMainMetabase().GetTable<CSortDBDataTableArray>()->FindByID(1);
        CDBAttribute* pAge = StoreAttribute("Age", "Age", pLoans, {"a1", "a2", "a3", "a4", "a5"});
        pAge->m_pDataCharacterType = FindDBDataCharacterType(kOrdinal);
        ASSERT_TRUE(pAge->DBUpdate()) << m_reports.Log();
        CDBAttribute* pSex = StoreAttribute("Sex", "Sex", pLoans, {"m", "f"});
        CDBAttribute* pRegion = StoreAttribute("Region", "Region", pLoans, {"north", "south"});
        SetTask(StoreTask("Clusters", 13));
        auto* pCedent =
            new CDBMCCedentSettings(CDBMCCedentSettings::NewID(), m_pTask, FindDBCedentType(14), "Attributes", 1);
        ASSERT_TRUE(pCedent->DBInsert()) << m_reports.Log();
        const long nAge = StoreMCLiteral(pCedent, pAge, 1);
        const long nSex = StoreMCLiteral(pCedent, pSex, 2);
        const long nRegion = StoreLiteralSettings(StoreCedent("C", 4, 1, 1), pRegion, 1);

        StoreHypothesis(1, true, {0, 0, 0, 0});
        StoreDetail(1, 8, -1, 0.5);
        StoreLiteral(1, 4, nRegion, false, {CategoryID("north")});
        StoreCluster(1, 0, 0, 4, 0.20, 0.00, 0.40, "{0,1,2,3}");
        StoreCluster(2, 0, 1, 4, 0.30, 0.10, 0.60, "{4,5,6,7}");
        StoreCluster(3, 1, 0, 2, 0.10, 0.00, 0.20, "{0,1}");
        StoreCluster(4, 1, 1, 2, 0.15, 0.05, 0.25, "{2, 3}");
        StoreCluster(5, 2, 0, 1, 0.00, 0.00, 0.00, "{5,x}");
        StoreCluster(6, 2, 1, 3, 0.25, 0.10, 0.50, "{4,6,7}");
        // Sex before Age in the table: the centre follows the literals' order all the same.
        const double centres[][2] = {{0.25, 0}, {0.75, 1}, {0, 0}, {0.5, 0}, {0.625, 1}, {1, 1}};
        for (int i = 0; i < 6; ++i) {
            StoreVector(i + 1, nSex, centres[i][1]);
            StoreVector(i + 1, nAge, centres[i][0]);
        }
        StoreHypothesis(2, true, {0, 0, 0, 0});
        StoreDetail(2, 0, -1, 0.0);

        g_LoadOptions.LoadTaskDescription = true;
        g_LoadOptions.LoadInterpretation = true;
        g_LoadOptions.LoadFTResults = true;
        g_LoadOptions.LoadMCResults = true;
        ASSERT_TRUE(Reload()) << m_reports.Log();
        Clusters().SetMCAlgorithmType(FindDBMCAlgorithmType(2));
        GiveTheAttributesTheirRows();
    }

    long StoreMCLiteral(CDBMCCedentSettings* pCedent, CDBAttribute* pAttribute, long nOrd) {
        auto* pLiteral = new CDBMCLiteralSettings(CDBMCLiteralSettings::NewID(), pCedent, pAttribute, nOrd);
        EXPECT_TRUE(pLiteral->DBInsert()) << m_reports.Log();
        return pLiteral->GetID();
    }
    void StoreDetail(long nID, int nFreq, int nFreqClass, double dExtra) {
        const std::string strID = std::to_string(nID);
        Run(GetMainMetabase(), "INSERT INTO tiHypothesisMC (HypothesisMCID, HypothesisID, Freq, FreqClass, "
                               "ExtraDistanceAvgW, TaskID) VALUES (" +
                                   strID + ", " + strID + ", " + std::to_string(nFreq) + ", " +
                                   std::to_string(nFreqClass) + ", " + FormatDouble(dExtra, 3) + ", " + m_strTask +
                                   ")");
    }
    // A cluster of set 1; a parent of 0 is none.
    void StoreCluster(long nID, long nParent, int nIndex, int nFreq, double dAvg, double dMin, double dMax,
                      const std::string& strRows) {
        Run(GetMainMetabase(),
            "INSERT INTO tiMCCluster (MCClusterID, HypothesisMCID, MCParentClusterID, ClusterIndex, Freq, "
            "ClassCategoryID, ClassFreq, IntraDistanceAvg, IntraDistanceMin, IntraDistanceMax, RowIndexStr, TaskID) "
            "VALUES (" +
                std::to_string(nID) + ", 1, " + (nParent == 0 ? std::string("NULL") : std::to_string(nParent)) + ", " +
                std::to_string(nIndex) + ", " + std::to_string(nFreq) + ", NULL, 0, " + FormatDouble(dAvg, 3) + ", " +
                FormatDouble(dMin, 3) + ", " + FormatDouble(dMax, 3) + ", '" + strRows + "', " + m_strTask + ")");
    }
    void StoreVector(long nCluster, long nLiteral, double dValue) {
        Run(GetMainMetabase(), "INSERT INTO tiMCVectorI (MCVectorIID, MCClusterID, MCLiteralDID, ValuePar, TaskID) "
                               "VALUES (" +
                                   std::to_string(++m_nVectors) + ", " + std::to_string(nCluster) + ", " +
                                   std::to_string(nLiteral) + ", " + FormatDouble(dValue, 3) + ", " + m_strTask + ")");
    }
    // The cards of the rows above, as if they had been built from the data.
    static void GiveTheAttributesTheirRows() {
        DataTable("Loans")->GetRecord()->m_nRecordCount = 8;
        const std::pair<const char*, std::vector<std::vector<int>>> attributes[] = {
            {"Age", {{0, 1}, {2, 3}, {4, 5}, {6}, {7}}},
            {"Sex", {{0, 1, 2, 3, 4, 5}, {6, 7}}},
        };
        for (const auto& [pszName, rows] : attributes) {
            COVAttribute& attribute = *Attribute(pszName);
            for (std::size_t i = 0; i < rows.size(); ++i) {
                COVCategory& category = *attribute.GetCategories().GetAt(static_cast<int>(i));
                category.SetKarta(CKartaVlastnosti::Create(8, false));
                for (int nRow : rows[i]) {
                    category.AddRowToKarta(nRow);
                }
            }
            attribute.SetPrepared(true);
        }
    }

    static COVAttribute* Attribute(const std::string& strName) {
        return g_OVMetabase.GetAttributes().FindAttribute(strName, DataTable("Loans"));
    }
    static COVTaskMC& Clusters() { return static_cast<COVTaskMC&>(*FindTask("Clusters")); }
    static COVHypothesisMC& MC(long nID) { return Find<COVHypothesisMC>(Clusters(), nID); }
    static COVMCCluster& Cluster(long nID) {
        const CSortOVMCClusterOrderArray& clusters = MC(1).GetClusters();
        for (int i = 0; i < clusters.GetSize(); ++i) {
            if (clusters.GetAt(i)->GetID() == nID) {
                return *clusters.GetAt(i);
            }
        }
        throw std::logic_error("cluster " + std::to_string(nID) + " is not loaded");
    }
    static std::string PathNames(const CExtObArray& clusters) {
        std::string names;
        for (int i = 0; i < clusters.GetSize(); ++i) {
            names += (i == 0 ? "" : " ") + static_cast<const COVMCCluster*>(clusters.GetAt(i))->GetPathName();
        }
        return names;
    }

    long m_nVectors = 0;
};

TEST_P(OVHypothesisMCTest, AClusterSetLoadsWithItsCountsTextsAndValues) {
    EXPECT_EQ(Clusters().GetHypotheses().GetSize(), 2);
    COVHypothesisMC& set = MC(1);
    EXPECT_EQ(set.GetClusters().GetSize(), 6);
    EXPECT_EQ(PathNames(set.GetClusters()), "1 2 1.1 2.1 1.2 2.2") << "by level, then by index, across parents";
    EXPECT_EQ(Cluster(2).GetCenterText(), "(0.75000000; 1.00000000)") << "Age first, as the literals go";
    EXPECT_EQ(set.GetTopLevelClusterCount(), 2);
    EXPECT_EQ(set.GetLeafClusterCount(), 4);
    // By the algorithm: every cluster, the leaves, the top-level clusters.
    const std::pair<long, const char*> algorithms[] = {{1, "1 2 1.1 2.1 1.2 2.2"}, {2, "1.1 2.1 1.2 2.2"}, {3, "1 2"}};
    for (const auto& [nAlgorithm, pszFinal] : algorithms) {
        SCOPED_TRACE(nAlgorithm);
        Clusters().SetMCAlgorithmType(FindDBMCAlgorithmType(nAlgorithm));
        CExtObArray finals;
        EXPECT_TRUE(set.GetFinalClusters(finals));
        EXPECT_EQ(PathNames(finals), pszFinal);
        EXPECT_EQ(set.GetClusterCount(), finals.GetSize());
    }
    Clusters().SetMCAlgorithmType(FindDBMCAlgorithmType(2));
    EXPECT_EQ(set.GetText(), "4C,2A: (Age, Sex) / Region(north)");
    EXPECT_EQ(set.GetLiteralCount(), 3);
    EXPECT_NE(set.GetHTMLText().find("<b>4</b>"), std::string::npos) << set.GetHTMLText();
    EXPECT_EQ(MC(2).GetText(), "0C,0A: (-)");
    EXPECT_EQ(MC(2).CompareDetail(set), -1);
    EXPECT_EQ(set.CompareDetail(set), 0);
    EXPECT_EQ(set.GetStatistics().GetValue(1), 8) << "FSum of the leaves";
    EXPECT_NEAR(set.GetStatistics().GetValue(10), 1.25 / 8, 1e-12);

    const SParamCase hypothesisCases[] = {
        {"Freq", true, "8"},
        {"FreqClass", true, "-1"},
        {"FTCondition", true, "Region(north)"},
        {"", true, "4C,2A: (Age, Sex) / Region(north)"},
    };
    ExpectParams(set, hypothesisCases);
    const SParamCase clusterCases[] = {
        {"Name", true, "2.1: Size= 1; {Age= 0.62500000, Sex= 1.00000000}"},
        {"IsTopLevel", true, "N"},
        {"ClusterLevel", true, "1"},
        {"ClusterIndex", true, "0"},
    };
    ExpectParams(Cluster(5), clusterCases);
    std::string strText;
    ASSERT_TRUE(Cluster(1).GetParam(strText, "IsTopLevel"));
    EXPECT_EQ(strText, "Y");
    ASSERT_TRUE(Cluster(1).GetVectors().GetAt(1)->GetParam(strText, "Name"));
    EXPECT_EQ(strText, "Sex= 0.00000000");
    CExtObArray* pArray = nullptr;
    ASSERT_TRUE(set.GetArray(pArray, "MCCluster"));
    EXPECT_EQ(pArray->GetSize(), 6);
    ASSERT_TRUE(Cluster(2).GetArray(pArray, "MCCluster"));
    EXPECT_EQ(PathNames(*pArray), "2.1 2.2");
    ASSERT_TRUE(Cluster(2).GetArray(pArray, "MCVector"));
    EXPECT_EQ(pArray->GetSize(), 2);

    // The unreadable list keeps what was read before the bad piece.
    EXPECT_FALSE(set.ParseMemberRows());
    EXPECT_EQ(Cluster(5).GetMemberRows().GetSize(), 1);
    EXPECT_TRUE(Cluster(4).HasMemberRow(3)) << "blanks around a row are allowed";

    // One set deleted takes its clusters and their centres with it; the task's results take the rest.
    COVHypothesisMC* pSet = &set;
    ASSERT_TRUE(pSet->Delete()) << m_reports.Log();
    delete pSet;
    EXPECT_EQ(Count(GetMainMetabase(), "tiMCCluster"), 0);
    EXPECT_EQ(Count(GetMainMetabase(), "tiMCVectorI"), 0);
    EXPECT_EQ(Count(GetMainMetabase(), "tiHypothesisMC"), 1);
    ASSERT_TRUE(Clusters().DeleteResults()) << m_reports.Log();
    for (const char* pszTable : {"tiMCVectorI", "tiMCCluster", "tiHypothesisMC", "tiLiteralI", "tiHypothesis"}) {
        EXPECT_EQ(Count(GetMainMetabase(), pszTable), 0) << pszTable;
    }
}

TEST_P(OVHypothesisMCTest, TheReportAndTheValueRow) {
    COutputASCII report(1024);
    MC(1).WriteReport(report);
    EXPECT_EQ(Lines(report), ExpectedReport("mcluster_report.txt"));

    // A flat set has no hierarchy; with a class attribute the class-match objects are counted.
    Clusters().SetMCAlgorithmType(FindDBMCAlgorithmType(1));
    Clusters().SetTargetClass(Attribute("Sex"));
    COutputASCII flat(1024);
    MC(1).WriteReport(flat);
    EXPECT_EQ(Lines(flat).find("Cluster hierachy"), std::string::npos);
    EXPECT_NE(Lines(flat).find("\tClass match objects:\t-1\n"), std::string::npos);

    COutputASCII rows(4096);
    MC(1).WriteValueRow(rows);
    ASSERT_EQ(rows.GetLines().GetSize(), 1);
    const std::string strRow = rows.GetLines().GetAt(0);
    EXPECT_EQ(strRow.substr(0, strRow.find("\t", 2) + 1), "1\t6C,2A: (Age, Sex) / Region(north)\t");
    EXPECT_EQ(std::count(strRow.begin(), strRow.end(), '\t'), 2 + 13);
    EXPECT_NE(strRow.find("\tundef.\t"), std::string::npos) << "ClassM without a class-match count";
}

// The nearest cluster of a point for each kind of distance, the weights normalised to 0.5 and 0.5. Age has the
// shares 1/4, 1/4, 1/4, 1/8, 1/8 and Sex 3/4, 1/4 of the 8 rows.
TEST_P(OVHypothesisMCTest, ARowGetsTheClusterAHandComputationGives) {
    const double dAgeEntropy = -(3 * 0.25 * std::log(0.25) + 2 * 0.125 * std::log(0.125)) / std::log(5.0);
    const double dAgeMutability = 5.0 / 4.0 * (1.0 - (3 * 0.0625 + 2 * 0.015625));
    const double dEskinMismatch = 25.0 / 27.0;
    const double dUndefined = kUndefinedDouble;
    struct Case {
        const char* pszWhat;
        long nAlgorithm;
        long nDistance;
        int nRow;
        double x, y;
        // The clusters at the smallest distance, separated by "|"; empty for none.
        const char* pszNearest;
        double dDistance;
    };
    const Case cases[] = {
        {"Euclidean, on a centre", 2, 1, 0, 0.5, 0, "1.2", 0.0},
        {"Euclidean, midway between two", 2, 1, 0, 0.25, 0, "1.1|1.2", std::sqrt(0.5 * 0.0625)},
        {"Euclidean, Sex mismatch weighs its whole weight", 2, 1, 0, 0.9, 0, "1.2", std::sqrt(0.5 * 0.16)},
        {"cosine, both zero", 2, 2, 0, 0, 0, "1.1", 0.0},
        {"cosine", 2, 2, 0, 1, 1, "2.2", 1.0 - std::sqrt(1.25)},
        {"simple match, equal", 2, 3, 0, 1, 1, "2.2", 0.0},
        {"simple match, three at one half", 2, 3, 0, 0.625, 0, "1.1|2.1|1.2", 0.5},
        {"Eskin, two with Sex equal", 2, 4, 0, 0.5, 1, "2.1|2.2", 2.0 / (1.0 + dEskinMismatch) - 1.0},
        {"variable entropy: Age's match outweighs Sex's", 2, 5, 0, 0.5, 1, "1.2", 1.0 - dAgeEntropy / 2},
        {"variable mutability", 2, 6, 0, 0.5, 1, "1.2", 1.0 - dAgeMutability / 2},
        {"an unknown distance", 2, 7, 0, 0.5, 1, "", dUndefined},
        {"k-means: every cluster counts", 1, 1, 0, 0.25, 0, "1", 0.0},
        {"agglomerative: the top-level cluster listing the row", 3, 1, 5, 0.5, 0, "2", std::sqrt(0.5 * 0.0625 + 0.5)},
        {"agglomerative: a row no cluster lists", 3, 1, 9, 0.5, 0, "", dUndefined},
    };
    COVHypothesisMC& set = MC(1);
    CExtObArray literals;
    Clusters().CollectMCLiterals(literals);
    ASSERT_TRUE(NormalizeMCLiteralWeights(literals));
    // A seed whose first draw over two or three ties is not the first of them.
    constexpr std::uint32_t kTieSeed = 4;
    int nDrawsBeyondTheFirst = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        Clusters().SetMCAlgorithmType(FindDBMCAlgorithmType(c.nAlgorithm));
        CDoubleArray point;
        point.Add(c.x);
        point.Add(c.y);
        CRandMother generator(kTieSeed);
        double dDistance = 0.0;
        const COVMCCluster* pCluster =
            set.FindNearestCluster(c.nRow, point, dDistance, literals, c.nDistance, generator);
        std::vector<std::string> nearest;
        std::istringstream names(c.pszNearest);
        for (std::string name; std::getline(names, name, '|');) {
            nearest.push_back(name);
        }
        if (nearest.empty()) {
            EXPECT_EQ(pCluster, nullptr);
            EXPECT_TRUE(std::isnan(dDistance));
            continue;
        }
        ASSERT_NE(pCluster, nullptr);
        // A tie goes to the cluster at the index the generator draws over the tied ones, in list order.
        CRandMother same(kTieSeed);
        const int nPick = nearest.size() == 1 ? 0 : same.RandomIndex(static_cast<int>(nearest.size()));
        nDrawsBeyondTheFirst += nPick > 0 ? 1 : 0;
        EXPECT_EQ(pCluster->GetPathName(), nearest[static_cast<std::size_t>(nPick)]);
        EXPECT_NEAR(dDistance, c.dDistance, 1e-9);
    }
    EXPECT_GT(nDrawsBeyondTheFirst, 0) << "the seed must tell a draw from taking the first of a tie";

    // The point of a row comes from the categories that hold it: row 6 is a4 and f.
    CDoubleArray point;
    ASSERT_TRUE(Clusters().BuildPointVector(6, literals, point));
    EXPECT_DOUBLE_EQ(point[0], 0.75);
    EXPECT_DOUBLE_EQ(point[1], 1.0);
}

// A centre coordinate in the terms of three categories, named or numeric (10, 20, 40).
TEST(MCCoordinateTextTest, ACoordinateReadsInItsCategories) {
    const std::vector<std::string> names = {"low", "mid", "high"};
    const std::vector<double> values = {10, 20, 40};
    struct Case {
        double dValue;
        bool bNumeric;
        const char* pszText;
    };
    const Case cases[] = {
        {0.25, false, "low {50 % : 50 %} mid"},
        {0.5, false, "mid"},
        {0.504, false, "mid"},
        {0.1, false, "low {80 % : 20 %} mid"},
        {1.0, false, "high"},
        {0.5, true, "20"},
        {0.75, true, "30"},
        {1.0, true, "40"},
        {0.0, true, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dValue);
        EXPECT_EQ(MCCoordinateText(c.dValue, names, c.bNumeric ? values : std::vector<double>()), c.pszText);
    }
    EXPECT_EQ(MCCoordinateText(0.7, {"only"}, {}), "only") << "one category has nothing to lie between";
    EXPECT_EQ(MCCoordinateText(0.7, {}, {}), "?");
}

OV_METABASE_STORES(OVHypothesisMCTest);

} // namespace
