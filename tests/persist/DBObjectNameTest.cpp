/*
 * Checks how named records stay sorted and searchable by name, and how groups guard and maintain
 * their built-in rows. The fixture's records link themselves into one shared name array, so a
 * rename can be judged by the order read back from that array. The group tests capture reports to
 * tell a silent refusal from a shown or logged one. The last test counts updates through a group
 * subclass that its array creates, with database mode off.
 */
#include "persist/DBObjectName.h"

#include "base/AutoGuards.h"
#include "base/QuietMode.h"
#include "persist/DBObjectGroup.h"
#include "persist/DatabaseMode.h"
#include "tests/persist/ReportCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A named record that its owner keeps in a name-sorted view.
class CNamedRecord : public CDBObjectName {
public:
    CNamedRecord(long nID, std::string strName, CSortDBObjectNameArray& names)
        : CDBObjectName(nID, std::move(strName)), m_names(names) {}
    void AttachToOwner() override { m_names.AddSorted(this); }
    // The record must be in the array at this point, since the index from Find goes straight to
    // RemoveAt.
    void DetachFromOwner() override { m_names.RemoveAt(m_names.Find(this)); }

private:
    CSortDBObjectNameArray& m_names;
};

class DBObjectNameTest : public ::testing::Test {
protected:
    // The array receives a plain pointer; the record itself stays owned by m_records, so the
    // returned pointer is valid for the whole test.
    CNamedRecord* Add(long nID, const char* name) {
        m_records.push_back(std::make_unique<CNamedRecord>(nID, name, m_names));
        m_records.back()->AttachToOwner();
        return m_records.back().get();
    }
    std::string Order() const {
        std::string order;
        for (int i = 0; i < m_names.GetSize(); ++i) {
            order += m_names.GetRecordAt(i)->m_strName + (i + 1 < m_names.GetSize() ? "," : "");
        }
        return order;
    }

    CSortDBObjectNameArray m_names;
    // Declared after m_names so that it is destroyed first, while the array its records refer to
    // still exists.
    std::vector<std::unique_ptr<CNamedRecord>> m_records;
};

TEST_F(DBObjectNameTest, RenamingResortsTheOwnersNameArrays) {
    Add(1, "alpha");
    Add(2, "Beta");
    CNamedRecord* gamma = Add(3, "gamma");
    // Case is ignored in the order: a plain byte comparison would put "Beta" before "alpha".
    EXPECT_EQ(Order(), "alpha,Beta,gamma");

    EXPECT_TRUE(gamma->SetName("Able"));
    EXPECT_EQ(Order(), "Able,alpha,Beta");
    EXPECT_FALSE(gamma->SetName("Able"));
    // A change of case alone is a new name.
    EXPECT_TRUE(gamma->SetName("able"));
    EXPECT_EQ(Order(), "able,alpha,Beta");
}

TEST_F(DBObjectNameTest, FindIndexByNameIgnoresCaseAndFindsTheFirstOfEqualNames) {
    Add(1, "alpha");
    Add(2, "beta");
    Add(5, "Beta");
    Add(9, "gamma");
    m_names.SetAllowDuplicates(true);
    struct Case {
        const char* name;
        bool found;
        int index;
    };
    // A miss still sets the index, to the place where the name would be inserted: "delta" belongs
    // before "gamma" at 3, and "zeta" after the last entry at 4. "BETA" matches both entries 1 and
    // 2 and gets the lower.
    for (const Case& c :
         {Case{"BETA", true, 1}, Case{"alpha", true, 0}, Case{"delta", false, 3}, Case{"zeta", false, 4}}) {
        SCOPED_TRACE(c.name);
        int nIndex = -1;
        EXPECT_EQ(m_names.FindIndexByName(c.name, nIndex), c.found);
        EXPECT_EQ(nIndex, c.index);
    }
}

TEST(DBObjectNameConstructionTest, DefaultTextsOfTheConstructors) {
    const CDBObjectName byID(7);
    EXPECT_EQ(byID.GetName(), "?");
    EXPECT_EQ(byID.m_strNotice, "-");
    const CDBObjectGroup group(3, "Tasks");
    EXPECT_EQ(group.GetName(), "Tasks");
    EXPECT_EQ(group.m_strShortName, "-");
    EXPECT_EQ(group.m_strNotice, "-");
    EXPECT_EQ(group.m_pParent, nullptr);
}

TEST(DBObjectGroupTest, TheDefaultGroupCannotBeDeleted) {
    ReportCapture reports;
    CDBObjectGroup defaultGroup(1, "Default");
    CDBObjectGroup other(2, "Other");
    EXPECT_TRUE(other.CanDelete(true));
    // The argument decides only whether the refusal is reported; the answer is false either way.
    EXPECT_FALSE(defaultGroup.CanDelete(false));
    EXPECT_TRUE(reports.Boxes().empty());
    EXPECT_EQ(reports.Log(), "");

    EXPECT_FALSE(defaultGroup.CanDelete(true));
    EXPECT_EQ(reports.Boxes(), std::vector<std::string>{"Default item cannot be deleted!"});
    EXPECT_EQ(reports.Log(), "") << "a box only";
    // Shown also in quiet mode, where an unattended run logs it instead of waiting for a click.
    g_bQuietMode = true;
    EXPECT_FALSE(defaultGroup.CanDelete(true));
    // The flag is global, so it is reset before the checks that follow and cannot leak into later
    // tests.
    g_bQuietMode = false;
    EXPECT_EQ(reports.Boxes().size(), 1u);
    EXPECT_EQ(reports.Log(), "Default item cannot be deleted!\n");
}

// A group class whose built-in groups are counted as they are initialised and rewritten.
class CCountedGroup : public CDBObjectGroup {
public:
    bool DBUpdate() override {
        ++s_nUpdates;
        return CDBObjectGroup::DBUpdate();
    }
    void InitNewGroup() override { m_bInitialised = true; }

    static inline int s_nUpdates = 0;
    bool m_bInitialised = false;
};

class CCountedGroupArray : public CSortDBObjectGroupArray {
public:
    // Rows the array creates are therefore counted groups, which makes the static_cast in the test
    // below valid.
    CDBObject* NewObject() const override { return new CCountedGroup; }
};

TEST(DBObjectGroupTest, BuiltInGroupsAreAddedOrRewrittenWhereTheyDiffer) {
    CAutoOffOn fileMode(&g_bDatabaseMode);
    CCountedGroupArray groups;
    // The counter is static and outlives each array, so it starts from zero here.
    CCountedGroup::s_nUpdates = 0;
    CDBObjectGroup* added = groups.UpdateDefaultRow(1, "Default", "D", "-");
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(static_cast<CCountedGroup*>(added)->m_bInitialised);
    EXPECT_EQ(groups.FindByID(1), added);

    EXPECT_EQ(groups.UpdateDefaultRow(1, "Default", "D", "-"), nullptr);
    EXPECT_EQ(CCountedGroup::s_nUpdates, 0);
    // Only the notice differs, so the existing group is rewritten in place with one update. The
    // result is null because a group is returned only when it was added.
    EXPECT_EQ(groups.UpdateDefaultRow(1, "Default", "D", "The default group"), nullptr);
    EXPECT_EQ(CCountedGroup::s_nUpdates, 1);
    EXPECT_EQ(added->m_strNotice, "The default group");
    EXPECT_EQ(groups.GetSize(), 1);
}

} // namespace
