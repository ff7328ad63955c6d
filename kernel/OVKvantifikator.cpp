#include "kernel/OVKvantifikator.h"

#include "base/Numbers.h"
#include "kernel/BinomialTail.h"
#include "kernel/FTCetnost.h"
#include "kernel/LnFaktTab.h"

#include <algorithm>
#include <cmath>

namespace {

long long CellA(const CFTCetnost& t) {
    return t.GetCell(0, 0);
}
long long CellB(const CFTCetnost& t) {
    return t.GetCell(0, 1);
}
long long CellC(const CFTCetnost& t) {
    return t.GetCell(1, 0);
}
long long CellD(const CFTCetnost& t) {
    return t.GetCell(1, 1);
}
long long CountN(const CFTCetnost& t) {
    return t.GetCell(2, 2);
}

// The shared table, grown to cover n when a caller prepared it for fewer records (or for a record
// count not yet known); null when it cannot grow.
const CLnFaktTab* LnFaktTabCovering(long long n) {
    CLnFaktTab& table = SharedLnFaktTab();
    return table.Prepare(static_cast<long>(n)) ? &table : nullptr;
}

} // namespace

// --- base ---------------------------------------------------------------------------------------

bool COVKvantifikator::Prepare(long) {
    return true;
}

std::string COVKvantifikator::GetName() const {
    return "Kvantifikator";
}

std::string COVKvantifikator::GetFormula() const {
    return GetName() + "(a, b, c, d)";
}

double COVKvantifikator::GetValue(const CFTCetnost&) const {
    return 0.0;
}

// --- ratios -------------------------------------------------------------------------------------

struct RatioKind {
    const char* name;
    const char* formula;
    double (*value)(const CFTCetnost&);
};

namespace {

// The table's own confidence is undefined without antecedent rows; as a quantifier it is 0 there.
constexpr RatioKind kConfidence{"Confidence", "a/(a+b)", [](const CFTCetnost& t) {
                                    const double confidence = t.GetConfidence();
                                    return IsNaNDouble(confidence) ? 0.0 : confidence;
                                }};
constexpr RatioKind kDConfidence{"D-Confidence", "a/(a+b+c)",
                                 [](const CFTCetnost& t) { return t.GetDConfidenceOrZero(); }};
constexpr RatioKind kEConfidence{"E-Confidence", "(a+d)/(a+b+c+d)",
                                 [](const CFTCetnost& t) { return t.GetEConfidenceOrZero(); }};
constexpr RatioKind kSupport{"Support", "a/(a+b+c+d)", [](const CFTCetnost& t) { return t.GetSupport(); }};

// The module whose users know confidence as validity.
constexpr int kValidityModul = 30;

} // namespace

std::string COVRatioKvantifikator::GetName() const {
    return m_kind.name;
}

std::string COVRatioKvantifikator::GetFormula() const {
    return m_kind.formula;
}

double COVRatioKvantifikator::GetValue(const CFTCetnost& table) const {
    return m_kind.value(table);
}

COVConfidence::COVConfidence(int nModul) : COVRatioKvantifikator(nModul, kConfidence) {}

std::string COVConfidence::GetName() const {
    return m_nModul == kValidityModul ? "Validity (Confidence)" : COVRatioKvantifikator::GetName();
}

COVDConfidence::COVDConfidence(int nModul) : COVRatioKvantifikator(nModul, kDConfidence) {}
COVEConfidence::COVEConfidence(int nModul) : COVRatioKvantifikator(nModul, kEConfidence) {}
COVSupport::COVSupport(int nModul) : COVRatioKvantifikator(nModul, kSupport) {}

// --- chi-square ---------------------------------------------------------------------------------

std::string COVChiKvadrat::GetName() const {
    return "Chi-square";
}

double COVChiKvadrat::GetValue(const CFTCetnost& t) const {
    // Floating point throughout: the product of the four margins leaves 64-bit integers behind at
    // some ten thousand rows. ad - bc itself is exact in 64 bits for any 32-bit cells.
    const double denominator = static_cast<double>(t.GetCell(0, 2)) * static_cast<double>(t.GetCell(1, 2)) *
                               static_cast<double>(t.GetCell(2, 0)) * static_cast<double>(t.GetCell(2, 1));
    if (denominator == 0.0)
        return 0.0;
    const double difference = static_cast<double>(CellA(t) * CellD(t) - CellB(t) * CellC(t));
    return static_cast<double>(CountN(t)) * difference * difference / denominator;
}

