#include "base/Numbers.h"
#include "model/hypotheses/OVHypothesisET.h"
#include "model/tasks/OVTaskET.h"
#include "persist/tasks/DBETMCSettings.h"
#include "persist/tasks/DBHypothesisET.h"
#include "persist/tasks/DBTaskET.h"
#include "pooler/GenerationSignal.h"
#include "pooler/MemoryBudget.h"
#include "tests/pooler/PoolerRunFixture.h"
#include "tests/pooler/TestingShuffle.h"
#include "tests/support/JsonSyntax.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// An ETree task "Paying" that predicts Paid from Amount and Region, under no condition or one region's loans:
// trees of one split, nodes of at least 5 loans, its trees and trunks stored.
class ForestProgramTest : public PoolerRunTest {
protected:
    void StoreTask() override {
        auto* pTask = Store(new CDBTask(CDBTask::NewID(), "Paying", FindDBTaskSubType(12),
                                        GetMainMetabase().GetTable<CSortDBTaskGroupArray>()->FindByID(1),
                                        Table("Loans")->GetRecord()));
        auto* pParameters = new CDBTaskET(CDBTaskET::NewID(), pTask);
        pParameters->m_nNodeFreqMin = 5;
        pParameters->m_nTreeDepthMax = 1;
        pParameters->m_bStoreDecisionTrees = true;
        pParameters->m_bStoreETTrunk = true;
        Store(pParameters);
        StoreOneCategory(pTask, 4, "Region", true);
        auto* pAttributes =
            Store(new CDBETCedentSettings(CDBETCedentSettings::NewID(), pTask, FindDBCedentType(12), "Attributes", 1));
        Store(new CDBETLiteralSettings(CDBETLiteralSettings::NewID(), pAttributes, AttributeRecord("Amount"),
                                       FindDBAttributeBinarizeType(1), 1));
        Store(new CDBETLiteralSettings(CDBETLiteralSettings::NewID(), pAttributes, AttributeRecord("Region"),
                                       FindDBAttributeBinarizeType(1), 2));
        auto* pClass =
            Store(new CDBETCedentSettings(CDBETCedentSettings::NewID(), pTask, FindDBCedentType(13), "Class", 1));
        Store(new CDBETLiteralSettings(CDBETLiteralSettings::NewID(), pClass, AttributeRecord("Paid"),
                                       FindDBAttributeBinarizeType(1), 1));
        EXPECT_TRUE(pTask->SetValid(1));
        m_nTaskID = pTask->GetID();
    }

    void SetParameters(const std::string& strAssignments) {
        Run(GetMainMetabase(),
            "UPDATE taTaskET SET " + strAssignments + " WHERE TaskID = " + std::to_string(m_nTaskID));
    }

