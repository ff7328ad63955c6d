/*
 * Checks how the program's settings are loaded from an ini file and how its lists of recent items
 * are read and changed. Each test writes the file text it needs into a temporary configuration
 * folder, calls the parameters object and compares its fields, the returned lists or the file
 * itself. The tests of the defaults and of the stored values belong together: the second stores
 * values that differ from the defaults, so a field that is not read shows up.
 */
#include "host/OVDataParams.h"

#include "tests/platform/registry/TempConfigFolder.h"
#include "tests/support/FileOpenCounter.h"

#include <gtest/gtest.h>

namespace {

constexpr const char *kCommonFile = "Software/Orveda/Orveda Common.ini";

// GoogleTest builds a new fixture for each test, so no settings pass from one test to the next
// through these members. m_folder is declared first and therefore outlives m_params.
class OVDataParamsTest : public ::testing::Test {
protected:
    // The text goes in as it is, which lets tests store lists that the class itself would refuse
    // to write, such as one with an empty item.
    void storeList(const std::string &text) { m_folder.writeFile(kCommonFile, "[General]\nRecentDSN=" + text + "\n"); }
    // numbered(3, "old") gives old0, old1, old2.
    std::vector<std::string> numbered(int count, const char *prefix) {
        std::vector<std::string> items;
        for (int i = 0; i < count; ++i)
            items.push_back(prefix + std::to_string(i));
        return items;
    }

    TempConfigFolder m_folder;
    COVDataParams m_params;
};

} // namespace

// A large file read once per value made start-up slow.
TEST_F(OVDataParamsTest, ALoadReadsTheFileOnce) {
    m_folder.writeFile(kCommonFile, "[General]\nDateFormat=2\n");
    // Created after the test's own write, so that this write cannot be in the count.
    const FileOpenCounter opens((m_folder.path() / kCommonFile).string());
    m_params.Load("/opt/orveda/");
    EXPECT_EQ(opens.Take(), 1);
    // The default is 0, so a 2 proves that the one open really delivered the content.
    EXPECT_EQ(m_params.m_nDateFormat, 2);
}

TEST_F(OVDataParamsTest, EmptyRegistryGivesTheDefaults) {
    m_params.Load("/opt/orveda/");
    EXPECT_EQ(m_params.m_strODBCDriverPreset, "");
    EXPECT_EQ(m_params.m_nDateFormat, 0);
    EXPECT_TRUE(m_params.m_bPlaySound);
    EXPECT_EQ(m_params.m_nLanguageType, 0);
    EXPECT_TRUE(m_params.m_bCheckNewVersionAvailable);
    EXPECT_EQ(m_params.m_strLastCheckNewVersion, "");
    EXPECT_TRUE(m_params.m_bFileDialogVistaStyle);
    EXPECT_EQ(m_params.m_nAttributeBitStringValueArrayThresholdMB, 100);
    EXPECT_EQ(m_params.m_nAttributeBitStringValueArrayFrequencyMax, 20);
    EXPECT_FALSE(m_params.m_bZAZoroEnable);
    EXPECT_FALSE(m_params.m_bDebugLogEnable);
    // Both default paths are built from the root folder passed to Load.
    EXPECT_EQ(m_params.m_strConfigPathName, "/opt/orveda/ZAZoro/grid.settings");
    EXPECT_EQ(m_params.m_strBinariesPath, "/opt/orveda/ZAZoro/Binaries");
    EXPECT_EQ(m_params.m_nDoreVovazuProcessCountMax, 4);
    EXPECT_EQ(m_params.m_nSamePoolerThreadCountMax, 4);
    EXPECT_TRUE(m_params.m_bDialogFontCustomize);
    EXPECT_EQ(m_params.m_strDialogFontName, "MS Shell Dlg");
    EXPECT_EQ(m_params.m_dDialogFontSizeMul, 1.2);
}

