/*
 * Computes margins, ratios, lift measures and Bayesian figures from four cell counts and serves 27
 * values of them by index. GetCell supplies the margins that the ratio methods divide by, and each
 * method decides what an empty margin gives. The indexed values run through kValueRows, whose
 * functions either call the methods of the table or build a quantifier for a single evaluation.
 * Nothing is cached, so a result follows the cells as they stand at the call.
 */
#include "kernel/FTCetnost.h"

#include "base/Numbers.h"
#include "kernel/OVKvantifikator.h"

#include <algorithm>
#include <cmath>

bool CFTCetnost::CopyFrom(const CFTCetnost& other) {
    *this = other;
    return true;
}

bool CFTCetnost::IsEqual(const CFTCetnost& other) const {
    return m_a == other.m_a && m_b == other.m_b && m_c == other.m_c && m_d == other.m_d;
}

long long CFTCetnost::GetCell(int nRow, int nCol) const {
    if (nRow < 0 || nRow > 2 || nCol < 0 || nCol > 2)
        return 0;
    // The cells are widened before they are added, so the sums below are made in 64 bits.
    const long long cells[2][2] = {{m_a, m_b}, {m_c, m_d}};
    auto inRow = [&](int row, int col) { return col == 2 ? cells[row][0] + cells[row][1] : cells[row][col]; };
    // Index 2 asks for a sum in either direction. With a=30, b=10, c=20, d=40, cell (0, 2) is 40,
    // (2, 0) is 50, and (2, 2) adds both row sums to 100.
    return nRow == 2 ? inRow(0, nCol) + inRow(1, nCol) : inRow(nRow, nCol);
}

// Any column other than 0 is taken as column 1, so the margins that GetCell accepts as column 2
// are no target here: column 2 would overwrite b or d.
void CFTCetnost::SetCell(int nRow, int nCol, int nValue) {
    if (nRow == 0)
        (nCol == 0 ? m_a : m_b) = nValue;
    else if (nRow == 1)
        (nCol == 0 ? m_c : m_d) = nValue;
}

int CFTCetnost::GetMaxCell() const {
    return std::max({m_a, m_b, m_c, m_d});
}

int CFTCetnost::GetMinCell() const {
    return std::min({m_a, m_b, m_c, m_d});
}

namespace {

// The caller chooses the result for a zero denominator, which is the only difference between the
// plain and the OrZero methods. Both arguments are summed as integers first and converted only for
// the division.
double Ratio(long long numerator, long long denominator, double whenNoDenominator) {
    return denominator == 0 ? whenNoDenominator : static_cast<double>(numerator) / static_cast<double>(denominator);
}

} // namespace

double CFTCetnost::GetConfidence() const {
    return Ratio(m_a, GetCell(0, 2), kUndefinedDouble);
}

double CFTCetnost::GetDConfidence() const {
    // n - d is a+b+c: for 30, 10, 20, 40 this is 30 / (100 - 40) = 0.5.
    return Ratio(m_a, GetCell(2, 2) - m_d, kUndefinedDouble);
}

double CFTCetnost::GetEConfidence() const {
    // The leading 0LL makes the additions 64-bit; a + d in plain int could overflow.
    return Ratio(0LL + m_a + m_d, GetCell(2, 2), kUndefinedDouble);
}

double CFTCetnost::GetDConfidenceOrZero() const {
    return Ratio(m_a, GetCell(2, 2) - m_d, 0.0);
}

double CFTCetnost::GetEConfidenceOrZero() const {
    return Ratio(0LL + m_a + m_d, GetCell(2, 2), 0.0);
}

double CFTCetnost::GetSupport() const {
    return Ratio(m_a, GetCell(2, 2), 0.0);
}

double CFTCetnost::GetCompleteness() const {
    return Ratio(m_a, GetCell(2, 0), 0.0);
}

double CFTCetnost::GetLift() const {
    // a*n/((a+b)(a+c)) in floating point: the products pass 64-bit integers on large tables.
    const double denominator = static_cast<double>(GetCell(0, 2)) * static_cast<double>(GetCell(2, 0));
    // For 30, 10, 20, 40 the lift is 30 * 100 / (40 * 50) = 1.5.
    return denominator == 0.0 ? 0.0 : static_cast<double>(m_a) * static_cast<double>(GetCell(2, 2)) / denominator;
}

namespace {

// GetLift returns 0 both for a real lift of 0 and for an empty margin. This test tells them apart;
// without it an empty margin would give an average difference of -1 instead of 0.
bool LiftUndefined(const CFTCetnost& t) {
    return t.GetCell(0, 2) == 0 || t.GetCell(2, 0) == 0;
}

} // namespace

