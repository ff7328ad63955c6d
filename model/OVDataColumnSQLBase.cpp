/*
 * Reads columns whose values the database computes from an SQL expression. The row reads share one
 * select in primary key order, convert each field with SetValueFromVariant and pass it to a value
 * list, row numbers, a histogram or the cards of an attribute's categories. Distinct values come
 * from the column's value index when it is small enough, else from a grouped query.
 * LoadAttributeValues also takes a value index the column already holds in place of a select, so
 * index and select must number the rows alike.
 */
#include "model/OVDataColumnSQLBase.h"

#include "base/AutoWaitCursor.h"
#include "base/MessageBoxes.h"
#include "base/ProgressService.h"
#include "base/TimeLog.h"
#include "model/AnalysedQuery.h"
#include "model/CategoryOfValue.h"
#include "model/ColumnValueIndex.h"
#include "model/ColumnReadLimits.h"
#include "model/OVAttribute.h"
#include "model/OVDataTable.h"
#include "model/OVValue.h"
#include "persist/DBDataMiningDatabase.h"
#include "persist/DBMetabase.h"
#include "persist/DBValue.h"
#include "persist/SQLIdentifier.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/codes/DBValueSubType.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBDataColumn.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The failure of a read: the driver's text when there is one, else the column's message.
void ReportReadFailure(const CAnalysedQuery& query, const std::string& strMessage) {
    ReportErrorMessage(!query.GetErrorText().empty() ? query.GetErrorText() : strMessage);
}

// A read at the end of its result: true unless the driver failed on the way.
bool EndOfResult(const CAnalysedQuery& query) {
    // Fetch returns false both at the end of the result and on a driver failure; only the error
    // text tells them apart.
    if (query.GetErrorText().empty()) {
        return true;
    }
    ReportReadFailure(query, "");
    return false;
}

// Each row of the index goes to the category of its value at its shifted row, as a read of the column would
// place it: the categories are asked once per value.
void PlaceIndexedRows(const CColumnValueIndex& index, COVAttribute& attribute) {
    CCategoryOfValue categoryOf(attribute);
    // Holds one entry per index value, in index order; null stands for a value that belongs to no
    // category.
    std::vector<COVCategory*> categories;
    for (int v = 0; v < index.GetValueCount(); ++v) {
        categories.push_back(categoryOf.Find(index.GetValue(v)));
    }
    const long long nRows = index.GetRowCount();
    const long long nShift = attribute.GetRecord()->m_nItemShift;
    // Both bounds keep the card position within 0 to nRows - 1. Of 10 rows, a shift of 2 sends
    // rows 2 to 9 to positions 0 to 7, and a shift of -3 sends rows 0 to 6 to positions 3 to 9.
    for (long long k = std::max(0LL, nShift); k < nRows && k - nShift < nRows; ++k) {
        if (COVCategory* pCategory = categories[static_cast<std::size_t>(index.GetValueOfRow(static_cast<int>(k)))]) {
            pCategory->AddRowToKarta(static_cast<int>(k - nShift));
        }
    }
}

} // namespace

bool COVDataColumnSQLBase::CanReadValues() const {
    if (!GetDataMiningDatabase().IsConnected() || !m_pDataTable->Check()) {
        return false;
    }
    // Only this case is reported here; for the other refusals the method adds no message of its
    // own.
    if (!IsReady()) {
        ReportErrorMessage("Database column '" + GetName() + "' is not available in the table '" +
                           m_pDataTable->GetName() + "'!");
        return false;
    }
    // The column's and the table's stored texts both become part of the statement, so both must
    // pass before it is built.
    return CheckStoredSQL() && m_pDataTable->CheckStoredSQL();
}

bool COVDataColumnSQLBase::ExecuteKeyOrderedSelect(CAnalysedQuery& query) const {
    return ExecuteKeyOrderedSelect(query, {this});
}