TEST_F(OVDataParamsTest, StoredValuesReplaceEveryField) {
    // Each value here differs from its default, otherwise a field that Load skips would pass
    // unnoticed.
    m_folder.writeFile(kCommonFile, "[General]\n"
                                    "ODBCDriverPreset=SQLite3\n"
                                    "DateFormat=2\n"
                                    "PlaySound=0\n"
                                    "LanguageType=1\n"
                                    "CheckNewVersionAvailable=0\n"
                                    "LastCheckNewVersion=2026-01-02\n"
                                    "FileDialogVistaStyle=0\n"
                                    "DialogFontCustomize=0\n"
                                    "DialogFontName=Sans\n"
                                    "DialogFontSizeMul=1,5\n"
                                    "[Prepro]\n"
                                    "AttributeBitStringValueArrayThresholdMB=300\n"
                                    "AttributeBitStringValueArrayFrequencyMax=7\n"
                                    "[ZAZoro]\n"
                                    "ZAZoroEnable=1\n"
                                    "DebugLogEnable=5\n"
                                    "ConfigPathName=/etc/grid\n"
                                    "BinariesPath=/usr/lib/grid\n"
                                    "DoreVovazuProcessCountMax=9\n"
                                    "SamePoolerThreadCountMax=11\n");
    m_params.Load("/opt/orveda/");
    EXPECT_EQ(m_params.m_strODBCDriverPreset, "SQLite3");
    EXPECT_EQ(m_params.m_nDateFormat, 2);
    EXPECT_FALSE(m_params.m_bPlaySound);
    EXPECT_EQ(m_params.m_nLanguageType, 1);
    EXPECT_FALSE(m_params.m_bCheckNewVersionAvailable);
    EXPECT_EQ(m_params.m_strLastCheckNewVersion, "2026-01-02");
    EXPECT_FALSE(m_params.m_bFileDialogVistaStyle);
    EXPECT_EQ(m_params.m_nAttributeBitStringValueArrayThresholdMB, 300);
    EXPECT_EQ(m_params.m_nAttributeBitStringValueArrayFrequencyMax, 7);
    EXPECT_TRUE(m_params.m_bZAZoroEnable);
    // The stored value is 5: any flag value checked here other than 0 counts as true.
    EXPECT_TRUE(m_params.m_bDebugLogEnable);
    // A stored path is taken whole; the root folder is not put in front of it.
    EXPECT_EQ(m_params.m_strConfigPathName, "/etc/grid");
    EXPECT_EQ(m_params.m_strBinariesPath, "/usr/lib/grid");
    EXPECT_EQ(m_params.m_nDoreVovazuProcessCountMax, 9);
    EXPECT_EQ(m_params.m_nSamePoolerThreadCountMax, 11);
    EXPECT_FALSE(m_params.m_bDialogFontCustomize);
    EXPECT_EQ(m_params.m_strDialogFontName, "Sans");
    // The file holds "1,5", so a decimal comma must be understood; reading that stops at the comma
    // would give 1.
    EXPECT_EQ(m_params.m_dDialogFontSizeMul, 1.5);
}

