#pragma once

// The values a number setting of a task takes, written as data beside the setter in a class's rows: the setter
// refuses a value outside with the property's name and the range, rather than store what a run would read as
// something it is not (a depth of -1, a split percentage of 150).

#include <limits>
#include <string>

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

// The error of a value outside the range: "The value of 'TreeDepthMax' must be at least 1 (given -1)".
std::string SettingRangeError(const char* property, const SSettingRange& range, double value);
