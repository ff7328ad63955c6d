// The hypotheses of ETree and MCluster tasks as scripts meet them: tests/scripts/results_trees_clusters.lua run
// by ovexec on the loans with results written by hand into the result tables, as a pooler writes them. The tree
// of the ETree task splits the loans by amount and predicts each amount's most frequent repayment outcome; the
// clustering of the MCluster task puts the small and the large amounts into two top-level clusters, each split
// into its two amounts, and lists the rows of each cluster. Every count the script reads, and every value of the
// columns it derives from the two results, must equal a plain count over the loans.
#include "base/Numbers.h"
#include "persist/tasks/DBETMCSettings.h"
#include "persist/tasks/DBTaskET.h"
#include "persist/tasks/DBTaskMC.h"
#include "tests/host/ExpectLoggedInOrder.h"
#include "tests/host/RunOVExec.h"
#include "tests/script/tasks/LoanTaskScript.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace {

// The loans of an amount class, and of them those that were paid back.
int LoansOfAmount(int nAmount) {
    int nCount = 0;
    for (int nLoan = 1; nLoan <= kLoans; ++nLoan)
        nCount += AmountOf(nLoan) == nAmount ? 1 : 0;
    return nCount;
}

int PaidOfAmount(int nAmount) {
    int nCount = 0;
    for (int nLoan = 1; nLoan <= kLoans; ++nLoan)
        nCount += AmountOf(nLoan) == nAmount && PaidOf(nLoan) == 1 ? 1 : 0;
    return nCount;
}

// The rows the amount's most frequent outcome covers.
int MajorityOfAmount(int nAmount) {
    return std::max(PaidOfAmount(nAmount), LoansOfAmount(nAmount) - PaidOfAmount(nAmount));
}

// The most frequent outcome of the loans of the amount: 1 paid back, 0 not.
int MajorityOutcomeOfAmount(int nAmount) {
    return PaidOfAmount(nAmount) * 2 > LoansOfAmount(nAmount) ? 1 : 0;
}

// The clusters: the top-level clusters 1 (amounts 0 and 1) and 2 (amounts 2 and 3), each with a sub-cluster per
// amount; the centre is the mean amount of the cluster, scaled by an eighth so that it prints exactly.
struct ClusterRow {
    long nID;
    long nParent;
    int nIndex;
    int nFrom;
    int nTo;
};
constexpr ClusterRow kClusters[] = {{1, 0, 0, 0, 1}, {2, 0, 1, 2, 3}, {3, 1, 0, 0, 0},
                                    {4, 1, 1, 1, 1}, {5, 2, 0, 2, 2}, {6, 2, 1, 3, 3}};

// The rows of the cluster's loans (a loan's row is its ID - 1), as a pooler lists them.
std::string RowsOf(const ClusterRow& cluster) {
    std::string strRows;
    for (int nLoan = 1; nLoan <= kLoans; ++nLoan) {
        if (AmountOf(nLoan) >= cluster.nFrom && AmountOf(nLoan) <= cluster.nTo)
            strRows += (strRows.empty() ? "" : ",") + std::to_string(nLoan - 1);
    }
    return "{" + strRows + "}";
}

double Centre(const ClusterRow& cluster) {
    return (cluster.nFrom + cluster.nTo) / 8.0;
}

// A number as the script prints it.
std::string Printed(double dValue) {
    std::ostringstream text;
    text << dValue;
    return text.str();
}

