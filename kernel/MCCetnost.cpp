/*
 * Stores the figures of one cluster set and derives the indexed statistics from them when asked.
 * SetFromHypothesis copies the scalars and spreads the leaves over parallel arrays, where position
 * i is the same leaf in each. GetValue computes its result anew from those arrays on every call,
 * so nothing derived can go stale when the next set is stored. The index ties GetValue to the
 * static name and description lookups, which read one constant table.
 */
#include "kernel/MCCetnost.h"

#include "base/Numbers.h"

#include <algorithm>
#include <numeric>

namespace {

struct ValueText {
    const char* name;
    const char* description;
};

// The row position is the index, so the order must follow the cases of GetValue: row 10, "IAvgW",
// describes case 10. A row too few would still compile and leave null pointers at the end.
constexpr ValueText kValueTexts[CMCCetnost::kValueCount] = {
    {"Total", "Number of objects satisfying condition"},
    {"FSum", "Sum of number of objects in all clusters"},
    {"FMin", "Number of objects in the smallest cluster"},
    {"FMax", "Number of object in the biggest cluster"},
    {"IXMin", "The lowest maximal intra-cluster distance of all objects and clusters"},
    {"IXMax", "The highest maximal intra-cluster distance of all objects and clusters"},
    {"IASum", "Sum of average intra-cluster distances of all clusters"},
    {"IAMin", "Minimal average intra-cluster distances of all clusters"},
    {"IAMax", "Maximal average intra-cluster distances of all clusters"},
    {"ESum", "Total inter-cluster distance of all clusters"},
    {"IAvgW", "Weighted average of intra-cluster distance of all clusters"},
    {"ID/ED", "Ratio of IntraD.AvgW to ESum (total inter-cluster distance)"},
    {"ClassM", "Class-match ratio of sum of frequencies of objects with the most frequent class in each cluster to "
               "number of all objects (available only if the class attribute is defined)"},
};

const ValueText* FindText(int nIndex) {
    return nIndex >= 0 && nIndex < CMCCetnost::kValueCount ? &kValueTexts[nIndex] : nullptr;
}

// The extremes of an empty set of leaves are undefined rather than an arbitrary 0.
double MinOf(const CDoubleArray& values) {
    return values.IsEmpty() ? kUndefinedDouble : values.GetMin();
}
double MaxOf(const CDoubleArray& values) {
    return values.IsEmpty() ? kUndefinedDouble : values.GetMax();
}

} // namespace

void CMCCetnost::SetFromHypothesis(std::int32_t nTotal, std::int32_t nClassMatch, double dESum,
                                   const std::vector<SLeaf>& leaves) {
    const int nCount = static_cast<int>(leaves.size());
    // The count starts at -1, so the first call resets even for a set without leaves. Afterwards
    // the arrays have exactly nCount entries, which keeps the writes below in range.
    if (nCount != m_nClusterCount) {
        Reset(nCount);
    }
    m_nTotal = nTotal;
    m_nClassMatch = nClassMatch;
    m_dESum = dESum;
    for (int i = 0; i < nCount; ++i) {
        m_frequencies[static_cast<std::size_t>(i)] = leaves[static_cast<std::size_t>(i)].nFreq;
        m_intraAvg.SetAt(i, leaves[static_cast<std::size_t>(i)].dIntraAvg);
        m_intraMin.SetAt(i, leaves[static_cast<std::size_t>(i)].dIntraMin);
        m_intraMax.SetAt(i, leaves[static_cast<std::size_t>(i)].dIntraMax);
    }
}

void CMCCetnost::Reset(int nClusterCount) {
    m_nClusterCount = nClusterCount;
    m_frequencies.assign(static_cast<std::size_t>(nClusterCount), 0);
    m_intraAvg.SetSizeZero(nClusterCount);
    m_intraMin.SetSizeZero(nClusterCount);
    m_intraMax.SetSizeZero(nClusterCount);
    m_nTotal = 0;
    m_nClassMatch = -1;
    m_dESum = 0.0;
}

// Leaves of 30 and 10 objects with averages 2.0 and 4.0 and a total of 40 give (60 + 40) / 40 =
// 2.5.
double CMCCetnost::GetIntraAverageWeighted() const {
    if (m_nTotal == 0) {
        return 0.0;
    }
    double dSum = 0.0;
    for (int i = 0; i < m_intraAvg.GetSize(); ++i) {
        dSum += m_frequencies[static_cast<std::size_t>(i)] * m_intraAvg.GetAt(i);
    }
    return dSum / m_nTotal;
}

double CMCCetnost::GetLowestIntraMin() const {
    return MinOf(m_intraMin);
}

double CMCCetnost::GetHighestIntraMax() const {
    return MaxOf(m_intraMax);
}

double CMCCetnost::GetValue(int nIndex) const {
    // Copies the integer frequencies into the array type that MinOf and MaxOf take; only cases 2
    // and 3 pay for the copy.
    const auto frequencies = [this] {
        CDoubleArray values;
        for (std::int32_t nFreq : m_frequencies) {
            values.Add(nFreq);
        }
        return values;
    };
    switch (nIndex) {
    case 0:
        return m_nTotal;
    case 1:
        // The 0.0 start makes the sum run in double; an integer 0 would add in int and could
        // overflow.
        return std::accumulate(m_frequencies.begin(), m_frequencies.end(), 0.0);
    case 2:
        return MinOf(frequencies());
    case 3:
        return MaxOf(frequencies());
    case 4:
        // The smallest of the maxima, unlike GetLowestIntraMin, which reads the minima.
        return MinOf(m_intraMax);
    case 5:
        return MaxOf(m_intraMax);
    case 6:
        return m_intraAvg.GetSum();
    case 7:
        return MinOf(m_intraAvg);
    case 8:
        return MaxOf(m_intraAvg);
    case 9:
        return m_dESum;
    case 10:
        return GetIntraAverageWeighted();
    case 11:
        return IsDoubleZero(m_dESum) ? 0.0 : GetIntraAverageWeighted() / m_dESum;
    case 12:
        // The cast comes before the division: 30 matches of 40 give 0.75, not 0.
        return m_nClassMatch == -1 || m_nTotal == 0 ? kUndefinedDouble : static_cast<double>(m_nClassMatch) / m_nTotal;
    default:
        return 0.0;
    }
}

std::string CMCCetnost::GetValueName(int nIndex) {
    const ValueText* pText = FindText(nIndex);
    return pText != nullptr ? pText->name : "";
}

std::string CMCCetnost::GetValueDescription(int nIndex) {
    const ValueText* pText = FindText(nIndex);
    return pText != nullptr ? pText->description : "";
}