    // Per forest, in the order the run found them: its stored trees in their order, each as its leaves, and each
    // leaf as the literals and branches of the splits on its path, in no order.
    std::vector<std::vector<std::string>> StoredTreeLeaves() {
        std::map<std::string, std::string> stepOf;
        for (const auto& row : Rows("SELECT b.ETBranchID, s.ETLiteralDID, b.BranchCategoryID, b.CategoryCompareTypeID "
                                    "FROM tiETBranch b, tiETSplit s WHERE b.ETSplitID = s.ETSplitID")) {
            stepOf[row[0]] = row[1] + ":" + row[2] + ":" + row[3];
        }
        std::map<std::string, std::pair<std::string, std::string>> parentAndBranch;
        std::map<std::string, std::vector<std::string>> nodesOfTree;
        std::set<std::string> parents;
        for (const auto& row : Rows("SELECT ETNodeID, ETTreeID, ETParentNodeID, ETBranchID FROM tiETNode")) {
            parentAndBranch[row[0]] = {row[2], row[3]};
            nodesOfTree[row[1]].push_back(row[0]);
            parents.insert(row[2]);
        }
        std::map<long, std::vector<std::string>> treesOfForest;
        for (const auto& row : Rows("SELECT HypothesisETID, ETTreeID FROM tiETTree ORDER BY Ord")) {
            std::set<std::string> leaves;
            for (const std::string& strNode : nodesOfTree[row[1]]) {
                if (parents.count(strNode) > 0) {
                    continue;
                }
                std::set<std::string> path;
                for (std::string strAt = strNode; parentAndBranch.count(strAt) > 0;
                     strAt = parentAndBranch.at(strAt).first) {
                    path.insert(stepOf.at(parentAndBranch.at(strAt).second));
                }
                leaves.insert(Joined(path, " "));
            }
            treesOfForest[std::stol(row[0])].push_back(Joined(leaves, " | "));
        }
        std::vector<std::vector<std::string>> forests;
        for (const auto& [nForest, trees] : treesOfForest) {
            forests.push_back(trees);
        }
        return forests;
    }
    static std::string Joined(const std::set<std::string>& parts, const std::string& strBetween) {
        std::string strJoined;
        for (const std::string& strPart : parts) {
            strJoined += (strJoined.empty() ? "" : strBetween) + strPart;
        }
        return strJoined;
    }

    // Each loaded hypothesis of the task, handed to the check; how many there were.
    template <class Check> int ForLoadedHypotheses(const Check& check) {
        g_LoadOptions.LoadFTResults = true;
        g_LoadOptions.LoadETResults = true;
        g_LoadOptions.LoadInterpretation = true;
        EXPECT_TRUE(Reload()) << m_reports.Log();
        int nLoaded = 0;
        const CSortOVTaskNameArray& tasks = g_OVMetabase.GetAllTasks();
        for (int i = 0; i < tasks.GetSize(); ++i) {
            auto* pTask = dynamic_cast<COVTaskET*>(tasks.GetAt(i));
            for (int h = 0; pTask != nullptr && pTask->GetID() == m_nTaskID && h < pTask->GetHypotheses().GetSize();
                 ++h) {
                auto* pHypothesis = dynamic_cast<COVHypothesisET*>(pTask->GetHypotheses().GetAt(h));
                EXPECT_NE(pHypothesis, nullptr);
                if (pHypothesis != nullptr) {
                    check(*pTask, *pHypothesis);
                    ++nLoaded;
                }
            }
        }
        g_OVMetabase.Clear();
        return nLoaded;
    }
};

// The loans' repayment by amount under a condition, counted by a plain loop: per amount the loans and the paid.
struct AmountCounts {
    std::vector<int> loans = std::vector<int>(4, 0);
    std::vector<int> paid = std::vector<int>(4, 0);
};
AmountCounts CountByAmount(std::optional<int> region, const std::function<bool(int)>& picked = nullptr) {
    AmountCounts counts;
    for (int nLoan = 1; nLoan <= kLoans; ++nLoan) {
        if ((!region || RegionOf(nLoan) == region) && (!picked || picked(nLoan))) {
            ++counts.loans[AmountOf(nLoan)];
            counts.paid[AmountOf(nLoan)] += PaidOf(nLoan);
        }
    }
    return counts;
}