class OVLuaHypothesisTreesClustersTest : public LoanTaskScriptTest {
protected:
    void StoreTask() override {
        CDBTask* pTrees = StoreTaskRow("Trees", 12);
        Store(new CDBTaskET(CDBTaskET::NewID(), pTrees));
        const long nAmountLiteral = StoreETLiteral(StoreETCedent(pTrees, "Attributes", 12), "Amount");
        StoreETLiteral(StoreETCedent(pTrees, "Class", 13), "Paid");
        const std::string strTrees = std::to_string(pTrees->GetID());
        int nCorrect = 0;
        for (int nAmount = 0; nAmount < 4; ++nAmount)
            nCorrect += MajorityOfAmount(nAmount);
        StoreHypothesis(1, strTrees);
        Run(GetMainMetabase(), "INSERT INTO tiHypothesisET (HypothesisETID, HypothesisID, FreqTree, FreqQuality, "
                               "ClassCategoryID, FreqClass, TaskID) VALUES (1, 1, " +
                                   std::to_string(kLoans) + ", " + std::to_string(nCorrect) + ", NULL, 0, " + strTrees +
                                   ")");
        // Its tree: one split by Amount, whose branch of each amount predicts the amount's majority.
        Run(GetMainMetabase(), "INSERT INTO tiETSplit (ETSplitID, HypothesisETID, ETParentBranchID, SplitLevel, "
                               "SplitIndex, FreqQuality, ETLiteralDID, SplitSignificanceCoef, TaskID) VALUES (1, 1, "
                               "NULL, 0, 0, " +
                                   std::to_string(nCorrect) + ", " + std::to_string(nAmountLiteral) + ", 0.5, " +
                                   strTrees + ")");
        for (int nAmount = 0; nAmount < 4; ++nAmount) {
            Run(GetMainMetabase(),
                "INSERT INTO tiETBranch (ETBranchID, ETSplitID, BranchCategoryID, CategoryCompareTypeID, FreqBranch, "
                "ClassCategoryID, FreqClass, TaskID) VALUES (" +
                    std::to_string(nAmount + 1) + ", 1, " + CategoryID("Amount", nAmount) + ", 1, " +
                    std::to_string(LoansOfAmount(nAmount)) + ", " +
                    CategoryID("Paid", MajorityOutcomeOfAmount(nAmount)) + ", " +
                    std::to_string(MajorityOfAmount(nAmount)) + ", " + strTrees + ")");
        }
        // A tree that covers no loan.
        StoreHypothesis(2, strTrees);
        Run(GetMainMetabase(), "INSERT INTO tiHypothesisET (HypothesisETID, HypothesisID, FreqTree, FreqQuality, "
                               "ClassCategoryID, FreqClass, TaskID) VALUES (2, 2, 0, 0, NULL, 0, " +
                                   strTrees + ")");
        EXPECT_TRUE(pTrees->SetValid(1));

        const std::string strClusters = StoreClusterTask("Clusters");
        StoreHypothesis(3, strClusters);
        Run(GetMainMetabase(), "INSERT INTO tiHypothesisMC (HypothesisMCID, HypothesisID, Freq, FreqClass, "
                               "ExtraDistanceAvgW, TaskID) VALUES (1, 3, " +
                                   std::to_string(kLoans) + ", -1, 0.5, " + strClusters + ")");
        for (const ClusterRow& cluster : kClusters) {
            int nFreq = 0;
            for (int nAmount = cluster.nFrom; nAmount <= cluster.nTo; ++nAmount)
                nFreq += LoansOfAmount(nAmount);
            Run(GetMainMetabase(),
                "INSERT INTO tiMCCluster (MCClusterID, HypothesisMCID, MCParentClusterID, ClusterIndex, Freq, "
                "ClassCategoryID, ClassFreq, IntraDistanceAvg, IntraDistanceMin, IntraDistanceMax, RowIndexStr, "
                "TaskID) VALUES (" +
                    std::to_string(cluster.nID) + ", 1, " +
                    (cluster.nParent == 0 ? std::string("NULL") : std::to_string(cluster.nParent)) + ", " +
                    std::to_string(cluster.nIndex) + ", " + std::to_string(nFreq) + ", NULL, 0, 0.25, 0.125, 0.375, '" +
                    RowsOf(cluster) + "', " + strClusters + ")");
            Run(GetMainMetabase(), "INSERT INTO tiMCVectorI (MCVectorIID, MCClusterID, MCLiteralDID, ValuePar, "
                                   "TaskID) VALUES (" +
                                       std::to_string(cluster.nID) + ", " + std::to_string(cluster.nID) + ", " +
                                       std::to_string(m_nAmountLiteral) + ", " + FormatDouble(Centre(cluster), 6) +
                                       ", " + strClusters + ")");
        }
        // A rule of a 4ft task, a hypothesis of which no column is made.
        CDBTask* pRules = StoreTaskRow("Rules", 1);
        Store(new CDBTaskFT(CDBTaskFT::NewID(), pRules));
        StoreHypothesis(5, std::to_string(pRules->GetID()));
        EXPECT_TRUE(pRules->SetValid(1));

        // A clustering of another task, whose cluster the first hypothesis does not hold.
        const std::string strOther = StoreClusterTask("Other clusters");
        StoreHypothesis(4, strOther);
        Run(GetMainMetabase(), "INSERT INTO tiHypothesisMC (HypothesisMCID, HypothesisID, Freq, FreqClass, "
                               "ExtraDistanceAvgW, TaskID) VALUES (2, 4, 0, -1, 0, " +
                                   strOther + ")");
        Run(GetMainMetabase(),
            "INSERT INTO tiMCCluster (MCClusterID, HypothesisMCID, MCParentClusterID, ClusterIndex, Freq, "
            "ClassCategoryID, ClassFreq, IntraDistanceAvg, IntraDistanceMin, IntraDistanceMax, RowIndexStr, TaskID) "
            "VALUES (7, 2, NULL, 0, 0, NULL, 0, 0, 0, 0, '{}', " +
                strOther + ")");
    }
    CDBETCedentSettings* StoreETCedent(CDBTask* pTask, const std::string& strName, long nCedentType) {
        return Store(
            new CDBETCedentSettings(CDBETCedentSettings::NewID(), pTask, FindDBCedentType(nCedentType), strName, 1));
    }
    long StoreETLiteral(CDBETCedentSettings* pCedent, const std::string& strAttribute) {
        return Store(new CDBETLiteralSettings(CDBETLiteralSettings::NewID(), pCedent, AttributeRecord(strAttribute),
                                              FindDBAttributeBinarizeType(1), 1))
            ->GetID();
    }
    // The identifier of the category of the attribute's value.
    static std::string CategoryID(const std::string& strAttribute, int nValue) {
        return std::to_string(
            g_OVMetabase.GetAttributes().FindAttribute(strAttribute, nullptr)->GetCategories().GetAt(nValue)->GetID());
    }
    // A hierarchical clustering task (HAC: the top-level clusters are the final ones) by Amount; its identifier.
    std::string StoreClusterTask(const std::string& strName) {
        CDBTask* pTask = StoreTaskRow(strName, 13);
        auto* pParams = new CDBTaskMC(CDBTaskMC::NewID(), pTask);
        pParams->m_pMCAlgorithmType = FindDBMCAlgorithmType(kHAC);
        Store(pParams);
        auto* pCedent =
            Store(new CDBMCCedentSettings(CDBMCCedentSettings::NewID(), pTask, FindDBCedentType(14), "Attributes", 1));
        m_nAmountLiteral =
            Store(new CDBMCLiteralSettings(CDBMCLiteralSettings::NewID(), pCedent, AttributeRecord("Amount"), 1))
                ->GetID();
        EXPECT_TRUE(pTask->SetValid(1));
        return std::to_string(pTask->GetID());
    }
    void StoreHypothesis(long nID, const std::string& strTask) {
        Run(GetMainMetabase(), "INSERT INTO tiHypothesis (HypothesisID, Ord, TaskID, DBObjectValid, FreqA, FreqB, "
                               "FreqC, FreqD, Weight, wSavedCountUsed) VALUES (" +
                                   std::to_string(nID) + ", " + std::to_string(nID) + ", " + strTask +
                                   ", 1, 0, 0, 0, 0, 0, 0)");
    }

