#pragma once

#include "base/Object.h"

#include <vector>

// The natural logarithms of the factorials 0! to N!: the building blocks of the binomial and
// hypergeometric probabilities that the bound and Fisher quantifiers sum. The table only grows, so
// the logarithms are computed once for the largest record count met.
class CLnFaktTab : public CObject {
public:
    // Makes the table cover at least N (a negative N, a record count not yet known, counts as 0).
    // A table too small is rebuilt to exactly N; false, and the table left empty, when it cannot grow.
    bool Prepare(long N);
    // 0 when empty.
    long GetSize() const;
    // ln k!; k must lie within the size prepared.
    double operator[](long k) const { return m_entries[static_cast<std::size_t>(k)]; }

private:
    std::vector<double> m_entries;
};

// The one table that the quantifiers share for the whole run.
CLnFaktTab& SharedLnFaktTab();
