/*
 * Runs the pooler on a stored clustering task and checks what it writes to the metabase against
 * plain loops over the fixture's loans. StoreTask builds the task once and leaves its id in
 * m_nTaskID, which the later SQL filters by. Each test then changes the settings through UPDATE
 * statements on taTaskMC, starts the pooler with RunPoolerProcess, and reads the result tables,
 * the exported file or the task's message. CheckedClusterSets verifies the stored rows and turns
 * each set into a text free of record ids, so that two runs can be compared. LoadedClusterCounts
 * checks the same sets once more through the result model.
 */
#include "model/OVDataColumnHypotezaMC.h"
#include "model/OVValue.h"
#include "model/hypotheses/OVHypothesisMC.h"
#include "model/tasks/OVTaskTop.h"
#include "persist/tasks/DBETMCSettings.h"
#include "persist/tasks/DBTaskMC.h"
#include "pooler/ClusterGeneration.h"
#include "tests/pooler/PoolerRunFixture.h"
#include "tests/support/JsonSyntax.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// An MCluster task "Clusters" on the loans: their amount (centred on the mean) and repayment (centred on the most
// frequent outcome) clustered under no condition or one region's loans, the region the target class; two or
// three clusters sought.
class ClusterTaskProgramTest : public PoolerRunTest {
protected:
    // The records are stored from the owner down, because each constructor takes the record above
    // it: the task, then its procedure and cedent, then the cedent's literals.
    void StoreTask() override {
        CDBTask* pTask = Store(new CDBTask(CDBTask::NewID(), "Clusters", FindDBTaskSubType(13),
                                           GetMainMetabase().GetTable<CSortDBTaskGroupArray>()->FindByID(1),
                                           Table("Loans")->GetRecord()));
        auto* pProcedure = new CDBTaskMC(CDBTaskMC::NewID(), pTask);
        pProcedure->m_nTargetClusterMin = 2;
        pProcedure->m_nTargetClusterMax = 3;
        pProcedure->m_pClassAttribute = AttributeRecord("Region");
        // The thresholds are low enough that every condition keeps its sets of two and of three
        // clusters. The refusal test raises them one at a time and then puts back exactly these
        // values, so its undo texts must follow any change here.
        pProcedure->m_nFreqTotalMin = 5;
        pProcedure->m_nFreqClusterMin = 1;
        pProcedure->m_pMCAlgorithmType = FindDBMCAlgorithmType(1);
        pProcedure->m_pMCDistanceType = FindDBMCDistanceType(1);
        pProcedure->m_pMCLinkageType = FindDBMCLinkageType(3);
        pProcedure->m_nIterationCountMax = 10;
        pProcedure->m_nClusterCountMax = 500;
        pProcedure->m_nRandSeedInit = 5;
        Store(pProcedure);
        StoreOneCategory(pTask, 4, "Region", true);
        auto* pCedent =
            Store(new CDBMCCedentSettings(CDBMCCedentSettings::NewID(), pTask, FindDBCedentType(14), "Attributes", 1));
        long nOrd = 0;
        // The order matters: Amount becomes literal 1 and Paid literal 2, and CheckedClusterSets
        // expects a cluster's centre values in that order. Centre type 1 is checked there as the
        // mean, type 2 as the most frequent value.
        for (const auto& [pszName, nCentre] : {std::pair<const char*, long>{"Amount", 1}, {"Paid", 2}}) {
            auto* pLiteral =
                new CDBMCLiteralSettings(CDBMCLiteralSettings::NewID(), pCedent, AttributeRecord(pszName), ++nOrd);
            pLiteral->m_pCenterType = FindDBMCCenterType(nCentre);
            pLiteral->m_dWeight = 1.0;
            Store(pLiteral);
        }
        EXPECT_TRUE(pTask->SetValid(1));
        m_nTaskID = pTask->GetID();
    }

    // The change goes straight to the table, so it takes effect with the next RunPoolerProcess and
    // stays until another UPDATE.
    void SetAlgorithm(long nAlgorithm, long nLinkage) {
        Run(GetMainMetabase(), "UPDATE taTaskMC SET MCAlgorithmTypeID = " + std::to_string(nAlgorithm) +
                                   ", MCLinkageTypeID = " + std::to_string(nLinkage) +
                                   " WHERE TaskID = " + std::to_string(m_nTaskID));
    }

