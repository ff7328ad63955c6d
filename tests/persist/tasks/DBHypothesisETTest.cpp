/*
 * Checks that a stored decision tree comes back as linked objects, that a broken parent reference
 * stops the load, and that new rows get their ID and task. SetUp writes the rows with plain SQL
 * and reopens the metabase, so the objects under test come from the loader. Splits and branches
 * alternate: a split owns branches, and a branch can be the parent of deeper splits. The nodes of
 * a tree form a second hierarchy whose members point to those branches, as do coefficients and
 * trunks.
 */
#include "persist/tasks/DBHypothesisET.h"

#include "tests/persist/tasks/ResultMetabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The decision tree of hypothesis 1 as a pooler writes it: the root splits 1, 2 and 3 (parent branch -1, NULL
// and 0) and split 4 under branch 1; split 1 has the branches 1 and 2; tree 1 has the root node 1 and its child
// nodes 2 (for branch 1) and 3 (for branch 2); a rule with a coefficient, and a trunk on branch 2.
class HypothesisETTest : public ResultMetabaseTest {
protected:
    void SetUp() override {
        ResultMetabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before any SQL runs.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        Execute("INSERT INTO tiHypothesisET (HypothesisETID, HypothesisID, FreqTree, FreqQuality, ClassCategoryID, "
                "FreqClass, TaskID) VALUES (1, 1, 100, 90, NULL, 40, 1)");
        Execute("INSERT INTO tiETSplit (ETSplitID, HypothesisETID, ETParentBranchID, SplitLevel, SplitIndex, "
                "FreqQuality, ETLiteralDID, SplitSignificanceCoef, TaskID) VALUES (1, 1, -1, 1, 1, 90, NULL, 0.5, 1), "
                "(2, 1, NULL, 1, 2, 0, NULL, 0, 1), (3, 1, 0, 1, 3, 0, NULL, 0, 1), (4, 1, 1, 2, 4, 50, NULL, 0, 1)");
        Execute("INSERT INTO tiETBranch (ETBranchID, ETSplitID, BranchCategoryID, CategoryCompareTypeID, FreqBranch, "
                "ClassCategoryID, FreqClass, TaskID) VALUES (1, 1, NULL, 3, 60, NULL, 30, 1), "
                "(2, 1, NULL, 3, 40, NULL, 10, 1)");
        Execute("INSERT INTO tiETTree (ETTreeID, Ord, HypothesisETID, FreqQuality, TaskID) VALUES (1, 1, 1, 90, 1)");
        Execute("INSERT INTO tiETNode (ETNodeID, ETTreeID, ETParentNodeID, ETBranchID, FreqQuality, TaskID) VALUES "
                "(1, 1, -1, NULL, 90, 1), (2, 1, 1, 1, 50, 1), (3, 1, 1, 2, 40, 1)");
        Execute("INSERT INTO tiETRule (ETRuleID, Ord, HypothesisETID, Quality, TaskID) VALUES (1, 1, 1, 0.75, 1)");
        Execute("INSERT INTO tiETCoefficient (ETCoefficientID, ETRuleID, ETBranchID, TaskID) VALUES (1, 1, 1, 1)");
        Execute("INSERT INTO tiETTrunk (ETTrunkID, HypothesisETID, ETBranchID, Weight, TaskID) "
                "VALUES (1, 1, 2, 0.25, 1)");
        // The rows were inserted past the object model; this load creates their objects and links
        // them.
        ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    }

    // These lookups dereference the result of FindByID unchecked, so the ID must be loaded. The
    // references they give do not outlast a Reopen.
    CDBETSplit& Split(long nID) { return *Table<CSortDBETSplitArray>().FindByID(nID); }
    CDBETBranch& Branch(long nID) { return *Table<CSortDBETBranchArray>().FindByID(nID); }
    CDBETNode& Node(long nID) { return *Table<CSortDBETNodeArray>().FindByID(nID); }
};

