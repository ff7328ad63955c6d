#pragma once

// The statistics of one cluster set of the MCluster procedure, the counterpart of the four-fold table for a result
// that is not a rule: the frequencies and intra-cluster distances of its leaf clusters, the number of clustered
// objects, how many of them have their cluster's most frequent class, and the inter-cluster distance. It gives
// thirteen values by index, each with a name and a description.

#include "base/DoubleArray.h"
#include "base/Object.h"

#include <cstdint>
#include <string>
#include <vector>

class CMCCetnost : public CObject {
public:
    // The number of values by index (0 to 12).
    static constexpr int kValueCount = 13;

    // One leaf cluster as the record takes it.
    struct SLeaf {
        std::int32_t nFreq = 0;
        double dIntraAvg = 0.0;
        double dIntraMin = 0.0;
        double dIntraMax = 0.0;
    };

    // Empty: no cluster count (-1), total 0, no class match (-1), ESum 0.
    CMCCetnost() = default;

    // From a cluster set: its total, class-match count and inter-cluster distance, and its leaf clusters in the
    // order of its cluster list. A class-match count of -1 means the task has no class attribute. With the same
    // number of leaves as before the arrays are reused, otherwise they are made anew.
    void SetFromHypothesis(std::int32_t nTotal, std::int32_t nClassMatch, double dESum,
                           const std::vector<SLeaf>& leaves);

    // Any index outside 0 to kValueCount - 1 gives 0. The smallest and largest values of a set without leaf
    // clusters are undefined.
    double GetValue(int nIndex) const;
    static std::string GetValueName(int nIndex);
    static std::string GetValueDescription(int nIndex);

    int GetClusterCount() const { return m_nClusterCount; }
    std::int32_t GetTotal() const { return m_nTotal; }
    std::int32_t GetClassMatchCount() const { return m_nClassMatch; }
    double GetESum() const { return m_dESum; }
    // Σ frequency · average intra-cluster distance over the leaves, divided by the total; 0 for a total of 0.
    double GetIntraAverageWeighted() const;
    // The smallest minimal and the largest maximal intra-cluster distance of the leaves; undefined without any.
    double GetLowestIntraMin() const;
    double GetHighestIntraMax() const;

private:
    // Makes the arrays for the count of leaves, all 0, and resets the scalars.
    void Reset(int nClusterCount);

    int m_nClusterCount = -1;
    std::int32_t m_nTotal = 0;
    std::int32_t m_nClassMatch = -1;
    std::vector<std::int32_t> m_frequencies;
    CDoubleArray m_intraAvg;
    CDoubleArray m_intraMin;
    CDoubleArray m_intraMax;
    double m_dESum = 0.0;
};