// Each loaded forest as its condition's text, then its root and branch texts; the tree's accuracy.
TEST_P(ForestProgramTest, TheForestSplitsTheLoansByAmountAsAPlainCountSays) {
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID)), 3);

    // By hand: amounts 0 and 1 mostly paid, 2 and 3 mostly not; under no condition Amount separates the paid far
    // better than Region, under a region's condition Region cannot split at all.
    std::set<std::string> expected;
    for (const std::optional<int> region :
         {std::optional<int>(), std::optional<int>(0), std::optional<int>(1), std::optional<int>(2)}) {
        const AmountCounts counts = CountByAmount(region);
        std::string text = "1 attributes: Amount" + (region ? " / Region(Region" + std::to_string(*region) + ")" : "");
        int nRows = 0;
        int nPaid = 0;
        int nCorrect = 0;
        std::string branches;
        std::string rules;
        for (int a = 0; a < 4; ++a) {
            nRows += counts.loans[a];
            nPaid += counts.paid[a];
            const bool bPaid = counts.paid[a] * 2 > counts.loans[a];
            const int nClass = bPaid ? counts.paid[a] : counts.loans[a] - counts.paid[a];
            nCorrect += nClass;
            const std::string strPurity = FormatDouble(static_cast<double>(nClass) / counts.loans[a], 3);
            branches += "\nL1.S1.B" + std::to_string(a + 1) + ": Amount=Amount" + std::to_string(a) + ": Paid= Paid" +
                        (bPaid ? "1" : "0") + ", Node Purity: " + strPurity + " (" + std::to_string(nClass) + " from " +
                        std::to_string(counts.loans[a]) + ")";
            rules += std::string("\nPaid") + (bPaid ? "1" : "0") + " (" + strPurity + "): {L1}: Amount( Amount" +
                     std::to_string(a) + ")";
        }
        const bool bRootPaid = nPaid * 2 > nRows;
        text += " " + std::to_string(nRows) + " Paid" + (bRootPaid ? "1 " : "0 ") +
                std::to_string(bRootPaid ? nPaid : nRows - nPaid) + " best " + std::to_string(nCorrect) + branches +
                rules;
        expected.insert(text);
    }

    std::set<std::string> loaded;
    const int nLoaded = ForLoadedHypotheses([&](COVTaskET&, COVHypothesisET& hypothesis) {
        const CDBHypothesisET& detail = *hypothesis.GetDetail();
        std::string text = hypothesis.GetText() + " " + std::to_string(detail.m_nFreqTree) + " " +
                           hypothesis.GetDefaultClassCategory()->GetName() + " " + std::to_string(detail.m_nFreqClass) +
                           " best " + std::to_string(detail.m_nFreqQuality);
        ASSERT_EQ(hypothesis.GetSplits().GetSize(), 1);
        const COVETSplit& split = *hypothesis.GetSplits().GetAt(0);
        for (int b = 0; b < split.GetBranches().GetSize(); ++b) {
            text += "\n" + split.GetBranches().GetAt(b)->GetText();
        }
        // The one tree of the forest, every branch a leaf, and every leaf a trunk of the same weight.
        ASSERT_EQ(hypothesis.GetTrees().GetSize(), 1);
        EXPECT_EQ(hypothesis.GetTrees().GetAt(0)->GetRecord()->m_nFreqQuality, detail.m_nFreqQuality);
        EXPECT_EQ(hypothesis.GetTrees().GetAt(0)->GetNodes().GetSize(), 4);
        ASSERT_EQ(hypothesis.GetTrunks().GetSize(), 4);
        for (int t = 0; t < hypothesis.GetTrunks().GetSize(); ++t) {
            EXPECT_DOUBLE_EQ(hypothesis.GetTrunks().GetAt(t)->GetWeight(), 1.0);
        }
        // The rule of each trunk: its one branch, with the share of its loans in its class.
        for (int r = 0; r < hypothesis.GetRules().GetSize(); ++r) {
            text += "\n" + hypothesis.GetRules().GetAt(r)->GetText();
        }
        loaded.insert(text);
    });
    EXPECT_EQ(nLoaded, 4);
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(StoredLong("SELECT GenerationTreeCountTotal FROM taTaskET"), 4) << "a tree per forest";
    EXPECT_EQ(StoredLong("SELECT GenerationETTrunkCountTotal FROM taTaskET"), 16);
}