// Follows the links in both directions: from a child to its parent or owner, and from the parent's
// list back to the child.
TEST_P(HypothesisETTest, TheTreeLoadsWithItsParentsLinked) {
    const CDBHypothesisET& et = *Hypothesis(1).m_pHypothesisET;
    EXPECT_EQ(et.m_nFreqTree, 100);
    EXPECT_EQ(et.m_splits.GetSize(), 4);
    // The three stored forms of "no parent", -1, NULL and 0, all have to load as root splits.
    for (long nRoot : {1, 2, 3}) {
        EXPECT_TRUE(Split(nRoot).IsRootSplit()) << nRoot;
    }
    EXPECT_FALSE(Split(4).IsRootSplit());
    EXPECT_EQ(Split(4).m_pParent, &Branch(1));
    ASSERT_EQ(Branch(1).m_childSplits.GetSize(), 1);
    EXPECT_EQ(Branch(1).m_childSplits.GetAt(0), &Split(4));
    EXPECT_TRUE(Branch(2).m_childSplits.IsEmpty());
    EXPECT_EQ(Split(1).m_branches.GetSize(), 2);
    // A branch row has no level column; the 1 is the SplitLevel of split 1, which owns the branch.
    EXPECT_EQ(Branch(2).GetSplitLevel(), 1);
    EXPECT_EQ(Branch(1).m_pCategoryCompareType->GetID(), 3);

    ASSERT_EQ(et.m_trees.GetSize(), 1);
    const CDBETTree& tree = *et.m_trees.GetAt(0);
    EXPECT_EQ(tree.m_nOrd, 1);
    // The tree lists its nodes at every depth, the root and both children, while the child list of
    // node 1 holds just nodes 2 and 3.
    EXPECT_EQ(tree.m_nodes.GetSize(), 3);
    ASSERT_EQ(Node(1).m_childNodes.GetSize(), 2);
    EXPECT_EQ(Node(1).m_childNodes.GetAt(1), &Node(3));
    EXPECT_EQ(Node(3).m_pParent, &Node(1));
    EXPECT_EQ(Node(2).m_pBranch, &Branch(1));
    EXPECT_EQ(Node(2).m_nFreqQuality, 50);
    // A node row's TaskID is not what is asked here: the answer comes through the owners, from
    // node 3 to tree 1, its detail and hypothesis 1 of task 1.
    EXPECT_TRUE(Node(3).BelongsToTask(&Task(1), false));
    EXPECT_FALSE(Node(3).BelongsToTask(&Task(2), false));

    ASSERT_EQ(et.m_trunks.GetSize(), 1);
    EXPECT_EQ(et.m_trunks.GetAt(0)->m_pBranch, &Branch(2));
    // 0.25 and 0.75 are exact in binary, so they can be compared without a tolerance.
    EXPECT_EQ(et.m_trunks.GetAt(0)->m_dWeight, 0.25);
    ASSERT_EQ(et.m_rules.GetSize(), 1);
    const CDBETRule& rule = *et.m_rules.GetAt(0);
    EXPECT_EQ(rule.m_dQuality, 0.75);
    ASSERT_EQ(rule.m_coefficients.GetSize(), 1);
    EXPECT_EQ(rule.m_coefficients.GetAt(0)->m_pBranch, &Branch(1));

    ExpectTaskColumnOnlyInInserts<CDBHypothesisET, CDBETSplit, CDBETBranch, CDBETTree, CDBETNode, CDBETRule,
                                  CDBETCoefficient, CDBETTrunk>();
    EXPECT_EQ(ColumnList<CDBETTree>(true), "ETTreeID, Ord, HypothesisETID, FreqQuality, TaskID");
    EXPECT_EQ(ColumnList<CDBETNode>(true), "ETNodeID, ETTreeID, ETParentNodeID, ETBranchID, FreqQuality, TaskID");
}