double CFTCetnost::GetAvgDiff() const {
    // A lift of nonnegative counts never goes below 0, so the bound of -1 matters for tables with
    // negative cells, such as the signed ones that CFourFoldPairCetnost::GetRelDiffTable fills.
    return LiftUndefined(*this) ? 0.0 : std::max(GetLift() - 1.0, -1.0);
}

double CFTCetnost::GetAboveAverage() const {
    return LiftUndefined(*this) ? 0.0 : std::max(GetLift() - 1.0, 0.0);
}

double CFTCetnost::GetBelowAverage() const {
    return LiftUndefined(*this) ? 0.0 : std::max(1.0 - GetLift(), 0.0);
}

double CFTCetnost::GetOutsideAverage() const {
    // The distance is capped at 1: a lift of 0.4 gives 0.6, but a lift of 3 gives 1 and not 2.
    return LiftUndefined(*this) ? 0.0 : std::min(std::fabs(GetLift() - 1.0), 1.0);
}

double CFTCetnost::GetBayesMean() const {
    // The added 1 and 2 come from the uniform prior, so the denominator is at least 2 for
    // nonnegative counts and an empty row gives 0.5. Starting the sum with 0.0 makes it floating
    // point.
    return (m_a + 1.0) / (0.0 + m_a + m_b + 2.0);
}

double CFTCetnost::GetBayesVariance() const {
    const double total = 0.0 + m_a + m_b + 2.0;
    // This is the variance of Beta(a+1, b+1); with a = b = 0 it is 1 / (2 * 2 * 3), or 1/12.
    return (m_a + 1.0) * (m_b + 1.0) / (total * total * (total + 1.0));
}

double CFTCetnost::GetBayesStDev() const {
    return std::sqrt(GetBayesVariance());
}

double CFTCetnost::GetBetaIntegral(double x) const {
    // ln of 1/B(a+1, b+1) from the log-gamma function: a table of ln k! for one call would cost
    // a pass over every row count of the table.
    const double a = m_a, b = m_b;
    // Working in logarithms keeps the factorials of large counts from overflowing; only the
    // finished exponent goes through exp.
    const double lnNorm = std::lgamma(a + b + 2.0) - std::lgamma(a + 1.0) - std::lgamma(b + 1.0);
    auto density = [&](double t) {
        const double lnT = t <= 0.0 ? -100.0 : std::log(t);
        const double lnRest = t >= 1.0 ? -100.0 : std::log(1.0 - t);
        return std::exp(lnNorm + a * lnT + b * lnRest);
    };
    constexpr int kSteps = 1000;
    const double step = (1.0 - x) / kSteps;
    double sum = 0.0;
    double previous = density(x);
    for (int i = 1; i <= kSteps; ++i) {
        // Each point is computed from i rather than by adding steps, so rounding errors do not
        // pile up. The trapezoids between neighbouring points are summed: for a = b = 0 the
        // density is 1 and x = 0.9 gives about 0.1.
        const double current = density(x + i * (1.0 - x) / kSteps);
        sum += (previous + current) * 0.5 * step;
        previous = current;
    }
    // The trapezoid sum can come out slightly above the true area, and a probability must not
    // exceed 1.
    return std::min(sum, 1.0);
}

// --- values by index ----------------------------------------------------------------------------

