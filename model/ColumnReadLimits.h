#pragma once

// What every read of a column's values shares, whether it asks the database or reads row by row: the cap of a
// list and the message when a list grows past its hard limit.

#include "base/DoubleArray.h"
#include "base/LongArray.h"
#include "base/MessageBoxes.h"
#include "base/Numbers.h"
#include "model/OVValue.h"
#include "model/OVValueArray.h"

#include <string>

// The cap of a list: the maximum, but no more than the limit when the maximum lies above it.
inline int CapOf(int nMax, int nLimit) {
    return nMax > nLimit - 1 ? nLimit : nMax;
}

inline void ReportTooManyValues(const std::string& strColumn) {
    ReportErrorMessage("Too many distinct values in '" + strColumn +
                       "' to create list! Consider creating a derived column to decrease number of distinct values.");
}

// A read that reached its cap: below the hard limit it stops with the limit flag set, at the limit it fails.
inline bool EndAtCap(int nSize, int nHardLimit, bool& bLimit, const std::string& strColumn) {
    bLimit = true;
    if (nSize < nHardLimit) {
        return true;
    }
    ReportTooManyValues(strColumn);
    return false;
}

// Room for the row values (each row 0) and the histogram (each bin 0) of a value list; each flag falls when its
// output is not to be built: row values for more than nRowsMax rows, a histogram over an empty range.
inline void PrepareRowOutputs(int nRows, int nRowsMax, bool& bRowValues, CDoubleArray& rowValues, double dRange,
                              bool& bHistogram, CLongArray& histogram, int nBins) {
    bRowValues = bRowValues && nRows <= nRowsMax;
    if (bRowValues) {
        rowValues.SetSizeZero(nRows);
    }
    bHistogram = bHistogram && !IsDoubleZero(dRange) && nBins > 0;
    if (bHistogram) {
        histogram.SetSize(nBins);
        for (int i = 0; i < nBins; ++i) {
            histogram[i] = 0;
        }
    }
}

// Counts the value nCount times into the sorted distinct values, a copy inserted where it is new; its index.
inline int CountValue(CSortOVValueArray& values, CLongArray& frequencies, const COVValue& value, long nCount) {
    int nIndex = -1;
    if (values.FindValue(value, nIndex)) {
        frequencies[nIndex] += nCount;
    } else {
        values.InsertAt(nIndex, CreateValueCopy(value));
        frequencies.InsertAt(nIndex, nCount);
    }
    return nIndex;
}
