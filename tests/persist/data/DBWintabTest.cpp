/*
 * Checks how workspace tabs get their names, how the built-in "Attributes" tab is created and
 * restored by a load, and which tabs refuse to be closed. The naming test needs no metabase and
 * works on bare records. The others reopen a store with the workspace option on, changing rows
 * with SQL between loads, and compare both the loaded tabs and the stored rows.
 */
#include "persist/data/DBWintab.h"

#include "base/QuietMode.h"
#include "tests/persist/data/LoadedMetabase.h"

#include <string>
#include <vector>

namespace {

class WintabTest : public WorkspaceMetabaseTest {
protected:
    CDBWintab* Tab(long nID) { return Table<CSortDBWintabArray>().FindByID(nID); }
};

TEST(WintabNamesTest, ATabIsNamedByItsWindowTypeAndObject) {
    struct Case {
        int winType;
        long objectID;
        const char* name;
    };
    // An object ID other than -1 is added in brackets, so 0 still gives "(0)". An unknown type
    // shows its number, as in "Wintab:99", and type -1 adds no text, which leaves " (7)" with its
    // leading space.
    const Case cases[] = {
        {10101, 5, "Table (5)"},
        {20001, -1, "Attributes"},
        {99, -1, "Wintab:99"},
        {-1, 7, " (7)"},
        {-1, -1, ""},
        {81001, 0, "Stored Patterns Gallery (0)"},
        {10201, -1, "Table Column"},
    };
    for (const Case& test : cases) {
        // Names the window type in the message of a failing check, as the cases share the same
        // lines.
        SCOPED_TRACE(test.winType);
        CDBWintab tab;
        tab.m_nWinType = test.winType;
        tab.m_nDBObjectID = static_cast<std::int32_t>(test.objectID);
        EXPECT_EQ(tab.MakeName(), test.name);
    }
}

TEST_P(WintabTest, AnEmptyTableGetsTheAttributesTabOnlyWhenTheWorkspaceLoads) {
    // The load without the workspace has to come first: it must leave the table empty for the
    // second load to fill.
    g_LoadOptions.LoadOVWorkspace = false;
    ASSERT_TRUE(Reopen()) << m_reports.Log();
    EXPECT_EQ(Count(*m_pMetabase, "tpWintab"), 0);

    g_LoadOptions.LoadOVWorkspace = true;
    ASSERT_TRUE(Reopen()) << m_reports.Log();
    ASSERT_EQ(Table<CSortDBWintabArray>().GetSize(), 1);
    const CDBWintab& tab = *Tab(2);
    EXPECT_EQ(tab.m_strName, "Attributes");
    EXPECT_EQ(tab.m_nWinType, 20001);
    EXPECT_EQ(tab.m_nDBObjectID, -1);
    EXPECT_EQ(tab.m_nTabOrder, 1);
    EXPECT_EQ(tab.m_nTabIndex, 1);
    EXPECT_EQ(tab.m_strNotice, "-");
    EXPECT_EQ(Count(*m_pMetabase, "tpWintab",
                    "WintabID = 2 AND Name = 'Attributes' AND ListBoxDBObjectID = -1 AND TreeCtrlDBObjectID = -1 "
                    "AND ComboBoxDBObjectID = -1 AND FiltrFlag = 0 AND TabOrder = 1 AND TabIndex = 1"),
              1);
}

// The built-in tab gets its type, object and name back; its place and selections stay as stored.
TEST_P(WintabTest, TheBuiltInTabIsRestoredAndKeepsItsPlace) {
    ASSERT_TRUE(Reopen());
    // Of the five changed values, the load undoes the type, the object and the name; tab order 4
    // and list box selection 9 survive.
    Execute("UPDATE tpWintab SET WinType = 10101, DBObjectID = 5, Name = 'Table (5)', TabOrder = 4, "
            "ListBoxDBObjectID = 9 WHERE WintabID = 2");
    Execute("INSERT INTO tpWintab (WintabID, Name, WinType, DBObjectID, TabOrder, TabIndex) "
            "VALUES (7, 'Users', 101, -1, 2, 2)");
    ASSERT_TRUE(Reopen()) << m_reports.Log();
    ASSERT_EQ(Table<CSortDBWintabArray>().GetSize(), 2);
    EXPECT_EQ(Tab(2)->m_strName, "Attributes");
    EXPECT_EQ(Tab(2)->m_nDBObjectID, -1);
    EXPECT_EQ(Tab(2)->m_nTabOrder, 4);
    EXPECT_EQ(Tab(2)->m_nListBoxDBObjectID, 9);
    EXPECT_EQ(Count(*m_pMetabase, "tpWintab", "WintabID = 2 AND WinType = 20001 AND Name = 'Attributes'"), 1);
}

TEST_P(WintabTest, TheAttributesTabAndTheLastTabStayOpen) {
    ASSERT_TRUE(Reopen());
    // With a second tab in the table, "Attributes" is refused for being built in and not for being
    // the last one.
    Execute("INSERT INTO tpWintab (WintabID, Name, WinType, DBObjectID, TabOrder, TabIndex) "
            "VALUES (7, 'Users', 101, -1, 2, 2)");
    ASSERT_TRUE(Reopen()) << m_reports.Log();
    CDBWintab& users = *Tab(7);
    m_reports.Clear();

    // With false the refusal is silent; with true it also tells the user why.
    EXPECT_FALSE(Tab(2)->CanDelete(false));
    EXPECT_TRUE(m_reports.Boxes().empty());
    EXPECT_FALSE(Tab(2)->CanDelete(true));
    EXPECT_EQ(m_reports.Boxes(), std::vector<std::string>{"Workspace tab 'Attributes' cannot be closed!"});
    // The text is logged besides being shown in a box, unlike the refusal for a used account,
    // which leaves the log empty.
    EXPECT_EQ(m_reports.Log(), "Workspace tab 'Attributes' cannot be closed!\n");
    EXPECT_TRUE(users.CanDelete(true));

    // With the built-in tab gone from memory the other tab is the last one.
    CDBWintab& attributes = *Tab(2);
    // DBDelete does not ask CanDelete, so it can remove even the tab that was refused above.
    ASSERT_TRUE(attributes.DBDelete());
    delete &attributes;
    m_reports.Clear();
    g_bQuietMode = true;
    EXPECT_FALSE(users.CanDelete(true));
    g_bQuietMode = false;
    EXPECT_TRUE(m_reports.Boxes().empty());
    EXPECT_EQ(m_reports.Log(), "At least one tab has to stay open. Workspace tab 'Users' cannot be closed!\n");
}

OV_METABASE_STORES(WintabTest);

} // namespace
