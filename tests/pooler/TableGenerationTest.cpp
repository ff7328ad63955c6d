/*
 * Checks the generators of histograms and contingency tables, over conditions and over pairs of
 * row sets, against plain loops over the small brute-force table. A test describes the conditions
 * or sets on a task, adds the attributes and a quantifier callback, and builds the expected
 * hypotheses from the same task. Found and expected hypotheses are both turned into text and
 * compared as multisets, so the order of finding is free but a duplicate or a wrong cell count
 * fails. The counting tests run the generator twice, without and with a lower bound on rows, and
 * require the same result from fewer verifications. The last tests put an aggregate of a numeric
 * column into the cells in place of the row count.
 */
#include "pooler/ContingencyGeneration.h"
#include "pooler/HistogramGeneration.h"

#include "tests/pooler/BruteForceSetPairs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace BruteForce;

// Puts a space before each value, so the text can follow a colon or a bar directly: 3, 0 and 5
// give " 3 0 5". Zero cells are printed too, because a value's position is what tells its
// category.
template <class Values> std::string CellsText(const Values& values) {
    std::string text;
    for (long nValue : values) {
        text += " " + std::to_string(nValue);
    }
    return text;
}

// Goes through the categories in index order and casts to long, so a cell prints as a whole
// number, just as the reference's long counts do.
std::string Histogram(const CCFCetnost& histogram) {
    std::vector<long> values;
    for (int c = 0; c < histogram.GetSize(); ++c) {
        values.push_back(static_cast<long>(histogram.GetAt(c)));
    }
    return CellsText(values);
}

// Writes the cells row by row, the order in which AggregateCells builds its vector; the aggregate
// test compares the two texts directly. The shape is not in the text, so the attribute numbers in
// front of it have to tell a 2x3 table from a 3x2 one.
std::string Table(const CKLCetnost& table) {
    std::vector<long> values;
    for (int r = 0; r < table.GetRowCount(); ++r) {
        for (int c = 0; c < table.GetColCount(); ++c) {
            values.push_back(static_cast<long>(table.GetAt(r, c)));
        }
    }
    return CellsText(values);
}

// A histogram of at least 12 rows with a category of at least 4: a condition of fewer than 12 rows gives none.
bool HistogramHolds(const CCFCetnost& histogram) {
    // A row adds to at most one cell, so the total can't exceed the condition's rows. That is why
    // CutConditions may use the same 12 without losing a histogram; raise the bound there above
    // this one and expected results go missing.
    return histogram.GetTotal() >= 12 && histogram.GetMaxAll() >= 4;
}
// Shares the total of 12 with HistogramHolds, since CutConditions serves both. Twelve rows spread
// as six cells of 2 reach the total but fail on the largest cell.
bool TableHolds(const CKLCetnost& table) {
    return table.GetTotal() >= 12 && table.GetMaxAll() >= 3;
}

// The histogram of each attribute by a plain loop over the rows of each condition of the brute force.
std::multiset<std::string> ReferenceHistograms(const HistogramGenerationTask& task, const SmallTable& table) {
    // A multiset keeps repeated texts, so a hypothesis the run gives twice doesn't match one
    // expected once.
    std::multiset<std::string> found;
    for (const Cedent& condition : AllCedents(task.condition, table)) {
        for (const TableAttribute& attribute : task.histogramAttributes) {
            // An attribute already used by the condition gets no histogram under it: with
            // attributes 1, 2 and 3 to count, a condition on attribute 1 alone leaves 2 and 3.
            if (condition.attributes.count(attribute.nAttribute) != 0) {
                continue;
            }
            // The counting below adds one to what a cell holds, so it relies on a new histogram
            // starting at zero.
            CCFCetnost histogram(kCategoryCounts[attribute.nAttribute]);
            for (int nRow = 0; nRow < kRows; ++nRow) {
                const int nValue = table.values[attribute.nAttribute][nRow];
                // A negative value stands for no category and can't be used as an index; such a
                // row is skipped, which can leave the total below the condition's row count.
                if (condition.rows[nRow] && nValue >= 0) {
                    histogram.SetAt(nValue, histogram.GetAt(nValue) + 1);
                }
            }
            if (HistogramHolds(histogram)) {
                // The layout, attribute number, condition and then cells, has to stay identical to
                // the text the test builds from a found hypothesis.
                found.insert(std::to_string(attribute.nAttribute) + " / " + condition.text + " :" +
                             Histogram(histogram));
            }
        }
    }
    return found;
}

