/*
 * Moves values between the members of a record and the database or a dump line. A column must be
 * bound to a member first; loading then writes through that pointer, and the SQL literals and
 * statement parameters read through it. The kind of the column selects the conversion, and the
 * type of the bound member is checked again at each use, so an unbound column yields an empty text
 * or a failed parameter. The ID and reference columns replace parts of this path to shift IDs by
 * the offset or to turn an ID into a record pointer.
 */
#include "persist/DBColumn.h"

#include "base/Numbers.h"
#include "base/Texts.h"
#include "persist/DBReferencedTable.h"
#include "persist/DBVariant.h"
#include "persist/FieldConversions.h"
#include "persist/SQLLiteral.h"
#include "persist/SQLPlatform.h"
#include "platform/odbc/OdbcParameterSink.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace {

// Day first and padded with zeros: 7 March 2024 gives "07-03-2024".
std::string PlainDate(const SDate& date) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%02d-%02d-%04d", date.day, date.month, date.year);
    return text.data();
}

// The time follows the date with the same separator: 7 March 2024, 09:05:00 gives
// "07-03-2024-09-05-00".
std::string PlainDateTime(const SDateTime& dateTime) {
    std::array<char, 96> text{};
    std::snprintf(text.data(), text.size(), "%02d-%02d-%04d-%02d-%02d-%02d", dateTime.day, dateTime.month,
                  dateTime.year, dateTime.hour, dateTime.minute, dateTime.second);
    return text.data();
}

OdbcTimestamp Timestamp(const SDateTime& dateTime) {
    return {dateTime.year, dateTime.month, dateTime.day, dateTime.hour, dateTime.minute, dateTime.second};
}

// The referenced ID a loaded field holds: an integer, a truncated number, or the number a text starts with.
long VariantToID(const CDBVariant& value) {
    // Both callers take out Null beforehand, since any number returned here is treated as an ID.
    switch (value.type) {
    case DBVariantType::Bool:
    case DBVariantType::UChar:
    case DBVariantType::Short:
    case DBVariantType::Long:
        return static_cast<long>(value.longValue);
    case DBVariantType::Single:
    case DBVariantType::Double:
        // Truncates towards zero, so 12.9 gives 12. NaN and the infinities have no integer value,
        // and converting them would be undefined, so they give 0.
        return std::isfinite(value.doubleValue) ? static_cast<long>(std::trunc(value.doubleValue)) : 0;
    default: {
        long nID = 0;
        TextToLong(value.textValue, nID);
        return nID;
    }
    }
}

// One row per column kind, with the type name for each script platform; "other" serves every
// platform that GetSQLTypeName does not single out.
struct ScriptTypeNames {
    int kind;
    const char* postgreSql;
    const char* sqlServer;
    const char* other;
    const char* sqlite;
};

constexpr ScriptTypeNames kScriptTypeNames[] = {
    {kDBKindBoolean, "smallint", "BIT", "BIT", "INTEGER"},
    {kDBKindInteger, "integer", "INTEGER", "INTEGER", "INTEGER"},
    {kDBKindDouble, "double precision", "FLOAT", "DOUBLE", "REAL"},
    {kDBKindDate, "timestamp", "DATETIME", "DATETIME", "TEXT"},
    {kDBKindText, "text", "VARCHAR(255)", "VARCHAR", "TEXT"},
    {kDBKindMemo, "text", "VARCHAR(MAX)", "MEMO", "TEXT"},
    {kDBKindDateTime, "timestamp", "DATETIME", "DATETIME", "TEXT"},
};

// Stands in for a kind without a row in the table above, so that GetSQLTypeName has a name to
// return for any kind.
constexpr ScriptTypeNames kOtherKindTypeNames = {0, "integer", "INTEGER", "INTEGER", "INTEGER"};

} // namespace

CDBColumn::CDBColumn(std::string strName, int nKind, int nTag, bool bNotLoaded)
    : m_strName(std::move(strName)), m_nKind(nKind), m_nTag(nTag), m_bNotLoaded(bNotLoaded) {}

bool CDBColumn::Bind(const DBValuePointer& member) {
    // The check comes before the assignment because the readers below pick the member's type from
    // the kind alone; a pair that did not fit would find no value there.
    if (IsRefColumn() || !KindFitsMember(m_nKind, member)) {
        return false;
    }
    m_member = member;
    return true;
}

void CDBColumn::SetFromVariant(const CDBVariant& value) {
    if (!std::holds_alternative<std::monostate>(m_member)) {
        CopyDBVariantToField(m_member, value, m_strName, m_nKind);
    }
}

void CDBColumn::SetFromText(std::string_view text) {
    SetFieldFromText(m_member, text, m_nKind);
}

