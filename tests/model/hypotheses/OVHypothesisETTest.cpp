/*
 * Checks how ETree hypotheses are loaded, printed, stored, turned into decision rules, used to
 * classify rows and deleted. The tests work on two stored hypotheses: number 1 has a forest of
 * four splits with a tree, a trunk and four rules, number 2 has a single split. Rows go through
 * Reload into linked splits, branches, nodes and trunks; GenerovaniETTrunk then builds weighted
 * trunks from the forest, and GetRowClass weighs them against each other for one row. Several
 * tests change the tables by plain SQL, which the loaded objects do not notice until the next
 * Reload, so memory and tables have to be checked separately.
 */
#include "model/hypotheses/OVHypothesisET.h"

#include "base/Numbers.h"
#include "base/OutputASCII.h"
#include "kernel/KartaVlastnosti.h"
#include "model/hypotheses/HypothesisHighlights.h"
#include "model/tasks/OVTaskET.h"
#include "persist/tasks/DBETMCSettings.h"
#include "persist/tasks/DBTaskET.h"
#include "tests/base/TestProgress.h"
#include "tests/model/hypotheses/ETForestStore.h"
#include "tests/model/hypotheses/HypothesisStore.h"

#include <string>
#include <vector>

namespace {

TEST_P(OVHypothesisETTest, TheForestLoadsLinksAndPrintsItsReport) {
    COVHypothesisET& et = ET(1);
    ASSERT_EQ(et.GetSplits().GetSize(), 4);
    const COVETSplit& s1 = *et.GetSplits().GetAt(0);
    ASSERT_EQ(s1.GetBranches().GetSize(), 2);
    const COVETBranch& b1 = *s1.GetBranches().GetAt(0);
    // Alternatives are splits that hang under the same branch; a tree takes one of them. Their
    // labels differ in the last S number, so the second one here ends in L2.S2.
    ASSERT_EQ(b1.GetChildSplits().GetSize(), 2) << "two alternatives under the branch";
    EXPECT_EQ(b1.GetChildSplits().GetAt(1)->GetParentBranch(), &b1);
    EXPECT_EQ(b1.GetChildSplits().GetAt(1)->GetLabel(), "L1.S1.B1.L2.S2");
    EXPECT_EQ(b1.GetChildSplits().GetAt(0)->GetBranches().GetAt(1)->GetText(),
              "L1.S1.B1.L2.S1.B2: Age>mid: Risk= high, Node Purity: 0.875 (7 from 8)");
    EXPECT_EQ(Param(const_cast<COVETSplit&>(s1), "IsTopLevel"), "Y");
    EXPECT_EQ(Param(*b1.GetChildSplits().GetAt(0), "IsTopLevel"), "N");
    EXPECT_EQ(et.GetDefaultClassCategory()->GetName(), "low");
    EXPECT_EQ(et.GetText(), "2 attributes: Sex, Age, Age, Age / Region(north)");
    // Each split counts as one literal even when its attribute repeats, and the condition counts
    // too: Sex, Age, Age, Age and Region make 5. The text above counts distinct attributes
    // instead, hence its 2.
    EXPECT_EQ(et.GetLiteralCount(), 5);
    EXPECT_EQ(Param(et, "FreqTree"), "40");
    CHypothesisHighlightArray highlights;
    et.FillHighlights(highlights);
    std::string strHighlighted;
    for (const SHypothesisHighlight& piece : highlights) {
        strHighlighted += (piece.nStyle == CHypothesisHighlightArray::kBold ? "*" : "") + piece.text;
    }
    EXPECT_EQ(strHighlighted, "*Risk <= *2A: *Sex, *Age, *Age, *Age / *Region(north)");
    CExtObArray* pArray = nullptr;
    ASSERT_TRUE(et.GetArray(pArray, "ETSplit"));
    EXPECT_EQ(pArray, &et.GetSplits());
    CSortObArray columns;
    // The array only borrows the columns, which belong to the data tables; as an owner it would
    // delete them at the end of the test.
    columns.SetOwning(false);
    et.CollectDataColumns(columns);
    EXPECT_EQ(columns.GetSize(), 3) << "Sex and Age of the splits, Region of the condition";
    // A tree takes one root split and one alternative under a branch: Sex with either of the two
    // Age splits below Sex( m) gives 2, the root split on Age gives 1, together 3. Their distinct
    // leaves are the possible rules: Sex( f), two for each lower Age split and three for the root
    // Age split, so 1 + 4 + 3 = 8.
    EXPECT_EQ(et.GetPotentialTreeCount(), 3.0);
    EXPECT_EQ(et.GetPotentialRuleCount(), 8);

    ASSERT_EQ(et.GetTrees().GetSize(), 1);
    const COVETTree& tree = *et.GetTrees().GetAt(0);
    EXPECT_EQ(tree.GetText(), "1: 0.800, {L1}: Sex, {L2}: Age");
    ASSERT_EQ(tree.GetNodes().GetSize(), 4);
    EXPECT_EQ(tree.GetNodes().GetAt(0)->GetText(),
              "L1.B1: Sex= m: Risk= low, Branch Quality: 0.900, Node Purity: 0.800 (16 from 20)");
    // The third node is already the second child of L1.B1, so the children of a node stand
    // directly behind it and before its sibling.
    EXPECT_EQ(tree.GetNodes().GetAt(2)->GetLabel(), "L1.B1.L2.B2");
    ASSERT_EQ(et.GetTrunks().GetSize(), 1);
    EXPECT_EQ(et.GetTrunks().GetAt(0)->GetText(), "Risk= high <= {L1}: Sex( f)");

    // The trunk read from the table is checked before this call, because building trunks puts new
    // ones in its place.
    BuildTrunks(et);
    COutputASCII report(1024);
    et.WriteReport(report);
    EXPECT_EQ(Lines(report), ExpectedReport("etree_report.txt"));
    COutputASCII row(1024);
    ET(2).WriteValueRow(row);
    // The quality in the last column is the quotient of the two counts before it, 9 / 10 = 0.9.
    EXPECT_EQ(Lines(row), "2\t1 attributes: Sex\t10\t9\t0.9\t\n");
}

// The stored rules: each lists its branches from the root down whatever the order of its rows, the rules stand by
// their deepest branch (a rule without branches first), and a rule without branches predicts the default class.
TEST_P(OVHypothesisETTest, TheStoredRulesLoadWithTheirBranchesFromTheRootDown) {
    const CSortOVETRuleLevelArray& rules = ET(1).GetRules();
    std::string texts;
    std::string ids;
    for (int i = 0; i < rules.GetSize(); ++i) {
        texts += Param(*rules.GetAt(i), "Name") + "\n";
        ids += std::to_string(rules.GetAt(i)->GetID());
    }
    EXPECT_EQ(texts, "low (0.500): (empty)\n"
                     "high (0.700): {L1}: Sex( f)\n"
                     "low (0.917): {L1}: Sex( m), {L2}: Age( mid)\n"
                     "high (0.875): {L1}: Sex( m), {L2}: Age( mid)\n");
    // The identifiers have one digit each, so the string reads as rules 3, 2, 4 and 1. The order
    // by deepest branch is thus told apart from the order of the identifiers, and index 3 below is
    // rule 1, which ends in branch 7.
    EXPECT_EQ(ids, "3241");
    COVETRule& rule = *rules.GetAt(3);
    EXPECT_EQ(rule.GetLastBranch()->GetID(), 7);
    EXPECT_EQ(rule.GetClassCategory()->GetName(), "high");
    CExtObArray* pArray = nullptr;
    ASSERT_TRUE(rule.GetArray(pArray, "ETBranch"));
    EXPECT_EQ(pArray, &rule.GetBranches());
    EXPECT_FALSE(rule.GetArray(pArray, "ETSplit"));
    EXPECT_TRUE(rule.IsValid());
    EXPECT_TRUE(ET(2).GetRules().IsEmpty());
    EXPECT_FALSE(ET(1).GetArray(pArray, "ETRule")) << "rules are not offered for export";
}

// The model stores the hypothesis's header and detail rows, and writes the counts it holds back into the detail row.
TEST_P(OVHypothesisETTest, TheHypothesisStoresItsRowsAndCounts) {
    COVHypothesisET& et = ET(2);
    // The statement bypasses the model, so the object still holds 10, 9 and 5. The row can get
    // these values back only through Update.
    Run(GetMainMetabase(), "UPDATE tiHypothesisET SET FreqTree = 0, FreqQuality = 0, FreqClass = 0");
    ASSERT_TRUE(et.Update()) << m_reports.Log();
    EXPECT_EQ(Count(GetMainMetabase(), "tiHypothesisET", "FreqTree = 10 AND FreqQuality = 9 AND FreqClass = 5"), 1);

    // The detail row names its header by HypothesisID, so it goes first and is never left without
    // a header between the two statements.
    Run(GetMainMetabase(), "DELETE FROM tiHypothesisET WHERE HypothesisID = 2");
    Run(GetMainMetabase(), "DELETE FROM tiHypothesis WHERE HypothesisID = 2");
    ASSERT_TRUE(et.Insert()) << m_reports.Log();
    // The identifier is read after Insert, so the checks hold whether the insertion kept the old
    // one or gave a new one.
    const std::string strHeader = std::to_string(et.GetID());
    EXPECT_EQ(Count(GetMainMetabase(), "tiHypothesis", "HypothesisID = " + strHeader), 1);
    EXPECT_EQ(Count(GetMainMetabase(), "tiHypothesisET",
                    "HypothesisID = " + strHeader + " AND FreqTree = 10 AND FreqQuality = 9 AND FreqClass = 5"),
              1);
}

// The user breaks, when asked to, only once the decision rules are being written.
class BreakWhileStoring : public TestProgressService {
public:
    // The switch is tested first, then that there is a level at all, since back() on an empty
    // vector is undefined. The level is compared by its full text, so a change of that wording in
    // the construction would silently turn the break off.
    bool IsUserBreak() override {
        return m_bBreakWhileStoring && !m_levels.empty() && m_levels.back() == "Storing Decision-rules into metabase";
    }
    // Off at first, so that one object can watch an undisturbed run and then an interrupted one.
    bool m_bBreakWhileStoring = false;
};

// The decision rules of the forest: every tree it holds, its leaves weighted by the accuracies of the accepted
// trees that end in them (0.8 with S3 under B1, 0.75 with S4, 0.725 for S2), the mean weight then made 1. With a
// minimal quality of 0.74 the Age tree is not accepted; with trees of any depth the tree that stops at B1 (0.75)
// adds to Sex( f); with a maximum of one rule the first rule ends the construction.
TEST_P(OVHypothesisETTest, TheDecisionRulesOfTheForest) {
    // The settings of one construction and what must come of it. The count of examined trees
    // includes refused ones: the second case still examines 3, though the Age tree (0.725) falls
    // below 0.74. The limit of 9999 lies far above the eight possible rules and so does not act.
    struct Case {
        bool bQualityTest;
        bool bFullDepth;
        int nTrunksMax;
        int nExamined;
        bool bInterrupted;
        const char* rules;
    };
    // In the first case Sex( f) ends two trees and weighs 0.8 + 0.75 = 1.55. The others weigh 0.8
    // twice, 0.75 twice and 0.725 three times, so the sum is 6.825 and the mean of eight 0.853125;
    // 1.55 / 0.853125 = 1.816850. Without the Age tree the mean is 4.65 / 5 = 0.93, which gives
    // 1.666667. With the tree that stops at B1, Sex( f) weighs 2.3 and the mean is 0.946875. A
    // single rule is its own mean, hence 1.000000.
    const Case cases[] = {
        {false, true, 9999, 3, false,
         "Risk= high <= {L1}: Sex( f) (1.816850)\n"
         "Risk= high <= {L1}: Sex( m)  &  {L2}: Age( mid) (0.937729)\n"
         "Risk= low <= {L1}: Sex( m)  &  {L2}: Age( mid) (0.937729)\n"
         "Risk= low <= {L1}: Sex( m)  &  {L2}: Age( old) (0.879121)\n"
         "Risk= high <= {L1}: Sex( m)  &  {L2}: Age( old) (0.879121)\n"
         "Risk= high <= {L1}: Age( old) (0.849817)\n"
         "Risk= low <= {L1}: Age( mid) (0.849817)\n"
         "Risk= low <= {L1}: Age( young) (0.849817)\n"},
        {true, true, 9999, 3, false,
         "Risk= high <= {L1}: Sex( f) (1.666667)\n"
         "Risk= high <= {L1}: Sex( m)  &  {L2}: Age( mid) (0.860215)\n"
         "Risk= low <= {L1}: Sex( m)  &  {L2}: Age( mid) (0.860215)\n"
         "Risk= low <= {L1}: Sex( m)  &  {L2}: Age( old) (0.806452)\n"
         "Risk= high <= {L1}: Sex( m)  &  {L2}: Age( old) (0.806452)\n"},
        {false, false, 9999, 4, false,
         "Risk= high <= {L1}: Sex( f) (2.429043)\n"
         "Risk= high <= {L1}: Sex( m)  &  {L2}: Age( mid) (0.844884)\n"
         "Risk= low <= {L1}: Sex( m)  &  {L2}: Age( mid) (0.844884)\n"
         "Risk= low <= {L1}: Sex( m)  &  {L2}: Age( old) (0.792079)\n"
         "Risk= high <= {L1}: Sex( m)  &  {L2}: Age( old) (0.792079)\n"
         "Risk= high <= {L1}: Age( old) (0.765677)\n"
         "Risk= low <= {L1}: Age( mid) (0.765677)\n"
         "Risk= low <= {L1}: Age( young) (0.765677)\n"},
        {false, true, 1, 1, true, "Risk= high <= {L1}: Sex( f) (1.000000)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nExamined);
        // The settings stay on the shared task from one case to the next, so each case sets all of
        // them. The minimal quality is set every time but counts only while its test is on.
        Trees().SetTreeQualityMinTest(c.bQualityTest);
        Trees().SetTreeQualityMin(0.74);
        Trees().SetFullDepthTreesOnly(c.bFullDepth);
        bool bInterrupted = false;
        int nTrunks = 0;
        std::uint64_t nExamined = 0;
        std::uint64_t nStoringMs = 0;
        // The false keeps the new rules out of the table. Reaching the maximum number of rules is
        // not a failure: the call still returns true, and bInterrupted tells that the construction
        // ended early.
        EXPECT_TRUE(
            Trees().GenerovaniETTrunk(ET(1), false, 0, c.nTrunksMax, bInterrupted, nTrunks, nExamined, nStoringMs));
        EXPECT_EQ(bInterrupted, c.bInterrupted);
        EXPECT_EQ(nExamined, static_cast<std::uint64_t>(c.nExamined));
        EXPECT_EQ(Trunks(ET(1)), c.rules);
        EXPECT_TRUE(ET(1).HasTrunks());
    }
    EXPECT_EQ(Count(GetMainMetabase(), "tiETTrunk"), 0) << "the stored trunk went, the built ones stay in memory";

    // Asked to, the construction writes its rules, weights and task included, saying so on the status line. A break
    // while they are written changes only that line: every rule is still written.
    BreakWhileStoring progress;
    bool bInterrupted = false;
    int nTrunks = 0;
    std::uint64_t nExamined = 0;
    std::uint64_t nStoringMs = 0;
    // The last case left the quality test off, so these are the settings of the first case again,
    // and its eight rules and weights are expected in the table.
    Trees().SetFullDepthTreesOnly(true);
    // No call is given the progress object, so creating it is what makes it receive the levels and
    // status texts; it has to exist before the construction starts.
    ASSERT_TRUE(Trees().GenerovaniETTrunk(ET(1), true, 0, 9999, bInterrupted, nTrunks, nExamined, nStoringMs));
    EXPECT_FALSE(bInterrupted);
    EXPECT_EQ(nTrunks, 8);
    EXPECT_EQ(Count(GetMainMetabase(), "tiETTrunk"), 8);
    EXPECT_EQ(progress.m_levels.back(), "Storing Decision-rules into metabase");
    EXPECT_EQ(progress.m_statusTexts, std::vector<std::string>(8, "Storing results into metabase"));
    // Branch 2 is Sex( f), whose weight is 1.816850. The narrow range avoids comparing a
    // floating-point column for equality.
    EXPECT_EQ(Count(GetMainMetabase(), "tiETTrunk",
                    "ETBranchID = 2 AND Weight > 1.8168 AND Weight < 1.8169 AND TaskID = " + m_strTask),
              1);

    // Cleared so that the last check sees the texts of the second run alone; otherwise the eight
    // earlier ones would stand before them.
    progress.m_statusTexts.clear();
    progress.m_bBreakWhileStoring = true;
    bInterrupted = false;
    nTrunks = 0;
    ASSERT_TRUE(Trees().GenerovaniETTrunk(ET(1), true, 0, 9999, bInterrupted, nTrunks, nExamined, nStoringMs));
    EXPECT_TRUE(bInterrupted);
    // Still 8 and not 16: storing replaces the rules that the run before had written.
    EXPECT_EQ(Count(GetMainMetabase(), "tiETTrunk"), 8);
    EXPECT_EQ(progress.m_statusTexts, std::vector<std::string>(8, "Please wait till this step is finished..."));
}

// Each row as a hand count of the trunks' weights says: rows outside the condition get no class, rows that no
// trunk classifies the default class.
TEST_P(OVHypothesisETTest, EveryRowIsClassifiedByTheTrunks) {
    GiveTheRowsTheirCategories();
    COVHypothesisET& et = ET(1);
    BuildTrunks(et);
    CExtObArray prepared;
    prepared.SetOwning(false);
    prepared.Add(Attribute("Sex"));
    prepared.Add(Attribute("Age"));
    // The class expected for rows 0 to 8. The null for row 8 stands for a row outside the
    // condition, which is a different answer from the default class.
    const char* const classes[] = {"low", "low", "high", "high", "high", "high", "low", "low", nullptr};
    for (int nRow = 0; nRow < 9; ++nRow) {
        SCOPED_TRACE(nRow);
        const COVCategory* pClass = et.GetRowClass(prepared, nRow);
        if (classes[nRow] == nullptr) {
            EXPECT_EQ(pClass, nullptr);
        } else {
            ASSERT_NE(pClass, nullptr);
            EXPECT_EQ(pClass->GetName(), classes[nRow]);
        }
    }
    // Without Age only Sex( f) can fire: the male row gets the default class, the female row high.
    prepared.RemoveAt(1);
    EXPECT_EQ(et.GetRowClass(prepared, 2)->GetName(), "low");
    EXPECT_EQ(et.GetRowClass(prepared, 5)->GetName(), "high");
    // Equal totals: the category of the smaller identifier.
    for (int i = 0; i < et.GetTrunks().GetSize(); ++i) {
        // Written straight into the records after the weights were scaled, so that row 3 meets one
        // trunk for high and one for low of equal weight. With the built weights the same row was
        // high.
        et.GetTrunks().GetAt(i)->GetRecord()->m_dWeight = 1.0;
    }
    prepared.Add(Attribute("Age"));
    EXPECT_EQ(et.GetRowClass(prepared, 3)->GetName(), "low") << "Sex( f) high against Age( young) low";
}

// A forest that does not hold together is reported with the row at fault, and only its hypothesis stays out.
TEST_P(OVHypothesisETTest, ADamagedForestIsRefusedWithItsMessage) {
    // Each case is one statement that damages the stored forest, the message the load must give,
    // the statement that undoes the damage, and whether hypothesis 2 still loads.
    struct Case {
        const char* breaking;
        const char* message;
        const char* mending;
        bool bOtherLoaded;
    };
    // The first case costs both hypotheses, since split 20 is the only split of hypothesis 2 and
    // is moved under a branch of hypothesis 1. The second puts split 1 below a branch of its own
    // subtree, a ring that no root leads into; the case with ETParentNodeID does the same with
    // nodes. A depth of 1 leaves hypothesis 2 intact, as its forest has one level.
    const Case cases[] = {
        {"UPDATE tiETSplit SET ETParentBranchID = 2 WHERE ETSplitID = 20",
         "The ETree hypothesis (ID= 1) is not loaded: The split (ID= 20) under the branch (ID= 2) belongs to another "
         "hypothesis!",
         "UPDATE tiETSplit SET ETParentBranchID = NULL WHERE ETSplitID = 20", false},
        {"UPDATE tiETSplit SET ETParentBranchID = 5 WHERE ETSplitID = 1",
         "The ETree hypothesis (ID= 1) is not loaded: The split (ID= 1) cannot be reached from a root split!",
         "UPDATE tiETSplit SET ETParentBranchID = NULL WHERE ETSplitID = 1", true},
        {"UPDATE taTaskET SET TreeDepthMax = 1",
         "The ETree hypothesis (ID= 1) is not loaded: The split (ID= 3) lies deeper than the task's maximal tree depth "
         "(1)!",
         "UPDATE taTaskET SET TreeDepthMax = 5", true},
        {"UPDATE tiETTrunk SET ETBranchID = 21 WHERE ETTrunkID = 1",
         "The ETree hypothesis (ID= 1) is not loaded: The trunk (ID= 1) names the branch (ID= 21) of another "
         "hypothesis!",
         "UPDATE tiETTrunk SET ETBranchID = 2 WHERE ETTrunkID = 1", true},
        {"UPDATE tiETNode SET ETBranchID = 20 WHERE ETNodeID = 3",
         "The ETree hypothesis (ID= 1) is not loaded: The node (ID= 3) names the branch (ID= 20) of another "
         "hypothesis!",
         "UPDATE tiETNode SET ETBranchID = 7 WHERE ETNodeID = 3", true},
        {"UPDATE tiETNode SET ETParentNodeID = 3 WHERE ETNodeID = 1",
         "The ETree hypothesis (ID= 1) is not loaded: The node (ID= 1) cannot be reached from a root node!",
         "UPDATE tiETNode SET ETParentNodeID = NULL WHERE ETNodeID = 1", true},
        {"UPDATE tiETCoefficient SET ETBranchID = 21 WHERE ETCoefficientID = 2",
         "The ETree hypothesis (ID= 1) is not loaded: The rule coefficient (ID= 2) names the branch (ID= 21) of "
         "another hypothesis!",
         "UPDATE tiETCoefficient SET ETBranchID = 1 WHERE ETCoefficientID = 2", true},
        {"UPDATE tiETBranch SET ETSplitID = 99 WHERE ETBranchID = 2",
         "The ETree hypothesis (ID= 1) is not loaded: The node (ID= 4) names the branch (ID= 2), whose split is "
         "missing!",
         "UPDATE tiETBranch SET ETSplitID = 1 WHERE ETBranchID = 2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.breaking);
        Run(GetMainMetabase(), c.breaking);
        // Emptied before the load, so that a message of an earlier case cannot satisfy the search
        // below. The reload itself succeeds although a hypothesis is refused.
        m_reports.Clear();
        ASSERT_TRUE(Reload()) << m_reports.Log();
        EXPECT_NE(m_reports.Log().find(c.message), std::string::npos) << m_reports.Log();
        std::string loaded;
        for (int i = 0; i < Trees().GetHypotheses().GetSize(); ++i) {
            loaded += std::to_string(Trees().GetHypotheses().GetAt(i)->GetID());
        }
        EXPECT_EQ(loaded, c.bOtherLoaded ? "2" : "");
        // Mended before the next case, so that each load meets a single damage; the reload after
        // the loop shows that the mending statements brought both hypotheses back.
        Run(GetMainMetabase(), c.mending);
    }
    m_reports.Clear();
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_EQ(Trees().GetHypotheses().GetSize(), 2) << m_reports.Log();
}

// Deleting a hypothesis takes the rows of its forest along, its rules' too, though two rules share a branch;
// deleting the task's results takes every row.
TEST_P(OVHypothesisETTest, TheResultsAreDeletedWithTheirRows) {
    COVHypothesisET& et = ET(1);
    ASSERT_TRUE(et.Delete()) << m_reports.Log();
    // Delete removes the rows but leaves the object alive, so it is freed here; et must not be
    // used from this point on.
    delete &et;
    // What remains belongs to hypothesis 2: its one split with two branches, its header and its
    // detail row.
    for (const auto& [table, rows] : std::vector<std::pair<std::string, long>>{{"tiETSplit", 1},
                                                                               {"tiETBranch", 2},
                                                                               {"tiETTree", 0},
                                                                               {"tiETNode", 0},
                                                                               {"tiETTrunk", 0},
                                                                               {"tiETRule", 0},
                                                                               {"tiETCoefficient", 0},
                                                                               {"tiHypothesisET", 1},
                                                                               {"tiHypothesis", 1}}) {
        EXPECT_EQ(Count(GetMainMetabase(), table), rows) << table;
    }
    // Rows written after the load go with the task's results as well.
    Run(GetMainMetabase(),
        "INSERT INTO tiETRule (ETRuleID, Ord, HypothesisETID, Quality, TaskID) VALUES (1, 1, 2, 0.5, " + m_strTask +
            ")");
    // Neither this coefficient nor its rule has an object in memory, so DeleteResults cannot find
    // them by walking the loaded hypotheses.
    Run(GetMainMetabase(), "INSERT INTO tiETCoefficient (ETCoefficientID, ETRuleID, ETBranchID, TaskID) VALUES (1, 1, "
                           "20, " +
                               m_strTask + ")");
    ASSERT_TRUE(Trees().DeleteResults()) << m_reports.Log();
    EXPECT_TRUE(Trees().GetHypotheses().IsEmpty());
    for (const char* pszTable :
         {"tiETSplit", "tiETBranch", "tiETRule", "tiETCoefficient", "tiHypothesisET", "tiHypothesis", "tiLiteralI"}) {
        EXPECT_EQ(Count(GetMainMetabase(), pszTable), 0) << pszTable;
    }
    // Loading again shows that the emptiness comes from the tables and not just from a cleared
    // list.
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_TRUE(Trees().GetHypotheses().IsEmpty());
}

OV_METABASE_STORES(OVHypothesisETTest);

} // namespace
