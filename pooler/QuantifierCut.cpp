#include "pooler/QuantifierCut.h"

#include "persist/codes/CompareTypeRangeValue.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool CompareHolds(long nCompareType, double dValue, double dThreshold) {
    if (std::isnan(dValue)) {
        return false;
    }
    switch (nCompareType) {
    case CompareType::Equal: return dValue == dThreshold;
    case CompareType::Less: return dValue < dThreshold;
    case CompareType::LessOrEqual: return dValue <= dThreshold;
    case CompareType::Greater: return dValue > dThreshold;
    case CompareType::GreaterOrEqual: return dValue >= dThreshold;
    case CompareType::NotEqual: return dValue != dThreshold;
    default: return false;
    }
}

long LeastCountAbove(double dBound, long nCompareType) {
    if ((nCompareType != CompareType::Greater && nCompareType != CompareType::GreaterOrEqual) || !(dBound > 0.0)) {
        return 0;
    }
    // A bound beyond any row count cuts everything, as this one does; an infinite threshold is one (its slack
    // would be infinite too, and the difference undefined).
    const double dCap = static_cast<double>(std::numeric_limits<int>::max());
    if (std::isinf(dBound)) {
        return static_cast<long>(dCap);
    }
    // The product that made the bound may come out a little above the one the value's own division meets; the
    // slack keeps the cut from refusing what the test takes.
    const double dSlack = 1e-9 * std::max(1.0, dBound);
    const double dLeast =
        nCompareType == CompareType::Greater ? std::floor(dBound - dSlack) + 1.0 : std::ceil(dBound - dSlack);
    return static_cast<long>(std::min(dLeast, dCap));
}

namespace {

// The quantifier types of CF and KL (the same IDs in both) whose values are frequencies of the table.
enum FrequencyTypeID { kSum = 1, kMin = 2, kMax = 3, kAvg = 4 };
constexpr long kAbsoluteFrequencies = 1;
enum ValueTypeID { kRelAll = 2, kAbs = 4 };

} // namespace

long TableQuantifierLeastRows(long nType, long nFrequencyValueType, long nValueType, long nCompareType,
                              double dThreshold, long nRecordCount) {
    if (nType < kSum || nType > kAvg || nFrequencyValueType != kAbsoluteFrequencies) {
        return 0;
    }
    switch (nValueType) {
    case kAbs: return LeastCountAbove(dThreshold, nCompareType);
    case kRelAll: return LeastCountAbove(dThreshold * static_cast<double>(nRecordCount) / 100.0, nCompareType);
    default: return 0;
    }
}