// Falls through to the empty text at the end when the member does not have the type its kind calls
// for, which includes the unbound column.
std::string CDBColumn::GetValueText(const CDBDatabase* pDatabase, bool bPlain) const {
    switch (m_nKind) {
    case kDBKindBoolean:
        if (const auto* pMember = std::get_if<bool*>(&m_member)) {
            return BooleanText(bPlain ? nullptr : pDatabase, **pMember);
        }
        break;
    case kDBKindInteger: {
        long nValue = 0;
        if (GetIntegerMember(m_member, nValue)) {
            return std::to_string(nValue);
        }
        break;
    }
    case kDBKindDouble:
        if (const auto* pMember = std::get_if<double*>(&m_member)) {
            return DoubleText(**pMember);
        }
        break;
    case kDBKindDate:
        if (const auto* pMember = std::get_if<SDate*>(&m_member)) {
            // Unlike a date-time, a date ignores bPlain: with a database it takes that database's
            // literal form even in plain text.
            return pDatabase != nullptr ? DateLiteral(pDatabase, **pMember) : PlainDate(**pMember);
        }
        break;
    case kDBKindText:
    case kDBKindMemo:
        if (const auto* pMember = std::get_if<std::string*>(&m_member)) {
            // Works on a copy, so the record keeps its real line breaks. "a\r\nb" gives "a||b",
            // while a lone "\n" stays as it is.
            std::string text = **pMember;
            if (m_nKind == kDBKindMemo) {
                ReplaceAll(text, "\r\n", "||");
            }
            return text;
        }
        break;
    case kDBKindDateTime:
        if (const auto* pMember = std::get_if<SDateTime*>(&m_member)) {
            return bPlain || pDatabase == nullptr ? PlainDateTime(**pMember) : DateTimeLiteral(pDatabase, **pMember);
        }
        break;
    default:
        break;
    }
    return {};
}

std::string CDBColumn::QuoteValue(std::string_view text) const {
    return QuoteSQLText(text, m_nKind);
}

std::string CDBColumn::GetSQLValue(const CDBDatabase* pDatabase) const {
    // GetValueText is virtual, so a reference column supplies the ID of its record here, or
    // "NULL".
    return QuoteValue(GetValueText(pDatabase, false));
}

std::string CDBColumn::GetAssignment(const CDBDatabase* pDatabase) const {
    return m_strName + " = " + GetSQLValue(pDatabase);
}

std::string CDBColumn::GetSQLTypeName(int nScriptDialect) const {
    // Starts from the fallback and replaces it on a match. A memo column, for example, gives
    // "VARCHAR(MAX)" for SQL Server, "TEXT" for SQLite and "MEMO" for an unlisted platform.
    const ScriptTypeNames* names = &kOtherKindTypeNames;
    for (const ScriptTypeNames& row : kScriptTypeNames) {
        if (row.kind == m_nKind) {
            names = &row;
        }
    }
    switch (nScriptDialect) {
    case kSQLPlatformPostgreSQL:
        return names->postgreSql;
    case kSQLPlatformSQLServer:
        return names->sqlServer;
    case kSQLPlatformSQLite:
        return names->sqlite;
    default:
        return names->other;
    }
}

// A false result makes CDBColumnArray::BindParameters stop, so a kind added to the table of type
// names needs a case here as well, and one in GetValueText.
bool CDBColumn::BindParameter(OdbcParameterSink& statement, int nIndex) const {
    switch (m_nKind) {
    case kDBKindBoolean:
        if (const auto* pMember = std::get_if<bool*>(&m_member)) {
            return statement.bindBoolean(nIndex, **pMember);
        }
        break;
    case kDBKindInteger: {
        long nValue = 0;
        if (GetIntegerMember(m_member, nValue)) {
            return statement.bindInteger(nIndex, nValue);
        }
        break;
    }
    case kDBKindDouble:
        if (const auto* pMember = std::get_if<double*>(&m_member)) {
            return std::isfinite(**pMember) ? statement.bindDouble(nIndex, **pMember)
                                            : statement.bindNull(nIndex, OdbcParameterKind::Double);
        }
        break;
    case kDBKindDate:
        if (const auto* pMember = std::get_if<SDate*>(&m_member)) {
            // The date goes out as a timestamp at midnight, matching the timestamp and DATETIME
            // types that the schema scripts give this kind.
            SDateTime midnight;
            midnight.Set((*pMember)->year, (*pMember)->month, (*pMember)->day, 0, 0, 0);
            return statement.bindTimestamp(nIndex, Timestamp(midnight));
        }
        break;
    case kDBKindText:
    case kDBKindMemo:
        // The member is tested before its text is fetched: an unbound column also has an empty
        // text and would otherwise be bound as NULL instead of failing.
        if (std::holds_alternative<std::string*>(m_member)) {
            const std::string text = GetValueText(nullptr, true);
            return text.empty() ? statement.bindNull(nIndex, OdbcParameterKind::Text)
                                : statement.bindText(nIndex, text);
        }
        break;
    case kDBKindDateTime:
        if (const auto* pMember = std::get_if<SDateTime*>(&m_member)) {
            return statement.bindTimestamp(nIndex, Timestamp(**pMember));
        }
        break;
    default:
        break;
    }
    return false;
}

