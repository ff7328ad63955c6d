#include "base/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <locale.h>

namespace {

constexpr std::int32_t kIndefiniteInt32 = std::numeric_limits<std::int32_t>::min();

// Truncation towards zero into 32 bits. Values that do not fit (and NaNs) give the smallest
// 32-bit integer, as the processor's own conversion does, instead of undefined behaviour.
std::int32_t TruncateToInt32(double x) {
    if (!(x > -2147483649.0 && x < 2147483648.0))
        return kIndefiniteInt32;
    return static_cast<std::int32_t>(x);
}

// The 32-bit absolute value; the smallest integer has no positive counterpart and stays itself.
std::int32_t AbsInt32(std::int32_t v) {
    if (v == kIndefiniteInt32)
        return v;
    return v < 0 ? -v : v;
}

// Decimals kept when comparing: fewer as the integer part grows, since a double holds
// only about 15 significant digits.
double ComparisonScale(double magnitude) {
    struct SScaleStep {
        double below;
        double scale;
    };
    static constexpr SScaleStep kSteps[] = {
        {1e7, 100000}, {1e8, 10000}, {1e9, 1000}, {1e10, 100}, {1e11, 10},
    };
    for (const SScaleStep& step : kSteps)
        if (magnitude < step.below)
            return step.scale;
    return 1;
}

// The fraction at the comparison scale, rounded half away from zero on its first dropped digit.
std::int64_t ScaledFraction(double fraction, double scale) {
    std::int64_t value = TruncateToInt32(fraction * scale);
    const std::int32_t droppedDigit = AbsInt32(TruncateToInt32(fraction * 10 * scale)) % 10;
    if (droppedDigit >= 5)
        value += value < 0 ? -1 : 1;
    return value;
}

bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

// A conversion that answered 0 is accepted only when the text really denotes zero: it starts
// with '0', or it is a minus followed by nothing but zeros and points.
bool DenotesZero(std::string_view number) {
    if (number.empty())
        return false;
    if (number.front() == '0')
        return true;
    if (number.front() != '-')
        return false;
    for (char c : number.substr(1)) {
        if (IsBlankOrTab(c))
            break;
        if (c != '0' && c != '.')
            return false;
    }
    return true;
}

// The "C" locale as an object, so parsing ignores whatever LC_NUMERIC the process has.
locale_t ClassicLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

std::string ToChars(double x, std::chars_format format, int precision) {
    // Fixed notation of the largest double takes 309 digits before the point.
    std::string text(320 + static_cast<std::size_t>(precision), '\0');
    const std::to_chars_result result = std::to_chars(text.data(), text.data() + text.size(), x, format, precision);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    return text;
}

template <typename Integer> std::string IntegerText(Integer n) {
    char buffer[24];
    const std::to_chars_result result = std::to_chars(std::begin(buffer), std::end(buffer), n);
    return std::string(buffer, result.ptr);
}

std::string& YesText() {
    static std::string text(kBuiltInYesText);
    return text;
}

std::string& NoText() {
    static std::string text(kBuiltInNoText);
    return text;
}

} // namespace

bool IsNaNDouble(double x) {
    return std::isnan(x);
}

bool IsEqualDouble(double a, double b) {
    if (std::isnan(a) != std::isnan(b))
        return false;
    if (b < a - 0.001 || a < b - 0.001)
        return false;

    double ia = 0;
    double ib = 0;
    double fa = std::modf(a, &ia);
    double fb = std::modf(b, &ib);
    // The values are within 0.001, so their integer parts differ by at most one: measure both
    // fractions from the same integer.
    if (ib < ia - 0.5)
        fa += 1;
    else if (ia < ib - 0.5)
        fb += 1;

    const double scale = ComparisonScale(std::fmax(std::fabs(ia), std::fabs(ib)));
    return ScaledFraction(fa, scale) == ScaledFraction(fb, scale);
}

bool IsDoubleZero(double x) {
    return IsEqualDouble(x, 0);
}

int CompareDouble(double a, double b) {
    if (a < b - 0.001)
        return -1;
    if (b < a - 0.001)
        return 1;
    if (IsEqualDouble(a, b))
        return 0;
    if (a < b)
        return -1;
    return b < a ? 1 : 0;
}

