#include "model/tasks/OVFourFoldPairQuantifierSettings.h"

namespace {

// The quantifier types that measure the pair; both procedures number them alike.
enum QuantifierTypeID : long {
    kSum = 1,
    kMin = 2,
    kMax = 3,
    kPImplication = 4,
    kAboveAverage = 5,
    kBelowAverage = 6,
    kDoublePImplication = 9,
    kFoundedEquivalence = 12,
    kAFrequency = 20,
    kAverageDifference = 28,
    kOutsideAverage = 29,
};

template <class Pair> double ValueOf(long nType, long nSource, const Pair& pair) {
    switch (nType) {
    case kSum: return pair.GetSum(nSource);
    case kMin: return pair.GetMinCell(nSource);
    case kMax: return pair.GetMaxCell(nSource);
    case kPImplication: return pair.GetConfidence(nSource);
    case kAboveAverage: return pair.GetAboveAverage(nSource);
    case kBelowAverage: return pair.GetBelowAverage(nSource);
    case kDoublePImplication: return pair.GetDoubleFoundedImplication(nSource);
    case kFoundedEquivalence: return pair.GetFoundedEquivalence(nSource);
    case kAFrequency: return static_cast<double>(pair.GetCell(nSource, 0, 0));
    case kAverageDifference: return pair.GetAvgDiff(nSource);
    case kOutsideAverage: return pair.GetOutsideAverage(nSource);
    default: return 0.0;
    }
}

} // namespace

double FourFoldPairQuantifierValue(long nType, long nSource, const CAFCetnost& pair) {
    return ValueOf(nType, nSource, pair);
}

double FourFoldPairQuantifierValue(long nType, long nSource, const CDFCetnost& pair) {
    return ValueOf(nType, nSource, pair);
}
