/*
 * Picks one representative value out of two bounds according to the direction of a comparison.
 */
#include "persist/codes/CompareTypeRangeValue.h"

#include <algorithm>

double CompareTypeRangeValue(double dValue1, double dValue2, long nCompareTypeID) {
    switch (nCompareTypeID) {
    case CompareType::Less:
    case CompareType::LessOrEqual:
        return std::min(dValue1, dValue2);
    case CompareType::Greater:
    case CompareType::GreaterOrEqual:
        return std::max(dValue1, dValue2);
    default:
        // With the bounds 2 and 6, Equal gives 4, where Less gives 2 and Greater 6.
        return (dValue1 + dValue2) / 2;
    }
}

double CompareTypeRangeValue(double dValue1, double dValue2, const CDBCodeTableRow* pCompareType) {
    // A null row becomes ID 0, which no compare type uses, and so ends in the mean.
    return CompareTypeRangeValue(dValue1, dValue2, pCompareType != nullptr ? pCompareType->GetID() : 0L);
}
