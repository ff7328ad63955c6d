/*
 * Gives each row of a table the result of a user-written query run with that row's values.
 * BeginReadValues turns the query into a prepared inner statement and opens an outer statement
 * that yields the parameter values, ReadValue then advances the outer statement by one row per
 * call, and EndReadValues drops both. ReadValue asks the cache before it runs the inner statement,
 * so rows that repeat a parameter set cost no further run. The parameter list, the placeholder
 * indexes and the last row number are shared by these methods and hold only between the begin and
 * the end of a pass.
 */
#include "model/OVDataColumnQuery.h"

#include "base/AutoWaitCursor.h"
#include "base/MessageBoxes.h"
#include "base/Texts.h"
#include "model/AnalysedQuery.h"
#include "model/OVDataTable.h"
#include "model/OVValue.h"
#include "persist/DBDataMiningDatabase.h"
#include "persist/SQLFragments.h"
#include "persist/data/DBDataColumn.h"
#include "platform/odbc/OdbcStatement.h"

#include <algorithm>
#include <cctype>

namespace {

// Letters of a parameter name: ASCII letters and digits, '_' and every byte of a multibyte UTF-8 letter.
bool IsNameCharacter(char ch) {
    // Without the cast a byte above 0x7F could be a negative char: std::isalnum is undefined for
    // it and the comparison with 0x80 would fail.
    const auto byte = static_cast<unsigned char>(ch);
    return std::isalnum(byte) != 0 || ch == '_' || byte >= 0x80;
}

// A digit may follow in a name but not open it: "@x1" names a column, "@1" does not.
bool IsNameStart(char ch) {
    return IsNameCharacter(ch) && std::isdigit(static_cast<unsigned char>(ch)) == 0;
}

// The cache comparison and the binding both go through this conversion, so two dates that compare
// equal here are also bound as the same timestamp.
OdbcTimestamp Timestamp(const SDateTime& dateTime) {
    return {dateTime.year, dateTime.month, dateTime.day, dateTime.hour, dateTime.minute, dateTime.second};
}

// The types must agree before the values are looked at, so an integer 1 and a double 1.0 are
// different keys. Two nulls count as equal, unlike in SQL, which lets rows with a null parameter
// share a cached result.
bool SameVariant(const CDBVariant& a, const CDBVariant& b) {
    if (a.type != b.type) {
        return false;
    }
    switch (a.type) {
    case DBVariantType::Null:
        return true;
    case DBVariantType::Single:
    case DBVariantType::Double:
        return a.doubleValue == b.doubleValue;
    case DBVariantType::Date:
        return Timestamp(a.dateValue) == Timestamp(b.dateValue);
    case DBVariantType::String:
    case DBVariantType::AString:
    case DBVariantType::WString:
        return a.textValue == b.textValue;
    default:
        return a.longValue == b.longValue;
    }
}

// The form of std::equal with both ends also compares the lengths. Two empty lists are equal, so a
// query without parameters runs for the first row and later rows find its result in the cache.
bool SameParameters(const std::vector<CDBVariant>& a, const std::vector<CDBVariant>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameVariant);
}

// The fetched value as a parameter of the inner query, in the type it came in.
bool BindVariant(OdbcStatement& statement, int nIndex, const CDBVariant& value) {
    switch (value.type) {
    // A null has no type of its own to bind, so it goes as a text null. It gets this far only when
    // the column's automatic NULL handling is off.
    case DBVariantType::Null:
        return statement.bindNull(nIndex, OdbcParameterKind::Text);
    case DBVariantType::Bool:
        return statement.bindBoolean(nIndex, value.boolValue);
    case DBVariantType::Single:
    case DBVariantType::Double:
        return statement.bindDouble(nIndex, value.doubleValue);
    case DBVariantType::Date:
        return statement.bindTimestamp(nIndex, Timestamp(value.dateValue));
    case DBVariantType::String:
    case DBVariantType::AString:
    case DBVariantType::WString:
        return statement.bindText(nIndex, value.textValue);
    default:
        return statement.bindInteger(nIndex, value.longValue);
    }
}

