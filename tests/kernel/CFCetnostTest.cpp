/*
 * Checks CCFCetnost, a histogram with one frequency per category, through small tables whose
 * results can be worked out by hand and through a file of reference values. The helpers turn lists
 * of numbers into histograms, which the tests then query by cell, by range or as a whole. A range
 * is given by a start and an end, where a negative number stands for a percentage of the
 * histogram's size. Other tests follow the frequencies through resizing, copying, comparison with
 * a pattern and building from cards of rows.
 */
#include "kernel/CFCetnost.h"

#include "base/Numbers.h"
#include "kernel/KLCetnost.h"
#include "tests/kernel/RowCards.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Parses a list such as "1,2.5" into its numbers. A "-" stands for the empty list, because the
// fields of a line are split at blanks and an empty one would vanish. An item that is not a number
// makes std::stod throw, which fails the test.
std::vector<double> Numbers(const std::string& text) {
    std::vector<double> numbers;
    if (text == "-") {
        return numbers;
    }
    std::istringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        numbers.push_back(std::stod(item));
    }
    return numbers;
}

CCFCetnost Histogram(const std::vector<double>& frequencies) {
    CCFCetnost histogram(static_cast<int>(frequencies.size()));
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        histogram.SetAt(static_cast<int>(i), frequencies[i]);
    }
    return histogram;
}

// Every value and cardinal value of a table of small histograms against the script beside the file.
TEST(CFCetnostTest, ValuesAgreeWithIndependentComputation) {
    std::ifstream file(std::string(kTestDataDir) + "/kernel/cf_reference.txt");
    // Without this check a missing file would give no lines, and the loop would compare nothing.
    ASSERT_TRUE(file.is_open());
    std::string line;
    int nChecked = 0;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string strFrequencies, strValues, strKind, strExpected;
        int nIndex = 0;
        // Each line needs all five fields, so a blank or cut line fails here and ends the test.
        ASSERT_TRUE(fields >> strFrequencies >> strValues >> strKind >> nIndex >> strExpected) << line;
        SCOPED_TRACE(line);
        const CCFCetnost histogram = Histogram(Numbers(strFrequencies));
        const std::vector<double> values = Numbers(strValues);
        // "V" selects a value computed from the frequencies alone; any other word selects one that
        // also uses the cardinal values.
        const double dValue = strKind == "V" ? histogram.GetValue(nIndex) : histogram.GetCardinalValue(nIndex, values);
        // NaN is not near anything, not even another NaN, so it needs a check of its own.
        if (strExpected == "nan") {
            EXPECT_TRUE(std::isnan(dValue)) << dValue;
        } else {
            const double dExpected = std::stod(strExpected);
            // The tolerance grows with the expected number, about 3.1e-11 for 31; the small
            // constant keeps it above zero when 0 is expected.
            EXPECT_NEAR(dValue, dExpected, 1e-12 * std::fabs(dExpected) + 1e-15);
        }
        ++nChecked;
    }
    // The number of lines is fixed so that a shortened file cannot pass; it has to change together
    // with the file.
    EXPECT_EQ(nChecked, 198);
}