// Field i of a fetched row belongs to columns[i], and the list must name at least one column or
// the select is malformed. A false return is not reported here; that is left to the caller.
bool COVDataColumnSQLBase::ExecuteKeyOrderedSelect(CAnalysedQuery& query,
                                                   const std::vector<const COVDataColumnSQLBase*>& columns) const {
    std::string strList;
    std::vector<int> kinds;
    for (const COVDataColumnSQLBase* pColumn : columns) {
        strList += (strList.empty() ? "" : ", ") + pColumn->GetSQLExpression();
        kinds.push_back(pColumn->SourceFieldKind());
    }
    // The WHERE clause must end with a space when it is not empty, as ORDER BY follows it
    // directly. The key order gives every select built here the same row numbering.
    return query.CanRun() && query.Execute("SELECT " + strList + " FROM " + m_pDataTable->GetFromList() + " " +
                                               m_pDataTable->GetWhereClause() + "ORDER BY " +
                                               m_pDataTable->GetPrimaryKeyList(),
                                           kinds);
}

// A column with a parent builds on the parent's expression. Otherwise Formula is taken as a field
// name: table Loans and Formula Amount give Loans.Amount, each part quoted for the database's
// dialect.
std::string COVDataColumnSQLBase::SourceFieldExpression() const {
    if (m_pParent != nullptr) {
        return m_pParent->GetSQLExpression();
    }
    const SQLDialect dialect = GetDataMiningDatabase().GetDialect();
    return QuoteSQLIdentifier(m_pDataTable->GetName(), dialect) + "." + QuoteSQLIdentifier(GetFormula(), dialect);
}

// The caller owns the new value.
COVValue* COVDataColumnSQLBase::NewValue() const {
    return COVValue::CreateValue(GetRecord()->m_pValueSubType);
}

// A date column's categories are matched as text, so its values are made with the String subtype.
// LoadDistinctValues and LoadAttributeValues both use this, which keeps listed values and
// looked-up values in the same form.
COVValue* COVDataColumnSQLBase::NewCategoryValue() const {
    if (GetValueSubType() != ValueSubType::DateTime) {
        return NewValue();
    }
    return COVValue::CreateValue(FindDBValueSubTypeInDatabase(ValueSubType::String, GetRecord()->GetDatabase()));
}

void COVDataColumnSQLBase::SetValueFromVariant(COVValue& value, const CDBVariant& field) const {
    value.SetFromDBVariant(field);
}

bool COVDataColumnSQLBase::LoadValues(CExtObArray& values, bool bStop, int nMax, bool& bLimit) {
    bLimit = false;
    values.DeleteAll();
    if (!CanReadValues()) {
        return false;
    }
    CAutoWaitCursor waitCursor;
    CAnalysedQuery query;
    if (!ExecuteKeyOrderedSelect(query)) {
        ReportReadFailure(query, "Error retrieving data from database column '" + GetName() + "'!");
        return false;
    }
    const int nCap = CapOf(nMax, kRowValuesMax);
    values.SetSize(0, std::max(nCap, m_pDataTable->GetRecordCount()));
    // Each row's value is a copy of one made for the column: a new value would look up its subtype and
    // infinity rows in the code tables again for every row.
    const std::unique_ptr<COVValue> pPrototype(NewValue());
    while (pPrototype != nullptr && query.Fetch()) {
        COVValue* pValue = CreateValueCopy(*pPrototype);
        if (pValue == nullptr) {
            break;
        }
        SetValueFromVariant(*pValue, query.Field(0));
        values.Add(pValue);
        // The cap applies only with bStop; EndAtCap then decides the return value and whether
        // bLimit is set.
        if (bStop && values.GetSize() >= nCap) {
            return EndAtCap(values.GetSize(), kRowValuesMax, bLimit, GetName());
        }
    }
    // Fetch has returned false, which may hide a driver failure, so the result is not taken as
    // complete before this check.
    return EndOfResult(query);
}

