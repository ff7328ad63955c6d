#pragma once

// The values that the number settings of tasks take, in one table by the metabase table and column that store each
// setting, for every door a value comes in by: the script setters refuse a value outside its range at the call, and
// the pooler refuses a task whose store holds one (a PMML import keeps what its file says, and a metabase made
// elsewhere can hold anything) before its run, rather than run it as something it is not (a depth of -1, a split
// percentage of 150). A seed has no range: any whole number is a seed.

#include <limits>
#include <string>
#include <string_view>

struct SSettingRange {
    double dLeast;
    double dMost;

    bool IsBounded() const { return dLeast > -kUnbounded || dMost < kUnbounded; }
    // NaN lies in no range.
    bool Holds(double value) const { return value >= dLeast && value <= dMost; }
    // "at least 1", "from 1 to 99".
    std::string Text() const;

    static constexpr double kUnbounded = std::numeric_limits<double>::infinity();
};

inline constexpr SSettingRange kAnyValue{-SSettingRange::kUnbounded, SSettingRange::kUnbounded};
// Counts that may be none: frequencies, lengths; a hypothesis limit of 0 sets no limit.
inline constexpr SSettingRange kFromZero{0, SSettingRange::kUnbounded};
// Counts of what a run makes or walks through, where 0 would leave it nothing to do.
inline constexpr SSettingRange kFromOne{1, SSettingRange::kUnbounded};
// Proportions and probabilities.
inline constexpr SSettingRange kShare{0, 1};

// One bounded setting. A setting that another one bounds from above (the least number of clusters sought, which no
// run makes past the most clusters of a run) names that column of the same row as its upper bound too; the script
// setters cannot know it, as the other may be set after, so it is the pooler's alone.
struct SSettingRangeRow {
    const char* pszTable;
    const char* pszColumn;
    SSettingRange range;
    const char* pszBoundingColumn = nullptr;
};

inline constexpr SSettingRangeRow kSettingRanges[] = {
    {"taTask", "HypothesesCountMax", kFromZero},
    {"taTaskET", "TreeQualityMin", kShare},
    {"taTaskET", "NodePurityMin", kShare},
    {"taTaskET", "NodeFreqMin", kFromZero},
    {"taTaskET", "TreeDepthMax", kFromOne},
    {"taTaskET", "SplitAttributesMax", kFromOne},
    {"taTaskET", "SplitMaxDecreasePerLevel", kFromZero},
    {"taTaskET", "SplitSignificanceAlpha", kShare},
    {"taTaskET", "TreeCountMax", kFromOne},
    {"taTaskET", "ETTrunkCountMax", kFromOne},
    // A cross-validation needs two folds, a random split rows to train on and rows to test.
    {"taTaskET", "TestingFolds", {2, SSettingRange::kUnbounded}},
    {"taTaskET", "TestingPercSplit", {1, 99}},
    {"taTaskMC", "TargetClusterMin", kFromOne, "ClusterCountMax"},
    {"taTaskMC", "TargetClusterMax", kFromOne},
    {"taTaskMC", "FreqTotalMin", kFromZero},
    {"taTaskMC", "FreqClusterMin", kFromZero},
    {"taTaskMC", "IntraExtraDistanceRatioMax", kFromZero},
    {"taTaskMC", "FreqQualityMin", kShare},
    {"taTaskMC", "IterationCountMax", kFromOne},
    {"taTaskMC", "ClusterCountMax", kFromOne},
    // Lengths of cedents: a partial or whole cedent may be left out, a literal has at least one category.
    {"tdFTCedentBagD", "MinLen", kFromZero},
    {"tdFTCedentBagD", "MaxLen", kFromZero},
    {"tdCedentD", "MinLen", kFromZero},
    {"tdCedentD", "MaxLen", kFromZero},
    {"tdLiteralD", "MinLen", kFromOne},
    {"tdLiteralD", "MaxLen", kFromOne},
    {"tdMCCedentD", "MinLen", kFromZero},
    {"tdMCCedentD", "MaxLen", kFromZero},
};

// The range of a column of the table; a name the table lacks does not compile.
consteval SSettingRange SettingRangeOf(std::string_view table, std::string_view column) {
    for (const SSettingRangeRow& row : kSettingRanges) {
        if (table == row.pszTable && column == row.pszColumn)
            return row.range;
    }
    throw "no range for this setting";
}

// The error of a value outside the range: "The value of 'TreeDepthMax' must be at least 1 (given -1)".
std::string SettingRangeError(const char* property, const SSettingRange& range, double value);
// A number as a range's texts write it: whole numbers as integers, others as the shortest text that reads back as
// the same number, NaN as "nan".
std::string SettingNumberText(double value);