// A driver's text when there is one, else the column's own message.
void ReportFailure(const std::string& strDriverText, const std::string& strMessage) {
    ReportErrorMessage(!strDriverText.empty() ? strDriverText : strMessage);
}

} // namespace

COVDataColumnQuery::COVDataColumnQuery(COVDataTable* pDataTable, const std::string& strName)
    : COVDataColumn(pDataTable, strName, KindQuery, ValueSubType::Integer, nullptr, DatePartNotSet) {
    // A view without a parent table falls back to its own name.
    const COVDataTable* pCounted =
        pDataTable->IsView() && pDataTable->GetParentTable() != nullptr ? pDataTable->GetParentTable() : pDataTable;
    GetRecord()->m_strFormula = "SELECT Count(*) FROM " + pCounted->GetName();
}

COVDataColumnQuery::COVDataColumnQuery(COVDataTable* pDataTable, CDBDataColumn* pRecord)
    : COVDataColumn(pDataTable, pRecord) {}

COVDataColumn* COVDataColumnQuery::Clone() const {
    return CloneAs([](COVDataTable* pTable, CDBDataColumn* pRecord) -> COVDataColumn* {
        return new COVDataColumnQuery(pTable, pRecord);
    });
}

COVDataColumnQuery::~COVDataColumnQuery() {
    // Inside a destructor the call runs this class's version, which closes a pass its reader left
    // open.
    EndReadValues();
}

bool COVDataColumnQuery::CheckStoredSQL() const {
    return CheckStoredText(IsOneStatementPart(GetFormula()), "query", "one SQL statement");
}

void COVDataColumnQuery::SetSQLQuery(const std::string& strQuery, long nValueSubType, bool bAutoHandleNULL,
                                     bool bRecompute) {
    CDBDataColumn* pRecord = GetRecord();
    if (CompareNoCase(strQuery, GetFormula()) == 0 && nValueSubType == GetValueSubType() &&
        bAutoHandleNULL == pRecord->m_bAutoHandleNULLFlag) {
        return;
    }
    // The record takes the new definition before DefinitionChanged, which may compute the
    // statistics from it at once. "Ready" is noted last and so tells the state after that
    // computation.
    pRecord->m_strFormula = strQuery;
    SetValueSubType(nValueSubType);
    pRecord->m_bAutoHandleNULLFlag = bAutoHandleNULL;
    DefinitionChanged(bRecompute);
    AddChangeParam("SQLQuery", strQuery);
    AddChangeParamInt("Ready", IsReady() ? 1 : 0);
}

// For example "x = @B AND y = @A AND z = @B" gives "x = ? AND y = ? AND z = ?", the columns B, A
// and the placeholders 0, 1, 0. On failure the outputs stay partly filled, so the caller must
// discard them.
bool COVDataColumnQuery::ParseQueryParameters(std::string& strPrepared, std::vector<COVDataColumn*>& parameters,
                                              std::vector<int>& placeholders) const {
    strPrepared.clear();
    parameters.clear();
    placeholders.clear();
    const std::string strQuery = GetQueryText();
    for (std::size_t i = 0; i < strQuery.size(); ++i) {
        if (strQuery[i] != '@') {
            strPrepared += strQuery[i];
            continue;
        }
        if (i + 1 >= strQuery.size() || !IsNameStart(strQuery[i + 1])) {
            continue;
        }
        // The name is the longest run of name characters: "@Age2" asks for a column Age2, not for
        // Age followed by a 2.
        std::size_t nEnd = i + 1;
        while (nEnd < strQuery.size() && IsNameCharacter(strQuery[nEnd])) {
            ++nEnd;
        }
        const std::string strName = strQuery.substr(i + 1, nEnd - i - 1);
        auto* pColumn = static_cast<COVDataColumn*>(m_pDataTable->GetColumns().FindName(strName));
        if (pColumn == nullptr) {
            ReportErrorMessage("Unknown database column name '" + strName + "' in parameters of query!");
            return false;
        }
        // A column named again keeps its first index, so the outer statement selects it once and
        // the cache key holds it once.
        auto found = std::find(parameters.begin(), parameters.end(), pColumn);
        if (found == parameters.end()) {
            found = parameters.insert(parameters.end(), pColumn);
        }
        placeholders.push_back(static_cast<int>(found - parameters.begin()));
        strPrepared += '?';
        // Stops on the last character of the name, because the loop's own increment steps past it.
        i = nEnd - 1;
    }
    return true;
}

