#include "kernel/IncompleteBetaLarge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

// With t the variable of integration, xi = a / (a + b) and r = a + b, the integrand t^(a-1) (1-t)^(b-1) equals
// xi^a (1-xi)^b e^(-r eta^2 / 2) / (t (1-t)), where
//     -eta^2 / 2 = xi ln(t / xi) + (1 - xi) ln((1 - t) / (1 - xi)),   eta of the sign of t - xi,
// and dt / (t (1-t)) = f(eta) d eta with f(eta) = eta / (t - xi). Writing f_0 = f, g_k(eta) = (f_k(eta) - f_k(0))
// / eta and f_(k+1) = g_k' and integrating by parts once per k,
//     I_x(a, b) = erfc(-eta_x sqrt(r / 2)) / 2 - P e^(-r eta_x^2 / 2) sum_k g_k(eta_x) / r^k,
//     1 - I_x(a, b) = erfc(eta_x sqrt(r / 2)) / 2 + P e^(-r eta_x^2 / 2) sum_k g_k(eta_x) / r^k,
// with P = sqrt(xi (1-xi) / (2 pi r)) G(r) / (G(a) G(b)) and G(z) = Gamma(z) / (sqrt(2 pi) z^(z - 1/2) e^-z), the
// same normalisation that makes the whole integral 1. The g_k come from the Taylor series of f about 0, so the
// expansion holds while eta_x stays well inside that series' circle of convergence.

namespace {

// Below this the library's continued fraction is the quicker: its steps grow with the root of the parameters, while
// the expansion needs more orders in 1/r the smaller they are.
constexpr double kParameterMin = 2000.0;
constexpr int kTaylorTerms = 40;
constexpr int kOrdersMax = 10;
constexpr double kRelativeError = 1e-14;
// Below this a tail is near the end of the double range, where erfc and the exponential lose digits.
constexpr double kSmallestTail = 1e-290;

// ln(1 + y) - y without the cancellation of the two: through ln(1 + y) = 2 atanh(y / (2 + y)) for small y.
double LogOnePlusMinus(double y) {
    if (std::fabs(y) >= 0.5) {
        return std::log1p(y) - y;
    }
    const double z = y / (2.0 + y);
    const double z2 = z * z;
    double power = z * z2;
    double sum = 0.0;
    for (int k = 3; k < 60; k += 2) {
        const double term = power / k;
        sum += term;
        if (std::fabs(term) <= 1e-17 * std::fabs(sum)) {
            break;
        }
        power *= z2;
    }
    return -z * y + 2.0 * sum;
}

// ln G(z) by its Stirling series; for z of 100 or more the omitted terms are below 1e-20.
double LogGammaStarRatio(double z) {
    const double w = 1.0 / (z * z);
    return (1.0 / 12.0 - w * (1.0 / 360.0 - w * (1.0 / 1260.0 - w * (1.0 / 1680.0 - w / 1188.0)))) / z;
}

using Series = std::array<double, kTaylorTerms>;

// 1 / n, so that making a coefficient waits on no division.
constexpr std::array<double, kTaylorTerms + 2> kReciprocals = [] {
    std::array<double, kTaylorTerms + 2> values{};
    for (std::size_t n = 1; n < values.size(); ++n) {
        values[n] = 1.0 / static_cast<double>(n);
    }
    return values;
}();

// The Taylor coefficients of f(eta) = eta / u, u = t - xi. u(eta) satisfies u u' = eta (xi + u)(1 - xi - u), with
// u'(0) = sqrt(xi (1 - xi)); equating the coefficients of u u' = (u^2)' / 2 gives each in turn. The sums of
// products are gathered forwards: once a coefficient is known its products go to every later sum that holds them,
// so the additions do not wait on one another.
Series TaylorOfF(double xi, double xc, int nTerms) {
    std::array<double, kTaylorTerms + 1> d{};      // u = sum d_n eta^n
    std::array<double, kTaylorTerms + 2> square{}; // u^2 = sum square_m eta^m, as far as d is known
    std::array<double, 2 * kTaylorTerms> inner{};  // square[n + 1] without 2 d_1 d_n
    d[1] = std::sqrt(xi * xc);
    square[2] = d[1] * d[1];
    const double slope = xc - xi;
    const double halfOverFirst = 0.5 / d[1];
    for (int n = 2; n <= nTerms; ++n) {
        d[n] = (2.0 * (slope * d[n - 1] - square[n - 1]) * kReciprocals[n + 1] - inner[n]) * halfOverFirst;
        square[n + 1] = inner[n] + 2.0 * d[1] * d[n];
        for (int i = 2; i < n; ++i) {
            inner[i + n - 1] += 2.0 * d[i] * d[n];
        }
        inner[2 * n - 1] += d[n] * d[n];
    }
    // f = 1 / w with w(eta) = u / eta = sum d_(n+1) eta^n.
    Series f{};
    Series products{};
    f[0] = 1.0 / d[1];
    for (int j = 1; j < nTerms; ++j) {
        for (int i = 1; i + j <= nTerms; ++i) {
            products[j - 1 + i] += d[i + 1] * f[j - 1];
        }
        f[j] = -products[j] * f[0];
    }
    return f;
}

// The size of the term of g = (f - f(0)) / eta that comes from the coefficient j of f.
double TermSize(const Series& f, const Series& powers, int j) {
    return std::fabs(f[j] * powers[j - 1]);
}

} // namespace