// Cross-validation over four folds and a random split of half the loans, each forest against a plain count that
// deals the loans (loan n is row n-1) as the shuffle does: the loans of a fold or the held-out half are classified
// by each amount's majority among the training loans of the condition (the root's for an amount without any);
// the root counts the held-out loans. A rerun stores the same figures.
TEST_P(ForestProgramTest, TestingTypesMeasureTheQualityOnTheHeldOutLoans) {
    const std::vector<int> places = TestingShufflePlaces(kLoans);
    const struct {
        const char* pszSettings;
        int nFolds;
        int nPercent;
    } cases[] = {
        {"TestingTypeID = 2, TestingFolds = 4", 4, 0},
        {"TestingTypeID = 3, TestingPercSplit = 50", 0, 50},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.pszSettings);
        SetParameters(testCase.pszSettings);
        std::map<std::string, std::pair<int, int>> expected;
        for (const std::optional<int> region :
             {std::optional<int>(), std::optional<int>(0), std::optional<int>(1), std::optional<int>(2)}) {
            std::pair<int, int> figures = {0, 0};
            for (int k = 0; k < std::max(1, testCase.nFolds); ++k) {
                const auto held = [&](int nLoan) {
                    const int nPlace = places[nLoan - 1];
                    return testCase.nFolds > 0 ? nPlace % testCase.nFolds == k
                                               : nPlace >= kLoans * testCase.nPercent / 100;
                };
                const AmountCounts training = CountByAmount(region, [&](int nLoan) { return !held(nLoan); });
                const AmountCounts tested = CountByAmount(region, held);
                const int nLoans = std::accumulate(training.loans.begin(), training.loans.end(), 0);
                const int nPaid = std::accumulate(training.paid.begin(), training.paid.end(), 0);
                for (int a = 0; a < 4; ++a) {
                    const bool bPaid =
                        training.loans[a] > 0 ? training.paid[a] * 2 > training.loans[a] : nPaid * 2 > nLoans;
                    figures.first += tested.loans[a];
                    figures.second += bPaid ? tested.paid[a] : tested.loans[a] - tested.paid[a];
                }
            }
            expected["1 attributes: Amount" + (region ? " / Region(Region" + std::to_string(*region) + ")" : "")] =
                figures;
        }
        for (int nRun = 0; nRun < 2; ++nRun) {
            ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
            std::map<std::string, std::pair<int, int>> loaded;
            ForLoadedHypotheses([&](COVTaskET&, COVHypothesisET& hypothesis) {
                const CDBHypothesisET& detail = *hypothesis.GetDetail();
                loaded[hypothesis.GetText()] = {detail.m_nFreqTree, detail.m_nFreqQuality};
            });
            EXPECT_EQ(loaded, expected) << "run " << nRun + 1;
        }
    }
}

// A forest of alternatives two levels deep: the trunks the run stores are those the result model builds itself
// from the loaded forest, branch by branch and weight by weight.
TEST_P(ForestProgramTest, StoredTrunksAreThoseTheModelBuildsFromTheForest) {
    SetParameters("TreeDepthMax = 2, NodeFreqMin = 3, SplitAttributesMax = 2, SplitMaxDecreasePerLevel = 0, "
                  "ETSplitPruneSameClassLeaves = 0, ETSplitPrunePermutationFull = 0, FullDepthTreesOnly = 0");
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    int nAlternatives = 0;
    const int nLoaded = ForLoadedHypotheses([&](COVTaskET& task, COVHypothesisET& hypothesis) {
        nAlternatives += hypothesis.GetSplits().GetSize() > 2 ? 1 : 0;
        std::map<long, double> stored;
        for (int t = 0; t < hypothesis.GetTrunks().GetSize(); ++t) {
            const COVETTrunk& trunk = *hypothesis.GetTrunks().GetAt(t);
            stored[trunk.GetBranch()->GetRecord()->GetID()] = trunk.GetWeight();
        }
        bool bInterrupted = false;
        int nTrunks = 0;
        std::uint64_t nExamined = 0;
        std::uint64_t nStoringMs = 0;
        task.GenerovaniETTrunk(hypothesis, false, 0, 9999, bInterrupted, nTrunks, nExamined, nStoringMs);
        std::map<long, double> built;
        for (int t = 0; t < hypothesis.GetTrunks().GetSize(); ++t) {
            const COVETTrunk& trunk = *hypothesis.GetTrunks().GetAt(t);
            built[trunk.GetBranch()->GetRecord()->GetID()] = trunk.GetWeight();
        }
        ASSERT_EQ(stored.size(), built.size()) << hypothesis.GetText();
        for (const auto& [nBranch, dWeight] : built) {
            EXPECT_NEAR(stored[nBranch], dWeight, 1e-9) << "branch " << nBranch;
        }
    });
    EXPECT_GT(nLoaded, 0);
    EXPECT_GT(nAlternatives, 0) << "the fixture should give alternatives";
}