    // The region of a stored hypothesis's condition, or -1 for none.
    int ConditionRegion(const std::string& strHypothesis) {
        const auto categories =
            Rows("SELECT c.Name FROM tiLiteralI l, tiCoefficient k, tmCategory c WHERE "
                 "k.LiteralIID = l.LiteralIID AND c.CategoryID = k.CategoryID AND l.HypothesisID = " +
                 strHypothesis);
        // Only the last character of the category's name counts, so "Region2" gives 2; this holds
        // while the regions have one digit.
        return categories.empty() ? -1 : categories[0][0].back() - '0';
    }

    // Each stored cluster set checked against plain loops over its clusters' loans (row r is loan r + 1), and
    // described as "<region> <frequency> <class match> : <cluster> ..." with each cluster as
    // "<parent>/<index> <frequency> {rows} (<amount>; <paid>)".
    std::multiset<std::string> CheckedClusterSets(long nAlgorithm) {
        // A multiset makes the order of storage irrelevant, yet a set stored twice still shows as
        // one entry too many.
        std::multiset<std::string> sets;
        std::map<std::string, std::string> regionNames;
        for (const auto& row : Rows("SELECT CategoryID, Name FROM tmCategory")) {
            regionNames[row[0]] = row[1];
        }
        for (const auto& detail : Rows("SELECT h.HypothesisID, d.HypothesisMCID, d.Freq, d.FreqClass FROM "
                                       "tiHypothesis h, tiHypothesisMC d WHERE d.HypothesisID = h.HypothesisID AND "
                                       "h.TaskID = " +
                                       std::to_string(m_nTaskID))) {
            const int nRegion = ConditionRegion(detail[0]);
            SCOPED_TRACE("region " + std::to_string(nRegion));
            std::vector<int> conditionRows;
            for (int nLoan = 1; nLoan <= kLoans; ++nLoan) {
                // A loan without a region equals no region number, so it belongs to the
                // unconditioned set alone.
                if (nRegion < 0 || RegionOf(nLoan) == nRegion) {
                    conditionRows.push_back(nLoan - 1);
                }
            }
            EXPECT_EQ(std::stoi(detail[2]), static_cast<int>(conditionRows.size()));
            // The order by id is relied on below: a parent must come before its children, or
            // looking up its position throws.
            const auto clusters = Rows("SELECT MCClusterID, MCParentClusterID, ClusterIndex, Freq, ClassCategoryID, "
                                       "ClassFreq, RowIndexStr FROM tiMCCluster WHERE HypothesisMCID = " +
                                       detail[1] + " ORDER BY MCClusterID");
            // Ids that some cluster names as its parent; a cluster absent from here is a leaf.
            std::set<std::string> parents;
            for (const auto& cluster : clusters) {
                parents.insert(cluster[1]);
            }
            std::string text = std::to_string(nRegion) + " " + detail[2] + " " + detail[3] + " :";
            std::vector<int> finalRows;
            int nClassMatch = 0;
            std::map<std::string, std::size_t> positionOf;
            for (const auto& cluster : clusters) {
                // The right side of an assignment is evaluated first since C++17, so the size is
                // read before the new key goes in and the first cluster gets position 0.
                positionOf[cluster[0]] = positionOf.size();
                std::vector<int> rows;
                // The first and last characters are the brackets around the list: "{0,4,7}" is cut
                // to "0,4,7" and gives the rows 0, 4 and 7.
                std::stringstream list(cluster[6].substr(1, cluster[6].size() - 2));
                for (std::string strRow; std::getline(list, strRow, ',');) {
                    rows.push_back(std::stoi(strRow));
                }
                EXPECT_EQ(std::stoi(cluster[3]), static_cast<int>(rows.size()));
                double dAmount = 0.0;
                int nPaid = 0;
                // One counter for each region; a loan with no region raises none of them, so the
                // counters may add up to less than the cluster's frequency.
                std::vector<int> regions(3, 0);
                for (int nRow : rows) {
                    dAmount += AmountOf(nRow + 1) / 3.0;
                    nPaid += PaidOf(nRow + 1);
                    if (RegionOf(nRow + 1)) {
                        ++regions[static_cast<std::size_t>(*RegionOf(nRow + 1))];
                    }
                }
                dAmount /= static_cast<double>(rows.size());
                const auto vectors = Rows("SELECT ValuePar FROM tiMCVectorI WHERE MCClusterID = " + cluster[0] +
                                          " ORDER BY MCLiteralDID");
                EXPECT_EQ(vectors.size(), 2u);
                if (vectors.size() == 2) {
                    EXPECT_NEAR(std::stod(vectors[0][0]), dAmount, 1e-9);
                    // The most frequent outcome is 1 only with a strict majority: 3 paid of 5
                    // gives 6 > 5 and so 1, while a tie of 2 in 4 gives 4 > 4, which is false, and
                    // so 0.
                    EXPECT_EQ(std::stod(vectors[1][0]), 2 * nPaid > static_cast<int>(rows.size()) ? 1.0 : 0.0);
                }
                // max_element returns the first of equal maxima, so on a tie the region with the
                // lowest number is expected as the class. When no loan of the cluster has a region
                // the maximum is 0, and the stored class must be NULL.
                const auto most = std::max_element(regions.begin(), regions.end());
                EXPECT_EQ(cluster[4] == "NULL" ? std::string("-") : regionNames[cluster[4]],
                          *most > 0 ? "Region" + std::to_string(most - regions.begin()) : std::string("-"));
                EXPECT_EQ(std::stoi(cluster[5]), *most);
                const bool bTop = cluster[1] == "NULL" || cluster[1] == "0";
                const bool bLeaf = parents.count(cluster[0]) == 0;
                // Which clusters make up the final division depends on the algorithm: all of them
                // for 1, those without children for 2, those without a parent for 3. The other
                // stored clusters are steps on the way, and counting them would list their loans
                // twice.
                if (nAlgorithm == 1 || (nAlgorithm == 2 && bLeaf) || (nAlgorithm == 3 && bTop)) {
                    finalRows.insert(finalRows.end(), rows.begin(), rows.end());
                    nClassMatch += *most;
                }
                char centre[64];
                // Six fixed decimals hide rounding noise in the mean, so equal clusters of two
                // runs give equal text.
                std::snprintf(centre, sizeof centre, " (%.6f; %s)", dAmount,
                              vectors.size() == 2 ? vectors[1][0].c_str() : "?");
                // The parent is written as its position in the set instead of its id, since a
                // repeated run may store the same set under new ids.
                text += " " + (bTop ? std::string("-") : std::to_string(positionOf.at(cluster[1]))) + "/" + cluster[2] +
                        " " + cluster[3] + " " + cluster[6] + centre;
            }
            // conditionRows is already ascending, so after the sort the comparison fails on a loan
            // left out as well as on one that lies in two final clusters.
            std::sort(finalRows.begin(), finalRows.end());
            EXPECT_EQ(finalRows, conditionRows) << "the final clusters divide the condition's loans";
            EXPECT_EQ(std::stoi(detail[3]), nClassMatch);
            sets.insert(text);
        }
        return sets;
    }

