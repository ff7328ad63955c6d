#pragma once

// How the values of hypotheses read as text, in values by name and in reports: an undefined value (a NaN) is
// "undef."; an indexed name carries its index after a '#'; a code-table row that is missing reads empty.

#include "base/Numbers.h"
#include "persist/DBCodeTableRow.h"

#include <cmath>
#include <string>
#include <string_view>

inline std::string ValueText(double dValue, int nDecimals) {
    return std::isnan(dValue) ? "undef." : FormatDouble(dValue, nDecimals);
}

// Without trailing zeros.
inline std::string TrimmedValueText(double dValue, int nDecimals) {
    return std::isnan(dValue) ? "undef." : FormatDoubleTrim(dValue, nDecimals);
}

// The frequencies of a contingency table as one text, the cells apart by blanks and the rows by "; ".
template <class Table> std::string ContingencyText(const Table& table) {
    std::string strText;
    for (int nRow = 0; nRow < table.GetRowCount(); ++nRow) {
        for (int nCol = 0; nCol < table.GetColCount(); ++nCol) {
            strText += (nCol > 0 ? " " : nRow > 0 ? "; " : "") + TrimmedValueText(table.GetAt(nRow, nCol), 10);
        }
    }
    return strText;
}

// The frequencies of a histogram as one text, apart by blanks.
template <class Histogram> std::string HistogramText(const Histogram& histogram) {
    std::string strText;
    for (int i = 0; i < histogram.GetSize(); ++i) {
        strText += (i > 0 ? " " : "") + TrimmedValueText(histogram.GetAt(i), 10);
    }
    return strText;
}

// The index after the first '#', read like atol (leading digits; none give 0); the whole name when it has none.
inline long ParamIndex(std::string_view strName) {
    const std::size_t nHash = strName.find('#');
    long nIndex = 0;
    TextToLong(nHash == std::string_view::npos ? strName : strName.substr(nHash + 1), nIndex);
    return nIndex;
}

// A text column of a code-table row (its Name, ShortName, KeyName or Notice); empty without the row.
inline std::string RowText(const CDBCodeTableRow* pRow, std::string CDBCodeTableRow::*pText) {
    return pRow != nullptr ? pRow->*pText : std::string();
}
