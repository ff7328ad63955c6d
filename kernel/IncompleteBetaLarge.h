#pragma once

// The regularized incomplete beta function for two large parameters, by its uniform expansion about the peak of
// the integrand: a normal tail in a variable that makes the integrand exactly Gaussian, plus a short series in the
// reciprocal of a + b. Its cost does not depend on the size of the parameters, where a continued fraction near the
// peak takes a number of steps that grows with their root.

#include <optional>

// I_x(a, b), or 1 - I_x(a, b) when bComplement, to about 1e-13 relative; none when a parameter is below 2,000 or x
// lies too far from a / (a + b) for the expansion to keep that accuracy, and the caller takes another method.
std::optional<double> IncompleteBetaLarge(double a, double b, double x, bool bComplement);