    // The task's cluster sets as the result model loads them, each read whole: "<clusters>C". A column made of a
    // set gives each loan of the set's condition the stored final cluster that lists it, and the others none.
    std::multiset<std::string> LoadedClusterCounts() {
        return LoadedHypotheses<COVHypothesisMC>([](COVHypothesisMC& hypothesis) {
            EXPECT_TRUE(hypothesis.ParseMemberRows());
            EXPECT_EQ(hypothesis.GetAttributeCount(), 2);
            // Rows that no final cluster lists keep nullopt, which must match a null read from the
            // column.
            std::vector<std::optional<long>> expected(kLoans);
            const CSortOVMCClusterOrderArray& clusters = hypothesis.GetClusters();
            for (int i = 0; i < clusters.GetSize(); ++i) {
                const CLongArray& rows = clusters.GetAt(i)->GetMemberRows();
                // A cluster that is not assignable contributes no rows. The expected value is the
                // cluster's place in the array counted from 1, so the rows of the cluster at index
                // 0 read as 1; at() throws on a row number outside the loans.
                for (int r = 0; clusters.GetAt(i)->IsAssignable() && r < rows.GetSize(); ++r) {
                    expected.at(static_cast<std::size_t>(rows.GetAt(r))) = i + 1;
                }
            }
            // The column is never stored, so its record stays this test's to delete once the column is gone.
            std::unique_ptr<CDBDataColumn> record;
            {
                COVDataColumnHypotezaMC column(hypothesis.GetTask()->GetDataTable(), "Cluster", &hypothesis);
                record.reset(column.GetRecord());
                EXPECT_TRUE(column.PrepareSources()) << "the cards of the loans";
                COVValueNum value(0);
                for (int r = 0; r < kLoans; ++r) {
                    SCOPED_TRACE("row " + std::to_string(r));
                    EXPECT_TRUE(column.ReadValue(value, r));
                    EXPECT_EQ(value.IsNull() ? std::nullopt : std::optional<long>(std::lround(value.GetDouble())),
                              expected[static_cast<std::size_t>(r)]);
                }
            }
            return std::to_string(hypothesis.GetClusterCount()) + "C";
        });
    }
};

