#include "model/tasks/OVFourFoldPairQuantifierSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// The pair (10, 5, 3, 2) before and (4, 4, 2, 10) after, as in the kernel's tests: a 10 and 4, E-confidences
// 0.6 and 0.7, confidences 2/3 and 1/2, absolute differences (6, 1, 1, 8).
TEST(FourFoldPairQuantifierValueTest, TheTypeSelectsTheMeasureAtTheSource) {
    const CAFCetnost af(CFTCetnost(10, 5, 3, 2), CFTCetnost(4, 4, 2, 10));
    const CDFCetnost df(af.GetFirst(), af.GetSecond());
    struct Case {
        long nType, nSource;
        double dExpected;
    };
    const Case cases[] = {
        {20, 1, 10}, {20, 2, 4}, {20, 3, 6}, {20, 5, 0}, // the a cell; none for the combined sources
        {1, 3, 16},  {2, 3, 1},  {3, 3, 8},              // sum, smallest and largest cell
        {4, 7, 4.0 / 3},                                 // p-implication: the confidences' ratio
        {9, 1, 10.0 / 18},                               // double p-implication
        {12, 6, 0.1},                                    // p-equivalence: |0.6 - 0.7|
        {28, 2, 2.0 / 3},  {29, 2, 2.0 / 3}, {5, 1, 1.0 / 39}, {6, 2, 0.0},
        {7, 1, 0},   {21, 1, 0}, {17, 3, 0}, {0, 1, 0},  // types the model does not measure
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nType) + " at " + std::to_string(c.nSource));
        EXPECT_NEAR(FourFoldPairQuantifierValue(c.nType, c.nSource, af), c.dExpected, 1e-12);
        EXPECT_NEAR(FourFoldPairQuantifierValue(c.nType, c.nSource, df), c.dExpected, 1e-12);
    }
    // The sum of the combined sources: RI4vi only.
    EXPECT_TRUE(std::isnan(FourFoldPairQuantifierValue(1, 7, af)));
    EXPECT_EQ(FourFoldPairQuantifierValue(1, 7, df), 1.0);
}

// For both procedures, every type and every source (and two that are no source): the model holds that the data do
// not decide the value exactly where the value is one constant on pairs of tables. The table of signed differences
// of relative frequencies sums to the residue of their rounding, so that its above-average measure is 0 on most
// pairs: one pair is chosen whose differences (26, -22, -24, 21) sum to 1 and give it 2.25.
TEST(FourFoldPairQuantifierValueTest, TheDataDecideTheValueExactlyWhereTheModelSaysSo) {
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> cell(1, 60);
    const auto table = [&] { return CFTCetnost(cell(random), cell(random), cell(random), cell(random)); };
    std::vector<std::pair<CFTCetnost, CFTCetnost>> pairs = {{CFTCetnost(19, 9, 6, 20), CFTCetnost(3, 12, 11, 5)}};
    for (int i = 0; i < 12; ++i) {
        pairs.emplace_back(table(), table());
    }
    const auto check = [&pairs]<class Pair>(const char* pszProcedure, const Pair*) {
        for (long nType = 0; nType <= 30; ++nType) {
            for (long nSource = 0; nSource <= 9; ++nSource) {
                SCOPED_TRACE(std::string(pszProcedure) + " type " + std::to_string(nType) + " at source " +
                             std::to_string(nSource));
                const double dFirst =
                    FourFoldPairQuantifierValue(nType, nSource, Pair(pairs[0].first, pairs[0].second));
                bool bConstant = true;
                for (const auto& [first, second] : pairs) {
                    const double dValue = FourFoldPairQuantifierValue(nType, nSource, Pair(first, second));
                    bConstant = bConstant && (dValue == dFirst || (std::isnan(dValue) && std::isnan(dFirst)));
                }
                EXPECT_EQ(FindFourFoldPairMeasure<Pair>(nType, nSource) != FourFoldPairMeasure::OfTheData, bConstant);
            }
        }
    };
    check("Ra4ze", static_cast<const CAFCetnost*>(nullptr));
    check("RI4vi", static_cast<const CDFCetnost*>(nullptr));
}

} // namespace
