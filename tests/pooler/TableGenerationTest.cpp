#include "pooler/ContingencyGeneration.h"
#include "pooler/HistogramGeneration.h"

#include "tests/pooler/BruteForceSetPairs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace BruteForce;

template <class Values> std::string CellsText(const Values& values) {
    std::string text;
    for (long nValue : values) {
        text += " " + std::to_string(nValue);
    }
    return text;
}

std::string Histogram(const CCFCetnost& histogram) {
    std::vector<long> values;
    for (int c = 0; c < histogram.GetSize(); ++c) {
        values.push_back(static_cast<long>(histogram.GetAt(c)));
    }
    return CellsText(values);
}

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
    return histogram.GetTotal() >= 12 && histogram.GetMaxAll() >= 4;
}
bool TableHolds(const CKLCetnost& table) {
    return table.GetTotal() >= 12 && table.GetMaxAll() >= 3;
}

// The histogram of each attribute by a plain loop over the rows of each condition of the brute force.
std::multiset<std::string> ReferenceHistograms(const HistogramGenerationTask& task, const SmallTable& table) {
    std::multiset<std::string> found;
    for (const Cedent& condition : AllCedents(task.condition, table)) {
        for (const TableAttribute& attribute : task.histogramAttributes) {
            if (condition.attributes.count(attribute.nAttribute) != 0) {
                continue;
            }
            CCFCetnost histogram(kCategoryCounts[attribute.nAttribute]);
            for (int nRow = 0; nRow < kRows; ++nRow) {
                const int nValue = table.values[attribute.nAttribute][nRow];
                if (condition.rows[nRow] && nValue >= 0) {
                    histogram.SetAt(nValue, histogram.GetAt(nValue) + 1);
                }
            }
            if (HistogramHolds(histogram)) {
                found.insert(std::to_string(attribute.nAttribute) + " / " + condition.text + " :" +
                             Histogram(histogram));
            }
        }
    }
    return found;
}

std::multiset<std::string> ReferenceTables(const ContingencyGenerationTask& task, const SmallTable& table) {
    std::multiset<std::string> found;
    for (const Cedent& condition : AllCedents(task.condition, table)) {
        for (const TableAttribute& row : task.rowAttributes) {
            for (const TableAttribute& col : task.colAttributes) {
                if (row.nAttribute == col.nAttribute || condition.attributes.count(row.nAttribute) != 0 ||
                    condition.attributes.count(col.nAttribute) != 0) {
                    continue;
                }
                CKLCetnost cells(kCategoryCounts[row.nAttribute], kCategoryCounts[col.nAttribute]);
                for (int nRow = 0; nRow < kRows; ++nRow) {
                    const int r = table.values[row.nAttribute][nRow];
                    const int c = table.values[col.nAttribute][nRow];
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
    long long nUncut = 0;
    for (const bool bCut : {false, true}) {
        SCOPED_TRACE(bCut ? "cut" : "uncut");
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
            EXPECT_LT(result.nVerifications, nUncut) << "what has too few rows is cut";
        }
    }
}

// The cut of the conditions of fewer than 12 rows (HistogramHolds, TableHolds).
void CutConditions(ConditionTask& task, bool bCut) {
    task.nLeastConditionRows = bCut ? 12 : 0;
}

// Every histogram of every condition that qualifies, each once, with a plain loop's counts; the cut of the
// conditions below the rows the quantifiers need loses none of them.
TEST(TableGenerationTest, HistogramsAreWhatABruteForceFinds) {
    const SmallTable table;
    HistogramGenerationTask task;
    DescribeConditions(task, table);
    task.histogramAttributes = {{1, 11}, {2, 12}, {3, 13}};
    task.quantifiersHold = [](const CCFCetnost& histogram, std::size_t) { return HistogramHolds(histogram); };
    const std::multiset<std::string> expected = ReferenceHistograms(task, table);
    ASSERT_GT(expected.size(), 10u) << "the fixture should give a fair number of hypotheses";
    ExpectFoundWithAndWithoutCut(task, CutConditions, expected, RunHistogramGeneration, [&task](const HistogramHypothesis& found) {
        return std::to_string(task.histogramAttributes[found.nHistogram].nAttribute) + " / " +
               CedentText(found.condition) + " :" + Histogram(found.histogram);
    });
}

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
                                     return std::to_string(task.rowAttributes[found.nRow].nAttribute) + "x" +
                                            std::to_string(task.colAttributes[found.nCol].nAttribute) + " / " +
                                            CedentText(found.condition) + " :" + Table(found.table);
                                 });
}


