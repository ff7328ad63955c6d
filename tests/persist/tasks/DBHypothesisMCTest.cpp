/*
 * Follows one stored clustering result between table rows and linked records. SetUp writes the
 * rows with plain SQL and reopens the metabase, so that the hypothesis, its clusters and the
 * centre value are built by the load alone. The tests then walk the links, break a parent
 * reference, and insert and delete records through the objects while counting the rows left
 * behind. The expected IDs and counts follow from the rows of SetUp, so a row added there shifts
 * them.
 */
#include "persist/tasks/DBHypothesisMC.h"

#include "tests/persist/tasks/ResultMetabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The clustering of hypothesis 1 as a pooler writes it: the top-level clusters 1 and 4 (parent -1 and NULL) and
// 5 (parent 0), the clusters 2 and 3 under cluster 1, and a centre value of cluster 2.
class HypothesisMCTest : public ResultMetabaseTest {
protected:
    void SetUp() override {
        ResultMetabaseTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so without
        // this check the inserts would run on a metabase that was not set up.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        Execute("INSERT INTO tiHypothesisMC (HypothesisMCID, HypothesisID, Freq, FreqClass, ExtraDistanceAvgW, "
                "TaskID) VALUES (1, 1, 100, 60, 1.5, 1)");
        // RowIndexStr comes as text, as an empty string and as NULL, so the load meets each of the
        // three forms.
        Execute("INSERT INTO tiMCCluster (MCClusterID, HypothesisMCID, MCParentClusterID, ClusterIndex, Freq, "
                "ClassCategoryID, ClassFreq, IntraDistanceAvg, IntraDistanceMin, IntraDistanceMax, RowIndexStr, "
                "TaskID) VALUES (1, 1, -1, 1, 100, NULL, 60, 0.5, 0.25, 2.5, '0 1 2 3', 1), "
                "(2, 1, 1, 2, 70, NULL, 50, 0, 0, 0, '0 1', 1), (3, 1, 1, 3, 30, NULL, 10, 0, 0, 0, '', 1), "
                "(4, 1, NULL, 4, 0, NULL, 0, 0, 0, 0, NULL, 1), (5, 1, 0, 5, 0, NULL, 0, 0, 0, 0, '', 1)");
        Execute("INSERT INTO tiMCVectorI (MCVectorIID, MCClusterID, MCLiteralDID, ValuePar, TaskID) "
                "VALUES (1, 2, NULL, 3.5, 1)");
        ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    }

    // The ID must be loaded: the result of the search is dereferenced unchecked.
    CDBMCCluster& Cluster(long nID) { return *Table<CSortDBMCClusterArray>().FindByID(nID); }
};

TEST_P(HypothesisMCTest, TheClustersLoadUnderTheirParents) {
    const CDBHypothesisMC& mc = *Hypothesis(1).m_pHypothesisMC;
    EXPECT_EQ(mc.m_dExtraDistanceAvgW, 1.5);
    EXPECT_EQ(mc.m_clusters.GetSize(), 5);
    for (long nTop : {1, 4, 5}) {
        EXPECT_EQ(Cluster(nTop).m_pParent, nullptr) << nTop;
    }
    const CDBMCCluster& top = Cluster(1);
    ASSERT_EQ(top.m_subClusters.GetSize(), 2);
    EXPECT_EQ(top.m_subClusters.GetAt(0), &Cluster(2));
    EXPECT_EQ(top.m_subClusters.GetAt(1), &Cluster(3));
    EXPECT_EQ(top.m_strRowIndexStr, "0 1 2 3");
    EXPECT_EQ(top.m_dIntraDistanceMax, 2.5);
    EXPECT_EQ(Cluster(3).m_pParent, &top);
    EXPECT_EQ(Cluster(2).GetHypothesis(), &Hypothesis(1));
    ASSERT_EQ(Cluster(2).m_vectors.GetSize(), 1);
    const CDBMCVectorI& centre = *Cluster(2).m_vectors.GetAt(0);
    EXPECT_EQ(centre.m_dValuePar, 3.5);
    EXPECT_TRUE(centre.BelongsToTask(&Task(1), false));
    EXPECT_FALSE(centre.BelongsToTask(&Task(2), false));

    ExpectTaskColumnOnlyInInserts<CDBHypothesisMC, CDBMCCluster, CDBMCVectorI>();
    EXPECT_EQ(ColumnList<CDBMCVectorI>(true), "MCVectorIID, MCClusterID, MCLiteralDID, ValuePar, TaskID");
}

TEST_P(HypothesisMCTest, AMissingParentClusterFailsTheLoad) {
    Execute("UPDATE tiMCCluster SET MCParentClusterID = 999 WHERE MCClusterID = 3");
    // The boxes are compared below as a whole list, so a message left from the first opening would
    // fail the test.
    m_reports.Clear();
    EXPECT_FALSE(Reopen(true));
    const std::string message = "Could not find the referenced MCCluster (ID= 999)!";
    EXPECT_NE(m_reports.Log().find(message), std::string::npos) << m_reports.Log();
    EXPECT_EQ(m_reports.Boxes(), std::vector<std::string>{message});
}

// A new cluster takes the next ID of its table, a centre value keeps its own; both carry the task of the header.
TEST_P(HypothesisMCTest, NewRowsCarryTheTaskOfTheirHeader) {
    CDBHypothesisMC& mc = *Hypothesis(1).m_pHypothesisMC;
    auto* pCluster = new CDBMCCluster;
    // Owner and parent are set before the insert, which writes MCParentClusterID and TaskID and
    // also enters the cluster in its parent's list.
    pCluster->m_pOwner = &mc;
    pCluster->m_nParentID = 2;
    pCluster->m_pParent = &Cluster(2);
    ASSERT_TRUE(pCluster->DBInsert()) << m_reports.Log();
    // SetUp used the IDs 1 to 5, so the next one is 6.
    EXPECT_EQ(pCluster->GetID(), 6);
    EXPECT_EQ(Cluster(2).m_subClusters.GetAt(0), pCluster);
    auto* pCentre = new CDBMCVectorI;
    pCentre->SetID(9);
    pCentre->m_pOwner = pCluster;
    pCentre->m_dValuePar = 0.5;
    ASSERT_TRUE(pCentre->DBInsert()) << m_reports.Log();
    EXPECT_EQ(Rows("tiMCCluster", "MCClusterID = 6 AND MCParentClusterID = 2 AND TaskID = 1"), 1);
    EXPECT_EQ(Rows("tiMCVectorI", "MCVectorIID = 9 AND MCClusterID = 6 AND TaskID = 1"), 1);
    EXPECT_EQ(pCluster->m_vectors.GetAt(0), pCentre);

    // The centre value goes before the cluster that its m_pOwner points to.
    Delete(pCentre);
    Delete(pCluster);
    EXPECT_TRUE(Cluster(2).m_subClusters.IsEmpty());
    EXPECT_EQ(mc.m_clusters.GetSize(), 5);
    EXPECT_EQ(Rows("tiMCCluster"), 5);
}

TEST_P(HypothesisMCTest, TheResultsOfATaskAreDeletedByOneStatementPerTable) {
    // The tables run from the referring rows to the referred ones: centre values name a cluster,
    // clusters name the tiHypothesisMC row.
    ExpectDeletedByTask({"tiMCVectorI", "tiMCCluster", "tiHypothesisMC"});
}

OV_METABASE_STORES(HypothesisMCTest);

} // namespace