// A forest two levels deep: each stored trunk comes with its decision rule, the branches from the root split down
// to the trunk's with the share of the last branch's rows in its class, as a walk over the stored rows says.
TEST_P(ForestProgramTest, EachTrunkComesWithItsRuleFromTheRootDown) {
    SetParameters("TreeDepthMax = 2, NodeFreqMin = 3, SplitAttributesMax = 2, SplitMaxDecreasePerLevel = 0, "
                  "ETSplitPruneSameClassLeaves = 0, ETSplitPrunePermutationFull = 0, FullDepthTreesOnly = 0");
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    std::map<std::string, std::vector<std::string>> branchRows;
    for (const auto& row : Rows("SELECT ETBranchID, ETSplitID, FreqBranch, FreqClass FROM tiETBranch")) {
        branchRows[row[0]] = row;
    }
    std::map<std::string, std::string> parentOfSplit;
    for (const auto& row : Rows("SELECT ETSplitID, ETParentBranchID FROM tiETSplit")) {
        parentOfSplit[row[0]] = row[1];
    }
    // Per trunk: its detail, the quality of its last branch and the branches from the root down.
    std::multiset<std::string> expected;
    int nDeeper = 0;
    for (const auto& trunk : Rows("SELECT HypothesisETID, ETBranchID FROM tiETTrunk")) {
        const std::vector<std::string>& last = branchRows.at(trunk[1]);
        const long nFreq = std::stol(last[2]);
        std::string path;
        for (std::string strBranch = trunk[1]; !strBranch.empty() && branchRows.count(strBranch) > 0;
             strBranch = parentOfSplit.at(branchRows.at(strBranch)[1])) {
            path = strBranch + (path.empty() ? "" : ",") + path;
        }
        nDeeper += path.find(',') != std::string::npos ? 1 : 0;
        expected.insert(trunk[0] + ": " + FormatDouble(nFreq > 0 ? std::stod(last[3]) / nFreq : 0.0, 6) + ": " + path);
    }
    EXPECT_GT(nDeeper, 0) << "the fixture should give rules of two branches";
    EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiETRule"), static_cast<long>(expected.size()));

    std::multiset<std::string> loaded;
    ForLoadedHypotheses([&](COVTaskET&, COVHypothesisET& hypothesis) {
        for (int r = 0; r < hypothesis.GetRules().GetSize(); ++r) {
            const COVETRule& rule = *hypothesis.GetRules().GetAt(r);
            std::string path;
            for (int b = 0; b < rule.GetBranches().GetSize(); ++b) {
                path += (b == 0 ? "" : ",") + std::to_string(rule.GetBranches().GetAt(b)->GetID());
            }
            loaded.insert(std::to_string(hypothesis.GetDetail()->GetID()) + ": " +
                          FormatDouble(rule.GetRecord()->m_dQuality, 6) + ": " + path);
        }
    });
    EXPECT_EQ(loaded, expected);
}