std::vector<long> CountOf(const SmallTable& table, int nAttribute, const std::vector<bool>& rows) {
    std::vector<long> cells(kCategoryCounts[nAttribute], 0);
    for (int nRow = 0; nRow < kRows; ++nRow) {
        if (rows[nRow] && table.values[nAttribute][nRow] >= 0) {
            ++cells[table.values[nAttribute][nRow]];
        }
    }
    return cells;
}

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
    long nFirst = 0;
    long nSecond = 0;
    long nDiff = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        nFirst += first[i];
        nSecond += second[i];
        nDiff = std::max(nDiff, std::abs(first[i] - second[i]));
    }
    return nFirst >= 4 && nSecond >= 2 && nDiff >= nLeastDiff;
}

std::vector<long> Cells(const CCFCetnost& histogram) {
    std::vector<long> cells;
    for (int c = 0; c < histogram.GetSize(); ++c) {
        cells.push_back(static_cast<long>(histogram.GetAt(c)));
    }
    return cells;
}

std::vector<long> Cells(const CKLCetnost& table) {
    std::vector<long> cells;
    for (int r = 0; r < table.GetRowCount(); ++r) {
        for (int c = 0; c < table.GetColCount(); ++c) {
            cells.push_back(static_cast<long>(table.GetAt(r, c)));
        }
    }
    return cells;
}

std::string PairText(const std::string& head, const SetPairLiterals& literals, const std::vector<long>& first,
                     const std::vector<long>& second) {
    return head + " / " + CedentText(literals.condition) + " / " + CedentText(literals.firstSet) + " / " +
           CedentText(literals.secondSet) + " :" + CellsText(first) + " |" + CellsText(second);
}

// The cut of the first sets of fewer than 4 rows and the second sets of fewer than 2 (PairHolds).
void CutSets(SetPairTask& task, bool bCut) {
    task.nLeastFirstSetRows = bCut ? 4 : 0;
    task.nLeastSecondSetRows = bCut ? 2 : 0;
}

// The pairs of histograms under each construction of the sets, each with a plain loop's counts.
TEST(TableGenerationTest, HistogramPairsAreWhatABruteForceFinds) {
    const SmallTable table;
    for (const SetCase& test : kSetCases) {
        SCOPED_TRACE(test.pszName);
        HistogramPairGenerationTask task;
        DescribeSets(task, table, test.construction, test.bStrict);
        task.histogramAttributes = {{3, 13}, {2, 12}};
        task.quantifiersHold = [](const CDCCetnost& pair, std::size_t) {
            return PairHolds(Cells(pair.GetFirst()), Cells(pair.GetSecond()), 2);
        };
        std::multiset<std::string> expected;
        for (const ReferencePair& pair : ReferencePairs(task, table)) {
            for (const TableAttribute& attribute : task.histogramAttributes) {
                const std::vector<long> first = CountOf(table, attribute.nAttribute, pair.first);
                const std::vector<long> second = CountOf(table, attribute.nAttribute, pair.second);
                if (pair.attributes.count(attribute.nAttribute) == 0 && PairHolds(first, second, 2)) {
                    expected.insert(std::to_string(attribute.nAttribute) + " / " + pair.text + " :" +
                                    CellsText(first) + " |" + CellsText(second));
                }
            }
        }
        EXPECT_GT(expected.size(), 2u) << "the fixture should give some hypotheses";
        ExpectFoundWithAndWithoutCut(task, CutSets, expected, RunHistogramPairGeneration,
                                        [&task](const HistogramPairHypothesis& found) {
                                            return PairText(
                                                std::to_string(
                                                    task.histogramAttributes[found.nHistogram].nAttribute),
                                                found.literals, Cells(found.pair.GetFirst()),
                                                Cells(found.pair.GetSecond()));
                                        });
    }
}

TEST(TableGenerationTest, ContingencyTablePairsAreWhatABruteForceFinds) {
    const SmallTable table;
    for (const SetCase& test : kSetCases) {
        SCOPED_TRACE(test.pszName);
        ContingencyPairGenerationTask task;
        DescribeSets(task, table, test.construction, test.bStrict);
        task.rowAttributes = {{3, 13}};
        task.colAttributes = {{2, 12}, {0, 10}};
        task.quantifiersHold = [](const CDKCetnost& pair, std::size_t, std::size_t) {
            return PairHolds(Cells(pair.GetFirst()), Cells(pair.GetSecond()), 1);
        };
        std::multiset<std::string> expected;
        for (const ReferencePair& pair : ReferencePairs(task, table)) {
            for (const TableAttribute& col : task.colAttributes) {
                const std::vector<long> first = CountOf(table, 3, col.nAttribute, pair.first);
                const std::vector<long> second = CountOf(table, 3, col.nAttribute, pair.second);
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