namespace {

// Made for one evaluation as a caller outside a running module does: module code 0, prepared for
// the table's own n.
template <class Quantifier, class... Parameters> double QuantifierValue(const CFTCetnost& t, Parameters... parameters) {
    Quantifier quantifier(0, parameters...);
    // Prepare must succeed before GetValue is asked; otherwise the undefined value is returned.
    // The parameter pack is empty for the Fisher and chi-square rows and holds 0.9 for the bounds.
    if (!quantifier.Prepare(static_cast<long>(t.GetCell(2, 2))))
        return kUndefinedDouble;
    return quantifier.GetValue(t);
}

// Binds the parameter so that the function fits the one-argument pointer in ValueRow. The row
// descriptions state p=0.9 and must change together with it.
template <class Bound> double BoundValue(const CFTCetnost& t) {
    return QuantifierValue<Bound>(t, 0.9);
}

struct ValueRow {
    const char* name;
    const char* description;
    double (*value)(const CFTCetnost&);
};

// A row's position is its public index, so inserting or moving a row renumbers the values. The
// array size is fixed by kValueCount: a missing last row would still compile and leave null
// pointers that GetValue would call through.
constexpr ValueRow kValueRows[CFTCetnost::kValueCount] = {
    {"a", "a-frequency from the contingency table", [](const CFTCetnost& t) { return 1.0 * t.GetCell(0, 0); }},
    {"b", "b-frequency from the contingency table", [](const CFTCetnost& t) { return 1.0 * t.GetCell(0, 1); }},
    {"c", "c-frequency from the contingency table", [](const CFTCetnost& t) { return 1.0 * t.GetCell(1, 0); }},
    {"d", "d-frequency from the contingency table", [](const CFTCetnost& t) { return 1.0 * t.GetCell(1, 1); }},
    {"r", "r-frequency (a+b) from the contingency table", [](const CFTCetnost& t) { return 1.0 * t.GetCell(0, 2); }},
    {"n", "n-frequency (a+b+c+d) from the contingency table",
     [](const CFTCetnost& t) { return 1.0 * t.GetCell(2, 2); }},
    {"Conf", "Confidence (validity): a/(a+b)", [](const CFTCetnost& t) { return t.GetConfidence(); }},
    {"DConf", "D-Confidence: a/(a+b+c)", [](const CFTCetnost& t) { return t.GetDConfidenceOrZero(); }},
    {"EConf", "E-Confidence: (a+d)/(a+b+c+d)", [](const CFTCetnost& t) { return t.GetEConfidenceOrZero(); }},
    {"Supp", "Support: a/(a+b+c+d)", [](const CFTCetnost& t) { return t.GetSupport(); }},
    {"Cmplt", "Completeness: a/(a+c)", [](const CFTCetnost& t) { return t.GetCompleteness(); }},
    {"AvgDf", "Average difference: a*(a+b+c+d)/((a+b)*(a+c))- 1 in <-1;inf)",
     [](const CFTCetnost& t) { return t.GetAvgDiff(); }},
    // The average difference plus one, without the rounding of a lift far below 1 going through it.
    {"Lift", "Lift measure: (a/(a+b))/((a+c)/(a+b+c+d)) = AvgDf+ 1",
     [](const CFTCetnost& t) { return LiftUndefined(t) ? 1.0 : t.GetLift(); }},
    {"LBound", "Lower bound implication (p=0.9)", BoundValue<COVLBound>},
    {"UBound", "Upper bound implication (p=0.9)", BoundValue<COVUBound>},
    {"ELBound", "Lower bound equivalence (p=0.9)", BoundValue<COVELBound>},
    {"EUBound", "Upper bound equivalence (p=0.9)", BoundValue<COVEUBound>},
    {"DLBound", "Lower bound double implication (p=0.9)", BoundValue<COVDLBound>},
    {"DUBound", "Upper bound double implication (p=0.9)", BoundValue<COVDUBound>},
    {"Fisher", "Fisher test", QuantifierValue<COVFisher>},
    {"Chi-Sq", "Chi-square test", QuantifierValue<COVChiKvadrat>},
    {"PSep", "Paraconsistent separation index of ((b+c)/a)-1",
     [](const CFTCetnost& t) {
         const long long a = t.GetCell(0, 0);
         const long long bc = t.GetCell(0, 1) + t.GetCell(1, 0);
         // Without a there is no ratio, and b+c+d is returned in its place: 0, 10, 20, 40 gives
         // 70, while 30, 10, 20, 40 gives 30/30 - 1 = 0.
         return a == 0 ? 1.0 * (bc + t.GetCell(1, 1)) : static_cast<double>(bc) / static_cast<double>(a) - 1.0;
     }},
    {"bMean", "Bayesian Mean", [](const CFTCetnost& t) { return t.GetBayesMean(); }},
    {"bVAR", "Bayesian Variance", [](const CFTCetnost& t) { return t.GetBayesVariance(); }},
    {"bStDev", "Bayesian std. deviation", [](const CFTCetnost& t) { return t.GetBayesStDev(); }},
    {"P(>=90%)", "Bayesian Beta PDF integral (p=0.9)", [](const CFTCetnost& t) { return t.GetBetaIntegral(0.9); }},
    {"P(>=95%)", "Bayesian Beta PDF integral (p=0.95)", [](const CFTCetnost& t) { return t.GetBetaIntegral(0.95); }},
};

const ValueRow* FindValueRow(int nIndex) {
    return nIndex >= 0 && nIndex < CFTCetnost::kValueCount ? &kValueRows[nIndex] : nullptr;
}

} // namespace

double CFTCetnost::GetValue(int nIndex) const {
    const ValueRow* row = FindValueRow(nIndex);
    return row == nullptr ? 0.0 : row->value(*this);
}

std::string CFTCetnost::GetValueName(int nIndex) const {
    const ValueRow* row = FindValueRow(nIndex);
    return row == nullptr ? std::string() : row->name;
}

std::string CFTCetnost::GetValueDescription(int nIndex) const {
    const ValueRow* row = FindValueRow(nIndex);
    return row == nullptr ? std::string() : row->description;
}
