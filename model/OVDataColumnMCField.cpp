/*
 * Cuts one value out of a source text that packs several, after the whole text has been fetched. A
 * fetched field goes through SetValueFromVariant, which has ExtractItem cut the piece and then
 * converts it to the column's type. LoadStatInfo runs its own query and sends each row down that
 * path, while LoadDistinctValues leaves the reading to LoadValueList. The source field, position,
 * width and delimiter live in the record, which the methods consult at every call.
 */
#include "model/OVDataColumnMCField.h"

#include "base/MessageBoxes.h"
#include "base/ProgressService.h"
#include "base/TimeLog.h"
#include "model/AnalysedQuery.h"
#include "model/ColumnStatistics.h"
#include "model/OVDataTable.h"
#include "model/OVValue.h"
#include "persist/DBVariant.h"
#include "persist/codes/DBValueSubType.h"
#include "persist/data/DBDataColumn.h"

#include <cstdint>
#include <memory>

COVDataColumnMCField::COVDataColumnMCField(COVDataTable* pDataTable, const std::string& strName,
                                           const std::string& strSource, int nPosition, int nLength,
                                           const std::string& strDelimiter, long nValueSubType,
                                           const std::string& strNotice)
    : COVDataColumnSQLBase(pDataTable, strName, KindMCField, nValueSubType, nullptr, DatePartNotSet) {
    CDBDataColumn* pRecord = GetRecord();
    // The class has no fields of its own: whatever describes the item must be in the record for
    // ExtractItem and GetDefinition to find it.
    pRecord->m_strFormula = strSource;
    pRecord->m_nMCPosition = static_cast<std::int32_t>(nPosition);
    pRecord->m_nMCLength = static_cast<std::int32_t>(nLength);
    pRecord->m_strMCDelimiter = strDelimiter;
    pRecord->m_strNotice = strNotice;
}

COVDataColumn* COVDataColumnMCField::Clone() const {
    return CloneAs([](COVDataTable* pTable, CDBDataColumn* pRecord) -> COVDataColumn* {
        return new COVDataColumnMCField(pTable, pRecord);
    });
}

std::string COVDataColumnMCField::GetDefinition() const {
    const CDBDataColumn* pRecord = GetRecord();
    // Position 2 with width 3 ends as "[2;3]"; with width 0 and a comma as delimiter it ends as
    // "[2;',']".
    const std::string strItem = "[" + std::to_string(pRecord->m_nMCPosition) + ";";
    const std::string strShape = pRecord->m_nMCLength != 0 ? std::to_string(pRecord->m_nMCLength)
                                                           : "'" + pRecord->m_strMCDelimiter + "'";
    return m_pDataTable->GetName() + "." + GetFormula() + "." + GetName() + strItem + strShape + "]";
}

std::string COVDataColumnMCField::ExtractItem(std::string_view text) const {
    const CDBDataColumn* pRecord = GetRecord();
    // Positions count from 0, and a negative one is read as 0.
    const std::size_t nPosition = pRecord->m_nMCPosition < 0 ? 0 : static_cast<std::size_t>(pRecord->m_nMCPosition);
    if (pRecord->m_nMCLength > 0) {
        const std::size_t nLength = static_cast<std::size_t>(pRecord->m_nMCLength);
        // With width 3 and position 2 the piece starts at 6: "abcdefgh" gives "gh", as a last
        // piece may be shorter than the width. A text of 6 characters or fewer has no such piece,
        // and the test keeps substr from throwing on a start beyond the end.
        const std::size_t nStart = nPosition * nLength;
        return nStart < text.size() ? std::string(text.substr(nStart, nLength)) : std::string();
    }
    // Width 0 selects the delimited form; a negative width fits neither form and gives an empty
    // item.
    if (pRecord->m_nMCLength != 0 || pRecord->m_strMCDelimiter.size() != 1) {
        return {};
    }
    const char cDelimiter = pRecord->m_strMCDelimiter[0];
    std::size_t nStart = 0;
    // Steps over one delimiter per position; running out of delimiters means that the text has too
    // few items. For "a;b;c" and position 1 the start moves from 0 to 2.
    for (std::size_t i = 0; i < nPosition; ++i) {
        const std::size_t nNext = text.find(cDelimiter, nStart);
        if (nNext == std::string_view::npos) {
            return {};
        }
        nStart = nNext + 1;
    }
    // In "a;b;c" the next delimiter after start 2 is at 3, so one character is taken, "b". For the
    // last item find returns npos, and the huge length left after the subtraction makes substr
    // stop at the end of the text.
    return std::string(text.substr(nStart, text.find(cDelimiter, nStart) - nStart));
}

