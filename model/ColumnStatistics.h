#pragma once

// The statistics that a pass over a column's values keeps in the column's record: minimum, maximum, average
// and standard deviation of the numbers that the rows contribute (a text row contributes its length). The
// average divides by every row of the table, also those that contributed nothing.

class CDBDataColumn;

class CColumnStatistics {
public:
    void Add(double d);
    // Into the record for a table of nRows rows; with bNumbers a column whose values are all equal has no
    // spread, whatever the rounding of the sums gives.
    void Store(CDBDataColumn& record, int nRows, bool bNumbers) const;

private:
    double m_dSum = 0;
    double m_dSquares = 0;
    double m_dMin = 999999999.0;
    double m_dMax = -999999999.0;
    bool m_bAny = false;
};
