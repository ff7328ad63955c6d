// Every 4ft quantifier type as the pooler judges it, against its definition: each candidate rule of a small task
// is counted by a plain loop over the loans and decided from the type's meaning in closed form, at the type's
// defaults and at one setting of its parameters, and the rules the pooler stores must be exactly those.
#include "tests/pooler/PoolerRunFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

struct Cells {
    double a, b, c, d;
    double n() const { return a + b + c + d; }
};

// The quantifier's row as a case stores it: the compare type and the five parameter columns.
struct Parameters {
    long nCompare;
    double dValue, p, alpha, beta, delta;
};

constexpr long kGreaterOrEqual = 5;
constexpr long kLessOrEqual = 3;
constexpr long kLess = 2;

double Choose(double n, double k) {
    return std::exp(std::lgamma(n + 1) - std::lgamma(k + 1) - std::lgamma(n - k + 1));
}

// P(X >= x) and P(X <= x) for X binomial of n trials with probability p, summed term by term.
double UpperBinomial(double n, double x, double p) {
    double dSum = 0;
    for (double k = x; k <= n; ++k) {
        dSum += Choose(n, k) * std::pow(p, k) * std::pow(1 - p, n - k);
    }
    return dSum;
}
double LowerBinomial(double n, double x, double p) {
    double dSum = 0;
    for (double k = 0; k <= x; ++k) {
        dSum += Choose(n, k) * std::pow(p, k) * std::pow(1 - p, n - k);
    }
    return dSum;
}

// The one-sided Fisher test: the probability of an a-cell at least this large under the table's margins.
double FisherTail(const Cells& t) {
    const double r = t.a + t.b;
    const double s = t.a + t.c;
    double dSum = 0;
    for (double k = t.a; k <= std::min(r, s); ++k) {
        dSum += Choose(r, k) * Choose(t.n() - r, s - k) / Choose(t.n(), s);
    }
    return dSum;
}

// The upper tail of the chi-square distribution of one degree of freedom at the table's statistic.
double ChiSquareTail(const Cells& t) {
    const double dMargins = (t.a + t.b) * (t.c + t.d) * (t.a + t.c) * (t.b + t.d);
    const double dStatistic = dMargins == 0 ? 0 : t.n() * std::pow(t.a * t.d - t.b * t.c, 2) / dMargins;
    return std::erfc(std::sqrt(dStatistic / 2));
}

bool Compares(long nCompare, double dValue, double dThreshold) {
    return nCompare == kLessOrEqual ? dValue <= dThreshold : dValue >= dThreshold;
}

// P(S|A) / P(S); 1 where either is undefined, which the average dependences take as no difference.
double Lift(const Cells& t) {
    return t.a + t.b == 0 || t.a + t.c == 0 ? 1 : t.a / (t.a + t.b) / ((t.a + t.c) / t.n());
}

double Share(double dPart, double dWhole) {
    return dWhole == 0 ? 0 : dPart / dWhole;
}