    static constexpr long kHAC = 3;
    long m_nAmountLiteral = 0;
};

TEST_P(OVLuaHypothesisTreesClustersTest, TreesAndClustersReadAsAPlainCountOfTheLoans) {
    const RunResult run =
        RunOVExec({"-Quiet", "-Input:" + std::string(kTestScriptsDir) + "/results_trees_clusters.lua"});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    int nCorrect = 0;
    for (int nAmount = 0; nAmount < 4; ++nAmount)
        nCorrect += MajorityOfAmount(nAmount);
    const std::string total = std::to_string(kLoans);
    const std::string correct = std::to_string(nCorrect);
    EXPECT_TRUE(run.LoggedMatching(" *tree: HypothesisET \\(ID= 1\\) " + total + " " + total + " " + correct + " " +
                                   correct + " ([0-9.]+) \\1 false"));
    EXPECT_TRUE(run.LoggedMatching(" *tree: HypothesisET \\(ID= 2\\) 0 0 0 0 (-?nan) \\1 true"));
    EXPECT_TRUE(run.LoggedMatching(" *clustering: HypothesisMC \\(ID= 3\\) " + total + " " + total +
                                   " -1 -1 true true 0.5 0.5"));
    // HAC: the two top-level clusters are final; four clusters have no sub-clusters.
    EXPECT_TRUE(run.LoggedMatching(" *counts: 6 2 4 6 2"));
    EXPECT_TRUE(run.LoggedMatching(" *finals: 1 2"));
    for (const ClusterRow& cluster : kClusters) {
        int nFreq = 0;
        for (int nAmount = cluster.nFrom; nAmount <= cluster.nTo; ++nAmount)
            nFreq += LoansOfAmount(nAmount);
        const bool bTop = cluster.nParent == 0;
        const std::string path = bTop ? std::to_string(cluster.nIndex + 1)
                                      : std::to_string(cluster.nParent) + "." + std::to_string(cluster.nIndex + 1);
        const std::string line =
            " *cluster: MCCluster \\(ID= " + std::to_string(cluster.nID) + "\\) " + path + " " +
            std::to_string(cluster.nIndex) + " " + (bTop ? "0 true false " : "1 false true ") + std::to_string(nFreq) +
            " " +
            (bTop ? std::string("- -") : std::to_string(cluster.nParent) + " " + std::to_string(cluster.nParent)) +
            " nil nil 0 1 1 1 " + Printed(Centre(cluster)) + " 0.25 0.125 0.375 true true";
        EXPECT_TRUE(run.LoggedMatching(line)) << line;
        EXPECT_TRUE(run.LoggedMatching(" *climb: " + path + " true true")) << path;
    }
    ExpectLoggedInOrder(run.logTexts, {"find: true nil nil"});
    // The default name is the procedure's short name, the task's name and the hypothesis's text (the server store
    // names the table in small letters).
    EXPECT_TRUE(run.LoggedMatching(" *cluster column: HypothesisMC:Clusters:[^ ].* Cluster true true [Ll]oans true"));
    EXPECT_TRUE(run.LoggedMatching(" *class column: HypothesisET:Trees:[^ ].* [Ll]oans"));
    // Row by row, the position from 1 of the cluster or the class: among the clusters in their order (the two
    // top-level ones first, the final ones of the hierarchical clustering), among the categories of Paid.
    std::string clusters;
    std::string classes;
    for (int nLoan = 1; nLoan <= kLoans; ++nLoan) {
        const int nAmount = AmountOf(nLoan);
        clusters += " " + std::to_string(nAmount < 2 ? 1 : 2);
        classes += " " + std::to_string(MajorityOutcomeOfAmount(nAmount) + 1);
    }
    for (const char* pszWhen : {"", " after reloadResults", " after reload", " after init"}) {
        EXPECT_TRUE(run.Logged(std::string("  cluster values") + pszWhen + ":" + clusters)) << pszWhen;
        EXPECT_TRUE(run.Logged(std::string("  class values") + pszWhen + ":" + classes)) << pszWhen;
    }
    const std::string error = ": error \\*\\*\\* Error: ";
    for (const std::string& expected : {
             " *find not a table" + error +
                 "COVLuaHypothesisMC::FindMCCluster - parameters must be passed as a table - HypothesisMC \\(ID= 3\\)",
             " *column not a table" + error +
                 "COVLuaHypothesisMC::CreateDerivedDataColumn - parameters must be passed as a table - HypothesisMC "
                 "\\(ID= 3\\)",
             " *column name empty" + error +
                 "COVLuaHypothesisMC::CreateDerivedDataColumn - data column name cannot be empty! - HypothesisMC "
                 "\\(ID= 3\\)",
             std::string(
                 " *column of a rule: error .*attempt to call method 'createDerivedDataColumn' \\(a nil value\\)"),
             " *column after reloadResults" + error + "HypothesisMC \\(ID= -?[0-9]+\\) no longer valid.*",
             " *cluster not creatable" + error + "An object of class 'MCCluster' could not be created from Lua-script",
             " *cluster after reload" + error + "MCCluster \\(ID= -1\\) no longer valid.*",
         })
        EXPECT_TRUE(run.LoggedMatching(expected)) << expected;
}

