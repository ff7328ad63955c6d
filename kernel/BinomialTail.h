#pragma once

// The tails of the binomial distribution that the bound quantifiers test: the probability of at least, or at most,
// a number of successes among m trials of probability p. Computed through the regularized incomplete beta
// function, so that one value costs the same for ten trials as for ten million.

// P(X >= x) for X binomial with m trials and probability p: 1 for x <= 0, 0 for x > m.
double BinomialUpperTail(long long m, long long x, double p);
// P(X <= x): 0 for x < 0, 1 for x >= m.
double BinomialLowerTail(long long m, long long x, double p);