// Trees two levels deep with alternatives at each level, under the default pruning of full-length permutations:
// the task runs, and of the trees that reach the same leaves by the same splits in another order it stores the
// first, so its trees are those of the run without the pruning, in their order, where no tree before has the same
// leaves.
TEST_P(ForestProgramTest, TreesThatOnlyReorderTheirSplitsAreStoredOnceByDefault) {
    SetParameters("TreeDepthMax = 2, NodeFreqMin = 3, SplitAttributesMax = 2, SplitMaxDecreasePerLevel = 0, "
                  "ETSplitPruneSameClassLeaves = 0, ETSplitPrunePermutationFull = 0");
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    const std::vector<std::vector<std::string>> all = StoredTreeLeaves();
    std::vector<std::vector<std::string>> expected;
    std::size_t nAll = 0;
    std::size_t nExpected = 0;
    for (const std::vector<std::string>& trees : all) {
        std::vector<std::string>& kept = expected.emplace_back();
        for (const std::string& strTree : trees) {
            if (std::find(kept.begin(), kept.end(), strTree) == kept.end()) {
                kept.push_back(strTree);
            }
        }
        nAll += trees.size();
        nExpected += kept.size();
    }
    ASSERT_LT(nExpected, nAll) << "the fixture should reorder splits";

    SetParameters("ETSplitPrunePermutationFull = 1");
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID)), 3);
    EXPECT_EQ(StoredTreeLeaves(), expected);
    EXPECT_EQ(StoredLong("SELECT GenerationTreeCountTotal FROM taTaskET"), static_cast<long>(nExpected));
}

// A class literal with a chosen category predicts that category against all the others: a branch mostly of the
// others stores no class category, and the model reads it as the others of the class literal.
TEST_P(ForestProgramTest, AChosenClassCategoryStandsAgainstAllTheOthers) {
    Run(GetMainMetabase(),
        "UPDATE tdETLiteralD SET CategoryID = (SELECT CategoryID FROM tmCategory WHERE Name = "
        "'Paid1') WHERE ETCedentDID IN (SELECT ETCedentDID FROM tdETCedentD WHERE CedentTypeID = 13)");
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    // The branches with more unpaid loans than paid (a tie goes to the chosen category, the first class).
    long nOthers = 0;
    for (const std::optional<int> region :
         {std::optional<int>(), std::optional<int>(0), std::optional<int>(1), std::optional<int>(2)}) {
        const AmountCounts counts = CountByAmount(region);
        for (int a = 0; a < 4; ++a) {
            nOthers += counts.paid[a] * 2 < counts.loans[a] ? 1 : 0;
        }
    }
    EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiETBranch WHERE ClassCategoryID IS NULL"), nOthers);
    std::set<std::string> classes;
    const int nLoaded = ForLoadedHypotheses([&](COVTaskET&, COVHypothesisET& hypothesis) {
        const COVETSplit& split = *hypothesis.GetSplits().GetAt(0);
        for (int b = 0; b < split.GetBranches().GetSize(); ++b) {
            const COVCategory* pClass = split.GetBranches().GetAt(b)->GetClassCategory();
            classes.insert(pClass != nullptr ? pClass->GetName() : "none");
        }
    });
    EXPECT_EQ(nLoaded, 4);
    EXPECT_EQ(classes, (std::set<std::string>{"Paid1", "\u00acPaid1"}));
}

// The forests go into the file the notice asks for as the result model writes them, from rows never stored.
TEST_P(ForestProgramTest, WritesTheForestsIntoTheFileTheNoticeAsksFor) {
    UseOwnRoot();
    MakeExportFolder();
    SetNotice("Hypo-to-File-JSON");
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    const std::string strJSON = ExportedFileOf("Paying", "json");
    EXPECT_TRUE(JsonSyntax::IsValid(strJSON)) << strJSON;
    long nWritten = 0;
    for (std::size_t at = strJSON.find("\n{\"Antecedent\""); at != std::string::npos;
         at = strJSON.find("\n{\"Antecedent\"", at + 1)) {
        ++nWritten;
    }
    EXPECT_EQ(nWritten, 4) << strJSON;
    EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiHypothesis"), 4);
}