OV_METABASE_STORES(OVLuaHypothesisTreesClustersTest);

// The class and the cluster of a loan as the columns made from the tree and the clustering give them.
int ClassOf(int nLoan) {
    return MajorityOutcomeOfAmount(AmountOf(nLoan)) + 1;
}
int ClusterOf(int nLoan) {
    return AmountOf(nLoan) < 2 ? 1 : 2;
}

// "<value>=<loans>" for each value 1 and 2 of the column.
std::string Histogram(int (*valueOf)(int)) {
    std::string text;
    for (int nValue = 1; nValue <= 2; ++nValue) {
        int nCount = 0;
        for (int nLoan = 1; nLoan <= kLoans; ++nLoan)
            nCount += valueOf(nLoan) == nValue ? 1 : 0;
        text += (nValue == 1 ? "" : " ") + std::to_string(nValue) + "=" + std::to_string(nCount);
    }
    return text;
}

// The four-fold table of the class against the cluster, as "a b c d".
std::string FourFold(int nClass, int nCluster) {
    int cells[4] = {};
    for (int nLoan = 1; nLoan <= kLoans; ++nLoan)
        ++cells[(ClassOf(nLoan) == nClass ? 0 : 2) + (ClusterOf(nLoan) == nCluster ? 0 : 1)];
    return std::to_string(cells[0]) + " " + std::to_string(cells[1]) + " " + std::to_string(cells[2]) + " " +
           std::to_string(cells[3]);
}

