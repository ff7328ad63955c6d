/*
 * Checks CKLCetnost, a table of frequencies with rows and columns, and the statistics computed
 * from it. Table builds one from nested vectors, and ParseRows reads the same shape from a line of
 * the reference file, so file cases and hand-written cases take the same path. Further tests cover
 * counting from category cards, rectangles given by position or by percent, percent tables,
 * distances from a pattern table, and the upkeep of the total. Many expectations mark the boundary
 * between a result of 0 and an undefined one, which is NaN.
 */
#include "kernel/KLCetnost.h"

#include "base/Numbers.h"
#include "tests/kernel/RowCards.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<double>>;

// The width is taken from the first row, so the rows must be equally long. An empty list gives a 0
// x 0 table without touching rows[0].
CKLCetnost Table(const Rows& rows) {
    CKLCetnost table(static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows[0].size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            table.SetAt(static_cast<int>(i), static_cast<int>(j), rows[i][j]);
        }
    }
    return table;
}

// "1,2/3,4": rows separated by "/", cells by ",".
Rows ParseRows(const std::string& text) {
    Rows rows;
    std::istringstream lines(text);
    std::string line;
    // The text is cut twice: "1,2/3,4" first into "1,2" and "3,4", then into the rows {1, 2} and
    // {3, 4}. A cell that does not start with a number makes std::stod throw.
    while (std::getline(lines, line, '/')) {
        std::istringstream cells(line);
        std::string cell;
        rows.emplace_back();
        while (std::getline(cells, cell, ',')) {
            rows.back().push_back(std::stod(cell));
        }
    }
    return rows;
}

void ExpectValue(double dValue, const std::string& strExpected) {
    if (strExpected == "nan") {
        EXPECT_TRUE(std::isnan(dValue)) << dValue;
    } else {
        const double dExpected = std::stod(strExpected);
        // The relative part suits large statistics; the absolute part is what allows for rounding
        // when the expected value is 0.
        EXPECT_NEAR(dValue, dExpected, 1e-9 * std::fabs(dExpected) + 1e-12);
    }
}

} // namespace

// Every statistic of small tables and of two tables of 10^6 rows against the script beside the reference file.
TEST(KLCetnostTest, ValuesAgreeWithIndependentComputation) {
    std::ifstream file(std::string(kTestDataDir) + "/kernel/kl_reference.txt");
    ASSERT_TRUE(file.is_open());
    std::string line;
    int nChecked = 0;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string strTable, strKind, strExpected;
        int nKind = 0;
        ASSERT_TRUE(fields >> strTable >> strKind >> nKind >> strExpected) << line;
        SCOPED_TRACE(line);
        ExpectValue(Table(ParseRows(strTable)).GetValue(nKind), strExpected);
        ++nChecked;
    }
    // The exact count exposes a shortened file, and it has to be changed whenever reference lines
    // are added or removed.
    EXPECT_EQ(nChecked, 154);
}

// A category without a card gives a column of 0; a condition keeps the rows of both cards that it also holds.
TEST(KLCetnostTest, BuiltFromTheCategoryCardsOfTwoAttributes) {
    const RowCard row0 = CardOfRows(6, {0, 1, 2, 3});
    const RowCard row1 = CardOfRows(6, {4, 5});
    const RowCard col0 = CardOfRows(6, {0, 4});
    const RowCard col2 = CardOfRows(6, {1, 2, 5});
    const RowCard condition = CardOfRows(6, {0, 1, 5});
    // These vectors only borrow the cards, which must stay alive while FromAttributes reads them.
    // The position in a vector is the row or column number, so the missing category needs its
    // nullptr to keep col2 at column 2.
    const std::vector<const CKartaVlastnosti*> rows = {row0.get(), row1.get()};
    const std::vector<const CKartaVlastnosti*> cols = {col0.get(), nullptr, col2.get()};
    CKLCetnost table;
    table.FromAttributes(rows, cols, nullptr);
    // A cell counts the rows held by both cards: {0, 1, 2, 3} and {1, 2, 5} share 1 and 2, hence 2
    // at (0, 2). The condition {0, 1, 5} then leaves only row 1 of these.
    EXPECT_TRUE(table.IsEqual(Table({{1, 0, 2}, {1, 0, 1}})));
    table.FromAttributes(rows, cols, condition.get());
    EXPECT_TRUE(table.IsEqual(Table({{1, 0, 1}, {0, 0, 1}})));
    EXPECT_EQ(row0->GetCount(), 4) << "the category's own card stays as it was";
    EXPECT_TRUE(CKLCetnost::CKLCetnostFromPattern(table).IsEqual(table));
}