TEST_P(ClusterTaskProgramTest, EveryAlgorithmStoresClusterSetsAPlainComputationConfirms) {
    // Pairs of algorithm and linkage: algorithm 3 goes through all three linkages, the other two
    // keep the linkage 3 that StoreTask sets.
    const std::pair<long, long> algorithms[] = {{1, 3}, {2, 3}, {3, 1}, {3, 2}, {3, 3}};
    for (const auto& [nAlgorithm, nLinkage] : algorithms) {
        SCOPED_TRACE("algorithm " + std::to_string(nAlgorithm) + " linkage " + std::to_string(nLinkage));
        SetAlgorithm(nAlgorithm, nLinkage);
        ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
        const std::string strTask = " WHERE TaskID = " + std::to_string(m_nTaskID);
        EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus FROM taTask" + strTask), 3);
        const std::multiset<std::string> sets = CheckedClusterSets(nAlgorithm);
        EXPECT_EQ(sets.size(), 8u) << "two and three clusters under each of four conditions";
        // The task's total covers every stored cluster, including those that are not final, so it
        // may exceed the 20 final clusters of four sets of two and four of three.
        EXPECT_EQ(StoredLong("SELECT GenerationClusterCountTotal FROM taTaskMC" + strTask),
                  StoredLong("SELECT COUNT(*) FROM tiMCCluster" + strTask));

        // The same run again stores the same sets, in place of the former, the seeded draws included.
        if (nAlgorithm != 3) {
            ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
            EXPECT_EQ(CheckedClusterSets(nAlgorithm), sets);
            // Had the former results been kept beside the new ones, the count would be 16.
            EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiHypothesisMC" + strTask), 8);
        }

        // The model's count is the same for every algorithm, although 2 and 3 may store further
        // clusters that are not final.
        const std::multiset<std::string> expected{"2C", "2C", "2C", "2C", "3C", "3C", "3C", "3C"};
        EXPECT_EQ(LoadedClusterCounts(), expected);
    }
}

TEST_P(ClusterTaskProgramTest, WritesTheClusterSetsIntoTheFileTheNoticeAsksFor) {
    UseOwnRoot();
    MakeExportFolder();
    SetNotice("Hypo-to-File-JSON");
    SetAlgorithm(2, 3);
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    const std::string strJSON = ExportedFileOf("Clusters", "json");
    EXPECT_TRUE(JsonSyntax::IsValid(strJSON)) << strJSON;
    EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiHypothesis WHERE TaskID = " + std::to_string(m_nTaskID)), 8);
    long nWritten = 0;
    // Counts the objects that open at the start of a line, one for each hypothesis; a brace
    // further along a line is not counted.
    for (std::size_t at = strJSON.find("\n{"); at != std::string::npos; at = strJSON.find("\n{", at + 1)) {
        ++nWritten;
    }
    EXPECT_EQ(nWritten, 8) << strJSON;
}

