#include "base/RandMother.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int kMinInt = std::numeric_limits<int>::min();
constexpr int kMaxInt = std::numeric_limits<int>::max();

// Over the whole int range a result is the raw 32-bit draw shifted down by 2^31.
std::vector<std::int64_t> RawDraws(CRandMother& generator, int count) {
    std::vector<std::int64_t> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(static_cast<std::int64_t>(generator.RandomRange(kMinInt, kMaxInt)) - kMinInt);
    return draws;
}

} // namespace

// Expected values worked out from the recurrence: five seeding steps s = s * 29943829 - 1,
// 19 discarded draws, then S = 2111111111 x3 + 1492 x2 + 1776 x1 + 5115 x0 + c.
TEST(RandMotherTest, FixedSeedsGiveFixedSequences) {
    struct Case {
        std::uint32_t seed;
        std::vector<std::int64_t> draws;
    };
    const Case cases[] = {
        {0, {1445749771, 2509506533, 1448685498}},
        {1, {3672204162, 2131177473, 2518281962}},
        {12345, {1584933689, 388135430, 2750523407}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        CRandMother generator(c.seed);
        EXPECT_EQ(RawDraws(generator, 3), c.draws);
    }

    CRandMother generator(1u);
    std::vector<int> range;
    for (int i = 0; i < 5; ++i)
        range.push_back(generator.RandomRange(-5, 5));
    EXPECT_EQ(range, (std::vector<int>{4, 0, 1, -4, 2}));

    generator.RandomInit(0);
    std::vector<int> indexes;
    for (int i = 0; i < 3; ++i)
        indexes.push_back(generator.RandomIndex(10));
    EXPECT_EQ(indexes, (std::vector<int>{3, 5, 3}));
}

TEST(RandMotherTest, RandomRangeStaysWithinItsBoundsAndReachesThem) {
    CRandMother generator(7u);
    bool sawMin = false;
    bool sawMax = false;
    for (int i = 0; i < 1000; ++i) {
        const int value = generator.RandomRange(3, 7);
        ASSERT_GE(value, 3);
        ASSERT_LE(value, 7);
        sawMin = sawMin || value == 3;
        sawMax = sawMax || value == 7;
    }
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(generator.GetCount(), 1000u);
}

TEST(RandMotherTest, DegenerateRangesCountWithoutDrawing) {
    CRandMother generator(1u);
    EXPECT_EQ(generator.RandomRange(9, 9), 9);
    EXPECT_EQ(generator.GetCount(), 1u);
    EXPECT_EQ(generator.RandomIndex(0), 0);
    EXPECT_EQ(generator.RandomIndex(-3), 0);
    EXPECT_EQ(generator.GetCount(), 1u);
    // the sequence has not moved
    EXPECT_EQ(RawDraws(generator, 1), (std::vector<std::int64_t>{3672204162}));

    generator.RandomInit(1);
    EXPECT_EQ(generator.GetCount(), 0u);
}

TEST(RandMotherTest, SeedsFromTextsAndDoubles) {
    struct Case {
        const char* name;
        CRandMother seeded;
        std::uint32_t equivalentSeed;
    };
    std::vector<Case> cases;
    cases.push_back({"empty text", CRandMother(std::string_view()), 1});
    cases.push_back({"AB = 65 * 66", CRandMother(std::string_view("AB")), 4290});
    // the product stops growing once it exceeds 2e8: 100^5 = 1e10, then divided down to 1e9
    cases.push_back({"ddddddd", CRandMother(std::string_view("ddddddd")), 1000000000});
    CRandMother fromDouble;
    fromDouble.SeedFromDouble(123456789012.0);
    cases.push_back({"1234567890.12", fromDouble, 1234567890});
    fromDouble.SeedFromDouble(-5e9);
    cases.push_back({"-5e8", fromDouble, static_cast<std::uint32_t>(-500000000)});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRandMother expected(c.equivalentSeed);
        EXPECT_EQ(RawDraws(c.seeded, 4), RawDraws(expected, 4));
    }
}

// Products of many non-ASCII bytes and infinite seeds can never be scaled into range.
TEST(RandMotherTest, UnscalableSeedsStillSeed) {
    CRandMother generator;
    generator.SeedFromDouble(std::numeric_limits<double>::infinity());
    generator.SeedFromDouble(-std::numeric_limits<double>::infinity());
    generator.SeedFromDouble(std::nan(""));
    // a negative byte first keeps the product below 2e8 until it overflows to -infinity
    generator.SeedFromText("\x80" + std::string(200, 'd'));
    EXPECT_EQ(generator.GetCount(), 0u);
}