TEST(CFCetnostTest, RangesResolvePercentPositions) {
    // With powers of two, every choice of cells has a different sum, so a wrong range cannot give
    // the right sum by chance.
    const CCFCetnost five = Histogram({1, 2, 4, 8, 16});
    struct Case {
        int nStart, nEnd, nResolvedStart, nResolvedEnd;
        double dSum;
    };
    // A percentage is taken of the size 5 and rounded down: -20 gives cell 1, -60 gives cell 3 and
    // -1 gives cell 0. The whole, -100, would be 5 and is held at the last cell, 4.
    const Case cases[] = {
        {0, -100, 0, 4, 31},
        {-20, -60, 1, 3, 14},
        {0, -1, 0, 0, 1},
        {2, 4, 2, 4, 28},
        // A negative start with a plain end stays as it is; the operations read only the histogram's cells.
        {-40, 4, -40, 4, 31},
        // Past the end: cut to the histogram.
        {3, 9, 3, 9, 24},
        // Empty.
        {3, 2, 3, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nStart) + ".." + std::to_string(c.nEnd));
        // ResolveRange changes its arguments in place, so it works on copies; GetSum gets the
        // original numbers and has to resolve them itself.
        int nStart = c.nStart;
        int nEnd = c.nEnd;
        five.ResolveRange(nStart, nEnd);
        EXPECT_EQ(nStart, c.nResolvedStart);
        EXPECT_EQ(nEnd, c.nResolvedEnd);
        EXPECT_EQ(five.GetSum(c.nStart, c.nEnd), c.dSum);
    }
    EXPECT_EQ(five.ResolvePercentPosition(-50), 2);
    EXPECT_EQ(CCFCetnost::ResolvePercentPosition(-60, 5), 3) << "exactly 3, not 2.9999";
    EXPECT_EQ(five.GetMin(1, 3), 2);
    EXPECT_EQ(five.GetMin(3, 2), 8) << "an empty range gives the start's frequency";
    EXPECT_EQ(five.GetMin(7, 9), 0) << "a start outside reads nothing";
    EXPECT_EQ(five.GetMax(0, 2), 4);
    EXPECT_EQ(five.GetMax(3, 2), 0);
    // The range holds 4, 8 and 16, with running sums 4, 12 and 28. Half of 28 is first reached in
    // cell 4, which is reported as 5, one past it; the relative form below is 0.8, that is 4 of 5.
    EXPECT_EQ(five.GetMedianIndex(2, 4), 5) << "absolute, not relative to the start";
    EXPECT_EQ(five.GetMedianIndex(3, 2), 3) << "the end + 1 for an empty range";
    EXPECT_DOUBLE_EQ(five.GetMedianRelative(2, 4), 0.8);
    // With no categories there is no cell to read and no size to divide by, so these results are
    // 0.
    const CCFCetnost empty;
    EXPECT_EQ(empty.GetMinAll(), 0);
    EXPECT_EQ(empty.GetMin(0, -100), 0);
    EXPECT_EQ(empty.GetMedianRelAll(), 0);
}

TEST(CFCetnostTest, StepsCountWithTheToleranceOfTheComparison) {
    const CCFCetnost histogram = Histogram({3, 5, 5, 2, 8});
    // The rises of at least 1 are 3 to 5 and 2 to 8, and the only fall is 5 to 2. With the last
    // argument true the result is the longest unbroken run of steps: the two rises are apart, so
    // it is 1.
    EXPECT_EQ(histogram.GetStepsUp(0, -100, 1.0, false), 2);
    EXPECT_EQ(histogram.GetStepsDown(0, -100, 1.0, false), 1);
    EXPECT_EQ(histogram.GetStepsUp(0, -100, 1.0, true), 1);
    EXPECT_EQ(histogram.GetStepsUp(0, 2, 1.0, false), 1) << "within the range only";
    EXPECT_EQ(Histogram({1, 2, 3, 1}).GetStepsUp(0, -100, 1.0, true), 2) << "a run that reaches the end counts";
    // A rise that falls short of 1 by 0.000001 still counts, one that falls short by 0.0005 does
    // not.
    EXPECT_EQ(Histogram({2.0, 2.999999}).GetStepsUp(0, 1, 1.0, false), 1) << "2.999999 is taken for 3";
    EXPECT_EQ(Histogram({2.0, 2.9995}).GetStepsUp(0, 1, 1.0, false), 0);
    // The step is measured against the frequency it starts from: the rise from 4 to 6 is 0.5 of 4.
    // From 0 there is nothing to measure against.
    EXPECT_EQ(Histogram({4, 6}).GetStepsUpRelative(0, 1, 0.5, false), 1);
    EXPECT_EQ(Histogram({0, 6}).GetStepsUpRelative(0, 1, 0.5, false), 0) << "never from 0";
    EXPECT_EQ(Histogram({8, 6, 3}).GetStepsDownRelative(0, 2, 0.25, true), 2);
    EXPECT_EQ(Histogram({8, 6, 3}).GetStepsDownRelative(0, 2, 0.3, false), 1);
    EXPECT_EQ(histogram.GetStepsUp(2, 2, 1.0, false), 0) << "one category has no steps";
}