// The two-attribute counterpart of ReferenceHistograms: tries each row attribute with each column
// attribute under each condition and keeps the tables that TableHolds accepts.
std::multiset<std::string> ReferenceTables(const ContingencyGenerationTask& task, const SmallTable& table) {
    std::multiset<std::string> found;
    for (const Cedent& condition : AllCedents(task.condition, table)) {
        for (const TableAttribute& row : task.rowAttributes) {
            for (const TableAttribute& col : task.colAttributes) {
                // Row attribute, column attribute and condition must not share an attribute. The
                // row and column lists may overlap, so a table of an attribute against itself has
                // to be left out here.
                if (row.nAttribute == col.nAttribute || condition.attributes.count(row.nAttribute) != 0 ||
                    condition.attributes.count(col.nAttribute) != 0) {
                    continue;
                }
                CKLCetnost cells(kCategoryCounts[row.nAttribute], kCategoryCounts[col.nAttribute]);
                for (int nRow = 0; nRow < kRows; ++nRow) {
                    const int r = table.values[row.nAttribute][nRow];
                    const int c = table.values[col.nAttribute][nRow];
                    // A row needs a category in both attributes to be counted; with one of them
                    // missing it belongs to no cell of the table.
                    if (condition.rows[nRow] && r >= 0 && c >= 0) {
                        cells.SetAt(r, c, cells.GetAt(r, c) + 1);
                    }
                }
                if (TableHolds(cells)) {
                    found.insert(std::to_string(row.nAttribute) + "x" + std::to_string(col.nAttribute) + " / " +
                                 condition.text + " :" + Table(cells));
                }
            }
        }
    }
    return found;
}

// The run finds exactly the expected texts, with and without a cut (which cut(task, bCut) sets or clears) of
// what has fewer rows than the quantifiers need, and the cut saves tables.
template <class Task, class Cut, class Run, class Text>
void ExpectFoundWithAndWithoutCut(Task& task, const Cut& cut, const std::multiset<std::string>& expected,
                                  const Run& run, const Text& text) {
    // Carried from the first pass to the second, where it is the measure for what the cut saves.
    long long nUncut = 0;
    // The uncut pass has to come first, because the cut pass compares its verifications with the
    // number that pass leaves in nUncut.
    for (const bool bCut : {false, true}) {
        SCOPED_TRACE(bCut ? "cut" : "uncut");
        // The same task object is used in both passes, so the callback must clear the bound as
        // well as set it; after the function returns the task is left with the cut on.
        cut(task, bCut);
        const auto result = run(task);
        std::multiset<std::string> found;
        for (const auto& hypothesis : result.hypotheses) {
            found.insert(text(hypothesis));
        }
        EXPECT_EQ(found, expected);
        if (!bCut) {
            nUncut = result.nVerifications;
        } else {
            // The comparison is strict, so the data must contain something below the bound. If the
            // fixture changes so that no condition or set is that small, this fails even though
            // the hypotheses are right.
            EXPECT_LT(result.nVerifications, nUncut) << "what has too few rows is cut";
        }
    }
}

// The cut of the conditions of fewer than 12 rows (HistogramHolds, TableHolds).
void CutConditions(ConditionTask& task, bool bCut) {
    // The 12 repeats the total that HistogramHolds and TableHolds ask for, and 0 sets no lower
    // bound. Change it together with those two functions.
    task.nLeastConditionRows = bCut ? 12 : 0;
}

