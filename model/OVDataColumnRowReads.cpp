// The reads of the kinds of column that compute their values in the program: row by row, rows numbered from 0 in
// the table's key order, through the kind's ReadValue.

#include "model/OVDataColumn.h"

#include "base/ProgressService.h"
#include "base/TimeLog.h"
#include "model/CategoryOfValue.h"
#include "model/ColumnStatistics.h"
#include "model/ColumnReadLimits.h"
#include "model/OVAttribute.h"
#include "model/OVDataTable.h"
#include "model/OVValue.h"
#include "persist/DBDataMiningDatabase.h"
#include "persist/DBMetabase.h"
#include "persist/codes/DBValueSubType.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBDataColumn.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Reading pairs BeginReadValues with EndReadValues, whichever way the read ends.
class RowReadScope {
public:
    explicit RowReadScope(COVDataColumn& column) : m_column(column) {}
    // Ends only a read that began, so a kind whose BeginReadValues fails has to clean up after
    // itself before it returns false.
    ~RowReadScope() {
        if (m_bBegun) {
            m_column.EndReadValues();
        }
    }
    // A copy would call EndReadValues a second time on the same column.
    RowReadScope(const RowReadScope&) = delete;
    RowReadScope& operator=(const RowReadScope&) = delete;

    bool Begin() {
        // The sources are prepared first; if that fails, BeginReadValues is not called and there
        // is nothing to end.
        m_bBegun = m_column.PrepareSourceData() && m_column.BeginReadValues();
        return m_bBegun;
    }
    // The values of a column that is ready, of a table that is present.
    bool BeginOnReadyColumn() {
        // LoadStatInfo cannot use this check, because it is the read that makes a column ready; it
        // calls Begin directly.
        const COVDataTable* pTable = m_column.GetDataTable();
        return pTable != nullptr && pTable->IsPresent() && m_column.IsReady() && Begin();
    }

private:
    COVDataColumn& m_column;
    bool m_bBegun = false;
};

std::unique_ptr<COVValue> NewValueOf(const COVDataColumn& column) {
    return std::unique_ptr<COVValue>(COVValue::CreateValue(column.GetRecord()->m_pValueSubType));
}

} // namespace

bool COVDataColumn::LoadValues(CExtObArray& values, bool bStop, int nMax, bool& bLimit) {
    bLimit = false;
    // The list is emptied before the checks, so a refused read leaves no old values behind. A read
    // that fails midway leaves the rows read so far.
    values.DeleteAll();
    RowReadScope read(*this);
    if (!read.BeginOnReadyColumn()) {
        return false;
    }
    const int nRows = m_pDataTable->GetRecordCount();
    const int nCap = CapOf(nMax, kRowValuesMax);
    values.SetSize(0, std::max(1, std::min(nCap, nRows)));
    // Rows take copies of one value: a new one would look up its code-table rows again for every row.
    const std::unique_ptr<COVValue> pPrototype = NewValueOf(*this);
    for (int r = 0; r < nRows; ++r) {
        std::unique_ptr<COVValue> pValue(pPrototype != nullptr ? CreateValueCopy(*pPrototype) : nullptr);
        if (pValue == nullptr || !ReadValue(*pValue, r)) {
            return false;
        }
        // The list takes over the value; until here the smart pointer frees it if the read fails.
        values.Add(pValue.release());
        if (bStop && values.GetSize() >= nCap) {
            return EndAtCap(values.GetSize(), kRowValuesMax, bLimit, GetName());
        }
        // A break by the user keeps the rows read so far and still returns true, whereas
        // LoadValueList returns false.
        if (CheckUserBreak()) {
            break;
        }
    }
    return true;
}

