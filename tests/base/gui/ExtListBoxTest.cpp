// The list box: typing search (the typed word, its one-second reset, "ch" as one letter), the
// column layout, and the keys and texts it hands to its parent.
#include "base/gui/ExtListBox.h"
#include "tests/base/FakeClock.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Answers the list's questions from a table of its own, as a dialog that keeps no strings does.
class RecordingParent : public CExtListBoxParent {
public:
    // at() throws for an index outside the table, so a question about a row the test did not
    // prepare fails the test.
    void OnListItemText(int index, std::string& text) override { text = m_texts.at(index); }
    void OnListCommand(int command) override { m_commands.push_back(command); }
    void OnListSelChange() override { ++m_nSelChanges; }

    std::vector<std::string> m_texts;
    std::vector<int> m_commands;
    int m_nSelChanges = 0;
};

class ExtListBoxTest : public ::testing::Test {
protected:
    // The items in the order of the system's comparison, in which "ch" is a c and an h.
    void Fill(std::vector<std::string> items) {
        for (const std::string& item : items)
            m_list.addItem(QString::fromStdString(item));
        m_list.SetListParent(&m_parent);
        m_list.SetTypingSearch(true);
        m_list.SetCurSelEx(0);
        m_list.show();
    }
    std::string Selected() {
        int index = -1;
        return m_list.GetCurSelEx(index, false) ? m_list.item(index)->text().toStdString() : "";
    }

    FakeClock m_clock;
    CExtListBox m_list;
    RecordingParent m_parent;
};

TEST_F(ExtListBoxTest, TypedLettersNarrowTheSearchUntilASecondPasses) {
    Fill({"apple", "banana", "chleba", "cibule", "citron", "dum"});
    // The c passes over "chleba" and selects "cibule"; the i extends the word without moving the
    // selection.
    QTest::keyClicks(&m_list, "ci");
    EXPECT_EQ(Selected(), "cibule");
    EXPECT_EQ(m_list.GetTypedText(), "ci");
    // 900 ms is still within the second, so the T joins "ci" to make "cit".
    m_clock.Advance(900);
    QTest::keyClick(&m_list, Qt::Key_T);
    EXPECT_EQ(Selected(), "citron");
    // Two changes for three letters: c moves from "apple" to "cibule", i stays there and t moves
    // to "citron".
    EXPECT_EQ(m_parent.m_nSelChanges, 2);

    m_clock.Advance(1001);
    QTest::keyClick(&m_list, Qt::Key_D);
    EXPECT_EQ(m_list.GetTypedText(), "d") << "a letter after more than a second starts a new word";
    EXPECT_EQ(Selected(), "dum");

    // Backspace takes the only letter off the word, so the B that follows begins a new word
    // although the clock has not moved.
    QTest::keyClick(&m_list, Qt::Key_Backspace);
    EXPECT_EQ(m_list.GetTypedText(), "");
    QTest::keyClicks(&m_list, "B");
    EXPECT_EQ(Selected(), "banana") << "without regard to case";

    // Moving by keys starts a new word.
    QTest::keyClick(&m_list, Qt::Key_Down);
    EXPECT_EQ(m_list.GetTypedText(), "");
}

TEST_F(ExtListBoxTest, CAndHCountAsOneLetter) {
    Fill({"apple", "chleba", "cibule", "dum"});
    struct Case {
        const char* typed;
        int found;
    };
    // The single letter c is not a match of an item that begins with the letter ch.
    const Case cases[] = {
        {"c", 2}, {"ch", 1}, {"CH", 1}, {"chl", 1}, {"ci", 2}, {"e", -1}, {"a", 0}, {"", 0}, {"dumy", -1},
    };
    // The answers are row numbers. "c" skips row 1 and finds "cibule" in row 2, "dumy" finds
    // nothing because the whole typed word has to match, and an empty word matches row 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(m_list.FindItemByPrefix(c.typed), c.found);
    }
    m_list.clear();
    for (const char* item : {"apple", "chleba", "dum"})
        m_list.addItem(item);
    EXPECT_EQ(m_list.FindItemByPrefix("c"), -1);
    // The item's text is cut to as many letters as were typed. One typed c takes the two
    // characters "Ch", because the pair counts as one letter.
    EXPECT_EQ(CExtListBox::CutForSearch("Chleba", "c"), "Ch");
    EXPECT_EQ(CExtListBox::CutForSearch("čaj", "xy"), "ča") << "cut by characters, not bytes";
}

TEST_F(ExtListBoxTest, ColumnsShareWhatTheFixedOnesLeave) {
    struct Case {
        std::vector<int> widths;
        int itemWidth;
        std::vector<std::pair<int, int>> columns;
    };
    // A width of 0 asks for an equal share of what the fixed widths leave, rounded down: 101 - 30
    // = 71 gives two columns of 35, at 30 and 65, and the odd pixel stays unused. A fixed column
    // wider than the item, 80 in 50, keeps its width and leaves a share of 0, not a negative one.
    const Case cases[] = {
        {{0, 0}, 101, {{0, 50}, {50, 50}}},
        {{30, 0}, 100, {{0, 30}, {30, 70}}},
        {{30, 0, 0}, 101, {{0, 30}, {30, 35}, {65, 35}}},
        {{80, 0}, 50, {{0, 80}, {80, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemWidth);
        EXPECT_EQ(CExtListBox::LayColumns(c.widths, 0, c.itemWidth), c.columns);
    }
}

TEST_F(ExtListBoxTest, TallerLinesKeepTheirTextCentred) {
    Fill({"a"});
    // Taken before the factor changes, as the base of the check below. A height of 15 would give
    // 22 at factor 1.5, since the fraction is dropped.
    const int fontHeight = m_list.ComputeItemHeight();
    m_list.SetLineHeightFactor(1.5);
    EXPECT_EQ(m_list.MeasureItem(), static_cast<int>(fontHeight * 1.5));
    EXPECT_EQ(m_list.GetTextOffset(), static_cast<int>(0.5 * m_list.MeasureItem() / 2));
    m_list.SetLineHeightFactor(1.0);
    EXPECT_EQ(m_list.GetTextOffset(), 0);
}

TEST_F(ExtListBoxTest, InsertAndDeleteGoToTheParentEvenOnAnEmptyList) {
    Fill({});
    QTest::keyClick(&m_list, Qt::Key_Insert);
    QTest::keyClick(&m_list, Qt::Key_Delete);
    EXPECT_EQ(m_parent.m_commands, (std::vector<int>{kListCommandInsert, kListCommandDelete}));
    // Starts at 0 so that the -1 below can only come from the call, which writes it even when it
    // answers false.
    int index = 0;
    EXPECT_FALSE(m_list.GetCurSelEx(index, false));
    EXPECT_EQ(index, -1);
}

TEST_F(ExtListBoxTest, ListsWithoutStringsAskTheParentForTexts) {
    m_parent.m_texts = {"first\t1", "second\t2"};
    m_list.SetHasStrings(false);
    // The rows carry no text of their own, so "second\t2" can only come from the parent's table.
    m_list.addItem(QString());
    m_list.addItem(QString());
    m_list.SetListParent(&m_parent);
    std::string text;
    m_list.GetItemText(1, text);
    EXPECT_EQ(text, "second\t2");
    m_list.GetItemSearchText(0, text);
    EXPECT_EQ(text, "first\t1") << "the item text stands in when the parent gives no search text";
}

} // namespace