// Whether the quantifier of the type, with those parameters, holds for the rule of the table: the notices'
// tests, and for the other types the value compared with the threshold the type keeps.
bool Meant(long nType, const Parameters& q, const Cells& t) {
    const bool bPositive = t.a * t.d > t.b * t.c;
    const double dLift = Lift(t);
    const auto compare = [&q](double dValue, double dThreshold) { return Compares(q.nCompare, dValue, dThreshold); };
    switch (nType) {
    case 1: return compare(Share(t.a, t.a + t.b), q.p);
    case 2: return UpperBinomial(t.a + t.b, t.a, q.p) <= q.alpha;
    case 3: return LowerBinomial(t.a + t.b, t.a, q.p) > q.alpha;
    case 4: return compare(Share(t.a, t.a + t.b + t.c), q.p);
    case 5: return UpperBinomial(t.a + t.b + t.c, t.a, q.p) <= q.alpha;
    case 6: return LowerBinomial(t.a + t.b + t.c, t.a, q.p) > q.alpha;
    case 7: return compare(Share(t.a + t.d, t.n()), q.dValue);
    case 8: return UpperBinomial(t.n(), t.a + t.d, q.p) <= q.alpha;
    case 9: return LowerBinomial(t.n(), t.a + t.d, q.p) > q.alpha;
    // In logarithms: log(0) = -inf, so that with b*c = 0 the rule holds when a*d > 0, whatever delta.
    case 10: return std::log(t.a * t.d) > q.delta + std::log(t.b * t.c);
    case 11: return bPositive && q.alpha > 0 && FisherTail(t) <= q.alpha;
    case 12: return bPositive && q.alpha > 0 && ChiSquareTail(t) <= q.alpha;
    case 14: return compare(Share(t.b, t.a + t.b), q.beta);
    case 15: return compare(dLift - 1, q.delta);
    case 16: return compare(1 - dLift, q.delta);
    case 17: return compare(Share(t.a, t.n()), q.p);
    case 18:
    case 19: return compare(t.a, q.alpha);
    case 20: return compare(t.a, q.dValue);
    case 21: return compare(t.b, q.dValue);
    case 22: return compare(t.c, q.dValue);
    case 23: return compare(t.d, q.dValue);
    case 24: return compare(t.a + t.b, q.dValue);
    case 25: return compare(t.c + t.d, q.dValue);
    case 26: return compare(t.a + t.c, q.dValue);
    case 27: return compare(t.b + t.d, q.dValue);
    case 28: return compare(t.n(), q.dValue);
    case 29: return compare(std::min({t.a, t.b, t.c, t.d}), q.dValue);
    case 30: return compare(std::max({t.a, t.b, t.c, t.d}), q.dValue);
    case 31: return compare(dLift - 1, q.delta);
    case 32: return compare(std::min(std::fabs(dLift - 1), 1.0), q.delta);
    case 40: return compare(t.a != 0 ? (t.b + t.c) / t.a - 1 : t.b + t.c + t.d, q.dValue);
    case 41: return compare(t.a + t.d, q.dValue);
    case 42: return compare(t.b + t.c, q.dValue);
    default: ADD_FAILURE() << "no definition for type " << nType; return false;
    }
}

// A 4ft task "Repayment by amount": antecedent one or two amounts, succedent one repayment class, and one
// quantifier, which each case rewrites.
class FTQuantifierProgramTest : public PoolerRunTest {
protected:
    void StoreTask() override {
        CDBTask* pTask = StoreTaskRow("Repayment by amount", 1);
        Store(new CDBTaskFT(CDBTaskFT::NewID(), pTask));
        CDBFTCedentSettings* pAmounts = StorePartial(pTask, 2, "Amounts", 1, 1);
        Store(StoreLiteral(pAmounts, "Amount", 1, 1, 1, 2, 1));
        StoreOneCategory(pTask, 3, "Paid", false);
        Store(new CDBFTQuantifierSettings(CDBFTQuantifierSettings::NewID(), pTask,
                                          FindDBFTQuantifierTypeInMainMetabase(1), FindDBCompareType(5),
                                          FindDBFTQuantifierValueType(4), 1));
        EXPECT_TRUE(pTask->SetValid(1));
        m_nTaskID = pTask->GetID();
    }

    void SetQuantifier(long nType, const Parameters& q) {
        char sql[512];
        std::snprintf(sql, sizeof sql,
                      "UPDATE tdFTQuantifier SET FTQuantifierTypeID = %ld, CompareTypeID = %ld, ValuePar = %.17g, "
                      "ParamP = %.17g, ParamAlfa = %.17g, ParamBeta = %.17g, ParamDelta = %.17g WHERE TaskID = %ld",
                      nType, q.nCompare, q.dValue, q.p, q.alpha, q.beta, q.delta, m_nTaskID);
        Run(GetMainMetabase(), sql);
    }
};

