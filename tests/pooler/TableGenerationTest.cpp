#include "pooler/ContingencyGeneration.h"
#include "pooler/HistogramGeneration.h"

#include "tests/pooler/BruteForceCedents.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace BruteForce;

// Conditions of up to two literals on the first two attributes, the empty one included; each attribute also
// offered for the tables, so that some tables must leave out an attribute the condition holds.
void DescribeConditions(ConditionTask& task, const SmallTable& table) {
    task.nRecords = kRows;
    task.attributes = table.attributes;
    task.condition.nMinLen = 0;
    task.condition.nMaxLen = 2;
    task.condition.partials = {{{Literal(0, CoefficientKind::Subset, 1, 1, GaceKind::Both),
                                 Literal(1, CoefficientKind::Sequence, 1, 2, GaceKind::Positive)},
                                0,
                                2,
                                false}};
}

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

// The run finds exactly the expected texts, with and without the cut of conditions of too few rows, and the cut
// saves tables.
template <class Task, class Run, class Text>
void ExpectFoundWithAndWithoutCut(Task& task, const std::multiset<std::string>& expected, const Run& run,
                                  const Text& text) {
    long long nUncut = 0;
    for (long nLeastRows : {0L, 12L}) {
        SCOPED_TRACE(nLeastRows);
        task.nLeastConditionRows = nLeastRows;
        const auto result = run(task);
        std::multiset<std::string> found;
        for (const auto& hypothesis : result.hypotheses) {
            found.insert(text(hypothesis));
        }
        EXPECT_EQ(found, expected);
        if (nLeastRows == 0) {
            nUncut = result.nVerifications;
        } else {
            EXPECT_LT(result.nVerifications, nUncut) << "conditions of too few rows are cut";
        }
    }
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
    ExpectFoundWithAndWithoutCut(task, expected, RunHistogramGeneration, [&task](const HistogramHypothesis& found) {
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
    ExpectFoundWithAndWithoutCut(task, expected, RunContingencyGeneration,
                                 [&task](const ContingencyHypothesis& found) {
                                     return std::to_string(task.rowAttributes[found.nRow].nAttribute) + "x" +
                                            std::to_string(task.colAttributes[found.nCol].nAttribute) + " / " +
                                            CedentText(found.condition) + " :" + Table(found.table);
                                 });
}

} // namespace
