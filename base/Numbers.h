#pragma once

#include <bit>
#include <cstdint>

// Comparing, converting and formatting numbers the one way the whole system does.

// A quantity that cannot be computed (a statistic of an empty column, a missing coordinate).
inline constexpr double kUndefinedDouble = std::bit_cast<double>(std::uint64_t{0x7FF0000000000001});

bool IsNaNDouble(double x);
// Equality of measured values: equal when they agree to the decimals their magnitude allows.
bool IsEqualDouble(double a, double b);