void COVDataColumnMCField::SetValueFromVariant(COVValue& value, const CDBVariant& field) const {
    switch (field.type) {
    case DBVariantType::String:
    case DBVariantType::AString:
    case DBVariantType::WString:
        // An item that cannot be converted to the column's type becomes NULL instead of failing
        // the read.
        if (!value.SetFromText(ExtractItem(field.textValue))) {
            value.SetNull(true);
        }
        break;
    default:
        value.SetNull(true);
        break;
    }
}

bool COVDataColumnMCField::LoadDistinctValues(CSortOVValueArray& values, CLongArray& frequencies, bool bStop,
                                              int nMax, bool& bLimit) {
    // Row values and a histogram are not wanted here; the empty arrays only fill their places in
    // the call.
    CDoubleArray noRowValues;
    CLongArray noHistogram;
    return LoadValueList(true, values, frequencies, bStop, nMax, bLimit, false, noRowValues, false, noHistogram, 0);
}

bool COVDataColumnMCField::LoadStatInfo() {
    CTimeLogScope timeLog("COVDataColumnMCField::LoadStatInfo " + GetName(), true);
    CAnalysedQuery query;
    if (!BeginStatistics(query)) {
        return false;
    }
    if (!query.Execute("SELECT " + GetSQLExpression() + " FROM " + m_pDataTable->GetFromList() + " " +
                           m_pDataTable->GetWhereClause(),
                       {SourceFieldKind()})) {
        SetReady(false);
        ReportErrorMessage(query.GetErrorText() + " (" + query.GetSQL() + ")");
        return false;
    }
    const long nType = GetValueSubType();
    const bool bText = nType == ValueSubType::String;
    const bool bNumber =
        nType == ValueSubType::Integer || nType == ValueSubType::Float || nType == ValueSubType::Boolean;
    const int nRows = m_pDataTable->GetRecordCount();
    CProgressLevel progress("Computing statistics for '" + GetName() + "'", nRows);
    const std::unique_ptr<COVValue> pValue(NewValue());
    CColumnStatistics statistics;
    bool bAnyRow = false;
    while (pValue != nullptr && query.Fetch()) {
        bAnyRow = true;
        SetValueFromVariant(*pValue, query.Field(0));
        // Texts are measured by the length of the item, not of the source text. A column of a type
        // that is neither text nor number adds no figures, though its rows are still walked.
        if (!pValue->IsNull() && (bText || bNumber)) {
            statistics.Add(bText ? static_cast<double>(pValue->GetText().size()) : pValue->GetDouble());
        }
        progress.Step();
        // Leaving here skips both Store and Update, so figures from part of the rows are not
        // stored.
        if (progress.IsUserBreak()) {
            return false;
        }
    }
    // Fetch ends the loop both at the last row and on an error; only the error text tells them
    // apart.
    if (!query.GetErrorText().empty()) {
        SetReady(false);
        ReportErrorMessage("Error loading statistical informations about attribute '" + GetName() + "'!");
        return false;
    }
    if (bAnyRow) {
        // The table's record count is passed, not the number of values added: items 2 and 4 with a
        // third row NULL average 6 / 3 = 2.
        statistics.Store(*GetRecord(), nRows, !bText);
    }
    SetReady(true);
    return Update();
}