TEST_P(ForestProgramTest, ATaskWithoutClassFailsWithItsReason) {
    Run(GetMainMetabase(), "DELETE FROM tdETLiteralD WHERE ETCedentDID IN (SELECT ETCedentDID FROM tdETCedentD "
                           "WHERE CedentTypeID = 13)");
    ExpectRunFailsWith("has no class attribute");
}

// The loans many times over, so that a forest takes a while to grow.
class ForestCutTest : public ForestProgramTest {
protected:
    ForestCutTest() { m_nLoanCopies = 250; }
};

// A forest that would grow a long while (each node split again by every way of every attribute, with as many
// alternatives as there are ways, eight levels deep) is cut short by the memory the run may hold, by the trees the
// task generates or by a stop, which comes once the forest has begun to grow. The run ends interrupted, its message
// naming what cut it, and stores the forest as grown: every split with all its branches, and its trees whole.
TEST_P(ForestCutTest, AForestCutShortIsStoredAsGrownAndTheRunSaysWhy) {
    Run(GetMainMetabase(), "UPDATE tdETLiteralD SET QuantityBinarizeTypeID = 2");
    const std::string task = " FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID);
    const struct {
        const char* pszCut;
        const char* pszSettings;
        std::vector<std::string> environment;
        const char* pszMessage;
    } cases[] = {
        {"the memory",
         "TreeCountMax = 1000000",
         {std::string(kPoolerMemoryVariable) + "=32"},
         "The hypotheses found filled the memory the pooler may hold"},
        {"the tree limit", "TreeCountMax = 20", {}, "The tree limit (20) was reached in "},
        // Stopped with a limit this high, the forest would go on to make a million decision trees: none are made.
        {"a stop",
         "TreeCountMax = 1000000, StoreDecisionTrees = 0",
         {std::string(kPoolerSignalVariable) + "=" + std::to_string(SIGTERM)},
         "The pooler was stopped"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszCut);
        SetParameters(std::string("TreeDepthMax = 8, NodeFreqMin = 1, SplitAttributesMax = 30, "
                                  "SplitMaxDecreasePerLevel = 0, ETSplitPruneSameClassLeaves = 0, "
                                  "ETSplitPrunePermutationFull = 0, StoreETTrunk = 0, ") +
                      test.pszSettings);
        Request();
        std::vector<std::string> arguments = Arguments();
        arguments.push_back("/ShutdownDelaySec:0");
        PoolerProcess pooler(arguments, kPoolerPath, test.environment);
        ASSERT_EQ(pooler.WaitWithin(120), 0);
        EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus" + task), 4);
        const std::string strMessage = Rows("SELECT GenerationMsg" + task)[0][0];
        EXPECT_NE(strMessage.find(test.pszMessage), std::string::npos) << strMessage;
        EXPECT_GE(StoredLong("SELECT COUNT(*) FROM tiHypothesisET"), 1);
        EXPECT_GT(StoredLong("SELECT COUNT(*) FROM tiETSplit"), 1);
        EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiETSplit s WHERE (SELECT COUNT(*) FROM tiETBranch b "
                             "WHERE b.ETSplitID = s.ETSplitID) <> 2"),
                  0);
        // A tree's nodes: each a branch, under a node of its own tree or none.
        EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiETNode n WHERE n.ETParentNodeID <> -1 AND NOT EXISTS (SELECT 1 "
                             "FROM tiETNode p WHERE p.ETNodeID = n.ETParentNodeID AND p.ETTreeID = n.ETTreeID)"),
                  0);
    }
}

OV_METABASE_STORES(ForestProgramTest);
OV_METABASE_STORES(ForestCutTest);

} // namespace
