#pragma once

#include "base/Object.h"

#include <string>

// The four-fold table of a rule antecedent => succedent over a data matrix: a counts the rows that
// satisfy both, b the antecedent alone, c the succedent alone, d neither. The values that the
// hypotheses of the four-fold procedures report are derived from it, by index, name and description.
class CFTCetnost : public CObject {
public:
    // The number of values by index (0 to 26).
    static constexpr int kValueCount = 27;

    CFTCetnost() = default;
    CFTCetnost(int a, int b, int c, int d) : m_a(a), m_b(b), m_c(c), m_d(d) {}
    CFTCetnost(const CFTCetnost&) = default;
    CFTCetnost& operator=(const CFTCetnost&) = default;

    bool CopyFrom(const CFTCetnost& other);
    bool IsEqual(const CFTCetnost& other) const;

    // Row 0 the antecedent holds, 1 it does not, 2 the column totals; columns alike for the
    // succedent. GetCell(2, 2) is n. Margins are 64-bit: four counts may add up past a 32-bit count.
    long long GetCell(int nRow, int nCol) const;
    // Row 0 sets a (column 0) or b; row 1 sets c (column 0) or d; any other row changes nothing.
    void SetCell(int nRow, int nCol, int nValue);
    int GetMaxCell() const;
    int GetMinCell() const;

    // The undefined value when there is nothing to divide by.
    double GetConfidence() const;
    double GetDConfidence() const;
    double GetEConfidence() const;
    // 0 when there is nothing to divide by.
    double GetDConfidenceOrZero() const;
    double GetEConfidenceOrZero() const;
    double GetSupport() const;
    double GetCompleteness() const;
    // The lift and the measures of its distance from 1; all 0 when (a+b)(a+c) is 0.
    double GetLift() const;
    double GetAvgDiff() const;
    double GetAboveAverage() const;
    double GetBelowAverage() const;
    double GetOutsideAverage() const;
    // The Beta(a+1, b+1) posterior of the confidence under a uniform prior.
    double GetBayesMean() const;
    double GetBayesVariance() const;
    double GetBayesStDev() const;
    // The posterior probability that the confidence is at least x.
    double GetBetaIntegral(double x) const;

    // Any index outside 0 to kValueCount - 1 gives 0.
    double GetValue(int nIndex) const;
    // An empty text outside 0 to kValueCount - 1.
    std::string GetValueName(int nIndex) const;
    std::string GetValueDescription(int nIndex) const;

private:
    int m_a = 0;
    int m_b = 0;
    int m_c = 0;
    int m_d = 0;
};
