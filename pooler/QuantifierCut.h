#pragma once

// How the pooler compares a quantifier's value with its threshold, and the least count of rows below which a
// quantifier that asks for "greater" can no longer hold, where the generation cuts a branch. The cut is never
// stricter than the test.

// Whether the value compares with the threshold as the compare type (a row of tsCompareType) asks; an undefined
// value passes no comparison.
bool CompareHolds(long nCompareType, double dValue, double dThreshold);

// The least whole count whose value passes "greater" (or "greater or equal") than the bound; 0 for the other
// compare types and for a bound that sets none.
long LeastCountAbove(double dBound, long nCompareType);

// The least number of rows a condition needs for a CF or KL quantifier to hold (a histogram's or a table's
// frequencies never exceed the rows they count): for the sum, the least, the greatest and the average frequency of
// absolute frequencies, compared by "greater" with a threshold in rows (value type 4) or in percent of all the
// data's rows (value type 2); 0 for every other quantifier.
long TableQuantifierLeastRows(long nType, long nFrequencyValueType, long nValueType, long nCompareType,
                              double dThreshold, long nRecordCount);
