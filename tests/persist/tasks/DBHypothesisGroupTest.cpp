/*
 * Checks hypothesis groups and their memberships, from insertion through a reload to the deletion
 * of one membership. A group belongs to one task, while its memberships may point to hypotheses of
 * another, and the test keeps the two tasks apart to show which one is stored.
 */
#include "persist/tasks/DBHypothesisGroup.h"

#include "persist/tasks/DBHypothesis.h"
#include "tests/persist/tasks/TaskMetabase.h"

namespace {

class HypothesisGroupTest : public TaskMetabaseTest {
protected:
    void SetUp() override {
        TaskMetabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // Set ahead of the Reopen below, because a load option can only affect a load that follows
        // it.
        g_LoadOptions.LoadInterpretation = true;
        AddTask("Rules");
        AddTask("Other");
        Execute("INSERT INTO tiHypothesis (HypothesisID, Ord, TaskID, DBObjectValid, FreqA, FreqB, FreqC, FreqD, "
                "Weight, wSavedCountUsed) VALUES (1, 1, 1, 1, 0, 0, 0, 0, 0, 0), (2, 2, 1, 1, 0, 0, 0, 0, 0, 0)");
        ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    }

    CDBHypothesis& Hypothesis(long nID) { return *Table<CSortDBHypothesisArray>().FindByID(nID); }
};

TEST_P(HypothesisGroupTest, AGroupListsItsMembersAndAMembershipCarriesTheTaskOfItsHypothesis) {
    // The group belongs to Other; its members are hypotheses of Rules.
    auto* pGroup = new CDBHypothesisGroup(CDBHypothesisGroup::NewID(), "Best", &Task(2));
    ASSERT_TRUE(pGroup->DBInsert());
    EXPECT_TRUE(pGroup->m_members.FindByHypothesis(&Hypothesis(1)) == nullptr);
    // Hypothesis 2 comes first and hypothesis 1 twice, so the list order differs from the ID order
    // and holds a duplicate.
    for (long nHypothesis : {2, 1, 1}) {
        auto* pMember = new CDBHypothesisInGroup(CDBHypothesisInGroup::NewID(), &Hypothesis(nHypothesis), pGroup);
        ASSERT_TRUE(pMember->DBInsert()) << m_reports.Log();
    }
    // Membership 1 stores task 1, that of hypothesis 2, and not task 2 of its group.
    EXPECT_EQ(StoredLong("tiHypothesisInGroup", "TaskID", "HypothesisInGroupID = 1"), 1);
    // BelongsToTask does not follow the stored task here: the group denies its own task and
    // accepts null, and the membership denies task 1.
    EXPECT_FALSE(pGroup->BelongsToTask(&Task(2), false));
    EXPECT_TRUE(pGroup->BelongsToTask(nullptr, false));
    EXPECT_FALSE(pGroup->m_members.GetAt(0)->BelongsToTask(&Task(1), false));

    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    ASSERT_EQ(Task(2).GetHypothesisGroups().GetSize(), 1);
    CDBHypothesisGroup& group = *Task(2).GetHypothesisGroups().GetAt(0);
    EXPECT_EQ(group.m_strName, "Best");
    EXPECT_EQ(group.m_strNotice, "-");
    ASSERT_EQ(group.m_members.GetSize(), 3);
    EXPECT_EQ(group.m_members.FindByHypothesis(&Hypothesis(1)), group.m_members.GetAt(1)) << "the first of two";
    // This was the only membership of hypothesis 2, so the search for it finds nothing afterwards,
    // while both entries of hypothesis 1 remain.
    CDBHypothesisInGroup* pFirst = group.m_members.GetAt(0);
    ASSERT_TRUE(pFirst->DBDelete());
    delete pFirst;
    EXPECT_EQ(group.m_members.GetSize(), 2);
    EXPECT_EQ(group.m_members.FindByHypothesis(&Hypothesis(2)), nullptr);
    EXPECT_EQ(Count(*m_pMetabase, "tiHypothesisInGroup"), 2);
}

OV_METABASE_STORES(HypothesisGroupTest);

} // namespace
