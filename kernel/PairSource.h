#pragma once

// Where a measure of a pair of frequency tables (four-fold tables of Ra4ze and RI4vi, histograms of SDCF) is
// taken: one table, a table derived from both, or the measures of the two tables combined.

#include "base/Numbers.h"

#include <cmath>

enum PairSource : long {
    kPairFirst = 1,
    kPairSecond = 2,
    kPairDiffAbs = 3,
    kPairDiffRel = 4,
    kPairValDiff = 5,
    kPairValDiffAbs = 6,
    kPairValRatio = 7,
    kPairValRatioMax = 8,
};

// The two measures combined as sources 5 to 8 combine them: the difference, its absolute value, the ratio (0 over a
// second measure of 0) and the higher of the two ratios; the undefined value for any other source.
inline double CombinePairMeasures(long nSource, double dFirst, double dSecond) {
    switch (nSource) {
    case kPairValDiff: return dFirst - dSecond;
    case kPairValDiffAbs: return std::fabs(dFirst - dSecond);
    case kPairValRatio: return dSecond == 0.0 ? 0.0 : dFirst / dSecond;
    case kPairValRatioMax: {
        const double dRatio = dSecond == 0.0 ? 0.0 : dFirst / dSecond;
        if (dRatio >= 1.0) {
            return dRatio;
        }
        return IsDoubleZero(dRatio) ? 0.0 : 1.0 / dRatio;
    }
    default: return kUndefinedDouble;
    }
}

// A measure of a pair of tables at a source: of the first or second table, of the table of absolute or relative
// differences (sources 1 to 4), or of the two tables' measures combined (sources 5 to 8).
template <class Pair, class Measure> double MeasurePairAtSource(const Pair& pair, long nSource, Measure measure) {
    switch (nSource) {
    case kPairFirst: return measure(pair.GetFirst());
    case kPairSecond: return measure(pair.GetSecond());
    case kPairDiffAbs: return measure(pair.GetAbsDiffTable());
    case kPairDiffRel: return measure(pair.GetRelDiffTable());
    default: return CombinePairMeasures(nSource, measure(pair.GetFirst()), measure(pair.GetSecond()));
    }
}