// Every histogram of every condition that qualifies, each once, with a plain loop's counts; the cut of the
// conditions below the rows the quantifiers need loses none of them.
TEST(TableGenerationTest, HistogramsAreWhatABruteForceFinds) {
    const SmallTable table;
    HistogramGenerationTask task;
    DescribeConditions(task, table);
    task.histogramAttributes = {{1, 11}, {2, 12}, {3, 13}};
    // Run and reference decide by the same HistogramHolds, so what the test compares is the
    // enumeration of conditions and attributes and the counts, not the quantifier itself. The
    // index argument isn't needed for that.
    task.quantifiersHold = [](const CCFCetnost& histogram, std::size_t) { return HistogramHolds(histogram); };
    const std::multiset<std::string> expected = ReferenceHistograms(task, table);
    // Two empty multisets would compare equal, so the test stops here if the data yields too
    // little to compare.
    ASSERT_GT(expected.size(), 10u) << "the fixture should give a fair number of hypotheses";
    ExpectFoundWithAndWithoutCut(task, CutConditions, expected, RunHistogramGeneration, [&task](const HistogramHypothesis& found) {
        // nHistogram is a position in histogramAttributes, not an attribute number: position 0 is
        // attribute 1 here, so it has to be looked up before it is printed.
        return std::to_string(task.histogramAttributes[found.nHistogram].nAttribute) + " / " +
               CedentText(found.condition) + " :" + Histogram(found.histogram);
    });
}

// Compares tables in the same way as the histograms above. Attribute 1 is in both lists on purpose
// of the overlap check: of the six combinations 1x1 drops out and five remain, 0x2, 0x3, 0x1, 1x2
// and 1x3, less those that clash with a condition.
TEST(TableGenerationTest, ContingencyTablesAreWhatABruteForceFinds) {
    const SmallTable table;
    ContingencyGenerationTask task;
    DescribeConditions(task, table);
    task.rowAttributes = {{0, 10}, {1, 11}};
    task.colAttributes = {{2, 12}, {3, 13}, {1, 11}};
    task.quantifiersHold = [](const CKLCetnost& cells, std::size_t, std::size_t) { return TableHolds(cells); };
    const std::multiset<std::string> expected = ReferenceTables(task, table);
    ASSERT_GT(expected.size(), 10u) << "the fixture should give a fair number of hypotheses";
    ExpectFoundWithAndWithoutCut(task, CutConditions, expected, RunContingencyGeneration,
                                 [&task](const ContingencyHypothesis& found) {
                                     // Both indexes are positions in the task's lists: nRow 1 with
                                     // nCol 0 means attributes 1 and 2 and prints as "1x2".
                                     return std::to_string(task.rowAttributes[found.nRow].nAttribute) + "x" +
                                            std::to_string(task.colAttributes[found.nCol].nAttribute) + " / " +
                                            CedentText(found.condition) + " :" + Table(found.table);
                                 });
}


// Counts the rows marked in the mask by category. Rows without a category are skipped, so the
// cells may add up to less than the number of marked rows.
std::vector<long> CountOf(const SmallTable& table, int nAttribute, const std::vector<bool>& rows) {
    std::vector<long> cells(kCategoryCounts[nAttribute], 0);
    for (int nRow = 0; nRow < kRows; ++nRow) {
        if (rows[nRow] && table.values[nAttribute][nRow] >= 0) {
            ++cells[table.values[nAttribute][nRow]];
        }
    }
    return cells;
}

// Lays the table out flat, row by row: with three columns, cell (1, 2) is at 1 * 3 + 2 = 5. Cells
// reads a found table in this same order, and the pair tests depend on that.
std::vector<long> CountOf(const SmallTable& table, int nRowAttribute, int nColAttribute, const std::vector<bool>& rows) {
    const int nCols = kCategoryCounts[nColAttribute];
    std::vector<long> cells(kCategoryCounts[nRowAttribute] * nCols, 0);
    for (int nRow = 0; nRow < kRows; ++nRow) {
        const int r = table.values[nRowAttribute][nRow];
        const int c = table.values[nColAttribute][nRow];
        if (rows[nRow] && r >= 0 && c >= 0) {
            ++cells[r * nCols + c];
        }
    }
    return cells;
}

