/*
 * Checks the accounts and user groups that a metabase creates, restores and protects by itself.
 * Loading an empty store gives one default group with three accounts, and a load as the main
 * metabase also picks the current user. Further tests change rows with SQL between two loads, to
 * see which values the load puts back and which it keeps. The last one follows the refusals to
 * delete, whose messages go to a box or to the log depending on the global quiet flag.
 */
#include "persist/data/DBUser.h"

#include "base/QuietMode.h"
#include "tests/persist/data/LoadedMetabase.h"

#include <string>
#include <vector>

namespace {

class UsersTest : public LoadedMetabaseTest {
protected:
    // The ID must belong to a loaded user, since the result is dereferenced at once. The reference
    // ends with the metabase, so look the user up again after a Reopen.
    CDBUser& User(long nID) { return *Table<CSortDBUserArray>().FindByID(nID); }
    std::vector<std::string> UserNames(const CDBUserGroup& group) {
        std::vector<std::string> names;
        for (int i = 0; i < group.m_users.GetSize(); ++i) {
            names.push_back(group.m_users.GetAt(i)->m_strName);
        }
        return names;
    }
};

TEST_P(UsersTest, AnEmptyMetabaseGetsTheBuiltInAccountsAndWorksAsTheSecond) {
    // Passing true makes this the program's main metabase, which the current user depends on; the
    // plain Reopen at the end of the test sets none.
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    const CSortDBUserGroupArray& groups = Table<CSortDBUserGroupArray>();
    ASSERT_EQ(groups.GetSize(), 1);
    const CDBUserGroup& group = *groups.GetAt(0);
    EXPECT_EQ(group.m_strName, "Default user-group");
    EXPECT_EQ(group.m_strShortName, "Default");
    EXPECT_EQ(group.m_strNotice, "Default group of users. Cannot be deleted!");
    // The group lists its users by name and not by ID: "Anonym" has ID 3 but stands before
    // "PowerUser", which has ID 2.
    EXPECT_EQ(UserNames(group), (std::vector<std::string>{"Admin", "Anonym", "PowerUser"}));
    EXPECT_EQ(Count(*m_pMetabase, "tpUser"), 3);
    EXPECT_EQ(g_pCurrentUser, &User(2));
    EXPECT_TRUE(User(3).m_bReadOnly);
    EXPECT_FALSE(User(2).m_bReadOnly);
    EXPECT_EQ(User(3).m_strNotice, "Annonymous read-only user account. Cannot be deleted!");

    // The administrator starts with the configured password, which no text of the program shows.
    EXPECT_EQ(User(1).m_strPassword, GetAdminInitialPassword());
    EXPECT_EQ(Count(*m_pMetabase, "tpUser", "UserID = 1 AND Password = '" + GetAdminInitialPassword() + "'"), 1);
    EXPECT_EQ(User(2).m_strPassword, "");
    std::string text;
    std::string rest;
    CDBObject* pNext = nullptr;
    // The member holds the real value, but its text form is masked. HideSecrets does the same for
    // a password inside a longer text, and the log of the load must not contain it either.
    ASSERT_TRUE(User(1).GetColumnValue(text, "password", pNext, rest));
    EXPECT_EQ(text, "***");
    EXPECT_EQ(User(1).HideSecrets("row (1, Admin, " + GetAdminInitialPassword() + ")"), "row (1, Admin, ***)");
    EXPECT_EQ(m_reports.Log().find(GetAdminInitialPassword()), std::string::npos);

    // A metabase that is not the program's own leaves the current user alone; unloading frees it.
    Close();
    EXPECT_EQ(g_pCurrentUser, nullptr);
    ASSERT_TRUE(Reopen());
    EXPECT_EQ(g_pCurrentUser, nullptr);
}

// The default group gets its texts back; stored accounts keep theirs, missing ones come back.
TEST_P(UsersTest, TheLoadRestoresTheDefaultGroupAndMissingAccountsOnly) {
    // This first load writes the built-in rows to the store; the statements below need them there
    // to have something to change.
    ASSERT_TRUE(Reopen());
    Execute("UPDATE tpUserGroup SET Name = 'Staff' WHERE UserGroupID = 1");
    Execute("UPDATE tpUser SET Name = 'Boss', Password = 'changed' WHERE UserID = 2");
    Execute("DELETE FROM tpUser WHERE UserID = 3");
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    EXPECT_EQ(Table<CSortDBUserGroupArray>().GetAt(0)->m_strName, "Default user-group");
    EXPECT_EQ(Count(*m_pMetabase, "tpUserGroup", "Name = 'Default user-group'"), 1);
    EXPECT_EQ(User(2).m_strName, "Boss");
    EXPECT_EQ(User(2).m_strPassword, "changed");
    EXPECT_EQ(g_pCurrentUser, &User(2));
    EXPECT_EQ(User(3).m_strName, "Anonym");
    EXPECT_EQ(Count(*m_pMetabase, "tpUser"), 3);
}

TEST_P(UsersTest, BuiltInAccountsAndGroupsWithUsersAreNotDeleted) {
    ASSERT_TRUE(Reopen());
    Execute("INSERT INTO tpUserGroup (UserGroupID, Name, ShortName) VALUES (2, 'Analysts', 'A')");
    Execute("INSERT INTO tpUser (UserID, Name, UserGroupID, wSavedCountUsed) VALUES (4, 'Eve', 2, 0)");
    ASSERT_TRUE(Reopen()) << m_reports.Log();
    CDBUserGroup& analysts = *Table<CSortDBUserGroupArray>().FindByID(2);
    // Drops what the loads reported, because the boxes and the log are compared as a whole below.
    m_reports.Clear();

    EXPECT_FALSE(User(3).CanDelete(true));
    // The flag is global and reset by hand, so only EXPECT checks stand in between: a failing
    // ASSERT would leave the test with the flag still on.
    g_bQuietMode = true;
    EXPECT_FALSE(User(3).CanDelete(true));
    EXPECT_FALSE(analysts.CanDelete(true));
    g_bQuietMode = false;
    // Three refusals were made: the first, not quiet, gives the one box, and the two quiet ones
    // give one log line each.
    EXPECT_EQ(m_reports.Boxes(), std::vector<std::string>{"Built-in account cannot be deleted!"});
    EXPECT_EQ(m_reports.Log(), "Built-in account cannot be deleted!\n"
                               "Group of users cannot be deleted because it is not empty!\n")
        << "shown also when quiet, where it is logged instead";

    // The counter in the store decides, not the one in memory.
    CDBUser& eve = User(4);
    // Memory now says 3 while the store says 0, and deleting is allowed; once the store says 1 it
    // is refused.
    eve.m_nSavedCountUsed = 3;
    EXPECT_TRUE(eve.CanDelete(true));
    Execute("UPDATE tpUser SET wSavedCountUsed = 1 WHERE UserID = 4");
    m_reports.Clear();
    EXPECT_FALSE(eve.CanDelete(true));
    EXPECT_EQ(m_reports.Boxes(), std::vector<std::string>{"User cannot be deleted because it is used!"});
    EXPECT_EQ(m_reports.Log(), "");

    // DBDelete takes away the row but not the object, which the caller has to delete. After that
    // the group "Analysts" has no users left and may go as well.
    Execute("UPDATE tpUser SET wSavedCountUsed = 0 WHERE UserID = 4");
    ASSERT_TRUE(eve.DBDelete());
    delete &eve;
    EXPECT_TRUE(analysts.m_users.IsEmpty());
    EXPECT_TRUE(analysts.CanDelete(true));
    EXPECT_FALSE(Table<CSortDBUserGroupArray>().FindByID(1)->CanDelete(false));
}

OV_METABASE_STORES(UsersTest);

} // namespace