TEST(CFCetnostTest, SizesCopiesAndDerivedTables) {
    CCFCetnost histogram = Histogram({2, 6, 2});
    // Asking for the total before the write matters: it fills the cache that SetAt then has to
    // drop.
    EXPECT_EQ(histogram.GetTotal(), 10);
    histogram.SetAt(1, 16);
    EXPECT_EQ(histogram.GetTotal(), 20) << "a written cell drops the cached total";
    const CCFCetnost copy = histogram;
    EXPECT_TRUE(copy.IsEqual(histogram));
    histogram.SetSize(3);
    EXPECT_EQ(histogram.GetAt(1), 16) << "the same size keeps the frequencies";
    // A different size sets every frequency to 0, the old ones included, while the copy made
    // before keeps its own.
    histogram.SetSize(4);
    EXPECT_TRUE(histogram.IsEqual(CCFCetnost(4)));
    EXPECT_EQ(histogram.GetTotal(), 0);
    EXPECT_FALSE(copy.IsEqual(histogram));
    EXPECT_TRUE(CCFCetnost().IsEqual(CCFCetnost(0))) << "neither has categories";

    // The percentages relate to the number passed in, not to the histogram's own total of 20: 2 of
    // 40 is 5 and 16 of 40 is 40. A base of 0 gives zeros.
    const CCFCetnost percent = copy.MakePercentTable(40);
    EXPECT_TRUE(percent.IsEqual(Histogram({5, 40, 5})));
    EXPECT_TRUE(copy.MakePercentTable(0).IsEqual(CCFCetnost(3)));

    // The pattern is one cell longer, and its 99 must not be compared. The differences are |2-1| =
    // 1, |16-20| = 4 and |2-4| = 2.
    const CCFCetnost pattern = Histogram({1, 20, 4, 99});
    EXPECT_EQ(copy.GetPatternDiffSum(pattern, 0, -100), 1 + 4 + 2);
    EXPECT_EQ(copy.GetPatternDiffMin(pattern, 1, 2), 2);
    EXPECT_EQ(copy.GetPatternDiffMax(pattern, 0, -100), 4);
    EXPECT_EQ(copy.GetPatternDiffMax(pattern, 2, 1), 0);
}

// A category without a card counts 0; a condition keeps the rows of each card that it also holds.
TEST(CFCetnostTest, BuiltFromCategoryCardsAndFromAPattern) {
    const RowCard first = CardOfRows(10, {0, 1, 2});
    const RowCard third = CardOfRows(10, {2, 3});
    const RowCard condition = CardOfRows(10, {1, 2, 3, 9});
    const std::vector<const CKartaVlastnosti*> cards = {first.get(), nullptr, third.get()};
    CCFCetnost histogram;
    histogram.FromAttribute(cards, nullptr);
    EXPECT_TRUE(histogram.IsEqual(Histogram({3, 0, 2})));
    // The condition shares the rows 1 and 2 with the first card and 2 and 3 with the third, which
    // gives 2 for each.
    histogram.FromAttribute(cards, condition.get());
    EXPECT_TRUE(histogram.IsEqual(Histogram({2, 0, 2})));
    EXPECT_EQ(first->GetCount(), 3) << "the category's own card stays as it was";
    histogram.FromAttribute({}, nullptr);
    EXPECT_EQ(histogram.GetSize(), 0);

    // 3 of 6 rows are 50 percent. The third category has 2 rows but no entry in the shorter list
    // of counts, so it gives 0.
    EXPECT_TRUE(Histogram({3, 0, 2}).MakeCategoryPercentTable(std::vector<int>{6, 0}).IsEqual(Histogram({50, 0, 0})))
        << "a category without rows or without a count stays 0";

    CKLCetnost table(2, 3);
    for (int j = 0; j < 3; ++j) {
        table.SetAt(0, j, 4 + j);
        // The second row is filled with 9 so that reading the wrong row would show in the result.
        table.SetAt(1, j, 9);
    }
    EXPECT_TRUE(CCFCetnost::CCFCetnostFromPattern(table, 4).IsEqual(Histogram({4, 5, 6, 0})))
        << "the first row, a column past the table reads 0";
}

TEST(CFCetnostTest, NamesAndKindsOutsideTheTables) {
    EXPECT_EQ(CCFCetnost::GetValueName(7), "MedianIR");
    EXPECT_EQ(CCFCetnost::GetValueDescription(0), "Sum of all frequencies from table");
    EXPECT_EQ(CCFCetnost::GetCardinalValueName(5), "Asym");
    EXPECT_EQ(CCFCetnost::GetCardinalValueDescription(1), "Geometric average of cardinal values");
    const CCFCetnost histogram = Histogram({1, 2});
    // An index past the last value gives 0, whereas a known value whose cardinal values are
    // missing or too few gives NaN.
    EXPECT_EQ(histogram.GetValue(12), 0);
    EXPECT_EQ(histogram.GetCardinalValue(6, std::vector<double>{1, 2}), 0);
    EXPECT_TRUE(std::isnan(histogram.GetCardinalValue(0, std::nullopt))) << "no values: undefined";
    EXPECT_TRUE(std::isnan(histogram.GetCardinalValue(0, std::vector<double>{1}))) << "too few values";
}

} // namespace