bool COVDataColumnQuery::BeginReadValues() {
    if (!GetDataMiningDatabase().IsConnected() || m_pDataTable == nullptr || !m_pDataTable->Check()) {
        return false;
    }
    // Drops what an earlier pass left, so beginning twice starts clean. Later failures call it
    // too, since the caller has no pass to end when this returns false.
    EndReadValues();
    if (!CheckStoredSQL() || !m_pDataTable->CheckStoredSQL() ||
        !ParseQueryParameters(m_strPreparedQuery, m_parameters, m_placeholders)) {
        EndReadValues();
        return false;
    }
    const std::string strFailure = "Error read value item initialisation for derived column '" + GetName() + "'!";
    std::string strSelect;
    std::vector<int> kinds;
    // The select list follows the order of m_parameters, so field i of an outer row is the value
    // of parameter i in ReadValue.
    for (const COVDataColumn* pParameter : m_parameters) {
        strSelect += (strSelect.empty() ? "" : ", ") + pParameter->GetSQLExpression();
        kinds.push_back(pParameter->SourceFieldKind());
    }
    // The outer statement must still return one row per table row, so without parameters it
    // selects the key, whose values ReadValue does not look at.
    if (m_parameters.empty()) {
        strSelect = m_pDataTable->GetPrimaryKeyList();
    }
    // Nothing separates the WHERE clause from ORDER BY here, so a non-empty clause has to bring
    // its own trailing space. The key order is what makes the n-th fetch the row numbered n.
    m_strOuterStatement = "SELECT " + strSelect + " FROM " + m_pDataTable->GetFromList() + " " +
                          m_pDataTable->GetWhereClause() + "ORDER BY " + m_pDataTable->GetPrimaryKeyList();
    CAutoWaitCursor waitCursor;
    m_pOuter = std::make_unique<CAnalysedQuery>();
    if (!m_pOuter->CanRun() || !m_pOuter->Execute(m_strOuterStatement, kinds)) {
        ReportFailure(m_pOuter->GetErrorText(), strFailure);
        EndReadValues();
        return false;
    }
    m_pInner = std::make_unique<OdbcStatement>(GetDataMiningDatabase().GetConnection());
    m_pInner->setQueryTimeout(GetDataMiningDatabase().GetQueryTimeout());
    if (!m_pInner->isValid() || !m_pInner->prepare(m_strPreparedQuery)) {
        ReportFailure(m_pInner->lastError().text, strFailure);
        EndReadValues();
        return false;
    }
    m_nLastRow = -1;
    // EndReadValues leaves this count alone, so it can still be read after the pass; only the next
    // successful begin clears it.
    m_nInnerRuns = 0;
    return true;
}

bool COVDataColumnQuery::ReadValue(COVValue& value, int nRow) {
    if (!m_pOuter || !m_pInner) {
        return false;
    }
    // The outer statement only moves forward, so a row can be neither skipped nor repeated: after
    // rows 0 and 1 only 2 is accepted. Starting again at 0 needs a new BeginReadValues.
    if (nRow == 0 ? m_nLastRow != -1 : nRow != m_nLastRow + 1) {
        ReportSequenceMismatch(nRow);
        return false;
    }
    if (!m_pOuter->Fetch()) {
        if (!m_pOuter->GetErrorText().empty()) {
            ReportErrorMessage(m_pOuter->GetErrorText());
        } else if (nRow > 0) {
            // More rows asked for than the outer statement gives.
            ReportSequenceMismatch(nRow);
        }
        return false;
    }
    // Set as soon as the outer row is fetched, before the returns below, because the outer
    // statement has moved on whatever becomes of the value.
    m_nLastRow = nRow;
    std::vector<CDBVariant> parameters;
    parameters.reserve(m_parameters.size());
    for (std::size_t i = 0; i < m_parameters.size(); ++i) {
        const CDBVariant& field = m_pOuter->Field(static_cast<int>(i));
        // With automatic NULL handling one null parameter decides the value: the inner query is
        // not run and nothing is cached.
        if (field.type == DBVariantType::Null && GetRecord()->m_bAutoHandleNULLFlag) {
            value.SetNull(true);
            return true;
        }
        parameters.push_back(field);
    }
    if (const COVValue* pCached = FindCached(parameters)) {
        value.CopyFrom(*pCached);
        return true;
    }
    if (!RunInnerQuery(parameters, value)) {
        return false;
    }
    // Reached only after a successful run, so failures are not cached, while the NULL of an inner
    // query without rows is.
    AddToCache(std::move(parameters), value);
    return true;
}

