/*
 * Checks how a table of tree groups settles its tree on loading: which group becomes the root,
 * where groups without a usable parent go, how a cycle of parents is broken, and what detaching
 * and freeing do to the root. A small group class and a database with one table keep it all in
 * memory. Load fills that table by hand and then calls its DBLoadTable, after which the tests read
 * the links, levels and sort order that came out.
 */
#include "persist/data/DBTreeGroup.h"

#include "base/AutoGuards.h"
#include "persist/DBObjectDatabase.h"
#include "persist/DatabaseMode.h"
#include "persist/data/DBRecordOf.h"
#include "tests/persist/ReportCapture.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace {

// A tree of groups held in memory by a database of its own, as a group table of the metabase would be.
class CTestTreeGroup : public CDBRecordOf<CTestTreeGroup, CDBTreeGroup> {
public:
    static constexpr const char* kTableName = "tmTestGroup";
    static constexpr const char* kIDColumn = "TestGroupID";
    static constexpr int kObjectType = 9001;
    static constexpr int kDataGroup = -1;
    static std::span<const DBColumnDef> Columns() {
        static constexpr DBColumnDef columns[] = {
            {"ParentGroupID", kDBKindInteger, DBMember<&CTestTreeGroup::m_nParentGroupID>}};
        return columns;
    }
};

using CSortTestTreeGroupArray = CSortDBRecordArray<CTestTreeGroup, CSortDBTreeGroupArray>;

class CTreeDatabase : public CDBObjectDatabase {
public:
    // The base declares the lookup const but hands out an array that can be changed, hence the
    // cast. A name other than the test table's gives null.
    CSortDBObjectArray* FindTableArray(std::string_view strTableName) const override {
        return strTableName == m_groups.GetTableName() ? const_cast<CSortTestTreeGroupArray*>(&m_groups) : nullptr;
    }
    CSortTestTreeGroupArray m_groups;
};

class TreeGroupTest : public ::testing::Test {
protected:
    // Groups as a load reads them, in ID order, then attached; nothing is stored.
    void Load(const std::vector<std::pair<std::string, long>>& groups) {
        for (std::size_t i = 0; i < groups.size(); ++i) {
            auto* pGroup = new CTestTreeGroup;
            // IDs follow the position in the list, starting at 1, so a parent number names an
            // entry: {"gamma", 3} hangs under the third entry, "Alpha".
            pGroup->SetID(static_cast<long>(i) + 1);
            pGroup->m_strName = groups[i].first;
            pGroup->m_nParentGroupID = static_cast<std::int32_t>(groups[i].second);
            m_database.m_groups.Add(pGroup);
        }
        ASSERT_TRUE(m_database.m_groups.DBLoadTable());
    }
    CTestTreeGroup& Group(long nID) { return *m_database.m_groups.FindByID(nID); }

    ReportCapture m_reports;
    // Declared before the scope below, which takes its address; members are destroyed in reverse,
    // so the scope ends while the database still exists.
    CTreeDatabase m_database;
    CurrentMetabaseScope m_current{&m_database};
    CAutoOffOn m_fileMode{&g_bDatabaseMode};
};

TEST_F(TreeGroupTest, TheFirstParentlessGroupIsTheRootAndTheOthersMoveUnderIt) {
    // Parent 0 of "Stray" and 99 of "Orphan" match no group, so both join "beta" and "Alpha" as
    // children of group 1, which makes four.
    Load({{"Root", -1}, {"beta", 1}, {"Alpha", 1}, {"gamma", 3}, {"Stray", 0}, {"Orphan", 99}});
    CSortDBTreeGroupArray& groups = m_database.m_groups;
    EXPECT_EQ(groups.GetRootGroup(), &Group(1));
    EXPECT_TRUE(Group(1).IsRootGroup());
    EXPECT_EQ(Group(5).m_nParentGroupID, 1);
    EXPECT_EQ(Group(6).m_nParentGroupID, 1);
    EXPECT_EQ(Group(6).GetParentGroup(), &Group(1));
    EXPECT_EQ(Group(1).m_childGroups.GetSize(), 4);
    EXPECT_EQ(Group(1).m_childGroups.GetAt(0), &Group(3)) << "by name without regard to case";
    EXPECT_EQ(Group(4).GetLevel(), 2);

    CSortDBTreeGroupLevelArray levels;
    // Added from the highest ID down, so the expected order can come only from the sort and not
    // from the order of adding.
    for (long nID = 6; nID >= 1; --nID) {
        levels.AddSorted(&Group(nID));
    }
    std::vector<std::string> order;
    for (int i = 0; i < levels.GetSize(); ++i) {
        order.push_back(levels.GetAt(i)->m_strName);
    }
    // Each group is followed by its own sub-groups before its next sibling: "gamma" comes right
    // after its parent "Alpha" and before "beta".
    EXPECT_EQ(order, (std::vector<std::string>{"Root", "Alpha", "gamma", "beta", "Orphan", "Stray"}));

    // A parentless group that is not the root leaves the root alone; the root itself clears it.
    CTestTreeGroup loose;
    loose.SetID(7);
    loose.DetachFromOwner();
    EXPECT_EQ(groups.GetRootGroup(), &Group(1));
    Group(4).DetachFromOwner();
    EXPECT_EQ(Group(3).m_childGroups.GetSize(), 0);
    Group(1).DetachFromOwner();
    EXPECT_EQ(groups.GetRootGroup(), nullptr);

    // The root is already null here, so without attaching it again the check after FreeRecords
    // would prove nothing.
    Group(1).AttachToOwner();
    groups.FreeRecords();
    EXPECT_EQ(groups.GetRootGroup(), nullptr);
    EXPECT_EQ(groups.GetSize(), 0);
}

// A cycle that the first group only hangs from is broken where the climb comes back: at its first group in ID
// order.
TEST_F(TreeGroupTest, ACycleIsBrokenAtItsFirstGroup) {
    // The climb from group 2 goes 3, 4 and back to 3. Group 3 is therefore moved under the root,
    // while 4 stays under 3 and 2 ends at level 2 (2, 3, 1).
    Load({{"Root", -1}, {"hanging", 3}, {"first", 4}, {"second", 3}});
    EXPECT_EQ(m_reports.Boxes(), std::vector<std::string>{"The parent groups of the group 'first' (ID= 3) form a "
                                                          "cycle, which is broken at this group!"});
    EXPECT_EQ(Group(3).m_nParentGroupID, 1);
    EXPECT_EQ(Group(4).m_nParentGroupID, 3);
    EXPECT_EQ(Group(2).GetLevel(), 2);
    EXPECT_EQ(Group(3).m_childGroups.GetSize(), 2);
}

} // namespace
