#include "pooler/CardBudget.h"

#include "base/Numbers.h"
#include "kernel/KartaVlastnostiBit.h"
#include "persist/data/RecordMessages.h"

#include <algorithm>
#include <limits>

namespace {

// So many cards in bit form, the count taken at its largest where it passes what a byte count can say.
std::uint64_t BitCardsBytes(double dCards, int nRecords) {
    const double dBytes = dCards * static_cast<double>(CKartaVlastnostiBit::GetBitFormBytes(nRecords));
    constexpr auto kMost = std::numeric_limits<std::uint64_t>::max();
    return dBytes >= static_cast<double>(kMost) ? kMost : static_cast<std::uint64_t>(dBytes);
}

} // namespace

std::uint64_t CategoryCardsBytes(int nCards, int nRecords, bool bListForm) {
    if (!bListForm) {
        return BitCardsBytes(nCards, nRecords);
    }
    // A list past its bound turns to bit form, and each row is in one list at most, as a long.
    const int nBitCards = std::min(nCards, nRecords / (g_nAttributeBitStringValueArrayFrequencyMax + 1));
    return BitCardsBytes(nBitCards, nRecords) +
           static_cast<std::uint64_t>(nCards - nBitCards) * sizeof(CKartaVlastnostiBit) +
           static_cast<std::uint64_t>(nRecords) * sizeof(long);
}

std::uint64_t LiteralCardsBytes(const LiteralPlan& literal, int nRecords) {
    const double dForms = CountCoefficients(literal.shape) * (literal.gace == GaceKind::Both ? 2 : 1);
    const int nUnions = std::max(0, std::min(literal.shape.nMaxLen, literal.shape.nCategories));
    return BitCardsBytes(dForms + nUnions, nRecords);
}

namespace {

// A need in megabytes to a tenth, so that a small one still shows.
std::string DescribeNeed(std::uint64_t nBytes) {
    return FormatDouble(static_cast<double>(nBytes) / (1 << 20), 1) + " MB";
}

} // namespace

std::string CardsPastMemoryText(const std::string& strBudget, std::uint64_t nAllBytes, const std::string& strAttribute,
                                int nCategories, int nRecords, std::uint64_t nBytes) {
    return FormatRecordMessage("The run's cards would pass the memory the pooler may hold (%s): they would need %s, "
                               "those of the attribute '%s', %d categories over %d rows, %s",
                               strBudget.c_str(), DescribeNeed(nAllBytes).c_str(), strAttribute.c_str(), nCategories,
                               nRecords, DescribeNeed(nBytes).c_str());
}