CDBColumnID::CDBColumnID(std::string strName, int nTag) : CDBColumn(std::move(strName), kDBKindInteger, nTag) {}

void CDBColumnID::SetFromVariant(const CDBVariant& value) {
    // The base class stores the ID as read, and the offset is then added to the member in place.
    // With an offset of 1000, a stored 12 becomes 1012.
    CDBColumn::SetFromVariant(value);
    long nID = 0;
    if (GetIntegerMember(m_member, nID)) {
        SetIntegerMember(m_member, nID + m_nIDOffset);
    }
}

void CDBColumnID::SetFromText(std::string_view text) {
    // Same two steps as for a loaded field: parse into the member first, then shift what is there.
    CDBColumn::SetFromText(text);
    long nID = 0;
    if (GetIntegerMember(m_member, nID)) {
        SetIntegerMember(m_member, nID + m_nIDOffset);
    }
}

CDBColumnRef::CDBColumnRef(std::string strName, const CDBReferencedTable* pReferencedTable, int nTag)
    : CDBColumn(std::move(strName), kDBKindInteger, nTag), m_pReferencedTable(pReferencedTable) {}

void CDBColumnRef::SetRecord(CObject* pRecord) {
    // The setter pointer is null until BindRecord has run, so an unbound column must not reach the
    // call.
    if (IsBound()) {
        m_setRecord(m_pMember, pRecord);
    }
}

void CDBColumnRef::SetRecordByID(long nID) {
    // The offset is added before the search, because the array is searched by shifted IDs: a field
    // of 7 with an offset of 100 looks for record 107.
    SetRecord(m_pReferencedTable != nullptr ? m_pReferencedTable->FindRecordByID(nID + m_nIDOffset) : nullptr);
}

void CDBColumnRef::SetFromVariant(const CDBVariant& value) {
    // Null means no record and must not become a number, which would be shifted and looked up like
    // a real ID.
    if (value.type == DBVariantType::Null) {
        SetRecord(nullptr);
        return;
    }
    SetRecordByID(VariantToID(value));
}

void CDBColumnRef::SetFromText(std::string_view text) {
    // The null text is matched in any letter case.
    if (CompareNoCase(text, "NULL") == 0) {
        SetRecord(nullptr);
        return;
    }
    long nID = 0;
    TextToLong(text, nID);
    SetRecordByID(nID);
}

std::string CDBColumnRef::GetValueText(const CDBDatabase*, bool) const {
    // GetRecord gives null for an unbound column too, so that case also reads "NULL" here, whereas
    // BindParameter tells the two apart.
    const CObject* pRecord = GetRecord();
    if (pRecord == nullptr || m_pReferencedTable == nullptr) {
        return "NULL";
    }
    return std::to_string(m_pReferencedTable->GetRecordID(*pRecord));
}

bool CDBColumnRef::BindParameter(OdbcParameterSink& statement, int nIndex) const {
    if (!IsBound()) {
        return false;
    }
    const CObject* pRecord = GetRecord();
    // A bound column without a record is a valid empty reference and is sent as an integer NULL;
    // only the unbound column above fails.
    if (pRecord == nullptr || m_pReferencedTable == nullptr) {
        return statement.bindNull(nIndex, OdbcParameterKind::Integer);
    }
    return statement.bindInteger(nIndex, m_pReferencedTable->GetRecordID(*pRecord));
}

CDBColumnRefIndirect::CDBColumnRefIndirect(std::string strName, std::string strReferencedTable, int nTag)
    : CDBColumn(std::move(strName), kDBKindInteger, nTag), m_strReferencedTable(std::move(strReferencedTable)) {}

void CDBColumnRefIndirect::SetFromVariant(const CDBVariant& value) {
    // Null stays 0 and gets no offset, so it still means no reference after a shift. With an
    // offset of 100, Null gives 0 and 7 gives 107.
    SetIntegerMember(m_member, value.type == DBVariantType::Null ? 0 : VariantToID(value) + m_nIDOffset);
}

void CDBColumnRefIndirect::SetFromText(std::string_view text) {
    if (CompareNoCase(text, "NULL") == 0) {
        SetIntegerMember(m_member, 0);
        return;
    }
    long nID = 0;
    TextToLong(text, nID);
    // The test for -1 uses the ID as read: after adding an offset of 100 it would be 99 and pass
    // for a real reference.
    SetIntegerMember(m_member, nID == -1 ? 0 : nID + m_nIDOffset);
}