// A first set of at least 4 rows and a second of at least 2, their cells differing by nLeastDiff somewhere.
bool PairHolds(const std::vector<long>& first, const std::vector<long>& second, long nLeastDiff) {
    // Sums both sets and finds the largest difference of matching cells in one pass. The two
    // vectors must have the same length, as the loop indexes both by the size of the first.
    long nFirst = 0;
    long nSecond = 0;
    long nDiff = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        nFirst += first[i];
        nSecond += second[i];
        // The difference counts in either direction. For cells 3, 1 against 1, 1 the sums are 4
        // and 2 and the largest difference is 2, so the pair holds at a least difference of 2;
        // against 2, 1 it is 1 and holds only at 1.
        nDiff = std::max(nDiff, std::abs(first[i] - second[i]));
    }
    return nFirst >= 4 && nSecond >= 2 && nDiff >= nLeastDiff;
}

// Brings a found histogram into the form CountOf returns, so PairHolds and CellsText work on run
// and reference alike.
std::vector<long> Cells(const CCFCetnost& histogram) {
    std::vector<long> cells;
    for (int c = 0; c < histogram.GetSize(); ++c) {
        cells.push_back(static_cast<long>(histogram.GetAt(c)));
    }
    return cells;
}

// Flattens row by row like the two-attribute CountOf; another order would make equal tables print
// differently.
std::vector<long> Cells(const CKLCetnost& table) {
    std::vector<long> cells;
    for (int r = 0; r < table.GetRowCount(); ++r) {
        for (int c = 0; c < table.GetColCount(); ++c) {
            cells.push_back(static_cast<long>(table.GetAt(r, c)));
        }
    }
    return cells;
}

// Joins the condition and the two sets with the separators that a ReferencePair's text is expected
// to carry, since the reference puts that text in the same place. An empty cedent still keeps its
// separators.
std::string PairText(const std::string& head, const SetPairLiterals& literals, const std::vector<long>& first,
                     const std::vector<long>& second) {
    return head + " / " + CedentText(literals.condition) + " / " + CedentText(literals.firstSet) + " / " +
           CedentText(literals.secondSet) + " :" + CellsText(first) + " |" + CellsText(second);
}

// The cut of the first sets of fewer than 4 rows and the second sets of fewer than 2 (PairHolds).
void CutSets(SetPairTask& task, bool bCut) {
    // These bounds repeat the 4 and 2 of PairHolds. A set's cells can't add up to more than its
    // rows, so a set below its bound can't be part of a pair that holds.
    task.nLeastFirstSetRows = bCut ? 4 : 0;
    task.nLeastSecondSetRows = bCut ? 2 : 0;
}