std::optional<double> IncompleteBetaLarge(double a, double b, double x, bool bComplement) {
    if (a < kParameterMin || b < kParameterMin || !(x > 0.0 && x < 1.0)) {
        return std::nullopt;
    }
    const double r = a + b;
    const double xi = a / r;
    const double xc = b / r;
    // The exponent r eta^2 / 2 from r (x - xi) with one rounding and without dividing by a rounded xi: a tail far
    // out, say e^-600, keeps a digit of its value for each digit of its exponent.
    const double distance = std::fma(x, r, -a);
    const double exponent = -(a * LogOnePlusMinus(distance / a) + b * LogOnePlusMinus(-distance / b));
    const double halfEtaSquared = exponent / r;
    const double eta = std::copysign(std::sqrt(2.0 * halfEtaSquared), distance);

    // The Taylor series of f converges within about 3.3 sqrt(xi (1 - xi)) of 0 and its k-th order costs two terms
    // of it; a term of order k in 1/r is about (2k)! / (9 ab / r)^k. Only as many terms are made as the orders and
    // this eta need, since making them is most of the work.
    const double radius = 3.0 * std::sqrt(xi * xc);
    const double ratio = std::fabs(eta) / radius;
    if (ratio > 0.5) {
        return std::nullopt;
    }
    const int nPowers = ratio < 1e-16 ? 1 : static_cast<int>(std::ceil(std::log(1e-16) / std::log(ratio)));
    const double orderScale = 9.0 * a * b / r;
    int nOrders = 1; // orders 0 to nOrders - 1
    for (double term = 1.0; nOrders < kOrdersMax && term > 1e-16; ++nOrders) {
        term *= 2.0 * nOrders * (2.0 * nOrders - 1.0) / orderScale;
    }
    // Four terms beyond at the last order, for the estimate of what its series omits.
    int nTerms = std::min(kTaylorTerms, 2 * (nOrders - 1) + std::max(nPowers, 4) + 1);

    Series f = TaylorOfF(xi, xc, nTerms);
    Series powers{};
    powers[0] = 1.0;
    for (int j = 1; j < nTerms; ++j) {
        powers[j] = powers[j - 1] * eta;
    }
    // sum_k g_k(eta) / r^k; each g_k by Horner over the series of f_k, whose last terms bound what the series
    // omits. The orders stop when one no longer counts.
    double sum = 0.0;
    double omitted = 0.0;
    double scale = 1.0;
    int nOrder = 0;
    for (;; ++nOrder) {
        double g = 0.0;
        for (int j = nTerms - 1; j >= 1; --j) {
            g = g * eta + f[j];
        }
        // Two terms at a time, since the odd or even coefficients vanish when a and b are near equal.
        const double last = TermSize(f, powers, nTerms - 1) + TermSize(f, powers, nTerms - 2);
        const double before = TermSize(f, powers, nTerms - 3) + TermSize(f, powers, nTerms - 4);
        if (last > 0.25 * before) {
            return std::nullopt; // the Taylor series converges too slowly at this eta
        }
        omitted += 2.0 * last * scale;
        sum += g * scale;
        if (std::fabs(g * scale) <= 1e-17 * std::fabs(sum) || nOrder == nOrders - 1 || nTerms < 7) {
            omitted += std::fabs(g * scale);
            break;
        }
        for (int j = 0; j + 2 < nTerms; ++j) {
            f[j] = (j + 1) * f[j + 2];
        }
        nTerms -= 2;
        scale /= r;
    }

    const double prefactor = std::sqrt(xi * xc / (2.0 * std::numbers::pi * r)) *
                             std::exp(LogGammaStarRatio(r) - LogGammaStarRatio(a) - LogGammaStarRatio(b) - exponent);
    const double root = eta * std::sqrt(r / 2.0);
    const double value =
        bComplement ? 0.5 * std::erfc(root) + prefactor * sum : 0.5 * std::erfc(-root) - prefactor * sum;
    if (!(value > kSmallestTail) || prefactor * omitted > kRelativeError * value) {
        return std::nullopt;
    }
    return value;
}