// A parent that names no loaded row, but for 0 and -1, fails the load of the tree with one text for both tables.
TEST_P(HypothesisETTest, AMissingParentFailsTheLoad) {
    // A case breaks one parent reference, names the text expected for it, and restores the
    // reference.
    struct Case {
        const char* breaking;
        const char* message;
        const char* mending;
    };
    const Case cases[] = {
        {"UPDATE tiETNode SET ETParentNodeID = 57 WHERE ETNodeID = 3",
         "Could not find the referenced ETree-Node (ID= 57)!",
         "UPDATE tiETNode SET ETParentNodeID = 1 WHERE ETNodeID = 3"},
        {"UPDATE tiETSplit SET ETParentBranchID = 58 WHERE ETSplitID = 4",
         "Could not find the referenced ETree-Node (ID= 58)!",
         "UPDATE tiETSplit SET ETParentBranchID = 1 WHERE ETSplitID = 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.breaking);
        Execute(c.breaking);
        // Cleared before the load, so that the box list compared below holds the one message of
        // this case. For the second case that is the text with ID 58, the missing parent branch of
        // split 4.
        m_reports.Clear();
        EXPECT_FALSE(Reopen(true));
        EXPECT_NE(m_reports.Log().find(c.message), std::string::npos) << m_reports.Log();
        EXPECT_EQ(m_reports.Boxes(), std::vector<std::string>{c.message});
        // Without the repair, the next case would still meet the broken reference of this one, and
        // the final load would fail.
        Execute(c.mending);
    }
    EXPECT_TRUE(Reopen(true)) << m_reports.Log();
}

// Trees, nodes and trunks that this program makes take the next ID of their table; their rows carry the task.
TEST_P(HypothesisETTest, NewRowsTakeTheNextIDAndCarryTheirTask) {
    CDBHypothesisET& et = *Hypothesis(1).m_pHypothesisET;
    // Trunk 1 is loaded, so NewID gives 2. After the insert the detail lists both trunks.
    auto* pTrunk = new CDBETTrunk(CDBETTrunk::NewID(), &et, &Branch(1), 0.5);
    ASSERT_TRUE(pTrunk->DBInsert()) << m_reports.Log();
    EXPECT_EQ(pTrunk->GetID(), 2);
    EXPECT_EQ(Rows("tiETTrunk", "ETTrunkID = 2 AND ETBranchID = 1 AND Weight = 0.5 AND TaskID = 1"), 1);
    EXPECT_EQ(et.m_trunks.GetSize(), 2);

    auto* pNode = new CDBETNode;
    // ID 1 already belongs to the root node. DBInsert replaces it with the next free one, which is
    // 4 after the three loaded nodes.
    pNode->SetID(1);
    pNode->m_pOwner = et.m_trees.GetAt(0);
    // The parent is given twice, as the number for the ETParentNodeID column and as the link to
    // the object; both must name the same node.
    pNode->m_nParentID = 1;
    pNode->m_pParent = &Node(1);
    ASSERT_TRUE(pNode->DBInsert()) << m_reports.Log();
    EXPECT_EQ(pNode->GetID(), 4);
    EXPECT_EQ(Rows("tiETNode", "ETNodeID = 4 AND ETParentNodeID = 1 AND TaskID = 1"), 1);
    EXPECT_EQ(Node(1).m_childNodes.GetSize(), 3);
    // Deleting the node takes it out of its parent's child list, its tree's node list and the
    // table, which return to 2, 3 and 3 entries.
    Delete(pNode);
    EXPECT_EQ(Node(1).m_childNodes.GetSize(), 2);
    EXPECT_EQ(et.m_trees.GetAt(0)->m_nodes.GetSize(), 3);
    EXPECT_EQ(Rows("tiETNode"), 3);
}

// The list names tables of owned rows before those of their owners, such as nodes before trees and
// branches before splits.
TEST_P(HypothesisETTest, TheResultsOfATaskAreDeletedByOneStatementPerTable) {
    ExpectDeletedByTask({"tiETTrunk", "tiETNode", "tiETTree", "tiETBranch", "tiETSplit", "tiHypothesisET"});
}

OV_METABASE_STORES(HypothesisETTest);

} // namespace
