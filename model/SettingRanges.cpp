#include "binding/SettingRange.h"

#include <cmath>
#include <cstdio>

namespace {

// Whole numbers as integers, others as the shortest text that reads back as the same number; NaN without the sign
// that 0/0 gives it here.
std::string NumberText(double value) {
    if (std::isnan(value))
        return "nan";
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

} // namespace

std::string SSettingRange::Text() const {
    if (dMost == kUnbounded)
        return "at least " + NumberText(dLeast);
    if (dLeast == -kUnbounded)
        return "at most " + NumberText(dMost);
    return "from " + NumberText(dLeast) + " to " + NumberText(dMost);
}

std::string SettingRangeError(const char* property, const SSettingRange& range, double value) {
    return std::string("The value of '") + property + "' must be " + range.Text() + " (given " + NumberText(value) +
           ")";
}