// The pairs of histograms under each construction of the sets, each with a plain loop's counts.
TEST(TableGenerationTest, HistogramPairsAreWhatABruteForceFinds) {
    // The same table serves the different constructions, while the task is built anew for each, so
    // no bound set by an earlier pass carries over.
    const SmallTable table;
    for (const SetCase& test : kSetCases) {
        SCOPED_TRACE(test.pszName);
        HistogramPairGenerationTask task;
        DescribeSets(task, table, test.construction, test.bStrict);
        task.histogramAttributes = {{3, 13}, {2, 12}};
        // The least difference of 2 has to be the same here and in the reference loop below.
        task.quantifiersHold = [](const CDCCetnost& pair, std::size_t) {
            return PairHolds(Cells(pair.GetFirst()), Cells(pair.GetSecond()), 2);
        };
        std::multiset<std::string> expected;
        for (const ReferencePair& pair : ReferencePairs(task, table)) {
            for (const TableAttribute& attribute : task.histogramAttributes) {
                const std::vector<long> first = CountOf(table, attribute.nAttribute, pair.first);
                const std::vector<long> second = CountOf(table, attribute.nAttribute, pair.second);
                // pair.attributes holds what the condition and the sets already use; a histogram
                // of such an attribute is left out, though its counts were taken above.
                if (pair.attributes.count(attribute.nAttribute) == 0 && PairHolds(first, second, 2)) {
                    expected.insert(std::to_string(attribute.nAttribute) + " / " + pair.text + " :" +
                                    CellsText(first) + " |" + CellsText(second));
                }
            }
        }
        // An expectation and not an assertion, so a construction that yields too little is
        // reported and the remaining ones still run.
        EXPECT_GT(expected.size(), 2u) << "the fixture should give some hypotheses";
        ExpectFoundWithAndWithoutCut(task, CutSets, expected, RunHistogramPairGeneration,
                                        [&task](const HistogramPairHypothesis& found) {
                                            // Takes the counts from the found pair itself, so the
                                            // comparison covers the cells of both sets as well as
                                            // the literals that define them.
                                            return PairText(
                                                std::to_string(
                                                    task.histogramAttributes[found.nHistogram].nAttribute),
                                                found.literals, Cells(found.pair.GetFirst()),
                                                Cells(found.pair.GetSecond()));
                                        });
    }
}

// The table form of the pair test. The only row attribute is 3, and the reference loop and both
// texts have that number written in; another entry in rowAttributes would need changes in those
// places too.
TEST(TableGenerationTest, ContingencyTablePairsAreWhatABruteForceFinds) {
    const SmallTable table;
    for (const SetCase& test : kSetCases) {
        SCOPED_TRACE(test.pszName);
        ContingencyPairGenerationTask task;
        DescribeSets(task, table, test.construction, test.bStrict);
        task.rowAttributes = {{3, 13}};
        task.colAttributes = {{2, 12}, {0, 10}};
        task.quantifiersHold = [](const CDKCetnost& pair, std::size_t, std::size_t) {
            // A difference of 1 in one cell is enough here, against 2 for the histograms; pairs
            // with identical cells are still rejected. The reference passes the same 1.
            return PairHolds(Cells(pair.GetFirst()), Cells(pair.GetSecond()), 1);
        };
        std::multiset<std::string> expected;
        for (const ReferencePair& pair : ReferencePairs(task, table)) {
            for (const TableAttribute& col : task.colAttributes) {
                const std::vector<long> first = CountOf(table, 3, col.nAttribute, pair.first);
                const std::vector<long> second = CountOf(table, 3, col.nAttribute, pair.second);
                // Neither the fixed row attribute nor the column attribute may be used by the
                // condition or the sets.
                if (pair.attributes.count(3) == 0 && pair.attributes.count(col.nAttribute) == 0 &&
                    PairHolds(first, second, 1)) {
                    expected.insert("3x" + std::to_string(col.nAttribute) + " / " + pair.text + " :" +
                                    CellsText(first) + " |" + CellsText(second));
                }
            }
        }
        EXPECT_GT(expected.size(), 2u) << "the fixture should give some hypotheses";
        ExpectFoundWithAndWithoutCut(task, CutSets, expected, RunContingencyPairGeneration,
                                        [&task](const ContingencyPairHypothesis& found) {
                                            return PairText(
                                                "3x" + std::to_string(task.colAttributes[found.nCol].nAttribute),
                                                found.literals, Cells(found.pair.GetFirst()),
                                                Cells(found.pair.GetSecond()));
                                        });
    }
}

} // namespace