bool COVDataColumnSQLBase::LoadValueList(bool bBuildList, CSortOVValueArray& values, CLongArray& frequencies,
                                         bool bStop, int nMax, bool& bLimit, bool bRowValues, CDoubleArray& rowValues,
                                         bool bHistogram, CLongArray& histogram, int nBins) {
    bLimit = false;
    values.DeleteAll();
    frequencies.RemoveAll();
    rowValues.RemoveAll();
    histogram.RemoveAll();
    if (!CanReadValues()) {
        return false;
    }
    CAutoWaitCursor waitCursor;
    CAnalysedQuery query;
    if (!ExecuteKeyOrderedSelect(query)) {
        ReportReadFailure(query, "Error loading values from attribute '" + GetName() + "'!");
        return false;
    }
    const int nRows = m_pDataTable->GetRecordCount();
    const bool bText = GetValueSubType() == ValueSubType::String;
    const double dRange = GetValueMax() - GetValueMin();
    PrepareRowOutputs(nRows, kRowValuesMax, bRowValues, rowValues, dRange, bHistogram, histogram, nBins);
    const int nCap = CapOf(nMax, kRowValuesMax);
    // For a text column a row first names its value itself; the positions are final only after the pass.
    std::vector<const COVValue*> rowTexts;
    std::unique_ptr<COVValue> pValue(NewValue());
    if (pValue == nullptr) {
        return false;
    }
    int nRow = 0;
    for (; query.Fetch(); ++nRow) {
        // The row outputs were prepared for nRows rows. If the select returns more than the
        // recorded count, the read fails before writing past them.
        if (bRowValues && nRow >= nRows) {
            ReportErrorMessage("Error loading values from attribute '" + GetName() + "'!");
            return false;
        }
        SetValueFromVariant(*pValue, query.Field(0));
        int nIndex = -1;
        if (bBuildList && !bLimit) {
            // This position is good only for the current row, because a later value may be
            // inserted before it.
            nIndex = CountValue(values, frequencies, *pValue, 1);
            if ((bStop || values.GetSize() > kValueListMax - 1) && values.GetSize() >= nCap) {
                bLimit = true;
                if (values.GetSize() < kValueListMax) {
                    if (!bHistogram) {
                        // The row that reached the limit is left without a row value, and the
                        // break skips the increment, so nRow equals the number of rows finished.
                        break;
                    }
                } else if (!bHistogram) {
                    values.DeleteAll();
                    frequencies.RemoveAll();
                    ReportTooManyValues(GetName());
                    // The values that rowTexts points to have just been deleted, so the step that
                    // turns them into positions must not run.
                    bRowValues = false;
                    break;
                }
            }
        }
        if (bRowValues && !bText) {
            rowValues[nRow] = pValue->GetDouble();
        } else if (bRowValues) {
            // Once the list is limited, or when none is built, the text has to be found among the
            // values already listed. Row values of a text column therefore need bBuildList;
            // otherwise the first row fails.
            if (nIndex < 0 && !values.FindValue(*pValue, nIndex)) {
                ReportErrorMessage("Error reading text values in column '" + GetName() + "'");
                return false;
            }
            rowTexts.push_back(values.GetAt(nIndex));
        }
        // Tests the fetched field itself, so a NULL is left out of the bins whatever number the
        // value object would give.
        if (bHistogram && query.Field(0).type != DBVariantType::Null) {
            const int nBin =
                static_cast<int>(std::trunc((pValue->GetDouble() - GetValueMin()) * (nBins - 1) / dRange));
            if (nBin >= 0 && nBin < nBins) {
                histogram[nBin] += 1;
            }
        }
    }
    if (!EndOfResult(query)) {
        return false;
    }
    // Cuts off the rows that were not reached, after an early stop or when the select gave fewer
    // rows than the recorded count.
    if (bRowValues && nRow < nRows) {
        rowValues.SetSize(nRow);
    }
    // A text row holds the position of its value in the final list.
    for (std::size_t r = 0; bRowValues && bText && r < rowTexts.size(); ++r) {
        // Looks up the stored pointer through the base class's Find. For rows "b", "a", "b" the
        // first "b" was inserted at 0, but the final list is "a", "b", so the rows hold 1, 0, 1.
        rowValues[static_cast<int>(r)] = values.CExtObArray::Find(rowTexts[r]);
    }
    return true;
}