// A target range that ClusterCountMax cuts off entirely is refused before the run; any other run that keeps no set
// ends Solved and says why among the task's messages.
TEST_P(ClusterTaskProgramTest, ARunThatCanKeepNoSetIsRefusedOrSaysWhy) {
    // Each case gives the SET list to apply, the SET list that restores StoreTask's values so the
    // next case starts clean, whether the run must fail, and the message expected. The third
    // message speaks of 8 sets because two cluster counts are tried under each of four conditions.
    const struct {
        const char* pszChange;
        const char* pszUndo;
        bool bRefused;
        const char* pszMessage;
    } cases[] = {
        {"TargetClusterMin = 5000, TargetClusterMax = 5000", "TargetClusterMin = 2, TargetClusterMax = 3", true,
         "TargetClusterMin = 5000 is not supported: it must be at most ClusterCountMax = 500"},
        {"TargetClusterMin = 3, TargetClusterMax = 2", "TargetClusterMin = 2, TargetClusterMax = 3", false,
         "No set of clusters was kept: the numbers of clusters sought, from TargetClusterMin = 3 to "
         "TargetClusterMax = 2, hold none"},
        {"FreqClusterMin = 100000", "FreqClusterMin = 1", false,
         "No set of clusters was kept: of the sets made, 8 had a final cluster of fewer rows than FreqClusterMin"},
        {"FreqTotalMin = 100000", "FreqTotalMin = 5", false,
         "No set of clusters was kept: no condition had FreqTotalMin = 100000 rows to cluster"},
    };
    const std::string strTask = " WHERE TaskID = " + std::to_string(m_nTaskID);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszChange);
        Run(GetMainMetabase(), std::string("UPDATE taTaskMC SET ") + test.pszChange + strTask);
        if (test.bRefused) {
            ExpectRunFailsWith(test.pszMessage);
        } else {
            ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
            EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus FROM taTask" + strTask), 3);
            EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiHypothesis" + strTask), 0);
            const auto message = Rows("SELECT GenerationMsg FROM taTask" + strTask);
            ASSERT_FALSE(message.empty());
            // A search instead of an equality, since the field may hold other messages of the run
            // too.
            EXPECT_NE(message[0][0].find(test.pszMessage), std::string::npos) << message[0][0];
        }
        Run(GetMainMetabase(), std::string("UPDATE taTaskMC SET ") + test.pszUndo + strTask);
    }
}

// The loans copied to more rows than agglomeration takes under no condition, fewer in each region.
class ManyLoansClusterTest : public ClusterTaskProgramTest {
protected:
    // The integer division rounds down, so one more copy always passes the limit: with a limit of
    // 5000 and, say, 60 loans, 5000 / 60 gives 83, and 84 copies make 5040 rows.
    ManyLoansClusterTest() { m_nLoanCopies = kAgglomerationRowsMax / kLoans + 1; }
};

TEST_P(ManyLoansClusterTest, AgglomerationPassesOverTooManyRowsWithANote) {
    SetAlgorithm(3, 3);
    const std::string strTask = " WHERE TaskID = " + std::to_string(m_nTaskID);
    // The bound must stay at or above TargetClusterMin, which is 2, or the run would be refused
    // before it starts.
    Run(GetMainMetabase(), "UPDATE taTaskMC SET ClusterCountMax = 5" + strTask);
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    const auto message = Rows("SELECT GenerationMsg FROM taTask" + strTask);
    ASSERT_FALSE(message.empty());
    EXPECT_NE(message[0][0].find("Hierarchical agglomerative clustering takes at most 5000 rows; 1 conditions with "
                                 "more rows were passed over"),
              std::string::npos)
        << message[0][0];
    // Three regions with two cluster counts each make 6; the two sets without a condition are the
    // ones passed over.
    EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiHypothesisMC" + strTask), 6) << "the three regions' sets";
}

// A TEST_P body runs only for an instantiated suite, and a derived fixture does not take over the
// tests of its base, so each class needs its own line.
OV_METABASE_STORES(ClusterTaskProgramTest);
OV_METABASE_STORES(ManyLoansClusterTest);

} // namespace
