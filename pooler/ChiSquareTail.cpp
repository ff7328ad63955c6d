/*
 * Tests a contingency table for independence: TestIndependence sums the margins, adds up the
 * statistic and has LogChiSquareTail turn it into a log probability. That function picks between a
 * series and a continued fraction, each used where it converges quickly.
 */
#include "pooler/ChiSquareTail.h"

#include <cmath>

namespace {

constexpr int kMaxSteps = 500;
constexpr double kEpsilon = 1e-15;
// Stands in for a zero in the fraction's running terms, which are divided by.
constexpr double kTiny = 1e-300;

// The regularised lower incomplete gamma function by its series, for x < a + 1.
double LowerGammaSeries(double a, double x) {
    double dTerm = 1.0 / a;
    double dSum = dTerm;
    for (int n = 1; n < kMaxSteps; ++n) {
        dTerm *= x / (a + n);
        dSum += dTerm;
        if (std::fabs(dTerm) < std::fabs(dSum) * kEpsilon) {
            break;
        }
    }
    return dSum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// The logarithm of the regularised upper incomplete gamma function by its continued fraction, for x >= a + 1.
double LogUpperGammaFraction(double a, double x) {
    // For a = 1 and x = 2, h starts at 1/2 and the first step has an = 0, so delta is 1 and the
    // loop ends: -2 + log 2 - 0 + log 0.5 = -2, the logarithm of exp(-2).
    double b = x + 1.0 - a;
    double c = 1.0 / kTiny;
    double d = 1.0 / b;
    double h = d;
    for (int n = 1; n < kMaxSteps; ++n) {
        const double an = -n * (n - a);
        b += 2.0;
        d = an * d + b;
        d = std::fabs(d) < kTiny ? kTiny : d;
        c = b + an / c;
        c = std::fabs(c) < kTiny ? kTiny : c;
        d = 1.0 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1.0) < kEpsilon) {
            break;
        }
    }
    return -x + a * std::log(x) - std::lgamma(a) + std::log(h);
}

} // namespace

double LogChiSquareTail(double x, int nDegrees) {
    if (nDegrees <= 0 || x <= 0.0) {
        return 0.0;
    }
    const double a = nDegrees / 2.0;
    const double half = x / 2.0;
    // The series gives the lower part, so its complement is taken; log1p keeps the digits when
    // that part is tiny.
    return half < a + 1.0 ? std::log1p(-LowerGammaSeries(a, half)) : LogUpperGammaFraction(a, half);
}

ChiSquareTest TestIndependence(const std::vector<std::vector<long>>& table) {
    std::vector<double> rowSums(table.size(), 0.0);
    std::vector<double> colSums(table.empty() ? 0 : table[0].size(), 0.0);
    double n = 0.0;
    for (std::size_t r = 0; r < table.size(); ++r) {
        for (std::size_t c = 0; c < colSums.size(); ++c) {
            rowSums[r] += static_cast<double>(table[r][c]);
            colSums[c] += static_cast<double>(table[r][c]);
        }
        n += rowSums[r];
    }
    int nRows = 0;
    int nCols = 0;
    for (double dSum : rowSums) {
        nRows += dSum > 0.0 ? 1 : 0;
    }
    for (double dSum : colSums) {
        nCols += dSum > 0.0 ? 1 : 0;
    }
    ChiSquareTest test;
    // Fewer than two filled rows or columns leave no degree of freedom, and n may be 0 for an
    // empty table; the default result stands.
    if (nRows < 2 || nCols < 2) {
        return test;
    }
    for (std::size_t r = 0; r < table.size(); ++r) {
        for (std::size_t c = 0; c < colSums.size(); ++c) {
            // Rows 10, 20 and 20, 10 have margins of 30 and n = 60, so 15 is expected in each cell
            // and the statistic is 4 * 25 / 15, about 6.67, with 1 degree of freedom.
            const double dExpected = rowSums[r] * colSums[c] / n;
            if (dExpected > 0.0) {
                const double dDiff = static_cast<double>(table[r][c]) - dExpected;
                test.dStatistic += dDiff * dDiff / dExpected;
            }
        }
    }
    test.dLogTail = LogChiSquareTail(test.dStatistic, (nRows - 1) * (nCols - 1));
    return test;
}