TEST_F(OVDataParamsTest, LanguageTypeOutsideItsRangeIsTakenAsZero) {
    struct Case {
        const char *stored;
        int expected;
    };
    // 0 and 2 are kept, while 3, 5 and -1 lie outside and become 0.
    const Case cases[] = {{"0", 0}, {"2", 2}, {"3", 0}, {"5", 0}, {"-1", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        m_folder.writeFile(kCommonFile, std::string("[General]\nLanguageType=") + c.stored + "\n");
        // The same object is loaded again for each case, so after the stored 2 the case "3" also
        // shows that a bad value resets the field instead of leaving the earlier 2.
        m_params.Load("");
        EXPECT_EQ(m_params.m_nLanguageType, c.expected);
    }
}

TEST_F(OVDataParamsTest, RootFolderWithoutSeparatorStillFormsThePaths) {
    // Without the trailing slash the result must equal that of "/opt/orveda/": one separator is
    // added before ZAZoro.
    m_params.Load("/opt/orveda");
    EXPECT_EQ(m_params.m_strConfigPathName, "/opt/orveda/ZAZoro/grid.settings");
}

// '|' separates the items, and an empty one ends the list: "a1|a2||a3" gives a1 and a2, while
// "|a1" gives nothing. The doubled backslashes put the two-character sequences \r and \n into the
// file, and the line breaks they stand for separate items too.
TEST_F(OVDataParamsTest, RecentListIsReadUpToTheFirstEmptyItem) {
    struct Case {
        const char *stored;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a1|a2||a3", {"a1", "a2"}},
        {"a1|a2|", {"a1", "a2"}},
        {"|a1", {}},
        {"", {}},
        {"one\\r\\ntwo\\nthree|four", {"one", "two", "three", "four"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        storeList(c.stored);
        EXPECT_EQ(m_params.GetRecentList("RecentDSN"), c.expected);
    }
    // A list that was never stored reads as empty.
    EXPECT_EQ(m_params.GetRecentList("RecentOther"), std::vector<std::string>{});
}

TEST_F(OVDataParamsTest, AddRecentItemMovesAnItemEqualWithoutRegardToCaseToTheFront) {
    storeList("X|DSN1|Y");
    // The stored DSN1 is removed and the new spelling dsn1 goes to the front, while X and Y keep
    // their order.
    ASSERT_TRUE(m_params.AddRecentItem("dsn1", "RecentDSN"));
    EXPECT_EQ(m_params.GetRecentList("RecentDSN"), (std::vector<std::string>{"dsn1", "X", "Y"}));
    // Comparing the whole file also shows that no separator trails the last item and no second key
    // is written.
    EXPECT_EQ(m_folder.readFile(kCommonFile), "[General]\nRecentDSN=dsn1|X|Y\n");

    // No stored item equals this one, so nothing is removed and the list grows from three to four.
    ASSERT_TRUE(m_params.AddRecentItem("New", "RecentDSN"));
    EXPECT_EQ(m_params.GetRecentList("RecentDSN"), (std::vector<std::string>{"New", "dsn1", "X", "Y"}));
}

TEST_F(OVDataParamsTest, ListsKeepTheFirstHundredItems) {
    // Of old0 to old149 the first hundred, old0 to old99, remain.
    ASSERT_TRUE(m_params.SetRecentList(numbered(150, "old"), "RecentDSN"));
    std::vector<std::string> expected = numbered(100, "old");
    EXPECT_EQ(m_params.GetRecentList("RecentDSN"), expected);

    ASSERT_TRUE(m_params.AddRecentItem("new", "RecentDSN"));
    // The full list has no room for a 101st item: "new" enters at the front and old99 falls off
    // the end.
    expected.pop_back();
    expected.insert(expected.begin(), "new");
    EXPECT_EQ(m_params.GetRecentList("RecentDSN"), expected);
}

// An empty item would end the list when it is read back, and '|' or a line break would turn one
// item into two. AddRecentItem refuses such an item and leaves the stored list alone;
// SetRecentList drops it and stores the others.
TEST_F(OVDataParamsTest, ItemsThatWouldCutOrSplitTheListAreNotStored) {
    storeList("a|b");
    for (const char *item : {"", "c|d", "c\nd", "c\rd"}) {
        SCOPED_TRACE(item);
        EXPECT_FALSE(m_params.AddRecentItem(item, "RecentDSN"));
        EXPECT_EQ(m_params.GetRecentList("RecentDSN"), (std::vector<std::string>{"a", "b"}));
    }
    // Success is reported although two of the four items are left out.
    ASSERT_TRUE(m_params.SetRecentList({"a", "", "b|c", "d"}, "RecentDSN"));
    EXPECT_EQ(m_params.GetRecentList("RecentDSN"), (std::vector<std::string>{"a", "d"}));
}
