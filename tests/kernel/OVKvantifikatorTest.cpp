#include "kernel/OVKvantifikator.h"

#include "base/Numbers.h"
#include "kernel/FTCetnost.h"
#include "kernel/LnFaktTab.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr int kModul = 16;

TEST(OVKvantifikatorTest, NamesAndFormulas) {
    struct Case {
        std::unique_ptr<COVKvantifikator> quantifier;
        const char* name;
        const char* formula;
    };
    Case cases[] = {
        {std::make_unique<COVKvantifikator>(kModul), "Kvantifikator", "Kvantifikator(a, b, c, d)"},
        {std::make_unique<COVConfidence>(kModul), "Confidence", "a/(a+b)"},
        {std::make_unique<COVConfidence>(30), "Validity (Confidence)", "a/(a+b)"},
        {std::make_unique<COVDConfidence>(kModul), "D-Confidence", "a/(a+b+c)"},
        {std::make_unique<COVEConfidence>(kModul), "E-Confidence", "(a+d)/(a+b+c+d)"},
        {std::make_unique<COVSupport>(kModul), "Support", "a/(a+b+c+d)"},
        {std::make_unique<COVChiKvadrat>(kModul), "Chi-square", "Chi-square(a, b, c, d)"},
        {std::make_unique<COVFisher>(kModul), "Fisher", "Fisher(a, b, c, d)"},
        {std::make_unique<COVLBound>(kModul, 0.9), "LBound", "LBound(a, b, c, d)"},
        {std::make_unique<COVUBound>(kModul, 0.9), "UBound", "UBound(a, b, c, d)"},
        {std::make_unique<COVDLBound>(kModul, 0.9), "D-LBound", "D-LBound(a, b, c, d)"},
        {std::make_unique<COVDUBound>(kModul, 0.9), "D-UBound", "D-UBound(a, b, c, d)"},
        {std::make_unique<COVELBound>(kModul, 0.9), "E-LBound", "E-LBound(a, b, c, d)"},
        {std::make_unique<COVEUBound>(kModul, 0.9), "E-UBound", "E-UBound(a, b, c, d)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.quantifier->GetName(), c.name);
        EXPECT_EQ(c.quantifier->GetFormula(), c.formula);
    }
}

// Unlike the table's own confidence, the quantifiers answer 0 where nothing divides.
TEST(OVKvantifikatorTest, RatiosAndChiSquareOnDegenerateTables) {
    const CFTCetnost empty;
    const CFTCetnost onlyD(0, 0, 0, 5);
    const CFTCetnost rule(6, 2, 1, 3);
    struct Case {
        std::unique_ptr<COVKvantifikator> quantifier;
        double onEmpty, onOnlyD, onRule;
    };
    Case cases[] = {
        {std::make_unique<COVKvantifikator>(kModul), 0.0, 0.0, 0.0},
        {std::make_unique<COVConfidence>(kModul), 0.0, 0.0, 0.75},
        {std::make_unique<COVDConfidence>(kModul), 0.0, 0.0, 6.0 / 9},
        {std::make_unique<COVEConfidence>(kModul), 0.0, 1.0, 0.75},
        {std::make_unique<COVSupport>(kModul), 0.0, 0.0, 0.5},
        {std::make_unique<COVChiKvadrat>(kModul), 0.0, 0.0, 12.0 * 16 * 16 / (8 * 4 * 7 * 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantifier->GetName());
        ASSERT_TRUE(c.quantifier->Prepare(12));
        EXPECT_EQ(c.quantifier->GetValue(empty), c.onEmpty);
        EXPECT_EQ(c.quantifier->GetValue(onlyD), c.onOnlyD);
        EXPECT_NEAR(c.quantifier->GetValue(rule), c.onRule, 1e-12);
    }
}

TEST(OVKvantifikatorTest, BinomialBoundsOfSmallTables) {
    const CFTCetnost nineOfTen(9, 1, 0, 0);
    COVLBound lower(kModul, 0.9);
    COVUBound upper(kModul, 0.9);
    ASSERT_TRUE(lower.Prepare(10));
    ASSERT_TRUE(upper.Prepare(10));
    EXPECT_NEAR(lower.GetValue(nineOfTen), 10 * std::pow(0.9, 9) * 0.1 + std::pow(0.9, 10), 1e-12);
    EXPECT_NEAR(upper.GetValue(nineOfTen), 1 - std::pow(0.9, 10), 1e-12);
    EXPECT_NEAR(lower.GetValue(CFTCetnost()), 1.0, 1e-15) << "one term, B(0, 0)";
    EXPECT_NEAR(upper.GetValue(CFTCetnost()), 1.0, 1e-15);

    // p at its ends: every trial succeeds, or none does; 0 * ln 0 must not turn the sum into NaN.
    COVLBound certain(kModul, 1.0);
    COVUBound never(kModul, 0.0);
    ASSERT_TRUE(certain.Prepare(10));
    ASSERT_TRUE(never.Prepare(10));
    EXPECT_EQ(certain.GetValue(CFTCetnost(10, 0, 0, 0)), 1.0);
    EXPECT_EQ(certain.GetValue(nineOfTen), 1.0);
    EXPECT_EQ(never.GetValue(CFTCetnost(0, 10, 0, 0)), 1.0);
    EXPECT_EQ(never.GetValue(CFTCetnost(1, 9, 0, 0)), 1.0);
}

// Tails near 0, near 1 and in between, for 1 to ten million trials, against sums of 60 digits made by the script
// beside the file: a sum of terms made from ln k! near 1e7 keeps only about 8 digits there.
TEST(OVKvantifikatorTest, BinomialTailsAgreeWithReference) {
    std::ifstream file(std::string(kTestDataDir) + "/kernel/binomial_reference.txt");
    ASSERT_TRUE(file.is_open());
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string tail;
        long long m = 0;
        long long x = 0;
        double p = 0;
        std::string text;
        ASSERT_TRUE(fields >> tail >> m >> x >> p >> text) << line;
        SCOPED_TRACE(line);
        // LBound is the tail of at least a successes among a + b trials, UBound of at most a.
        const CFTCetnost table(static_cast<int>(x), static_cast<int>(m - x), 0, 0);
        std::unique_ptr<COVBinomialBound> bound;
        if (tail == "upper")
            bound = std::make_unique<COVLBound>(kModul, p);
        else
            bound = std::make_unique<COVUBound>(kModul, p);
        ASSERT_TRUE(bound->Prepare(static_cast<long>(m)));
        const double expected = std::stod(text);
        const double value = bound->GetValue(table);
        EXPECT_LE(std::fabs(value - expected), 1e-12 * expected) << "got " << value;
    }
}

TEST(OVKvantifikatorTest, FisherTails) {
    COVFisher fisher(kModul);
    ASSERT_TRUE(fisher.Prepare(6));
    EXPECT_NEAR(fisher.GetValue(CFTCetnost(3, 0, 0, 3)), 1.0 / 20, 1e-14);
    EXPECT_NEAR(fisher.GetValue(CFTCetnost()), 1.0, 1e-15);
    EXPECT_NEAR(fisher.GetValue(CFTCetnost(0, 3, 3, 0)), 1.0, 1e-14) << "every table has an a-cell of at least 0";

    // The table's own probability is about e^-1380000 while nearly every table with these margins
    // has a larger a-cell: the tail is 1, not the 0 that a sum starting from an underflowed term gives.
    ASSERT_TRUE(fisher.Prepare(1000000));
    EXPECT_NEAR(fisher.GetValue(CFTCetnost(10, 499990, 499990, 10)), 1.0, 1e-12);
}

// A caller may prepare for a record count that is smaller than the table (or -1, not yet counted);
// the logarithms are then made to cover the table before they are read.
TEST(OVKvantifikatorTest, PreparedForFewerRecordsThanTheTable) {
    const CFTCetnost large(2100000, 10, 10, 2100000);
    COVFisher fisher(kModul);
    COVEUBound bound(kModul, 0.9);
    ASSERT_TRUE(fisher.Prepare(-1));
    ASSERT_TRUE(bound.Prepare(-1));
    EXPECT_LT(fisher.GetValue(large), 1e-300);
    EXPECT_NEAR(bound.GetValue(large), 1.0, 1e-7);
    EXPECT_GE(SharedLnFaktTab().GetSize(), 4200020);
}

// The binomial tails read no factorials, so a bound prepared for many records leaves the shared table as it is.
TEST(OVKvantifikatorTest, BoundsDoNotGrowTheTableOfFactorials) {
    const long nBefore = SharedLnFaktTab().GetSize();
    const long nRecords = std::max(nBefore, 1L) * 2 + 1000000;
    for (const BinomialBound kind :
         {BinomialBound::Lower, BinomialBound::Upper, BinomialBound::DoubleLower, BinomialBound::DoubleUpper,
          BinomialBound::EquivalenceLower, BinomialBound::EquivalenceUpper}) {
        COVBinomialBound bound(kModul, 0.9, kind);
        ASSERT_TRUE(bound.Prepare(nRecords));
        EXPECT_FALSE(IsNaNDouble(bound.GetValue(CFTCetnost(900000, 100000, 5, 5))));
    }
    EXPECT_EQ(SharedLnFaktTab().GetSize(), nBefore);
}

TEST(OVKvantifikatorTest, NegativeCellsHaveNoProbability) {
    const CFTCetnost corrupt(3, -1, 2, 2);
    COVFisher fisher(kModul);
    COVLBound bound(kModul, 0.9);
    ASSERT_TRUE(fisher.Prepare(6));
    ASSERT_TRUE(bound.Prepare(6));
    EXPECT_TRUE(IsNaNDouble(fisher.GetValue(corrupt)));
    EXPECT_TRUE(IsNaNDouble(bound.GetValue(corrupt)));
}

} // namespace