bool COVDataColumnSQLBase::LoadDistinctValues(CSortOVValueArray& values, CLongArray& frequencies, bool bStop,
                                              int nMax, bool& bLimit) {
    bLimit = false;
    values.DeleteAll();
    frequencies.RemoveAll();
    if (!CanReadValues()) {
        return false;
    }
    CAutoWaitCursor waitCursor;
    const int nCap = CapOf(nMax, kValueListMax);
    // A list that stays below its cap comes from the value index: the one read in key order that the cards of
    // the attributes over the column take as well.
    const int nIndexMax = bStop ? std::min(nCap - 1, CColumnValueIndex::kValuesMax) : CColumnValueIndex::kValuesMax;
    // The count is compared again after the call, so an index with more values than this request
    // allows is passed over.
    if (EnsureValueIndex(nIndexMax) && m_pValueIndex->GetValueCount() <= nIndexMax &&
        m_pValueIndex->CopyDistinctValues(values, frequencies)) {
        return true;
    }
    const std::string strE = GetSQLExpression();
    CAnalysedQuery query;
    // No scrollable cursor: the groups are read once, forward.
    if (!query.CanRun() ||
        !query.Execute("SELECT " + strE + ", COUNT(*) FROM " + m_pDataTable->GetFromList() + " " +
                           m_pDataTable->GetWhereClause() + "GROUP BY " + strE + " ORDER BY " + strE,
                       {SourceFieldKind(), kDBKindInteger})) {
        ReportReadFailure(query, "Error loading values from attribute '" + GetName() + "'!");
        return false;
    }
    std::unique_ptr<COVValue> pValue(NewCategoryValue());
    while (pValue != nullptr && query.Fetch()) {
        SetValueFromVariant(*pValue, query.Field(0));
        const long nCount = static_cast<long>(query.Field(1).longValue);
        // Adds the whole group's count at once, where the row reads add 1 per row.
        CountValue(values, frequencies, *pValue, nCount);
        if (bStop && values.GetSize() >= nCap) {
            return EndAtCap(values.GetSize(), kValueListMax, bLimit, GetName());
        }
    }
    return EndOfResult(query);
}

bool COVDataColumnSQLBase::BeginStatistics(const CAnalysedQuery& query) {
    if (!GetDataMiningDatabase().IsConnected()) {
        return false;
    }
    // Nothing is touched while the database is not connected, so a lost connection does not cost
    // the column its values. After this point the old values are gone, and a refused text marks
    // the column not ready.
    m_bPrepared = false;
    ClearValues();
    if (!CheckStoredSQL() || !m_pDataTable->CheckStoredSQL()) {
        SetReady(false);
        return false;
    }
    // Only tells whether the query could run; executing it is left to the caller.
    return query.CanRun();
}

bool COVDataColumnSQLBase::LoadAttributeValues(COVAttribute& attribute, long nTaskID) {
    const int nRows = m_pDataTable->GetRecordCount();
    if (nTaskID != -1) {
        GetMainMetabase().GetParams().RefreshTaskGenLock(nTaskID);
    }
    // Uses an index that is already there but does not build one; without it the rows are read by
    // the select below.
    if (HoldsValueIndex()) {
        PlaceIndexedRows(*m_pValueIndex, attribute);
        return true;
    }
    const std::string strFailure = "Error loading values from attribute '" + attribute.GetName() + "'!";
    CAnalysedQuery query;
    std::unique_ptr<COVValue> pValue(NewCategoryValue());
    if (pValue == nullptr || !ExecuteKeyOrderedSelect(query)) {
        // Errors go to the attribute together with the task ID, not to a message box as in the
        // other reads.
        attribute.ReportError(query.GetErrorText().empty() ? strFailure : query.GetErrorText(), nTaskID);
        return false;
    }
    const long long nShift = attribute.GetRecord()->m_nItemShift;
    CCategoryOfValue categoryOf(attribute);
    for (long long k = 0; query.Fetch(); ++k) {
        SetValueFromVariant(*pValue, query.Field(0));
        // k counts every fetched row, also those outside the cards, because the position depends
        // on the row's place in the whole result. The category is looked up only for a position
        // that exists.
        const long long nCardRow = k - nShift;
        COVCategory* pCategory = nCardRow >= 0 && nCardRow < nRows ? categoryOf.Find(*pValue) : nullptr;
        if (pCategory != nullptr) {
            pCategory->AddRowToKarta(static_cast<int>(nCardRow));
        }
        if (CheckUserBreak()) {
            return false;
        }
    }
    // The loop also ends when the driver fails. The load then returns false, though the rows
    // placed before the failure stay in their categories.
    if (!query.GetErrorText().empty()) {
        attribute.ReportError(query.GetErrorText(), nTaskID);
        return false;
    }
    return true;
}
