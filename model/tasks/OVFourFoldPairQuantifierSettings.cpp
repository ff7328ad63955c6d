#include "model/tasks/OVFourFoldPairQuantifierSettings.h"

#include <type_traits>

namespace {

// Source types as bits 1 to 8.
using SourceSet = unsigned;
constexpr SourceSet kTableSources = 0b1'1110;
constexpr SourceSet kAnySource = 0b1'1111'1110;

template <class Pair> using PairValue = double (*)(const Pair& pair, long nSource);

// A quantifier type that the procedures measure: its measure of the pair at a source, and the sources at which
// each procedure's measure depends on the tables. A measure of one table (the a cell; in Ra4ze the cell statistics)
// has nothing to take at a source that combines the two tables' values, and gives one constant there.
struct MeasuredType {
    long nType;
    PairValue<CAFCetnost> actionValue;
    PairValue<CDFCetnost> setValue;
    SourceSet actionSources;
    SourceSet setSources;
};

// Both procedures take the measure of the same name.
template <class Measure>
constexpr MeasuredType Measured(long nType, SourceSet actionSources, SourceSet setSources, Measure) {
    return {nType, [](const CAFCetnost& pair, long nSource) { return Measure{}(pair, nSource); },
            [](const CDFCetnost& pair, long nSource) { return Measure{}(pair, nSource); }, actionSources, setSources};
}

// Both procedures number their types alike; the types not listed are given 0. Each row: the type, the sources at
// which Ra4ze and RI4vi measure it, and its measure.
constexpr MeasuredType kMeasuredTypes[] = {
    Measured(1, kTableSources, kAnySource, [](const auto& pair, long nSource) { return pair.GetSum(nSource); }),
    Measured(2, kTableSources, kAnySource, [](const auto& pair, long nSource) { return pair.GetMinCell(nSource); }),
    Measured(3, kTableSources, kAnySource, [](const auto& pair, long nSource) { return pair.GetMaxCell(nSource); }),
    Measured(4, kAnySource, kAnySource, [](const auto& pair, long nSource) { return pair.GetConfidence(nSource); }),
    Measured(5, kAnySource, kAnySource, [](const auto& pair, long nSource) { return pair.GetAboveAverage(nSource); }),
    Measured(6, kAnySource, kAnySource, [](const auto& pair, long nSource) { return pair.GetBelowAverage(nSource); }),
    Measured(9, kAnySource, kAnySource,
             [](const auto& pair, long nSource) { return pair.GetDoubleFoundedImplication(nSource); }),
    Measured(12, kAnySource, kAnySource,
             [](const auto& pair, long nSource) { return pair.GetFoundedEquivalence(nSource); }),
    Measured(20, kTableSources, kTableSources,
             [](const auto& pair, long nSource) { return static_cast<double>(pair.GetCell(nSource, 0, 0)); }),
    Measured(28, kAnySource, kAnySource, [](const auto& pair, long nSource) { return pair.GetAvgDiff(nSource); }),
    Measured(29, kAnySource, kAnySource,
             [](const auto& pair, long nSource) { return pair.GetOutsideAverage(nSource); }),
};

const MeasuredType* FindMeasuredType(long nType) {
    for (const MeasuredType& type : kMeasuredTypes) {
        if (type.nType == nType) {
            return &type;
        }
    }
    return nullptr;
}

template <class Pair> PairValue<Pair> ValueOf(const MeasuredType& type) {
    if constexpr (std::is_same_v<Pair, CAFCetnost>) {
        return type.actionValue;
    } else {
        return type.setValue;
    }
}

template <class Pair> SourceSet SourcesOf(const MeasuredType& type) {
    return std::is_same_v<Pair, CAFCetnost> ? type.actionSources : type.setSources;
}

template <class Pair> double QuantifierValue(long nType, long nSource, const Pair& pair) {
    const MeasuredType* pType = FindMeasuredType(nType);
    return pType != nullptr ? ValueOf<Pair>(*pType)(pair, nSource) : 0.0;
}

} // namespace

double FourFoldPairQuantifierValue(long nType, long nSource, const CAFCetnost& pair) {
    return QuantifierValue(nType, nSource, pair);
}

double FourFoldPairQuantifierValue(long nType, long nSource, const CDFCetnost& pair) {
    return QuantifierValue(nType, nSource, pair);
}

template <class Pair> FourFoldPairMeasure FindFourFoldPairMeasure(long nType, long nSource) {
    const MeasuredType* pType = FindMeasuredType(nType);
    if (pType == nullptr) {
        return FourFoldPairMeasure::NoneOfTheType;
    }
    const bool bAtTheSource = nSource >= 1 && nSource <= 8 && (SourcesOf<Pair>(*pType) & (1U << nSource)) != 0;
    return bAtTheSource ? FourFoldPairMeasure::OfTheData : FourFoldPairMeasure::NoneAtTheSource;
}

template FourFoldPairMeasure FindFourFoldPairMeasure<CAFCetnost>(long nType, long nSource);
template FourFoldPairMeasure FindFourFoldPairMeasure<CDFCetnost>(long nType, long nSource);
