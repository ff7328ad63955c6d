#pragma once

#include "base/Object.h"

#include <string>

class CFTCetnost;

// A quantifier: a function of a four-fold table that the four-fold procedures test against a
// threshold. Each object lives for one evaluation: made with the module code of its caller,
// prepared for the number of records, then evaluated.
class COVKvantifikator : public CObject {
public:
    explicit COVKvantifikator(int nModul) : m_nModul(nModul) {}

    // False when the quantifier cannot be evaluated for n records; the caller then reports the
    // undefined value instead of calling GetValue.
    virtual bool Prepare(long n);
    virtual std::string GetName() const;
    // The name followed by the argument list "(a, b, c, d)" unless the quantifier has a formula of its own.
    virtual std::string GetFormula() const;
    virtual double GetValue(const CFTCetnost& table) const;

protected:
    int m_nModul;
};

// The ratios of cells: 0 when there is nothing to divide by.
struct RatioKind;

class COVRatioKvantifikator : public COVKvantifikator {
public:
    std::string GetName() const override;
    std::string GetFormula() const override;
    double GetValue(const CFTCetnost& table) const override;

protected:
    COVRatioKvantifikator(int nModul, const RatioKind& kind) : COVKvantifikator(nModul), m_kind(kind) {}

private:
    const RatioKind& m_kind;
};

// a/(a+b); a program of module code 30 calls it validity.
class COVConfidence : public COVRatioKvantifikator {
public:
    explicit COVConfidence(int nModul);
    std::string GetName() const override;
};

// a/(a+b+c)
class COVDConfidence : public COVRatioKvantifikator {
public:
    explicit COVDConfidence(int nModul);
};

// (a+d)/n
class COVEConfidence : public COVRatioKvantifikator {
public:
    explicit COVEConfidence(int nModul);
};

// a/n
class COVSupport : public COVRatioKvantifikator {
public:
    explicit COVSupport(int nModul);
};

// The chi-square statistic of independence; 0 when a margin is empty.
class COVChiKvadrat : public COVKvantifikator {
public:
    using COVKvantifikator::COVKvantifikator;
    std::string GetName() const override;
    double GetValue(const CFTCetnost& table) const override;
};

// The one-sided Fisher test: the probability, for the table's margins, of an a-cell at least as
// large as this table's.
class COVFisher : public COVKvantifikator {
public:
    using COVKvantifikator::COVKvantifikator;
    bool Prepare(long n) override;
    std::string GetName() const override;
    // The undefined value for a table with a negative cell.
    double GetValue(const CFTCetnost& table) const override;
};

// The binomial bounds: a tail of the binomial distribution with parameter p, over trials and
// successes that each bound takes from the table in its own way.
enum class BinomialBound {
    Lower,            // successes a among the a+b rows of the antecedent, at least a
    Upper,            // the same, at most a
    DoubleLower,      // successes a among the a+b+c rows where either side holds, at least a
    DoubleUpper,      // the same, at most a
    EquivalenceLower, // successes a+d, the rows where both sides agree, among all n, at least a+d
    EquivalenceUpper, // the same, at most a+d
};

class COVBinomialBound : public COVKvantifikator {
public:
    // The tails need no table of factorials: a bound is ready for any number of records.
    COVBinomialBound(int nModul, double p, BinomialBound kind);
    std::string GetName() const override;
    // The undefined value for a table with a negative cell.
    double GetValue(const CFTCetnost& table) const override;

private:
    BinomialBound m_kind;
    double m_p;
};

// One class per bound, made with the module code and p.
template <BinomialBound Kind> class COVBinomialBoundOf : public COVBinomialBound {
public:
    COVBinomialBoundOf(int nModul, double p) : COVBinomialBound(nModul, p, Kind) {}
};

using COVLBound = COVBinomialBoundOf<BinomialBound::Lower>;
using COVUBound = COVBinomialBoundOf<BinomialBound::Upper>;
using COVDLBound = COVBinomialBoundOf<BinomialBound::DoubleLower>;
using COVDUBound = COVBinomialBoundOf<BinomialBound::DoubleUpper>;
using COVELBound = COVBinomialBoundOf<BinomialBound::EquivalenceLower>;
using COVEUBound = COVBinomialBoundOf<BinomialBound::EquivalenceUpper>;
