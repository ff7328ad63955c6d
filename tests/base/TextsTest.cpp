/*
 * Checks free functions that compare, cut, join and split texts, using literal inputs with Czech
 * letters among them. Most tests are independent calls, but the field reader remembers its
 * position between calls, so the order of calls in its tests is part of what they check. The
 * ordering test covers a whole sorted list, because code that searches sorted arrays relies on one
 * consistent order.
 */
#include "base/Texts.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

int Sign(int n) {
    // Each comparison yields 0 or 1, so the difference is -1, 0 or 1 whatever magnitude the
    // comparison function returned.
    return (n > 0) - (n < 0);
}

} // namespace

// Every text sorts before every later one; accented letters sit beside their plain letters.
TEST(CompareNoCaseTest, OrdersTextsAsSortedArraysNeedThem) {
    const std::vector<std::string> sorted = {
        "",  "_x", "a",  "á",  "aa", "aá", "Áa", "áá", "ab", "Áb", "ac",
        "c", "č",  "ca", "Ča", "cz", "čz", "z",  "Ž",  "za", "ü",
    };
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        // The inner loop starts at 0 rather than at i, so each pair is compared in both directions
        // and each text with itself.
        for (std::size_t j = 0; j < sorted.size(); ++j) {
            SCOPED_TRACE("'" + sorted[i] + "' vs '" + sorted[j] + "'");
            EXPECT_EQ(Sign(CompareNoCase(sorted[i], sorted[j])), i < j ? -1 : (i > j ? 1 : 0));
        }
    }
}

TEST(CompareNoCaseTest, FoldsAsciiAndCzechCase) {
    EXPECT_EQ(CompareNoCase("ŽLUŤOUČKÝ KŮŇ", "žluťoučký kůň"), 0);
    EXPECT_EQ(CompareNoCase("ABC", "abc"), 0);
    EXPECT_EQ(CompareNoCase("ĚŠČŘŽÝÁÍÉÚŮĎŤŇÓ", "ěščřžýáíéúůďťňó"), 0);
    // other letters are not folded
    EXPECT_NE(CompareNoCase("Ü", "ü"), 0);
}

TEST(TextsTest, PrefixesAndSuffixesIgnoreCase) {
    EXPECT_TRUE(TextStartsWithNoCase("Čapek", "čA"));
    EXPECT_TRUE(TextStartsWithNoCase("abc", ""));
    EXPECT_FALSE(TextStartsWithNoCase("ab", "abc"));
    EXPECT_TRUE(TextEndsWithNoCase("report.TXT", ".txt"));
    EXPECT_FALSE(TextEndsWithNoCase("txt", "a.txt"));
    EXPECT_FALSE(TextEndsWithNoCase("report.txt", ".csv"));
}

TEST(TextsTest, CuttingFunctions) {
    // An empty text passes, so a caller that needs a number must check for emptiness itself; a
    // sign does not pass.
    EXPECT_TRUE(IsDigitsOnly(""));
    EXPECT_TRUE(IsDigitsOnly("0123456789"));
    EXPECT_FALSE(IsDigitsOnly("12a"));
    EXPECT_FALSE(IsDigitsOnly("-1"));

    EXPECT_EQ(SafeMid("abcdef", 2), "cdef");
    EXPECT_EQ(SafeMid("abcdef", 2, 3), "cde");
    // Only two characters remain from position 4, so the count of 10 is cut to 2.
    EXPECT_EQ(SafeMid("abcdef", 4, 10), "ef");
    EXPECT_EQ(SafeMid("abcdef", 6, 1), "");
    // A start beyond the end gives an empty text, where std::string::substr would throw.
    EXPECT_EQ(SafeMid("abcdef", 99), "");

    EXPECT_EQ(LeftThroughFirst("a/b/c", '/'), "a/");
    EXPECT_EQ(LeftThroughFirst("abc", '/'), "");
    EXPECT_EQ(LeftThroughLast("a/b/c", '/'), "a/b/");
    // Without the separator this one returns the whole text, while its two neighbours return an
    // empty one.
    EXPECT_EQ(LeftThroughLast("abc", '/'), "abc");
    EXPECT_EQ(LeftBeforeLast("a/b/c", '/'), "a/b");
    EXPECT_EQ(LeftBeforeLast("abc", '/'), "");

    std::string text = "1.5000";
    TrimTrailingChar(text, '0');
    EXPECT_EQ(text, "1.5");
    text = "000";
    TrimTrailingChar(text, '0');
    EXPECT_EQ(text, "");
}

TEST(TextsTest, JoinStringsEndsEveryElementWithTheSeparator) {
    const std::vector<std::string> lines = {"one", "two", "three"};
    EXPECT_EQ(JoinStrings(lines, 0, 1), "one\r\ntwo\r\n");
    EXPECT_EQ(JoinStrings(lines, 1, 2, ","), "two,three,");
    // Both indexes are inclusive, so a last index below the first is an empty range; index 3 of
    // three elements throws.
    EXPECT_EQ(JoinStrings(lines, 2, 1, ","), "");
    EXPECT_THROW(JoinStrings(lines, 1, 3, ","), std::out_of_range);
}

TEST(GetDelimitedFieldTest, ReadsFieldsInAnyOrder) {
    const std::string text = "a;bb;;d";
    // The text has four fields; the fifth entry is what an index past the end gives.
    const std::vector<std::string> fields = {"a", "bb", "", "d", ""};
    // in order (continuing from the last call), then backwards (starting again)
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(GetDelimitedField(text, ';', i), fields[i]) << i;
    for (int i = 4; i >= 0; --i)
        EXPECT_EQ(GetDelimitedField(text, ';', i), fields[i]) << i;
    EXPECT_EQ(GetDelimitedField(text, ';', -1), "");
}

TEST(GetDelimitedFieldTest, ContinuesOnlyOnTheSameText) {
    std::string text = "a;b;c";
    EXPECT_EQ(GetDelimitedField(text, ';', 0), "a");
    // the same buffer with new content must not reuse the remembered position
    text = "xyz;q;r";
    EXPECT_EQ(GetDelimitedField(text, ';', 1), "q");
    // With no comma in the text the whole of it is field 0, so field 1 is empty.
    EXPECT_EQ(GetDelimitedField(text, ',', 1), "");
    EXPECT_EQ(GetDelimitedField("1,2,3", ',', 2), "3");
    EXPECT_EQ(GetDelimitedField(text, ';', 2), "r");
}

TEST(GetDelimitedFieldTest, LimitsTheLengthWithoutSplittingCharacters) {
    EXPECT_EQ(GetDelimitedField("abcdef;x", ';', 0, 3), "abc");
    // The limit counts bytes: this letter takes two in UTF-8, so a limit of 1 leaves nothing.
    EXPECT_EQ(GetDelimitedField("čapek", ';', 0, 2), "č");
    EXPECT_EQ(GetDelimitedField("čapek", ';', 0, 1), "");
}
