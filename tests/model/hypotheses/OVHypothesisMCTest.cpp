/*
 * Checks cluster sets of MC hypotheses: the counts, texts and parameters they load with, their
 * report and value row, the search for the cluster nearest to a row, and the wording of a centre
 * coordinate. The main set has two top-level clusters with two children each. The task's algorithm
 * decides which of the six are final, and that drives the cluster count, the text and the search.
 * The cases switch the algorithm on the loaded task, so the order of their statements matters.
 * Coordinates follow the literals, Age before Sex.
 */
#include "model/hypotheses/OVHypothesisMC.h"

#include "base/DoubleArray.h"
#include "base/Numbers.h"
#include "base/OutputASCII.h"
#include "base/RandMother.h"
#include "kernel/KartaVlastnosti.h"
#include "model/tasks/OVTaskMC.h"
#include "persist/tasks/DBETMCSettings.h"
#include "tests/model/hypotheses/HypothesisStore.h"
#include "tests/model/hypotheses/MCClusterStore.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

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
    // The loop ends with algorithm 3 set, so 2 is chosen again; the 4C in the text below is its
    // four leaves.
    Clusters().SetMCAlgorithmType(FindDBMCAlgorithmType(2));
    EXPECT_EQ(set.GetText(), "4C,2A: (Age, Sex) / Region(north)");
    // Age and Sex, which are clustered, and Region from the condition.
    EXPECT_EQ(set.GetLiteralCount(), 3);
    EXPECT_NE(set.GetHTMLText().find("<b>4</b>"), std::string::npos) << set.GetHTMLText();
    EXPECT_EQ(MC(2).GetText(), "0C,0A: (-)");
    // The set without clusters sorts before the one that has them.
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
    // A path counts from 1, level and index from 0: cluster 2.1 lies at level 1 and has index 0
    // under its parent.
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
    // The row left is that of hypothesis 2, which has no clusters.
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
    // The loaded clusters carry no class-match count, so the report shows -1 and the value row
    // below shows undef.
    Clusters().SetTargetClass(Attribute("Sex"));
    COutputASCII flat(1024);
    MC(1).WriteReport(flat);
    EXPECT_EQ(Lines(flat).find("Cluster hierachy"), std::string::npos);
    EXPECT_NE(Lines(flat).find("\tClass match objects:\t-1\n"), std::string::npos);

    COutputASCII rows(4096);
    MC(1).WriteValueRow(rows);
    ASSERT_EQ(rows.GetLines().GetSize(), 1);
    const std::string strRow = rows.GetLines().GetAt(0);
    // The flat algorithm takes all six clusters as final, hence 6C where the leaves gave 4C. The
    // search for the tab starts behind "1" and its own tab.
    EXPECT_EQ(strRow.substr(0, strRow.find("\t", 2) + 1), "1\t6C,2A: (Age, Sex) / Region(north)\t");
    EXPECT_EQ(std::count(strRow.begin(), strRow.end(), '\t'), 2 + 13);
    EXPECT_NE(strRow.find("\tundef.\t"), std::string::npos) << "ClassM without a class-match count";
}

// The nearest cluster of a point for each kind of distance, the weights normalised to 0.5 and 0.5. Age has the
// shares 1/4, 1/4, 1/4, 1/8, 1/8 and Sex 3/4, 1/4 of the 8 rows.
TEST_P(OVHypothesisMCTest, ARowGetsTheClusterAHandComputationGives) {
    // About 1.560 / 1.609 = 0.969, so a match in Age alone leaves a distance of 1 - 0.969 / 2 =
    // 0.516. For Sex the same formula gives 0.811 and a distance of 0.594, which is why the
    // cluster that matches in Age wins.
    const double dAgeEntropy = -(3 * 0.25 * std::log(0.25) + 2 * 0.125 * std::log(0.125)) / std::log(5.0);
    // 1.25 * (1 - 0.21875) = 0.977, against 2 * (1 - 0.625) = 0.75 for Sex, so Age's match wins
    // here too.
    const double dAgeMutability = 5.0 / 4.0 * (1.0 - (3 * 0.0625 + 2 * 0.015625));
    // n * n / (n * n + 2) for the five categories of Age. With two categories Sex gives 4/6, so a
    // mismatch in Sex costs more and the clusters with equal Sex are nearest.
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
    // In the midway case both centres are 0.25 away in Age, so the distance is the root of 0.5 *
    // 0.0625. In the agglomerative case for row 5, cluster 1 is nearer to the point, but cluster 2
    // lists the row and is taken; its distance joins 0.25 in Age and 1 in Sex.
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
    // The expected distances assume weights that add up to 1, so this has to run before the first
    // search.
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
        // A fresh generator for each case keeps the draw independent of the cases before it.
        CRandMother generator(kTieSeed);
        double dDistance = 0.0;
        const COVMCCluster* pCluster =
            set.FindNearestCluster(c.nRow, point, dDistance, literals, c.nDistance, generator);
        std::vector<std::string> nearest;
        // An empty text yields no name at all, so nearest stays empty and marks a case without a
        // cluster.
        std::istringstream names(c.pszNearest);
        for (std::string name; std::getline(names, name, '|');) {
            nearest.push_back(name);
        }
        if (nearest.empty()) {
            EXPECT_EQ(pCluster, nullptr);
            // The undefined distance is a NaN, which no comparison by tolerance would accept.
            // dDistance started at 0, so the call must have set it.
            EXPECT_TRUE(std::isnan(dDistance));
            continue;
        }
        ASSERT_NE(pCluster, nullptr);
        // A tie goes to the cluster at the index the generator draws over the tied ones, in list order.
        CRandMother same(kTieSeed);
        // A single nearest cluster needs no draw; otherwise the same seed repeats the draw made
        // inside the search.
        const int nPick = nearest.size() == 1 ? 0 : same.RandomIndex(static_cast<int>(nearest.size()));
        nDrawsBeyondTheFirst += nPick > 0 ? 1 : 0;
        EXPECT_EQ(pCluster->GetPathName(), nearest[static_cast<std::size_t>(nPick)]);
        EXPECT_NEAR(dDistance, c.dDistance, 1e-9);
    }
    EXPECT_GT(nDrawsBeyondTheFirst, 0) << "the seed must tell a draw from taking the first of a tie";

    // The point of a row comes from the categories that hold it: row 6 is a4 and f.
    CDoubleArray point;
    ASSERT_TRUE(Clusters().BuildPointVector(6, literals, point));
    // Five categories of Age lie 1/4 apart, so the fourth is at 3/4; of the two of Sex, f is the
    // last and lies at 1.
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
    // A value times the number of gaps, here 2, gives the place among the categories. 0.1 becomes
    // 0.2, so 80 % low and 20 % mid; 0.504 becomes 1.008, close enough to 1 to read as mid alone.
    // Numeric categories are interpolated: 0.75 becomes 1.5, halfway from 20 to 40, so 30.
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
        // An empty list of values is what tells the function to use the names.
        EXPECT_EQ(MCCoordinateText(c.dValue, names, c.bNumeric ? values : std::vector<double>()), c.pszText);
    }
    EXPECT_EQ(MCCoordinateText(0.7, {"only"}, {}), "only") << "one category has nothing to lie between";
    EXPECT_EQ(MCCoordinateText(0.7, {}, {}), "?");
}

// Needed for the TEST_P cases, which run only once their fixture is given parameters; the plain
// TEST above runs without it.
OV_METABASE_STORES(OVHypothesisMCTest);

} // namespace
