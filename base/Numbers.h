#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

// Comparing, converting and formatting numbers the one way the whole system does. Texts are
// always read and written in the "C" locale, whatever locale the process runs in.

// A quantity that cannot be computed (a statistic of an empty column, a missing coordinate).
inline constexpr double kUndefinedDouble = std::bit_cast<double>(std::uint64_t{0x7FF0000000000001});

bool IsNaNDouble(double x);
// Equality of measured values: equal when they agree to the decimals their magnitude allows
// (5 below 1e7, one fewer per decade up to none from 1e11 on). Two NaNs are equal.
bool IsEqualDouble(double a, double b);
bool IsDoubleZero(double x);
// -1, 0 or 1; 0 when IsEqualDouble holds, otherwise the numeric order.
int CompareDouble(double a, double b);

// Rounds half away from zero. A value outside the range of long (or a NaN) gives the smallest long.
long RoundToLong(double x);
// Rounds the fraction of x half away from zero at the given decimals; decimals <= 0 rounds to an integer.
double RoundToDecimals(double x, int decimals);

// Reads a decimal number; leading blanks and tabs are skipped, the first comma counts as the
// decimal point (and becomes a point in the caller's text), only blanks and tabs may follow.
// An empty text is 0; a text of blanks is not a number. The value read is stored even when the
// rest of the text makes the answer false.
bool TextToDouble(std::string& text, double& value);
// The integer at the start of the text after white space (0 when there is none), saturated at the
// range of long. True only when the whole text is that integer, white space around it allowed, and
// it fits a long; callers that take the leading integer of any text may ignore the answer.
bool TextToLong(std::string_view text, long& value);

std::string FormatDouble(double x, int decimals);
// FormatDouble without trailing zeros and point, and without the noise digit of an inexact
// fraction (0.1000001 with 7 decimals gives 0.1).
std::string FormatDoubleTrim(double x, int decimals);
// part * 100 / whole at the given decimals; "N/A" when whole is 0.
std::string FormatPercent(double part, double whole, int decimals);
std::string FormatLong(long n);
std::string FormatUnsigned(unsigned long n);
// "#RRGGBB" of a colour value that holds red in its lowest byte, then green, then blue.
std::string FormatColorHTML(std::uint32_t rgb);

inline constexpr std::string_view kBuiltInYesText = "Ano";
inline constexpr std::string_view kBuiltInNoText = "Ne";
// The program-wide yes and no words; the start-up of the dialogs replaces the built-in ones.
void SetYesNoTexts(std::string_view yes, std::string_view no);
const std::string& YesNoText(bool flag);