class OVLuaDerivedColumnsInTasksTest : public OVLuaHypothesisTreesClustersTest {
protected:
    RunResult RunPhase(const std::string& phase) {
        return RunOVExec({"-Quiet", "-Input:" + std::string(kTestScriptsDir) + "/derived_columns_in_tasks.lua",
                          "-ScriptParam:phase=" + phase});
    }
    std::string StoredMessage(const std::string& strTask) {
        OdbcStatement statement(GetMainMetabase().GetConnection());
        std::optional<std::string> value;
        if (!statement.executeDirect("SELECT GenerationMsg FROM taTask WHERE Name = '" + strTask + "'") ||
            statement.fetch() != OdbcFetch::Row || !statement.getText(1, value))
            return "(none)";
        return value.value_or("");
    }
};

// A CF task over each column and a 4ft task of the one against the other run in the pooler, when the columns are
// new and again in the metabase opened anew, with the frequencies of a plain count of the loans; a column whose
// hypothesis is gone fails its task with the reason.
TEST_P(OVLuaDerivedColumnsInTasksTest, TasksOverColumnsOfHypothesesCountTheColumnsValues) {
    for (const char* phase : {"make", "again"}) {
        SCOPED_TRACE(phase);
        const RunResult run = RunPhase(phase);
        ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
        const std::string label = std::string(" *") + (phase[0] == 'm' ? "made" : "again");
        EXPECT_TRUE(run.LoggedMatching(label + " Histogram of TreeClass: Solved \\| " + Histogram(&ClassOf)));
        EXPECT_TRUE(run.LoggedMatching(label + " Histogram of Cluster: Solved \\| " + Histogram(&ClusterOf)));
        std::string rules;
        for (int nCluster = 1; nCluster <= 2; ++nCluster)
            for (int nClass = 1; nClass <= 2; ++nClass)
                rules += std::string(rules.empty() ? "" : " ") + "TreeClass\\(" + std::to_string(nClass) +
                         "\\) [^ ]+ Cluster\\(" + std::to_string(nCluster) + "\\) " + FourFold(nClass, nCluster) + ";";
        EXPECT_TRUE(run.LoggedMatching(label + " Classes and clusters: Solved \\| " + rules)) << rules;
    }
    for (const char* sql : {"DELETE FROM tiETBranch WHERE ETSplitID = 1", "DELETE FROM tiETSplit WHERE ETSplitID = 1",
                            "DELETE FROM tiHypothesisET WHERE HypothesisETID = 1",
                            "DELETE FROM tiHypothesis WHERE HypothesisID = 1"})
        Run(GetMainMetabase(), sql);
    const RunResult run = RunPhase("gone");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_TRUE(run.LoggedMatching(" *gone: Failed"));
    EXPECT_NE(StoredMessage("Histogram of TreeClass").find("Source hypothesis '1' for attribute 'TreeClass' is not ready!"),
              std::string::npos)
        << StoredMessage("Histogram of TreeClass");
}

OV_METABASE_STORES(OVLuaDerivedColumnsInTasksTest);


} // namespace