TEST(KLCetnostTest, ValueKindsOutsideTheListAndThePatternKinds) {
    const CKLCetnost table = Table({{10, 0}, {0, 10}});
    for (int nKind : {14, 15, 16})
        EXPECT_TRUE(std::isnan(table.GetValue(nKind))) << nKind;
    // Outside the list the answer is 0, which sets an unknown kind apart from the listed kinds
    // above that are undefined for this table.
    EXPECT_EQ(table.GetValue(17), 0.0);
    EXPECT_EQ(table.GetValue(-1), 0.0);
    EXPECT_EQ(CKLCetnost::GetValueName(8), "H(C|R)");
    EXPECT_EQ(CKLCetnost::GetValueDescription(13), "Cramer's V coefficient of association of nominal atributes");
    EXPECT_EQ(CKLCetnost::GetValueName(17), "");
}

TEST(KLCetnostTest, RectanglesResolvePercentPositionsOnlyWhenBothEndsAreNegative) {
    // 4 x 5, cell (i, j) = 10 i + j + 1.
    Rows rows(4, std::vector<double>(5));
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 5; ++j)
            rows[i][j] = 10 * i + j + 1;
    const CKLCetnost table = Table(rows);
    struct Case {
        SKLRect rect;
        SKLRect resolved;
        double dSum;
    };
    // The percent rule looks at the end row and end column together, so the first case is resolved
    // although its start is plain. 100 % of 5 columns would be 5, one past the end, and is held at
    // the last column, 4. In the third case 25 % and 75 % of 4 rows give 1 and 3, and 20 % and 60
    // % of 5 columns give 1 and 3.
    const Case cases[] = {
        // Rows 0..2 (50 % of 4 is 2), all columns.
        {{0, 0, -50, -100}, {0, 0, 2, 4}, 3 * 15 + 5 * 30},
        // A negative end with a plain one: nothing is resolved, the rows are empty.
        {{0, 0, -50, 4}, {0, 0, -50, 4}, 0},
        {{-25, -20, -75, -60}, {1, 1, 3, 3}, (12 + 13 + 14) + (22 + 23 + 24) + (32 + 33 + 34)},
        {{2, 3, 2, 3}, {2, 3, 2, 3}, 24},
        // Reaching outside the table: only its cells are read.
        {{3, 4, 9, 9}, {3, 4, 9, 9}, 35},
    };
    for (const Case& c : cases) {
        // ResolveRange overwrites its argument, so it works on a copy. GetSum below receives the
        // unresolved rectangle and has to resolve it by itself.
        SKLRect rect = c.rect;
        table.ResolveRange(rect);
        EXPECT_EQ(rect.nRow1, c.resolved.nRow1);
        EXPECT_EQ(rect.nCol1, c.resolved.nCol1);
        EXPECT_EQ(rect.nRow2, c.resolved.nRow2);
        EXPECT_EQ(rect.nCol2, c.resolved.nCol2);
        EXPECT_EQ(table.GetSum(c.rect), c.dSum);
    }
    EXPECT_EQ(table.GetRowSum(-50), 21 + 22 + 23 + 24 + 25);
    EXPECT_EQ(table.GetColSum(-100), 5 + 15 + 25 + 35);
    EXPECT_EQ(table.GetRowPartSum(1, 3, 1), 0);
    EXPECT_EQ(table.GetMin({1, 1, 0, 0}), 12); // empty: the first corner's cell
    EXPECT_EQ(table.GetMax({1, 1, 0, 0}), 0);
    EXPECT_EQ(table.GetMin({0, 0, 9, 9}), 1);
}

TEST(KLCetnostTest, SubRectangleStatisticsEqualThoseOfTheCutTable) {
    // The frame of nines would change the margins if anything outside the rectangle were read.
    // Inside, 20 rows lie wholly on the diagonal, so chi-square equals the number of rows, 20, and
    // tau-b and V reach 1.
    const CKLCetnost big = Table({{9, 9, 9, 9}, {9, 10, 0, 9}, {9, 0, 10, 9}});
    const CKLCetnost small = Table({{10, 0}, {0, 10}});
    const SKLRect rect{1, 1, 2, 2};
    EXPECT_DOUBLE_EQ(big.GetChiSquare(rect), 20);
    EXPECT_DOUBLE_EQ(big.GetKendallTauB(rect, false), 1);
    EXPECT_DOUBLE_EQ(big.GetCramerV(rect), 1);
    EXPECT_DOUBLE_EQ(big.GetFncR(rect), small.GetFncR(small.GetWhole()));
    EXPECT_DOUBLE_EQ(big.GetAIC(rect), 1);
    // A reversed order gives a negative tau-b, its absolute value on request.
    const CKLCetnost reversed = Table({{0, 10}, {10, 0}});
    EXPECT_DOUBLE_EQ(reversed.GetKendallTauB(reversed.GetWhole(), false), -1);
    EXPECT_DOUBLE_EQ(reversed.GetKendallTauB(reversed.GetWhole(), true), 1);
    // One row: no association can be measured.
    const CKLCetnost oneRow = Table({{3, 1, 4}});
    EXPECT_TRUE(std::isnan(oneRow.GetCramerV(oneRow.GetWhole())));
}