namespace {

// The aggregated attribute's value per row: whole and negative numbers, every seventh row without one.
std::vector<double> AggregatedValues() {
    std::vector<double> values;
    for (int nRow = 0; nRow < kRows; ++nRow) {
        // The remainder runs from 0 to 22, so values lie between -6 and 16. Row 1 gives 37 % 23 =
        // 14 and so 8, row 2 gives 74 % 23 = 5 and so -1, and rows 3, 10, 17 and so on get NaN for
        // no value.
        values.push_back(nRow % 7 == 3 ? std::numeric_limits<double>::quiet_NaN() : (nRow * 37 % 23) - 6.0);
    }
    return values;
}

// A plain loop's cell: the function over the values of the rows, rounded half away from zero; 0 without a value.
long AggregateOf(AggregateFunction function, const std::vector<double>& values, const std::vector<bool>& rows) {
    // Collects the values first, leaving out NaN: a single one would turn the sum and the average
    // into NaN and upset the comparisons of minimum and maximum.
    std::vector<double> taken;
    for (int nRow = 0; nRow < kRows; ++nRow) {
        if (rows[nRow] && !std::isnan(values[nRow])) {
            taken.push_back(values[nRow]);
        }
    }
    // Has to come before the aggregation: min_element and max_element of an empty range return its
    // end, which must not be dereferenced, and the average would divide by zero.
    if (taken.empty()) {
        return 0;
    }
    double dSum = 0;
    for (double dValue : taken) {
        dSum += dValue;
    }
    // Whatever is not Min, Max or Avg is taken as the sum, so a further function needs its own
    // branch here. The values 8 and -1 give -1, 8, 3.5 and 7 for Min, Max, Avg and Sum.
    const double dCell = function == AggregateFunction::Min   ? *std::min_element(taken.begin(), taken.end())
                         : function == AggregateFunction::Max ? *std::max_element(taken.begin(), taken.end())
                         : function == AggregateFunction::Avg ? dSum / static_cast<double>(taken.size())
                                                              : dSum;
    // The values are whole, so rounding matters only for the average: 3.5 becomes 4 and -2.5
    // becomes -3.
    return std::lround(dCell);
}

// The aggregated cells of the attribute's categories (by the column attribute's too when there is one) over the
// rows.
std::vector<long> AggregateCells(const SmallTable& table, AggregateFunction function, const std::vector<double>& values,
                                 const std::vector<bool>& rows, int nAttribute, int nColAttribute = -1) {
    // Without a column attribute there is one column, and the result has one cell per category, in
    // the order of a histogram.
    const int nCols = nColAttribute < 0 ? 1 : kCategoryCounts[nColAttribute];
    std::vector<long> cells;
    for (int r = 0; r < kCategoryCounts[nAttribute]; ++r) {
        for (int c = 0; c < nCols; ++c) {
            // Each cell narrows its own copy of the mask, as the next one must start again from
            // the full set of rows.
            std::vector<bool> cellRows(rows);
            for (int nRow = 0; nRow < kRows; ++nRow) {
                // A row without a category matches no r or c, since those start at 0, and so falls
                // out of every cell.
                cellRows[nRow] = cellRows[nRow] && table.values[nAttribute][nRow] == r &&
                                 (nColAttribute < 0 || table.values[nColAttribute][nRow] == c);
            }
            cells.push_back(AggregateOf(function, values, cellRows));
        }
    }
    return cells;
}

const struct AggregateCase {
    const char* pszName;
    AggregateFunction function;
} kAggregateCases[] = {
    {"SUM", AggregateFunction::Sum},
    {"MIN", AggregateFunction::Min},
    {"MAX", AggregateFunction::Max},
    {"AVG", AggregateFunction::Avg},
};

// Kept when the aggregated cells reach 10 somewhere: the quantifiers see the aggregates, not the counts.
bool AggregatesHold(const std::vector<long>& cells) {
    // Cells without a value are 0 and can't reach the 10. Under Min a cell reaches it only when
    // all its values do, under Max when one of them does.
    return std::any_of(cells.begin(), cells.end(), [](long nCell) { return nCell >= 10; });
}

// Each histogram and each table of every condition holds, cell by cell, a plain loop's aggregate of the
// aggregated attribute over the cell's rows; NULL values are passed over and a cell without a value is 0.
TEST(TableGenerationTest, AggregatedHistogramsAndTablesAreWhatABruteForceFinds) {
    const SmallTable table;
    const std::vector<double> values = AggregatedValues();
    for (const AggregateCase& test : kAggregateCases) {
        SCOPED_TRACE(test.pszName);
        HistogramGenerationTask histograms;
        DescribeConditions(histograms, table);
        histograms.histogramAttributes = {{1, 11}, {2, 12}, {3, 13}};
        histograms.cells = CellMeasure(test.function, values);
        // No least number of rows is set for these tasks: a condition with a single row can reach
        // 10, so the quantifier gives no bound on rows to cut by.
        histograms.quantifiersHold = [](const CCFCetnost& histogram, std::size_t) {
            return AggregatesHold(Cells(histogram));
        };
        ContingencyGenerationTask tables;
        DescribeConditions(tables, table);
        tables.rowAttributes = {{0, 10}, {1, 11}};
        tables.colAttributes = {{2, 12}, {3, 13}, {1, 11}};
        tables.cells = CellMeasure(test.function, values);
        tables.quantifiersHold = [](const CKLCetnost& cells, std::size_t, std::size_t) {
            return AggregatesHold(Cells(cells));
        };
        std::multiset<std::string> expectedHistograms;
        std::multiset<std::string> expectedTables;
        // The histogram task's conditions serve for the tables as well, because DescribeConditions
        // set up both tasks from the same table. If the two were described differently, the tables
        // would need a loop of their own.
        for (const Cedent& condition : AllCedents(histograms.condition, table)) {
            for (const TableAttribute& attribute : histograms.histogramAttributes) {
                const std::vector<long> cells =
                    AggregateCells(table, test.function, values, condition.rows, attribute.nAttribute);
                if (condition.attributes.count(attribute.nAttribute) == 0 && AggregatesHold(cells)) {
                    expectedHistograms.insert(std::to_string(attribute.nAttribute) + " / " + condition.text + " :" +
                                              CellsText(cells));
                }
            }
            for (const TableAttribute& row : tables.rowAttributes) {
                for (const TableAttribute& col : tables.colAttributes) {
                    const std::vector<long> cells =
                        AggregateCells(table, test.function, values, condition.rows, row.nAttribute, col.nAttribute);
                    // The clash rules are those of the counting tests; only the content of the
                    // cells and the quantifier differ.
                    if (row.nAttribute != col.nAttribute && condition.attributes.count(row.nAttribute) == 0 &&
                        condition.attributes.count(col.nAttribute) == 0 && AggregatesHold(cells)) {
                        expectedTables.insert(std::to_string(row.nAttribute) + "x" + std::to_string(col.nAttribute) +
                                              " / " + condition.text + " :" + CellsText(cells));
                    }
                }
            }
        }
        EXPECT_GT(expectedHistograms.size(), 5u) << "the fixture should give some hypotheses";
        EXPECT_GT(expectedTables.size(), 5u) << "the fixture should give some hypotheses";
        std::multiset<std::string> foundHistograms;
        for (const HistogramHypothesis& found : RunHistogramGeneration(histograms).hypotheses) {
            foundHistograms.insert(std::to_string(histograms.histogramAttributes[found.nHistogram].nAttribute) +
                                   " / " + CedentText(found.condition) + " :" + Histogram(found.histogram));
        }
        EXPECT_EQ(foundHistograms, expectedHistograms);
        std::multiset<std::string> foundTables;
        for (const ContingencyHypothesis& found : RunContingencyGeneration(tables).hypotheses) {
            foundTables.insert(std::to_string(tables.rowAttributes[found.nRow].nAttribute) + "x" +
                               std::to_string(tables.colAttributes[found.nCol].nAttribute) + " / " +
                               CedentText(found.condition) + " :" + Table(found.table));
        }
        EXPECT_EQ(foundTables, expectedTables);
    }
}

// The set-difference forms aggregate both sets' cells the same way.
TEST(TableGenerationTest, AggregatedPairsAreWhatABruteForceFinds) {
    const SmallTable table;
    const std::vector<double> values = AggregatedValues();
    HistogramPairGenerationTask histograms;
    // The histograms use the Simple construction and the tables InverseSet, each with its own
    // aggregate, so one test covers two different combinations.
    DescribeSets(histograms, table, SetConstruction::Simple, true);
    histograms.histogramAttributes = {{3, 13}, {2, 12}};
    histograms.cells = CellMeasure(AggregateFunction::Sum, values);
    // Here the first set alone decides, while the table task below looks at the second alone. The
    // reference loops must test the same side, though both sides' cells go into the text and are
    // compared.
    histograms.quantifiersHold = [](const CDCCetnost& pair, std::size_t) {
        return AggregatesHold(Cells(pair.GetFirst()));
    };
    ContingencyPairGenerationTask tables;
    DescribeSets(tables, table, SetConstruction::InverseSet, true);
    tables.rowAttributes = {{3, 13}};
    tables.colAttributes = {{2, 12}, {0, 10}};
    tables.cells = CellMeasure(AggregateFunction::Avg, values);
    tables.quantifiersHold = [](const CDKCetnost& pair, std::size_t, std::size_t) {
        return AggregatesHold(Cells(pair.GetSecond()));
    };
    std::multiset<std::string> expectedHistograms;
    for (const ReferencePair& pair : ReferencePairs(histograms, table)) {
        for (const TableAttribute& attribute : histograms.histogramAttributes) {
            const int a = attribute.nAttribute;
            const std::vector<long> first = AggregateCells(table, AggregateFunction::Sum, values, pair.first, a);
            const std::vector<long> second = AggregateCells(table, AggregateFunction::Sum, values, pair.second, a);
            // Tests only the first set, like the histogram task's quantifier; the second may stay
            // below 10 and still be printed.
            if (pair.attributes.count(a) == 0 && AggregatesHold(first)) {
                expectedHistograms.insert(std::to_string(a) + " / " + pair.text + " :" + CellsText(first) + " |" +
                                          CellsText(second));
            }
        }
    }
    std::multiset<std::string> expectedTables;
    for (const ReferencePair& pair : ReferencePairs(tables, table)) {
        for (const TableAttribute& col : tables.colAttributes) {
            const int c = col.nAttribute;
            const std::vector<long> first = AggregateCells(table, AggregateFunction::Avg, values, pair.first, 3, c);
            const std::vector<long> second = AggregateCells(table, AggregateFunction::Avg, values, pair.second, 3, c);
            // Tests the second set, as the table task's quantifier does, and again leaves out
            // pairs that use attribute 3 or the column attribute.
            if (pair.attributes.count(3) == 0 && pair.attributes.count(c) == 0 && AggregatesHold(second)) {
                expectedTables.insert("3x" + std::to_string(c) + " / " + pair.text + " :" + CellsText(first) + " |" +
                                      CellsText(second));
            }
        }
    }
    EXPECT_GT(expectedHistograms.size(), 2u) << "the fixture should give some hypotheses";
    EXPECT_GT(expectedTables.size(), 2u) << "the fixture should give some hypotheses";
    std::multiset<std::string> foundHistograms;
    for (const HistogramPairHypothesis& found : RunHistogramPairGeneration(histograms).hypotheses) {
        foundHistograms.insert(PairText(std::to_string(histograms.histogramAttributes[found.nHistogram].nAttribute),
                                        found.literals, Cells(found.pair.GetFirst()), Cells(found.pair.GetSecond())));
    }
    EXPECT_EQ(foundHistograms, expectedHistograms);
    std::multiset<std::string> foundTables;
    for (const ContingencyPairHypothesis& found : RunContingencyPairGeneration(tables).hypotheses) {
        foundTables.insert(PairText("3x" + std::to_string(tables.colAttributes[found.nCol].nAttribute), found.literals,
                                    Cells(found.pair.GetFirst()), Cells(found.pair.GetSecond())));
    }
    EXPECT_EQ(foundTables, expectedTables);
}

} // namespace
