#pragma once

// The two four-fold tables of one rule that the Ra4ze and RI4vi procedures compare: the states before and after
// an action (CAFCetnost), or a first and a second set of rows (CDFCetnost). A source code says where a measure is
// taken: 1 the first table, 2 the second, 3 the table of absolute cell differences, 4 the table of differences of
// relative frequencies, 5 the difference of the measure on the two tables, 6 its absolute value, 7 their ratio
// (first over second), 8 the higher of the two ratios. Hypotheses report 13 values of the pair by index.

#include "kernel/FTCetnost.h"

#include <string>

class CFourFoldPairCetnost : public CObject {
public:
    // The number of values by index (0 to 12).
    static constexpr int kValueCount = 13;

    CFourFoldPairCetnost() = default;
    CFourFoldPairCetnost(const CFTCetnost& first, const CFTCetnost& second) : m_first(first), m_second(second) {}

    const CFTCetnost& GetFirst() const { return m_first; }
    const CFTCetnost& GetSecond() const { return m_second; }
    CFTCetnost& GetFirst() { return m_first; }
    CFTCetnost& GetSecond() { return m_second; }

    // Each cell the absolute difference of the two tables' cells.
    void GetAbsDiffTable(CFTCetnost& table) const;
    // Each inner cell the difference of the two relative frequencies in percent, rounded, with its sign.
    void GetRelDiffTable(CFTCetnost& table) const;
    void GetRelDiffAbsTable(CFTCetnost& table) const;
    // Source 1 and 2 a table's cell, 3 the absolute difference of the cells, 4 the absolute difference of their
    // relative frequencies in percent (100 when either table is empty); any other source 0. Rows and columns 0
    // to 2, margins included.
    long long GetCell(long nSource, int nRow, int nCol) const;

    // The measures of the four-fold table at the source; any source outside 1 to 8 gives the undefined value.
    double GetConfidence(long nSource) const;
    double GetDoubleFoundedImplication(long nSource) const;
    double GetFoundedEquivalence(long nSource) const;
    double GetAvgDiff(long nSource) const;
    double GetOutsideAverage(long nSource) const;
    double GetAboveAverage(long nSource) const;
    double GetBelowAverage(long nSource) const;

    // Any index outside 0 to kValueCount - 1 gives 0.
    double GetValue(int nIndex) const;

protected:
    using Measure = double (CFTCetnost::*)() const;
    using Statistic = double (*)(const CFTCetnost&);

    // The measure at the source: of a table for sources 1 to 4, of the two tables' values for 5 to 8.
    double MeasureAt(long nSource, Measure measure) const;
    // A statistic of the cells (sum, smallest, largest) of the table of sources 1 to 3, or of the absolute
    // differences of relative frequencies for source 4; the undefined value for any other.
    double TableStatistic(long nSource, Statistic statistic) const;
    // The same, and for sources 5 to 8 the two tables' statistics combined as the measures are.
    double PairStatistic(long nSource, Statistic statistic) const;

private:
    // The table of sources 1 to 4 (the signed differences for 4); false for any other.
    bool SourceTable(long nSource, CFTCetnost& table) const;
    // The same, but the absolute differences of relative frequencies for source 4.
    bool StatisticTable(long nSource, CFTCetnost& table) const;
    int RelDiffCell(int nRow, int nCol) const;

    CFTCetnost m_first;
    CFTCetnost m_second;
};

// Ra4ze: the first table is the state before the action, the second the state after it.
class CAFCetnost : public CFourFoldPairCetnost {
public:
    using CFourFoldPairCetnost::CFourFoldPairCetnost;

    // Of the table of sources 1 to 4 only (absolute differences of relative frequencies for 4).
    double GetSum(long nSource) const;
    double GetMinCell(long nSource) const;
    double GetMaxCell(long nSource) const;

    // An empty text outside 0 to kValueCount - 1.
    static std::string GetValueName(int nIndex);
    static std::string GetValueDescription(int nIndex);
};

// RI4vi: the first table is the first set, the second the second set.
class CDFCetnost : public CFourFoldPairCetnost {
public:
    using CFourFoldPairCetnost::CFourFoldPairCetnost;

    // Of the table of sources 1 to 4 (absolute differences of relative frequencies for 4), and of the two tables'
    // statistics for sources 5 to 8.
    double GetSum(long nSource) const;
    double GetMinCell(long nSource) const;
    double GetMaxCell(long nSource) const;

    static std::string GetValueName(int nIndex);
    static std::string GetValueDescription(int nIndex);
};
