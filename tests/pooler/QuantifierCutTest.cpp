#include "pooler/QuantifierCut.h"

#include "persist/codes/CompareTypeRangeValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The least rows of a CF or KL quantifier: only the frequency kinds (1-4) of absolute frequencies compared by
// "greater" bound the rows, in rows or in percent of all rows. The cut keeps a slack for rounding, so a whole
// bound compared by "greater" (which needs one row more) cuts at the bound itself: never stricter than the test.
TEST(QuantifierCutTest, TableQuantifiersBoundTheRowsOnlyByAbsoluteFrequencies) {
    const struct {
        const char* pszCase;
        long nType, nFrequencyValueType, nValueType, nCompare;
        double dThreshold;
        long nExpected;
    } cases[] = {
        {"sum >= 20 rows", 1, 1, 4, CompareType::GreaterOrEqual, 20, 20},
        {"max > 20 rows", 3, 1, 4, CompareType::Greater, 20, 20},
        {"max > 20.5 rows", 3, 1, 4, CompareType::Greater, 20.5, 21},
        {"min >= 2.5 rows", 2, 1, 4, CompareType::GreaterOrEqual, 2.5, 3},
        {"avg >= 10 % of 200 rows", 4, 1, 2, CompareType::GreaterOrEqual, 10, 20},
        {"sum >= 7 % of 200 rows", 1, 1, 2, CompareType::GreaterOrEqual, 7, 14},
        {"percent of the condition", 1, 1, 1, CompareType::GreaterOrEqual, 90, 0},
        {"frequencies in percent", 1, 2, 4, CompareType::GreaterOrEqual, 20, 0},
        {"a statistic", 7, 1, 4, CompareType::GreaterOrEqual, 20, 0},
        {"less than", 1, 1, 4, CompareType::Less, 20, 0},
        {"equal", 1, 1, 4, CompareType::Equal, 20, 0},
        {"a negative threshold", 1, 1, 4, CompareType::GreaterOrEqual, -3, 0},
        {"an infinite threshold", 1, 1, 4, CompareType::GreaterOrEqual, std::numeric_limits<double>::infinity(),
         std::numeric_limits<int>::max()},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszCase);
        EXPECT_EQ(TableQuantifierLeastRows(test.nType, test.nFrequencyValueType, test.nValueType, test.nCompare,
                                           test.dThreshold, 200),
                  test.nExpected);
    }
}

TEST(QuantifierCutTest, AnUndefinedValuePassesNoComparison) {
    for (long nCompare = CompareType::Equal; nCompare <= CompareType::NotEqual; ++nCompare) {
        SCOPED_TRACE(nCompare);
        EXPECT_FALSE(CompareHolds(nCompare, std::nan(""), 1.0));
    }
    EXPECT_TRUE(CompareHolds(CompareType::NotEqual, 2.0, 1.0));
    EXPECT_FALSE(CompareHolds(0, 1.0, 1.0)) << "no compare type";
}

} // namespace