// One pass over the rows feeds up to three results: the distinct values with their frequencies, a
// number per row, and the histogram. Hence a full list does not always end the pass.
bool COVDataColumn::LoadValueList(bool bBuildList, CSortOVValueArray& values, CLongArray& frequencies, bool bStop,
                                  int nMax, bool& bLimit, bool bRowValues, CDoubleArray& rowValues, bool bHistogram,
                                  CLongArray& histogram, int nBins) {
    bLimit = false;
    values.DeleteAll();
    frequencies.RemoveAll();
    rowValues.RemoveAll();
    histogram.RemoveAll();
    RowReadScope read(*this);
    if (!read.BeginOnReadyColumn()) {
        return false;
    }
    const int nRows = m_pDataTable->GetRecordCount();
    // Text has no number to store, so this read gives no row values for a text column.
    bRowValues = bRowValues && GetValueSubType() != ValueSubType::String;
    const double dRange = GetValueMax() - GetValueMin();
    PrepareRowOutputs(nRows, kRowValuesMax, bRowValues, rowValues, dRange, bHistogram, histogram, nBins);
    const int nCap = CapOf(nMax, kRowValuesMax);
    std::unique_ptr<COVValue> pValue = NewValueOf(*this);
    if (pValue == nullptr) {
        return false;
    }
    for (int r = 0; r < nRows; ++r) {
        if (!ReadValue(*pValue, r)) {
            return false;
        }
        if (bBuildList && !bLimit) {
            CountValue(values, frequencies, *pValue, 1);
            // With bStop the list is limited at nCap; without it only once it has also reached
            // kValueListMax. Setting bLimit stops the counting of further values.
            if ((bStop || values.GetSize() > kValueListMax - 1) && values.GetSize() >= nCap) {
                bLimit = true;
                // Without a histogram the pass ends here: a list at kValueListMax is thrown away
                // and reported, a shorter one is kept. With a histogram the pass goes on, since
                // the bins need the remaining rows.
                if (values.GetSize() >= kValueListMax && !bHistogram) {
                    values.DeleteAll();
                    frequencies.RemoveAll();
                    ReportTooManyValues(GetName());
                    return false;
                }
                if (values.GetSize() < kValueListMax && !bHistogram) {
                    break;
                }
            }
        }
        if (bRowValues) {
            rowValues[r] = pValue->GetDouble();
        }
        if (bHistogram && !pValue->IsNull()) {
            // Scales by nBins - 1 so that the maximum lands in the last bin. With minimum 10,
            // maximum 20 and 11 bins, 14 goes to bin 4 and 20 to bin 10. An index outside the bins
            // is not counted.
            const int nBin = static_cast<int>(std::trunc((pValue->GetDouble() - GetValueMin()) * (nBins - 1) / dRange));
            if (nBin >= 0 && nBin < nBins) {
                histogram[nBin] += 1;
            }
        }
        if (CheckUserBreak()) {
            return false;
        }
    }
    return true;
}

bool COVDataColumn::LoadStatInfo() {
    CTimeLogScope timeLog("COVDataColumn::LoadStatInfo " + GetName(), true);
    if (!GetDataMiningDatabase().IsConnected() || m_pDataTable == nullptr || !m_pDataTable->IsPresent()) {
        return false;
    }
    // The old values and the prepared state go before Begin, so the statistics are not computed
    // from what an earlier read left.
    ClearValues();
    m_bPrepared = false;
    RowReadScope read(*this);
    if (!read.Begin()) {
        SetReady(false);
        return false;
    }
    const long nType = GetValueSubType();
    const bool bText = nType == ValueSubType::String;
    const bool bNumber =
        nType == ValueSubType::Integer || nType == ValueSubType::Float || nType == ValueSubType::Boolean;
    CDBDataColumn* pRecord = GetRecord();
    // Other types, such as dates, get no statistics here: the column is ready once its read could
    // begin.
    if (!bText && !bNumber) {
        SetReady(true);
        return Update();
    }
    const int nRows = m_pDataTable->GetRecordCount();
    CColumnStatistics statistics;
    std::unique_ptr<COVValue> pValue = NewValueOf(*this);
    for (int r = 0; pValue != nullptr && r < nRows; ++r) {
        // A failed read or a break by the user leaves the column not ready, and the partial
        // statistics are not stored.
        if (!ReadValue(*pValue, r) || CheckUserBreak()) {
            SetReady(false);
            return false;
        }
        // A text counts with its length, also a NULL one; a NULL number does not count.
        if (!bText && pValue->IsNull()) {
            continue;
        }
        // Text statistics are about length: "abc" enters as 3.
        statistics.Add(bText ? static_cast<double>(pValue->GetText().size()) : pValue->GetDouble());
    }
    // The row count is passed separately because NULL numbers were left out of the added values.
    statistics.Store(*pRecord, nRows, !bText);
    SetReady(true);
    return Update();
}

bool COVDataColumn::LoadAttributeValues(COVAttribute& attribute, long nTaskID) {
    // A task ID of -1 means the read belongs to no task, so there is no lock to refresh.
    if (nTaskID != -1) {
        GetMainMetabase().GetParams().RefreshTaskGenLock(nTaskID);
    }
    RowReadScope read(*this);
    if (!read.Begin()) {
        if (const std::string strReason = GetUnreadableReason(); !strReason.empty()) {
            attribute.ReportError(strReason, nTaskID);
        }
        return false;
    }
    const int nRows = m_pDataTable->GetRecordCount();
    const long long nShift = attribute.GetRecord()->m_nItemShift;
    std::unique_ptr<COVValue> pValue = NewValueOf(*this);
    CCategoryOfValue categoryOf(attribute);
    for (int r = 0; pValue != nullptr && r < nRows; ++r) {
        // The shift moves a value to another row's card position. With a shift of -1 the value of
        // row 0 marks position 1, and the last row's value would land on nRows and marks nothing.
        const long long nCardRow = r - nShift;
        if (nCardRow >= 0 && nCardRow < nRows) {
            if (!ReadValue(*pValue, r)) {
                return false;
            }
            // A value that belongs to no category marks no card.
            if (COVCategory* pCategory = categoryOf.Find(*pValue)) {
                pCategory->AddRowToKarta(static_cast<int>(nCardRow));
            }
        }
        if (CheckUserBreak()) {
            return false;
        }
    }
    // If no value object could be made, the loop did not run, and the load must not pass for an
    // empty success.
    return pValue != nullptr;
}