TEST(KLCetnostTest, PercentTablesAndPatternDifferences) {
    const CKLCetnost table = Table({{2, 6}, {0, 0}, {1, 1}});
    const CKLCetnost rows = table.MakeRowPercentTable();
    EXPECT_EQ(rows.GetAt(0, 0), 25);
    EXPECT_EQ(rows.GetAt(0, 1), 75);
    EXPECT_EQ(rows.GetAt(1, 0), 0); // an all-zero row stays 0
    EXPECT_EQ(rows.GetAt(2, 1), 50);
    const CKLCetnost cols = table.MakeColPercentTable();
    EXPECT_DOUBLE_EQ(cols.GetAt(0, 0), 200.0 / 3);
    EXPECT_DOUBLE_EQ(cols.GetAt(2, 1), 100.0 / 7);
    // The divisor is the caller's total, not a sum taken here: 6 of 10 is 60 percent.
    EXPECT_EQ(table.MakePercentTable(10).GetAt(0, 1), 60);
    // No cell is a share of a total of 0, and no measure of such a table is defined, its largest cell included.
    const CKLCetnost undefined = CKLCetnost(3, 2).MakePercentTable(0);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 2; ++j) {
            EXPECT_TRUE(std::isnan(undefined.GetAt(i, j))) << i << ", " << j;
        }
    }
    // Comparisons with NaN are false, so a plain search for the maximum would pass over these
    // cells and return its starting value. The undefined cells must instead carry through to the
    // result.
    EXPECT_TRUE(std::isnan(undefined.GetMaxAll()));
    EXPECT_TRUE(std::isnan(undefined.GetMax(undefined.GetWhole())));
    EXPECT_TRUE(std::isnan(undefined.GetMin(undefined.GetWhole())));
    EXPECT_TRUE(std::isnan(undefined.GetSum(undefined.GetWhole())));
    EXPECT_TRUE(std::isnan(undefined.GetFncS(undefined.GetWhole())));
    EXPECT_TRUE(std::isnan(table.GetPatternDiffMax(undefined, table.GetWhole())));

    const CKLCetnost pattern = Table({{1, 9}, {0, 3}, {1, 1}});
    // The distances cell by cell are 1, 3, 0, 3, 0, 0, regardless of which table is larger.
    EXPECT_EQ(table.GetPatternDiffSum(pattern, table.GetWhole()), 1 + 3 + 3);
    EXPECT_EQ(table.GetPatternDiffMax(pattern, table.GetWhole()), 3);
    EXPECT_EQ(table.GetPatternDiffMin(pattern, table.GetWhole()), 0);
    EXPECT_EQ(table.GetPatternDiffMin(pattern, {0, 0, 0, 0}), 1);
    EXPECT_EQ(table.GetPatternDiffMin(pattern, {0, 1, -1, 0}), 3); // empty: the first corner's difference
}

TEST(KLCetnostTest, SizingCopyingAndTheCachedTotal) {
    CKLCetnost table = Table({{1, 2}, {3, 4}});
    EXPECT_EQ(table.GetTotal(), 10);
    // The total has already been read once, so this write must bring the remembered 10 up to date:
    // 10 - 4 + 14 = 20.
    table.SetAt(1, 1, 14);
    EXPECT_EQ(table.GetTotal(), 20);
    const CKLCetnost copy = table;
    EXPECT_TRUE(copy.IsEqual(table));
    table.SetSize(2, 2);
    EXPECT_EQ(table.GetAt(1, 1), 14); // the same size keeps the cells
    // A different shape clears the cells, and the copy taken earlier must not be affected.
    table.SetSize(3, 2);
    EXPECT_EQ(table.GetTotal(), 0);
    EXPECT_FALSE(copy.IsEqual(table));
    EXPECT_EQ(table.GetAt(5, 5), 0);
    const CKLCetnost none;
    // A table that was never sized reports -1 rows, unlike one sized to 0, yet its total can still
    // be asked for.
    EXPECT_EQ(none.GetRowCount(), -1);
    EXPECT_EQ(none.GetTotal(), 0);
    EXPECT_EQ(none.GetValue(1), 0);
    EXPECT_TRUE(std::isnan(none.GetValue(3)));
}
