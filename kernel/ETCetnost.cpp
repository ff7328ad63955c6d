/*
 * Derives the accuracy of a pair of case counts and serves three values by index, their names and
 * descriptions coming from one table whose order must match the switch in GetValue.
 */
#include "kernel/ETCetnost.h"

#include "base/Numbers.h"

namespace {

struct ValueRow {
    const char* name;
    const char* description;
};

constexpr ValueRow kValueRows[CETCetnost::kValueCount] = {
    {"All", "Number of all cases"},
    {"Correct", "Number of correct cases"},
    {"Accuracy", "Ratio of correct cases to the all cases"},
};

const ValueRow* FindValueRow(int nIndex) {
    return nIndex >= 0 && nIndex < CETCetnost::kValueCount ? &kValueRows[nIndex] : nullptr;
}

} // namespace

double CETCetnost::GetAccuracy() const {
    // The zero test comes before the division, and the casts keep the division out of integers: 6
    // correct of 8 cases give 0.75, not 0.
    return m_nAll == 0 ? kUndefinedDouble : static_cast<double>(m_nCorrect) / static_cast<double>(m_nAll);
}

double CETCetnost::GetValue(int nIndex) const {
    switch (nIndex) {
    case 0:
        return m_nAll;
    case 1:
        return m_nCorrect;
    case 2:
        return GetAccuracy();
    default:
        return 0.0;
    }
}

std::string CETCetnost::GetValueName(int nIndex) {
    // FindValueRow returns null outside the table, which becomes an empty text here.
    const ValueRow* pRow = FindValueRow(nIndex);
    return pRow != nullptr ? pRow->name : std::string();
}

std::string CETCetnost::GetValueDescription(int nIndex) {
    const ValueRow* pRow = FindValueRow(nIndex);
    return pRow != nullptr ? pRow->description : std::string();
}
