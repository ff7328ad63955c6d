// The CF and the KL generation on a synthetic table of 1,000,000 rows (or the row count given as the argument):
// histogram or table cells counted per second, each beside the bare rate of the kernel's fused count of two cards
// of the same size, in one run. The condition is one or two literals of 10 attributes of 5 categories (one
// category each, 1,176 conditions with the empty one); the CF task takes the histograms of 5 other attributes of 5
// categories, the KL task the tables of 3 row by 3 column attributes of 5 categories. The quantifiers keep few
// results, so what is measured is the counting and what goes around it.
#include "bench/RandomAttributes.h"
#include "kernel/KartaVlastnostiBit.h"
#include "pooler/ContingencyGeneration.h"
#include "pooler/HistogramGeneration.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kCategories = 5;
constexpr int kConditionAttributes = 10;
constexpr int kTableAttributes = 6;

void DescribeConditions(ConditionTask& task, const RandomAttributes& table, int nRows) {
    task.nRecords = nRows;
    task.attributes = table.attributes;
    PartialCedentPlan partial{{}, 0, 2, false};
    for (int nAttribute = 0; nAttribute < kConditionAttributes; ++nAttribute) {
        LiteralPlan literal;
        literal.nAttribute = nAttribute;
        literal.shape = {CoefficientKind::Subset, kCategories, 1, 1};
        literal.bBasic = false;
        partial.literals.push_back(literal);
    }
    task.condition = {{partial}, 0, 2};
}

void Report(const char* pszName, long long nTables, long long nCells, std::size_t nFound, double dSeconds,
            double dBareRate) {
    const double dRate = static_cast<double>(nCells) / dSeconds;
    std::printf("%s: %lld tables, %lld cells, %zu kept, %.3f s\n", pszName, nTables, nCells, nFound, dSeconds);
    std::printf("%s: %.0f cells/s; bare fused count: %.0f counts/s; ratio %.2f\n", pszName, dRate, dBareRate,
                dRate / dBareRate);
}

} // namespace

int main(int argc, char** argv) {
    const int nRows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const RandomAttributes table(nRows, kConditionAttributes + kTableAttributes, kCategories);
    std::printf("rows %d, %d condition attributes and %d table attributes of %d categories\n", nRows,
                kConditionAttributes, kTableAttributes, kCategories);

    HistogramGenerationTask histograms;
    DescribeConditions(histograms, table, nRows);
    for (int nAttribute = kConditionAttributes; nAttribute < kConditionAttributes + 5; ++nAttribute) {
        histograms.histogramAttributes.push_back({nAttribute, nAttribute});
    }
    histograms.quantifiersHold = [](const CCFCetnost& histogram, std::size_t) {
        return histogram.GetMaxAll() >= 0.3 * histogram.GetTotal();
    };
    BenchClock::time_point start = BenchClock::now();
    const HistogramGenerationResult histogramResult = RunHistogramGeneration(histograms);
    const double dHistograms = SecondsSince(start);
    const long long nHistogramCells = histogramResult.nVerifications * kCategories;
    Report("CF", histogramResult.nVerifications, nHistogramCells, histogramResult.hypotheses.size(), dHistograms,
           BareFusedCountRate(table, nHistogramCells, 50, 30));

    ContingencyGenerationTask tables;
    DescribeConditions(tables, table, nRows);
    for (int nAttribute = kConditionAttributes; nAttribute < kConditionAttributes + 3; ++nAttribute) {
        tables.rowAttributes.push_back({nAttribute, nAttribute});
        tables.colAttributes.push_back({nAttribute + 3, nAttribute + 3});
    }
    tables.quantifiersHold = [](const CKLCetnost& cells, std::size_t, std::size_t) {
        return cells.GetMaxAll() >= 0.1 * cells.GetTotal();
    };
    start = BenchClock::now();
    const ContingencyGenerationResult tableResult = RunContingencyGeneration(tables);
    const double dTables = SecondsSince(start);
    const long long nTableCells = tableResult.nVerifications * kCategories * kCategories;
    Report("KL", tableResult.nVerifications, nTableCells, tableResult.hypotheses.size(), dTables,
           BareFusedCountRate(table, nTableCells, 50, 30));
    return 0;
}
