// The 4ft generation on a synthetic table of 1,000,000 rows and 20 attributes of 5 categories: four-fold tables
// evaluated per second, beside the bare rate of the kernel's fused count on three cards of the same size, in one
// run; and the wall time of the run's parts (category cards from the values, generation). Antecedents are one
// or two literals of 15 attributes (sequences of 1-2 categories), succedents one category of the other 5; the
// quantifier (confidence at least 0.9) keeps few rules, so storing them costs nothing worth measuring here.
#include "bench/RandomAttributes.h"
#include "kernel/KartaVlastnostiBit.h"
#include "pooler/FTGeneration.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRows = 1000000;
constexpr int kAttributes = 20;
constexpr int kCategories = 5;
constexpr int kAntecedentAttributes = 15;

LiteralPlan Literal(int nAttribute, CoefficientKind kind, int nMaxLen) {
    LiteralPlan literal;
    literal.nAttribute = nAttribute;
    literal.shape = {kind, kCategories, 1, nMaxLen};
    literal.bBasic = false;
    return literal;
}

} // namespace

int main() {
    const BenchClock::time_point runStart = BenchClock::now();
    FTGenerationTask task;
    task.nRecords = kRows;
    BenchClock::time_point start = BenchClock::now();
    const RandomAttributes table(kRows, kAttributes, kCategories);
    const std::vector<std::unique_ptr<CKartaVlastnostiBit>>& cards = table.cards;
    task.attributes = table.attributes;
    const double dCards = SecondsSince(start);

    PartialCedentPlan antecedent{{}, 1, 2, false};
    for (int nAttribute = 0; nAttribute < kAntecedentAttributes; ++nAttribute) {
        antecedent.literals.push_back(Literal(nAttribute, CoefficientKind::Sequence, 2));
    }
    PartialCedentPlan succedent{{}, 1, 1, false};
    for (int nAttribute = kAntecedentAttributes; nAttribute < kAttributes; ++nAttribute) {
        succedent.literals.push_back(Literal(nAttribute, CoefficientKind::Subset, 1));
    }
    task.antecedent = {{antecedent}, 1, 2};
    task.succedent = {{succedent}, 1, 1};
    task.condition = {{}, 0, 0};
    task.quantifiersHold = [](const CFTCetnost& table, const FTRuleFrame& /*frame*/) {
        const double dAB = static_cast<double>(table.GetCell(0, 2));
        return dAB > 0 && static_cast<double>(table.GetCell(0, 0)) / dAB >= 0.9;
    };

    start = BenchClock::now();
    const FTGenerationResult result = RunFTGeneration(task);
    const double dGeneration = SecondsSince(start);

    // The bare rate: the fused count alone, over three cards of the table, as often as the generation counted.
    int a = 0;
    int b = 0;
    long long nSum = 0;
    start = BenchClock::now();
    for (long long i = 0; i < result.nVerifications; ++i) {
        CKartaVlastnostiBit::CountAndAndNot(*cards[i % 25], *cards[75 + i % 5], *cards[25 + i % 7], a, b);
        nSum += a + b;
    }
    const double dBare = SecondsSince(start);

    const double dRate = static_cast<double>(result.nVerifications) / dGeneration;
    const double dBareRate = static_cast<double>(result.nVerifications) / dBare;
    std::printf("rows %d, attributes %d of %d categories\n", kRows, kAttributes, kCategories);
    std::printf("hypotheses %zu, tables verified %lld (checksum %lld)\n", result.hypotheses.size(),
                result.nVerifications, nSum);
    std::printf("generation: %.0f tables/s; bare fused count: %.0f counts/s; ratio %.2f\n", dRate, dBareRate,
                dRate / dBareRate);
    std::printf("wall time: cards %.3f s, generation %.3f s, bare count %.3f s, whole run %.3f s\n", dCards,
                dGeneration, dBare, SecondsSince(runStart));
    return 0;
}
