#include "kernel/BinomialTail.h"

#include "kernel/IncompleteBetaLarge.h"

#include <boost/math/special_functions/beta.hpp>

#include <optional>

namespace {

namespace policies = boost::math::policies;

// Failures answer NaN instead of throwing out of the kernel; the arguments below keep to the function's domain,
// so none is expected.
using NoThrowPolicy =
    policies::policy<policies::domain_error<policies::ignore_error>, policies::pole_error<policies::ignore_error>,
                     policies::overflow_error<policies::ignore_error>,
                     policies::evaluation_error<policies::ignore_error>, policies::promote_double<false>>;

} // namespace

// Two large parameters take the uniform expansion, whose cost does not grow with them; the rest, and whatever the
// expansion declines, take the library's evaluation.

// P(X >= x) = I_p(x, m - x + 1).
double BinomialUpperTail(long long m, long long x, double p) {
    if (x <= 0) {
        return 1.0;
    }
    if (x > m) {
        return 0.0;
    }
    const auto a = static_cast<double>(x);
    const auto b = static_cast<double>(m - x + 1);
    if (const std::optional<double> value = IncompleteBetaLarge(a, b, p, false)) {
        return *value;
    }
    return boost::math::ibeta(a, b, p, NoThrowPolicy());
}

// P(X <= x) = 1 - I_p(x + 1, m - x), taken as the complement directly so that a tail near 0 keeps its digits.
double BinomialLowerTail(long long m, long long x, double p) {
    if (x < 0) {
        return 0.0;
    }
    if (x >= m) {
        return 1.0;
    }
    const auto a = static_cast<double>(x + 1);
    const auto b = static_cast<double>(m - x);
    if (const std::optional<double> value = IncompleteBetaLarge(a, b, p, true)) {
        return *value;
    }
    return boost::math::ibetac(a, b, p, NoThrowPolicy());
}
