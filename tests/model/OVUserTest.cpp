/*
 * Checks that users read from the metabase appear both in the root's list and in that of their
 * group, and that a rename or a delete keeps both in step. The data is inserted as records and
 * then reloaded, so that the model objects are built from the store. The tests then work on those
 * objects and look at the lists, and afterwards at the store.
 */
#include "model/OVUser.h"

#include "persist/data/DBUser.h"
#include "tests/model/ModelStore.h"

#include <string>
#include <vector>

namespace {

class OVUserTest : public ModelStoreTest {
protected:
    // A group of two users, and a user of no group, besides the built-in accounts of the default group.
    void StoreAnalysts() {
        StoreDSN("");
        ASSERT_TRUE(g_OVMetabase.LoadData()) << m_reports.Log();
        auto* pGroup = new CDBUserGroup;
        pGroup->SetID(CDBUserGroup::NewID());
        pGroup->m_strName = "Analysts";
        ASSERT_TRUE(pGroup->DBInsert()) << m_reports.Log();
        const struct {
            // Zoe is stored before Adam on purpose: the sorted lists must give Adam first,
            // whatever the order of insertion.
            const char* name;
            CDBUserGroup* group;
        } users[] = {{"Zoe", pGroup}, {"Adam", pGroup}, {"Solo", nullptr}};
        for (const auto& user : users) {
            auto* pUser = new CDBUser;
            pUser->SetID(CDBUser::NewID());
            pUser->m_strName = user.name;
            pUser->m_pUserGroup = user.group;
            ASSERT_TRUE(pUser->DBInsert()) << m_reports.Log();
        }
        // Up to here there are only records; the reload turns them into the model objects that the
        // tests look up.
        ASSERT_TRUE(Reload()) << m_reports.Log();
    }
    static std::vector<std::string> Names(const CSortOVUserNameArray& users) {
        std::vector<std::string> names;
        for (int i = 0; i < users.GetSize(); ++i) {
            names.push_back(users.GetAt(i)->GetName());
        }
        return names;
    }
};

TEST_P(OVUserTest, UsersLoadIntoTheirGroupsAndMoveWithinThemWhenRenamed) {
    StoreAnalysts();
    const COVUserGroup* pAnalysts = static_cast<COVUserGroup*>(g_OVMetabase.GetUserGroups().FindName("Analysts"));
    ASSERT_NE(pAnalysts, nullptr);
    EXPECT_EQ(Names(pAnalysts->GetUsers()), (std::vector<std::string>{"Adam", "Zoe"}));
    const auto* pDefault = static_cast<COVUserGroup*>(FindDefaultObject(g_OVMetabase.GetUserGroups()));
    ASSERT_NE(pDefault, nullptr);
    EXPECT_EQ(Names(pDefault->GetUsers()), (std::vector<std::string>{"Admin", "Anonym", "PowerUser"}));

    // A user without a group is only among the root's users.
    auto* pSolo = static_cast<COVUser*>(g_OVMetabase.GetUsers().FindName("Solo"));
    ASSERT_NE(pSolo, nullptr);
    EXPECT_EQ(pSolo->GetGroup(), nullptr);
    EXPECT_TRUE(pSolo->IsValid());
    // Three built-in accounts and the three stored users, Solo among them.
    EXPECT_EQ(g_OVMetabase.GetUsers().GetSize(), 6);

    auto* pAdam = static_cast<COVUser*>(g_OVMetabase.GetUsers().FindName("Adam"));
    ASSERT_NE(pAdam, nullptr);
    EXPECT_EQ(pAdam->GetGroup(), pAnalysts);
    // The new name changes Adam's place: he was before Zoe, and Zyx comes after her because y
    // follows o.
    ASSERT_TRUE(pAdam->Rename("Zyx"));
    ASSERT_TRUE(pAdam->Update()) << m_reports.Log();
    EXPECT_EQ(Names(pAnalysts->GetUsers()), (std::vector<std::string>{"Zoe", "Zyx"}));
    EXPECT_EQ(g_OVMetabase.GetUsers().FindName("Zyx"), pAdam);

    // The reload shows that Update stored the new name and did not just change it in memory.
    ASSERT_TRUE(Reload()) << m_reports.Log();
    pAnalysts = static_cast<COVUserGroup*>(g_OVMetabase.GetUserGroups().FindName("Analysts"));
    ASSERT_NE(pAnalysts, nullptr);
    EXPECT_EQ(Names(pAnalysts->GetUsers()), (std::vector<std::string>{"Zoe", "Zyx"}));
}

TEST_P(OVUserTest, ADeletedUserLeavesTheRootAndItsGroup) {
    StoreAnalysts();
    auto* pZoe = static_cast<COVUser*>(g_OVMetabase.GetUsers().FindName("Zoe"));
    ASSERT_NE(pZoe, nullptr);
    // The group is fetched while the user still exists, because pZoe is freed before the group's
    // list is checked.
    const COVUserGroup* pAnalysts = pZoe->GetGroup();
    ASSERT_TRUE(pZoe->Delete()) << m_reports.Log();
    // Delete takes the user out of the lists and the store, but freeing the object is left to the
    // caller.
    delete pZoe;
    EXPECT_EQ(Names(pAnalysts->GetUsers()), std::vector<std::string>{"Adam"});
    EXPECT_EQ(g_OVMetabase.GetUsers().FindName("Zoe"), nullptr);
    EXPECT_EQ(Count(GetMainMetabase(), "tpUser", "Name = 'Zoe'"), 0);
}

OV_METABASE_STORES(OVUserTest);

} // namespace