long RoundToLong(double x) {
    const double shifted = x >= 0 ? x + 0.5 : x - 0.5;
    // Converting a value that long cannot hold is undefined; answer what the processor would.
    if (!(shifted >= -9223372036854775808.0 && shifted < 9223372036854775808.0))
        return std::numeric_limits<long>::min();
    return static_cast<long>(shifted);
}

double RoundToDecimals(double x, int decimals) {
    if (decimals <= 0)
        return static_cast<double>(RoundToLong(x));
    // A double has at most 17 significant digits, so there is nothing left to round at 18
    // decimals, and the scaled fraction would no longer fit a long.
    if (decimals >= 18)
        return x;
    double integerPart = 0;
    const double fraction = std::modf(x, &integerPart);
    const double scale = std::pow(10.0, decimals);
    return integerPart + static_cast<double>(RoundToLong(fraction * scale)) / scale;
}

bool TextToDouble(std::string& text, double& value) {
    if (text.empty()) {
        value = 0;
        return true;
    }
    const std::size_t start = std::min(text.find_first_not_of(" \t"), text.size());
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos)
        text[comma] = '.';

    const char* begin = text.c_str() + start;
    char* end = nullptr;
    value = strtod_l(begin, &end, ClassicLocale());
    if (value == 0 && !DenotesZero(std::string_view(text).substr(start)))
        return false;
    const auto rest = std::string_view(text).substr(static_cast<std::size_t>(end - text.c_str()));
    return std::all_of(rest.begin(), rest.end(), IsBlankOrTab);
}

bool TextToLong(std::string_view text, long& value) {
    constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
    std::size_t pos = std::min(text.find_first_not_of(kWhiteSpace), text.size());
    const bool negative = pos < text.size() && text[pos] == '-';
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        ++pos;
    // Accumulate towards the sign so that the smallest long can be read; too many digits
    // saturate, as the runtime's conversion does, and make the answer false.
    constexpr long kMax = std::numeric_limits<long>::max();
    constexpr long kMin = std::numeric_limits<long>::min();
    const std::size_t firstDigit = pos;
    bool inRange = true;
    long result = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        const int digit = text[pos] - '0';
        const bool fits = negative ? result >= (kMin + digit) / 10 : result <= (kMax - digit) / 10;
        inRange = inRange && fits;
        if (!fits)
            result = negative ? kMin : kMax;
        else
            result = negative ? result * 10 - digit : result * 10 + digit;
    }
    value = result;
    return pos > firstDigit && inRange && text.find_first_not_of(kWhiteSpace, pos) == std::string_view::npos;
}

std::string FormatDouble(double x, int decimals) {
    // A negative precision means the default one, as in "%.*f".
    return ToChars(x, std::chars_format::fixed, decimals < 0 ? 6 : decimals);
}

std::string FormatDoubleTrim(double x, int decimals) {
    std::string text = FormatDouble(x, decimals);
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return text;

    const char last = text.back();
    if (last >= '1' && last <= '9') {
        int zerosBefore = 0;
        for (std::size_t pos = text.size() - 2; pos > point && text[pos] == '0'; --pos)
            ++zerosBefore;
        if (zerosBefore >= 5)
            text.pop_back();
    }
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

std::string FormatPercent(double part, double whole, int decimals) {
    if (whole == 0)
        return "N/A";
    return FormatDouble(part * 100 / whole, decimals);
}

std::string FormatLong(long n) {
    return IntegerText(n);
}

std::string FormatUnsigned(unsigned long n) {
    return IntegerText(n);
}

std::string FormatColorHTML(std::uint32_t rgb) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string text = "#";
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t component = (rgb >> shift) & 0xFF;
        text += kHexDigits[component >> 4];
        text += kHexDigits[component & 0xF];
    }
    return text;
}

void SetYesNoTexts(std::string_view yes, std::string_view no) {
    YesText() = yes;
    NoText() = no;
}

const std::string& YesNoText(bool flag) {
    return flag ? YesText() : NoText();
}
