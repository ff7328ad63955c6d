/*
 * Checks how attribute groups form one tree, how attributes are filed in them and what keeps
 * either from being deleted. Groups are planted as plain SQL rows, and the next Reopen loads and
 * repairs them; attributes and memberships go in through DBInsert, which updates the store and the
 * linked objects at once. Results are read from both sides: the lists in memory, and row counts in
 * the store. Delete checks see a use count changed by SQL without a Reopen.
 */
#include "persist/data/DBAttribute.h"

#include "persist/data/DBDataColumn.h"
#include "persist/data/DBUser.h"
#include "tests/persist/data/LoadedMetabase.h"

#include <string>
#include <vector>

namespace {

class AttributesTest : public LoadedMetabaseTest {
protected:
    CDBAttributeGroup& Group(long nID) { return *Table<CSortDBAttributeGroupArray>().FindByID(nID); }
    // Finds the parent by asking the store about one candidate after another, so it sees what the
    // load wrote back and not what the objects hold. 99 means that no candidate matched.
    long StoredParent(long nGroupID) {
        for (long nParent : {-1L, 0L, 1L, 2L, 3L, 4L}) {
            if (Count(*m_pMetabase, "tmQuantityGroup",
                      "QuantityGroupID = " + std::to_string(nGroupID) +
                          " AND ParentGroupID = " + std::to_string(nParent)) == 1) {
                return nParent;
            }
        }
        return 99;
    }
    // Writes to the store only; the group joins the loaded tree at the next Reopen, which also
    // repairs its parent.
    void AddGroup(long nID, const std::string& name, long nParent) {
        Execute("INSERT INTO tmQuantityGroup (QuantityGroupID, Name, ShortName, ParentGroupID, wSavedCountUsed) "
                "VALUES (" +
                std::to_string(nID) + ", '" + name + "', '-', " + std::to_string(nParent) + ", 0)");
    }
    // The groups in the order of their tree.
    std::vector<std::string> TreeOrder() {
        CSortDBAttributeGroupLevelNameArray levels;
        const CSortDBAttributeGroupArray& groups = Table<CSortDBAttributeGroupArray>();
        // Groups are added from last to first, so the resulting order has to come from AddSorted
        // and not from the order of loading.
        for (int i = groups.GetSize() - 1; i >= 0; --i) {
            levels.AddSorted(groups.GetAt(i));
        }
        std::vector<std::string> names;
        for (int i = 0; i < levels.GetSize(); ++i) {
            names.push_back(levels.GetAt(i)->m_strName);
        }
        return names;
    }
};

// The first parentless group is the root; later parentless groups and those whose parent is missing are moved
// under it and stored so.
TEST_P(AttributesTest, TheGroupTreeHasOneRootAndListsInLevelOrder) {
    ASSERT_TRUE(Reopen()) << m_reports.Log();
    ASSERT_EQ(Table<CSortDBAttributeGroupArray>().GetSize(), 1);
    const CDBAttributeGroup& root = Group(1);
    EXPECT_EQ(root.m_strName, "Root group of attributes");
    EXPECT_EQ(root.m_strShortName, "Root");
    EXPECT_EQ(root.m_strNotice, "Default group of attributes. Cannot be deleted!");
    EXPECT_EQ(Table<CSortDBAttributeGroupArray>().GetRootGroup(), &root);

    // Parents -1, 0 and the missing 99 all end up as 1 after the load, while gamma keeps its valid
    // parent 3.
    AddGroup(2, "beta", 1);
    AddGroup(3, "Alpha", -1);
    AddGroup(4, "gamma", 3);
    AddGroup(5, "Orphan", 99);
    AddGroup(6, "delta", 0);
    ASSERT_TRUE(Reopen()) << m_reports.Log();
    EXPECT_TRUE(m_reports.Boxes().empty()) << m_reports.Log();
    EXPECT_EQ(Table<CSortDBAttributeGroupArray>().GetRootGroup(), &Group(1));
    for (long nID : {2L, 3L, 5L, 6L}) {
        EXPECT_EQ(StoredParent(nID), 1) << nID;
    }
    EXPECT_EQ(StoredParent(4), 3);
    // The root's children are 2, 3, 5 and 6. The root is level 0 and Alpha level 1, which puts
    // gamma on level 2.
    EXPECT_EQ(Group(1).m_childGroups.GetSize(), 4);
    EXPECT_EQ(Group(4).GetLevel(), 2);
    // A group is followed by its own children before its next sibling, and siblings sort by name
    // without regard to case: Orphan comes after beta and delta.
    EXPECT_EQ(TreeOrder(),
              (std::vector<std::string>{"Root group of attributes", "Alpha", "gamma", "beta", "delta", "Orphan"}));

    m_reports.Clear();
    EXPECT_FALSE(Group(1).CanDelete(true));
    EXPECT_EQ(m_reports.Boxes(), std::vector<std::string>{"Default item cannot be deleted!"});
    EXPECT_TRUE(Group(3).CanDelete(true));
    // Only the store is changed here. The next check refuses all the same, so the count is read
    // from the store, and for the child groups too.
    Execute("UPDATE tmQuantityGroup SET wSavedCountUsed = 1 WHERE QuantityGroupID = 4");
    m_reports.Clear();
    EXPECT_FALSE(Group(3).CanDelete(true)) << "its child group is used";
    EXPECT_EQ(m_reports.Boxes(),
              std::vector<std::string>{"Group of attributes 'gamma' cannot be deleted because it is used!"});
    EXPECT_EQ(m_reports.Log(), "Group of attributes 'gamma' cannot be deleted because it is used!\n");
}

// Parents that lead back to the group would make every walk of the tree endless: the load reports the cycle,
// breaks it at its first group and stores the repair.
TEST_P(AttributesTest, AParentCycleIsReportedAndBrokenAtLoad) {
    ASSERT_TRUE(Reopen());
    // Groups 2 and 3 name each other as parent, and 4 names itself. Group 5 leads into a cycle
    // without being part of it, so it is not reported and keeps its parent.
    AddGroup(2, "ping", 3);
    AddGroup(3, "pong", 2);
    AddGroup(4, "self", 4);
    AddGroup(5, "below", 4);
    m_reports.Clear();
    ASSERT_TRUE(Reopen()) << m_reports.Log();
    const std::vector<std::string> messages = {
        "The parent groups of the group 'ping' (ID= 2) form a cycle, which is broken at this group!",
        "The parent groups of the group 'self' (ID= 4) form a cycle, which is broken at this group!"};
    EXPECT_EQ(m_reports.Boxes(), messages);
    // Only the group where the cycle is broken moves under the root: 2 goes to 1, and 3 stays
    // below 2.
    EXPECT_EQ(StoredParent(2), 1);
    EXPECT_EQ(StoredParent(3), 2);
    EXPECT_EQ(StoredParent(4), 1);
    EXPECT_EQ(TreeOrder(), (std::vector<std::string>{"Root group of attributes", "ping", "pong", "self", "below"}));
    EXPECT_TRUE(Group(2).CanDelete(false));

    m_reports.Clear();
    ASSERT_TRUE(Reopen());
    EXPECT_TRUE(m_reports.Boxes().empty()) << "the repair was stored";
}

// An attribute of the current user on a data column, in its group and filed by memberships in two groups.
TEST_P(AttributesTest, AnAttributeIsFiledInItsGroupsAndCountsItsColumnAndUser) {
    ASSERT_TRUE(Reopen());
    // The table tmAttribute holds the data columns; the attributes themselves are rows of
    // tmQuantity, as the update further down shows.
    Execute("INSERT INTO tmMatrix (MatrixID, Name) VALUES (1, 'People')");
    Execute("INSERT INTO tmAttribute (AttributeID, Name, MatrixID, wSavedCountUsed) VALUES (1, 'Age', 1, 0)");
    AddGroup(2, "Numbers", 1);
    AddGroup(3, "Other", 1);
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    CDBDataColumn* pColumn = Table<CSortDBDataColumnArray>().FindByID(1);
    // The attribute belongs to group 2 directly and gets memberships in groups 2 and 3, so group 2
    // holds it in two ways.
    auto* pAttribute = new CDBAttribute(CDBAttribute::NewID(), "Age", pColumn, &Group(2));
    ASSERT_TRUE(pAttribute->DBInsert());
    for (CDBAttributeGroup* pGroup : {&Group(2), &Group(3)}) {
        // A stored record stays with its table, so the pointer is not kept or freed here.
        ASSERT_TRUE((new CDBAttributeInGroup(CDBAttributeInGroup::NewID(), pAttribute, pGroup))->DBInsert());
    }
    // Inserting the attribute raised the stored use counts of its column and of its user, each
    // from 0 to 1.
    EXPECT_EQ(Count(*m_pMetabase, "tmAttribute", "wSavedCountUsed = 1"), 1);
    EXPECT_EQ(Count(*m_pMetabase, "tpUser", "UserID = 2 AND wSavedCountUsed = 1"), 1);

    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    CDBAttribute& attribute = *Table<CSortDBAttributeArray>().FindByID(1);
    EXPECT_EQ(attribute.m_strShortName, "Age");
    EXPECT_TRUE(attribute.m_bShowName);
    EXPECT_EQ(attribute.m_pDataCharacterType->GetID(), 2);
    EXPECT_EQ(attribute.m_pActionType->GetID(), 1);
    EXPECT_EQ(attribute.m_pUser, g_pCurrentUser);
    EXPECT_EQ(attribute.m_pDataColumn, Table<CSortDBDataColumnArray>().FindByID(1));
    EXPECT_EQ(attribute.m_memberships.GetSize(), 2);
    EXPECT_EQ(Group(2).m_allAttributes.GetSize(), 1) << "its own and filed there: listed once";
    EXPECT_EQ(Group(3).m_allAttributes.GetSize(), 1);
    // A membership adds to the list of all attributes only; m_attributes holds those whose own
    // group this is.
    EXPECT_EQ(Group(3).m_attributes.GetSize(), 0);

    // Leaving the group by one way keeps it listed while the other remains.
    CDBAttributeInGroup* pMembership = Group(2).m_memberships.GetAt(0);
    ASSERT_TRUE(pMembership->DBDelete());
    delete pMembership;
    EXPECT_EQ(Group(2).m_allAttributes.GetSize(), 1);
    // The membership is gone and now the direct tie is cut as well, so the attribute leaves the
    // list. It is attached again for the checks that follow.
    attribute.DetachFromOwner();
    EXPECT_EQ(Group(2).m_allAttributes.GetSize(), 0);
    attribute.AttachToOwner();

    m_reports.Clear();
    // Group 3 has no attributes of its own, yet the one membership left in it is enough to refuse
    // the delete.
    EXPECT_FALSE(Group(3).CanDelete(true));
    EXPECT_TRUE(attribute.CanDelete(true));
    Execute("UPDATE tmQuantity SET wSavedCountUsed = 2 WHERE QuantityID = 1");
    EXPECT_FALSE(attribute.CanDelete(true));
    // The stored count is still 2, but the message is now about the missing right: the owner is
    // checked before the use.
    attribute.m_pUser = Table<CSortDBUserArray>().FindByID(1);
    EXPECT_FALSE(attribute.CanDelete(true));
    EXPECT_EQ(m_reports.Boxes(),
              (std::vector<std::string>{"Group of attributes 'Other' cannot be deleted because it is not empty!",
                                        "Attribute 'Age' cannot be deleted because it is used!",
                                        "You have no right to delete quantity 'Age'!"}));
    EXPECT_EQ(m_reports.Log(), "Group of attributes 'Other' cannot be deleted because it is not empty!\n");

    // The copy differs from its source where it must: the source now belongs to user 1 and is used
    // twice in the store, while the copy gets the current user, a count of 0 and the next free ID.
    // It is not in the metabase until inserted, so the test frees it.
    CDBAttribute* pCopy = attribute.CreateCopy();
    EXPECT_EQ(pCopy->m_nID, 2);
    EXPECT_EQ(pCopy->m_pUser, g_pCurrentUser);
    EXPECT_EQ(pCopy->m_strNotice, "-");
    EXPECT_EQ(pCopy->m_nSavedCountUsed, 0);
    EXPECT_FALSE(pCopy->IsInMetabase());
    delete pCopy;
}

OV_METABASE_STORES(AttributesTest);

} // namespace