// Every candidate rule, "Amount(..) => Paid(.) : a b c d", with its table counted over the loans.
std::vector<std::pair<std::string, Cells>> Candidates() {
    std::vector<std::vector<int>> antecedents;
    for (int i = 0; i < 4; ++i) {
        antecedents.push_back({i});
        for (int j = i + 1; j < 4; ++j) {
            antecedents.push_back({i, j});
        }
    }
    std::vector<std::pair<std::string, Cells>> candidates;
    for (const std::vector<int>& amounts : antecedents) {
        for (int nPaid = 0; nPaid < 2; ++nPaid) {
            Cells t{0, 0, 0, 0};
            for (int nLoan = 1; nLoan <= kLoans; ++nLoan) {
                const bool bA = std::find(amounts.begin(), amounts.end(), AmountOf(nLoan)) != amounts.end();
                const bool bS = PaidOf(nLoan) == nPaid;
                (bA ? (bS ? t.a : t.b) : (bS ? t.c : t.d)) += 1;
            }
            std::string strAmounts;
            for (int nAmount : amounts) {
                strAmounts += std::to_string(nAmount);
            }
            char cells[64];
            std::snprintf(cells, sizeof cells, " : %.0f %.0f %.0f %.0f", t.a, t.b, t.c, t.d);
            candidates.emplace_back("Amount(" + strAmounts + ") => Paid(" + std::to_string(nPaid) + ")" + cells, t);
        }
    }
    return candidates;
}

