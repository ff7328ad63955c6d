#pragma once

// Which of two bounds a comparison looks at: a threshold compared by "less" meets the smaller bound first, one
// compared by "greater" the larger; an equality falls between them.

#include "persist/DBCodeTableRow.h"

// The IDs of the rows of tsCompareType, as settings store them.
namespace CompareType {
constexpr long Equal = 1;
constexpr long Less = 2;
constexpr long LessOrEqual = 3;
constexpr long Greater = 4;
constexpr long GreaterOrEqual = 5;
constexpr long NotEqual = 6;
} // namespace CompareType

// The smaller value for Less and LessOrEqual, the larger for Greater and GreaterOrEqual, the mean of the two for
// any other compare type, a missing one included.
double CompareTypeRangeValue(double dValue1, double dValue2, long nCompareTypeID);
double CompareTypeRangeValue(double dValue1, double dValue2, const CDBCodeTableRow* pCompareType);