// --- Fisher -------------------------------------------------------------------------------------

bool COVFisher::Prepare(long n) {
    return SharedLnFaktTab().Prepare(n);
}

std::string COVFisher::GetName() const {
    return "Fisher";
}

double COVFisher::GetValue(const CFTCetnost& t) const {
    const long long a = CellA(t), b = CellB(t), c = CellC(t), d = CellD(t);
    const long long r = a + b, s = a + c, n = CountN(t);
    const CLnFaktTab* lnFakt = t.GetMinCell() < 0 ? nullptr : LnFaktTabCovering(n);
    if (lnFakt == nullptr)
        return kUndefinedDouble;
    const CLnFaktTab& T = *lnFakt;
    // The terms are summed relative to a scale kept in logarithms, raised whenever a term outgrows
    // it: the table's own probability may be far below what a double holds while the tail is near 1.
    double lnScale = T[r] + T[c + d] + T[s] + T[b + d] - T[n] - T[a] - T[b] - T[c] - T[d];
    double term = 1.0;
    double sum = 1.0;
    const long long last = std::min(r, s);
    for (long long k = a + 1; k <= last; ++k) {
        const double ratio = static_cast<double>(r - k + 1) * static_cast<double>(s - k + 1) /
                             (static_cast<double>(k) * static_cast<double>(d - a + k));
        term *= ratio;
        if (term > 1.0) {
            sum /= term;
            lnScale += std::log(term);
            term = 1.0;
        }
        sum += term;
        // The ratios fall as k grows, so past the mode the rest is below a geometric series.
        if (ratio < 1.0 && term * ratio / (1.0 - ratio) < sum * 1e-17)
            break;
    }
    // The logarithms of millions of factorials carry rounding enough to lift a certain tail just past 1.
    return std::min(1.0, std::exp(lnScale) * sum);
}

// --- binomial bounds ----------------------------------------------------------------------------

namespace {

struct BinomialBoundKind {
    const char* name;
    long long (*trials)(const CFTCetnost&);
    long long (*successes)(const CFTCetnost&);
    // The tail from the successes up to all trials, or from none up to the successes.
    bool upperTail;
};

long long TrialsAntecedent(const CFTCetnost& t) {
    return t.GetCell(0, 2);
}
long long TrialsEitherSide(const CFTCetnost& t) {
    return CountN(t) - CellD(t);
}
long long SuccessesBothAgree(const CFTCetnost& t) {
    return CellA(t) + CellD(t);
}

// In the order of BinomialBound.
constexpr BinomialBoundKind kBinomialBoundKinds[] = {
    {"LBound", TrialsAntecedent, CellA, true},      {"UBound", TrialsAntecedent, CellA, false},
    {"D-LBound", TrialsEitherSide, CellA, true},    {"D-UBound", TrialsEitherSide, CellA, false},
    {"E-LBound", CountN, SuccessesBothAgree, true}, {"E-UBound", CountN, SuccessesBothAgree, false},
};

const BinomialBoundKind& KindOf(BinomialBound bound) {
    return kBinomialBoundKinds[static_cast<int>(bound)];
}

} // namespace

COVBinomialBound::COVBinomialBound(int nModul, double p, BinomialBound kind)
    : COVKvantifikator(nModul), m_kind(kind), m_p(p) {}

std::string COVBinomialBound::GetName() const {
    return KindOf(m_kind).name;
}

double COVBinomialBound::GetValue(const CFTCetnost& t) const {
    if (t.GetMinCell() < 0)
        return kUndefinedDouble;
    const BinomialBoundKind& kind = KindOf(m_kind);
    const long long m = kind.trials(t);
    const long long x = kind.successes(t);
    return kind.upperTail ? BinomialUpperTail(m, x, m_p) : BinomialLowerTail(m, x, m_p);
}