bool COVDataColumnQuery::RunInnerQuery(const std::vector<CDBVariant>& parameters, COVValue& value) {
    const std::string strFailure = "Error executing inner query for derived column '" + GetName() + "'!";
    OdbcStatement& inner = *m_pInner;
    for (std::size_t k = 0; k < m_placeholders.size(); ++k) {
        const auto nParameter = static_cast<std::size_t>(m_placeholders[k]);
        // ODBC numbers parameters from 1. With placeholders 0, 1, 0 the markers 1, 2, 3 receive
        // parameters 0, 1 and 0.
        if (!BindVariant(inner, static_cast<int>(k) + 1, parameters.at(nParameter))) {
            ReportFailure(inner.lastError().text,
                          "Error reading parameters for inner query for derived column '" + GetName() + "'!");
            return false;
        }
    }
    ++m_nInnerRuns;
    std::vector<OdbcSqlType> types;
    // A statement that runs but returns no columns has no value to give and counts as a failure.
    if (!inner.execute() || !inner.describeResultTypes(types) || types.empty()) {
        ReportFailure(inner.lastError().text, strFailure);
        inner.closeCursor();
        return false;
    }
    // A row gives its first field, the end of the result gives NULL, and a failed fetch sets NULL
    // as well but returns false.
    const OdbcFetch fetched = inner.fetch();
    bool bRead = fetched != OdbcFetch::Failed;
    if (fetched == OdbcFetch::Row) {
        CDBVariant field;
        bRead = ReadDBVariant(inner, 1, types.front(), SourceFieldKind(), field);
        value.SetFromDBVariant(field);
    } else {
        value.SetNull(true);
    }
    if (!bRead) {
        ReportFailure(inner.lastError().text, strFailure);
    }
    // The cursor must be closed before the prepared statement can be executed for another row. The
    // driver's text is taken before this call.
    inner.closeCursor();
    return bRead;
}

// Searches from the newest entry. The returned pointer belongs to the cache and may dangle after
// the next AddToCache, so ReadValue copies the value at once.
const COVValue* COVDataColumnQuery::FindCached(const std::vector<CDBVariant>& parameters) {
    for (auto entry = m_cache.rbegin(); entry != m_cache.rend(); ++entry) {
        if (SameParameters(entry->parameters, parameters)) {
            // The hit becomes the newest entry.
            std::rotate(std::prev(entry.base()), entry.base(), m_cache.end());
            return m_cache.back().pValue.get();
        }
    }
    return nullptr;
}

void COVDataColumnQuery::AddToCache(std::vector<CDBVariant> parameters, const COVValue& value) {
    if (static_cast<int>(m_cache.size()) >= kCacheSize) {
        // Hits move to the back, so the front is the entry unused for longest. Callers add only
        // after a miss, which keeps the sets distinct.
        m_cache.erase(m_cache.begin());
    }
    m_cache.push_back({std::move(parameters), std::unique_ptr<COVValue>(CreateValueCopy(value))});
}

void COVDataColumnQuery::ReportSequenceMismatch(int nRow) const {
    ReportErrorMessage("Read value item sequence mismatch for derived column '" + GetName() + "' (" +
                       std::to_string(nRow) + ")!");
}

bool COVDataColumnQuery::EndReadValues() {
    m_cache.clear();
    m_parameters.clear();
    m_placeholders.clear();
    m_nLastRow = -1;
    m_pInner.reset();
    m_pOuter.reset();
    return true;
}
