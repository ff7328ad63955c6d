/*
 * Turns a setting's range and a refused value into the text of an error; both numbers go through
 * SettingNumberText, so they read alike.
 */
#include "model/SettingRanges.h"

#include <cmath>
#include <cstdio>

std::string SettingNumberText(double value) {
    // Without the sign that 0/0 gives NaN here.
    if (std::isnan(value))
        return "nan";
    char text[40];
    // Fifteen significant digits without trailing zeros: 1 gives "1", 0.05 gives "0.05". Sign,
    // point and exponent still fit the buffer.
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

std::string SSettingRange::Text() const {
    if (dMost == kUnbounded)
        return "at least " + SettingNumberText(dLeast);
    if (dLeast == -kUnbounded)
        return "at most " + SettingNumberText(dMost);
    return "from " + SettingNumberText(dLeast) + " to " + SettingNumberText(dMost);
}

std::string SettingRangeError(const char* property, const SSettingRange& range, double value) {
    return std::string("The value of '") + property + "' must be " + range.Text() + " (given " +
           SettingNumberText(value) + ")";
}