// The pooler keeps, for every type, the rules the type's definition keeps: the binomial bounds, Fisher and
// chi-square as tests at level alpha, the simple deviation by a·d > e^delta·b·c, the average dependences by the
// lift itself below 1 too, and the other types by their value against the field that keeps their threshold.
TEST_P(FTQuantifierProgramTest, EveryTypeKeepsTheRulesItsDefinitionKeeps) {
    const long GE = kGreaterOrEqual;
    const double dRows = kLoans;
    // Each type's defaults (the compare type a new quantifier of the type gets), then one setting that keeps other
    // rules. The defaults of Fisher and chi-square test at level 0, which keeps nothing; those of the bounds and the
    // double p-implication ask for more than 40 loans give, and BASE's for more rows.
    const struct {
        long nType;
        Parameters defaults;
        Parameters setting;
        bool bDefaultsKeepNothing = false;
    } cases[] = {
        {1, {GE, 0, 0.9, 0, 0, 0}, {GE, 0, 0.5, 0, 0, 0}},
        {2, {GE, 0, 0.9, 0.05, 0, 0}, {GE, 0, 0.6, 0.05, 0, 0}, true},
        {3, {GE, 0, 0.9, 0.05, 0, 0}, {GE, 0, 0.6, 0.05, 0, 0}},
        {4, {GE, 0, 0.9, 0, 0, 0}, {GE, 0, 0.4, 0, 0, 0}, true},
        {5, {GE, 0, 0.9, 0.05, 0, 0}, {GE, 0, 0.3, 0.05, 0, 0}, true},
        {6, {GE, 0, 0.9, 0.05, 0, 0}, {GE, 0, 0.5, 0.05, 0, 0}, true},
        {7, {GE, 0, 0, 0, 0, 0}, {GE, 0.6, 0, 0, 0, 0}},
        {8, {GE, 0, 0.9, 0.05, 0, 0}, {GE, 0, 0.6, 0.05, 0, 0}, true},
        {9, {GE, 0, 0.9, 0.05, 0, 0}, {GE, 0, 0.6, 0.05, 0, 0}},
        {10, {GE, 0, 0, 0, 0, 0}, {GE, 0, 0, 0, 0, 2.3}},
        {11, {GE, 0, 0, 0, 0, 0}, {GE, 0, 0, 0.05, 0, 0}, true},
        {12, {GE, 0, 0, 0, 0, 0}, {GE, 0, 0, 0.05, 0, 0}, true},
        {14, {GE, 0, 0, 0, 0.01, 0}, {GE, 0, 0, 0, 0.5, 0}},
        {15, {GE, 0, 0, 0, 0, 0.5}, {GE, 0, 0, 0, 0, 0}},
        {16, {GE, 0, 0, 0, 0, 0.1}, {GE, 0, 0, 0, 0, 0}},
        {17, {GE, 0, 0.05, 0, 0, 0}, {GE, 0, 0.25, 0, 0, 0}},
        {18, {GE, 0, 0, 30, 5, 0}, {GE, 0, 0, 10, 0, 0}, true},
        {19, {kLessOrEqual, 0, 0, dRows, 50, 0}, {kLessOrEqual, 0, 0, 8, 0, 0}},
        {20, {GE, 1, 0, 0, 0, 0}, {GE, 10, 0, 0, 0, 0}},
        {21, {GE, 1, 0, 0, 0, 0}, {GE, 10, 0, 0, 0, 0}},
        {22, {GE, 1, 0, 0, 0, 0}, {GE, 10, 0, 0, 0, 0}},
        {23, {GE, 1, 0, 0, 0, 0}, {GE, 15, 0, 0, 0, 0}},
        {24, {GE, 1, 0, 0, 0, 0}, {GE, 15, 0, 0, 0, 0}},
        {25, {GE, 1, 0, 0, 0, 0}, {GE, 25, 0, 0, 0, 0}},
        {26, {GE, 1, 0, 0, 0, 0}, {GE, 20, 0, 0, 0, 0}},
        {27, {GE, 1, 0, 0, 0, 0}, {GE, 20, 0, 0, 0, 0}},
        {28, {GE, 1, 0, 0, 0, 0}, {GE, 41, 0, 0, 0, 0}},
        {29, {GE, 1, 0, 0, 0, 0}, {GE, 4, 0, 0, 0, 0}},
        {30, {GE, 1, 0, 0, 0, 0}, {GE, 17, 0, 0, 0, 0}},
        {31, {GE, 0, 0, 0, 0, 0.1}, {GE, 0, 0, 0, 0, -0.5}},
        {32, {GE, 0, 0, 0, 0, 0.1}, {GE, 0, 0, 0, 0, 0.7}},
        {40, {GE, 0, 0, 0, 0, 0}, {GE, 1, 0, 0, 0, 0}},
        {41, {GE, 1, 0, 0, 0, 0}, {GE, 25, 0, 0, 0, 0}},
        {42, {GE, 1, 0, 0, 0, 0}, {GE, 25, 0, 0, 0, 0}},
    };
    const std::vector<std::pair<std::string, Cells>> candidates = Candidates();
    const auto meant = [&candidates](long nType, const Parameters& q) {
        std::multiset<std::string> rules;
        for (const auto& [strRule, cells] : candidates) {
            if (Meant(nType, q, cells)) {
                rules.insert(strRule);
            }
        }
        return rules;
    };
    for (const auto& test : cases) {
        const std::multiset<std::string> atDefaults = meant(test.nType, test.defaults);
        EXPECT_EQ(atDefaults.empty(), test.bDefaultsKeepNothing) << "type " << test.nType;
        EXPECT_NE(meant(test.nType, test.setting), atDefaults) << "type " << test.nType << ": the setting matters";
        for (const bool bSetting : {false, true}) {
            const Parameters& q = bSetting ? test.setting : test.defaults;
            SCOPED_TRACE("type " + std::to_string(test.nType) + (bSetting ? " with its setting" : " at its defaults"));
            SetQuantifier(test.nType, q);
            ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
            EXPECT_EQ(StoredRules(), meant(test.nType, q));
        }
    }
    // The tests decide by their definition: a stored compare type other than their own neither turns them around
    // nor weakens them. Each at a setting where comparing its value with its threshold field would keep other rules:
    // Fisher at a level that the p-values of the independent rules (a*d = b*c) are below.
    const struct {
        long nType;
        Parameters q;
    } compared[] = {
        {2, {GE, 0, 0.6, 0.05, 0, 0}}, {3, {GE, 0, 0.6, 0.05, 0, 0}}, {10, {GE, 0, 0, 0, 0, 2.3}},
        {11, {GE, 0, 0, 0.7, 0, 0}},   {12, {GE, 0, 0, 0.05, 0, 0}},
    };
    for (const auto& test : compared) {
        for (const long nCompare : {kLessOrEqual, kLess}) {
            SCOPED_TRACE("type " + std::to_string(test.nType) + " compared by " + std::to_string(nCompare));
            Parameters q = test.q;
            q.nCompare = nCompare;
            SetQuantifier(test.nType, q);
            ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
            EXPECT_EQ(StoredRules(), meant(test.nType, q));
        }
    }
}

// The judgement is the pooler's own, whatever the store: one store is enough.
INSTANTIATE_TEST_SUITE_P(Stores, FTQuantifierProgramTest, ::testing::Values(kStores[0]), StoreName);

} // namespace
