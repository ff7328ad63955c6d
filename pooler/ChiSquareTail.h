#pragma once

// How significant a contingency table is: the chi-square statistic of independence and the logarithm of the
// probability that it is reached by chance. The logarithm keeps the strong tables of a long data table apart
// where the probability itself is too small for a double.

#include <vector>

struct ChiSquareTest {
    double dStatistic = 0.0;
    // The natural logarithm of the probability of a statistic at least this large; 0 (probability 1) for a table
    // without a row or column of freedom.
    double dLogTail = 0.0;
};

// The table's rows each a vector of the same number of cells; empty rows and columns do not count.
ChiSquareTest TestIndependence(const std::vector<std::vector<long>>& table);

// The logarithm of the upper tail of the chi-square distribution of nDegrees degrees of freedom at x.
double LogChiSquareTail(double x, int nDegrees);
