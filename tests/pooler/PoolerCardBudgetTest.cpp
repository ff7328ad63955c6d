#include "pooler/MemoryBudget.h"

#include "tests/pooler/PoolerRunFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kCopies = 2500;
constexpr int kRows = kLoans * kCopies;

// The loans 2,500 times over, so that a card of one bit per loan takes some 12 kB, and the task "Repayment" with
// its amounts taken as every subset of one or two of them, positive and negated: the cards of its literals' forms
// take far more than those of its categories.
class PoolerCardBudgetTest : public PoolerRunTest {
protected:
    PoolerCardBudgetTest() { m_nLoanCopies = kCopies; }

    void StoreTask() override {
        PoolerRunTest::StoreTask();
        Run(GetMainMetabase(), "UPDATE tdLiteralD SET CoefficientTypeID = 1, MinLen = 1, MaxLen = 2, GaceTypeID = 3 "
                               "WHERE QuantityID = " +
                                   std::to_string(AttributeRecord("Amount")->GetID()));
    }
};

// Bytes in megabytes to a tenth.
std::string Megabytes(std::uint64_t nBytes) {
    char szText[32];
    std::snprintf(szText, sizeof szText, "%.1f MB", static_cast<double>(nBytes) / (1 << 20));
    return szText;
}

// A run whose cards would pass the memory it may hold is refused before it makes them: the task fails, its message
// naming the memory, what the cards would need, and the attribute that needs the most with its categories, rows and
// its part; nothing is stored. A card of n loans in bit form is n / 8 bytes in 64-byte blocks: one per category (9),
// and for the literals' forms, the amounts' 10 subsets twice and 2 cards to build them, the regions' 3 categories
// twice and 1, the repayment's one category and 1. With memory for those cards the same task runs to its end.
TEST_P(PoolerCardBudgetTest, ARunWhoseCardsWouldPassTheMemoryIsRefusedBeforeItMakesThem) {
    const std::uint64_t nCard = (kRows / 8 + 63) / 64 * 64;
    const std::uint64_t nAmounts = (10 * 2 + 2) * nCard;
    const std::uint64_t nAll = 9 * nCard + nAmounts + (3 * 2 + 1) * nCard + (1 + 1) * nCard;
    EXPECT_EQ(RunWithin(256), 1) << m_reports.Log();
    EXPECT_EQ(TaskColumn("TaskGenerationStatus"), "5");
    EXPECT_EQ(TaskColumn("GenerationMsg"),
              "The run's cards would pass the memory the pooler may hold (1 MB): they would need " + Megabytes(nAll) +
                  ", those of the attribute 'Amount', 4 categories over " + std::to_string(kRows) + " rows, " +
                  Megabytes(nAmounts));
    EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiHypothesis"), 0);

    EXPECT_EQ(RunWithin(64 * 1024), 0);
    EXPECT_EQ(TaskColumn("TaskGenerationStatus"), "3") << TaskColumn("GenerationMsg");
    EXPECT_GT(StoredLong("SELECT COUNT(*) FROM tiHypothesis"), 0);
}

OV_METABASE_STORES(PoolerCardBudgetTest);

} // namespace
