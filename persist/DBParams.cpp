/*
 * Keeps the named settings of a database as rows, each with one value column per type, and fills
 * in those that are missing. DBLoadTable reads the table, finds or makes the format rows and looks
 * up the type rows, which AddMissingSQLTypeParams can add later. Both keep direct pointers to the
 * rows in m_formatParams and m_typeParams, so these have to be cleared whenever the rows are
 * freed. The date order goes from the rows, or from a program setting, into global flags.
 */
#include "persist/DBParams.h"

#include "base/ClockSource.h"
#include "base/Texts.h"
#include "persist/DBColumnArray.h"
#include "persist/DBColumnDef.h"
#include "persist/DBObjectDatabase.h"
#include "persist/DatabaseMode.h"

#include <iterator>

namespace {

constexpr DBColumnDef kParamsColumns[] = {
    {"strValue", kDBKindText, DBMember<&CDBParams::m_strValue>},
    {"longValue", kDBKindInteger, DBMember<&CDBParams::m_nLongValue>},
    {"doubleValue", kDBKindDouble, DBMember<&CDBParams::m_dDoubleValue>},
    {"dateValue", kDBKindDateTime, DBMember<&CDBParams::m_dateValue>},
    {"boolValue", kDBKindBoolean, DBMember<&CDBParams::m_bBoolValue>},
};

// A new metabase on our stores writes ISO dates and 1 for TRUE, so that dates compare as texts everywhere.
const ParamDef kFormatParams[] = {
    {"SendCommit", ParamColumn::Bool, "", 0, "Send commit after each SQL statement affecting data"},
    {"TRUEStr", ParamColumn::Text, "-1", 0, "String constant used for representing value of 'TRUE'",
     [](const CDBDatabase& db) { return db.CDBDatabase::GetTRUEStr(); }},
    {"FALSEStr", ParamColumn::Text, "0", 0, "String constant used for representing value of 'FALSE'",
     [](const CDBDatabase& db) { return db.CDBDatabase::GetFALSEStr(); }},
    {"DateFormatStr", ParamColumn::Text, "'%d-%d-%d'", 0, "Format string for Date-type",
     [](const CDBDatabase& db) { return db.CDBDatabase::GetDateFormatStr(); }},
    {"DBDateFormatStr", ParamColumn::Text, "'%d-%d-%d %d:%d:%d'", 0, "Format string for DBDate-type",
     [](const CDBDatabase& db) { return db.CDBDatabase::GetDBDateFormatStr(); }},
    {"DateYearFirst", ParamColumn::Bool, "", 0, "Date starts with year"},
    {"DateMonthFirst", ParamColumn::Bool, "", 0, "Number of month in date goes before number of day"},
    {"NameLengthMax", ParamColumn::Long, "", 255, "Maximal length of names (matrixes, columns, attributes, etc.)"},
};
// FormatParam values index this table and m_formatParams alike, so a new row needs the same
// position in the enumeration. The assertion checks the number of rows, not their order.
static_assert(std::size(kFormatParams) == CSortDBParamsArray::kFormatParamCount);

// The qualified CDBDatabase:: calls ask for the store's own name. A plain virtual call would reach
// the override in CDBObjectDatabase, which consults the parameter rows first.
const ParamDef kTypeParams[] = {
    {"SQLTextName", ParamColumn::Text, "VARCHAR", 0, "SQL Text data type name",
     [](const CDBDatabase& db) { return db.CDBDatabase::GetSQLTextName(); }},
    {"SQLIntegerName", ParamColumn::Text, "INTEGER", 0, "SQL Integer data type name",
     [](const CDBDatabase& db) { return db.CDBDatabase::GetSQLIntegerName(); }},
    {"SQLFloatName", ParamColumn::Text, "DOUBLE", 0, "SQL Float data type name",
     [](const CDBDatabase& db) { return db.CDBDatabase::GetSQLFloatName(); }},
    {"SQLBooleanName", ParamColumn::Text, "BIT", 0, "SQL Boolean data type name",
     [](const CDBDatabase& db) { return db.CDBDatabase::GetSQLBooleanName(); }},
    {"SQLDateTimeName", ParamColumn::Text, "DATETIME", 0, "SQL DateTime data type name",
     [](const CDBDatabase& db) { return db.CDBDatabase::GetSQLDateTimeName(); }},
    {"SQLMemoName", ParamColumn::Text, "MEMO", 0, "SQL Memo data type name",
     [](const CDBDatabase& db) { return db.CDBDatabase::GetSQLMemoName(); }},
};
static_assert(std::size(kTypeParams) == CSortDBParamsArray::kTypeParamCount);

CSortDBParamsArray* ParamsArrayOf(const CDBObjectDatabase* pDatabase) {
    return pDatabase != nullptr ? pDatabase->GetParamsArray() : nullptr;
}

} // namespace

bool CDBParams::DBInsert() {
    if (!CDBObject::DBInsert()) {
        return false;
    }
    // Linked after the insert has succeeded, so a failed one leaves the array as it was.
    if (CSortDBParamsArray* pArray = ParamsArrayOf(GetDatabase())) {
        pArray->AddSorted(this);
    }
    return true;
}

bool CDBParams::DBDelete() {
    if (!CDBObject::DBDelete()) {
        return false;
    }
    if (CSortDBParamsArray* pArray = ParamsArrayOf(GetDatabase())) {
        const int nIndex = pArray->CExtObArray::Find(this);
        if (nIndex >= 0) {
            pArray->RemoveAt(nIndex);
        }
    }
    return true;
}

bool CDBParams::IsInMetabase() const {
    const CSortDBParamsArray* pArray = ParamsArrayOf(GetDatabase());
    return pArray != nullptr && pArray->CExtObArray::Find(this) >= 0;
}

// Without a database of its own the row follows g_pCurrentMetabase at each call, so the answer
// changes when another metabase becomes current.
CDBObjectDatabase* CDBParams::GetDatabase() const {
    return m_pDatabase != nullptr ? m_pDatabase : g_pCurrentMetabase;
}

void CDBParams::DefineTableColumns(CDBColumnArray& columns) {
    CDBObjectName::DefineTableColumns(columns);
    AddColumnDefs(columns, kParamsColumns);
    NameTableColumns(columns, "tpParamsDB", "ParamsID");
}

CSortDBParamsArray::CSortDBParamsArray() {
    SetTable(9999, "tpParamsDB");
}

// The row comes back neither stored nor linked; that is left to the caller. Just the column named
// by the definition is set: NameLengthMax puts 255 into m_nLongValue, SendCommit turns 0 into
// false. TRUEStr takes the store's text, or "-1" when the array has no database.
CDBParams* CSortDBParamsArray::NewParam(const ParamDef& def, long nID) const {
    auto* pParam = new CDBParams(nID, def.name, def.description, m_pDatabase);
    switch (def.column) {
    case ParamColumn::Text:
        pParam->m_strValue =
            def.storeValue != nullptr && m_pDatabase != nullptr ? def.storeValue(*m_pDatabase) : def.text;
        break;
    case ParamColumn::Long:
        pParam->m_nLongValue = static_cast<std::int32_t>(def.number);
        break;
    case ParamColumn::Bool:
        pParam->m_bBoolValue = def.number != 0;
        break;
    case ParamColumn::DateTime:
        pParam->m_dateValue = GetClockDateTime();
        break;
    case ParamColumn::Double:
        break;
    }
    return pParam;
}

bool CSortDBParamsArray::DBLoadTable() {
    if (g_bDatabaseMode) {
        CDBColumnArray columns(m_pDatabase);
        CDBParams::DefineTableColumns(columns);
        if (!DBLoad(columns)) {
            return false;
        }
    }
    // Asked for once and counted on by hand, because the new rows are not linked until the second
    // loop: with 41 as the next ID, two missing rows get 41 and 42.
    long nNextID = GetNewID();
    CDBParamsArray created;
    // The list just collects the new rows; if it owned them, they would be freed at the end of
    // this function while m_formatParams still points to them.
    created.SetOwning(false);
    for (int i = 0; i < kFormatParamCount; ++i) {
        // The two date rows come earlier in the table, so their pointers are set by now, and the
        // date order is in force before any missing row is stored.
        if (i == NameLengthMax) {
            ApplyDateOrder();
        }
        m_formatParams[i] = FindParam(kFormatParams[i].name);
        if (m_formatParams[i] == nullptr) {
            m_formatParams[i] = NewParam(kFormatParams[i], nNextID++);
            created.Add(m_formatParams[i]);
        }
    }
    for (int i = 0; i < created.GetSize(); ++i) {
        StoreMissingParam(created.GetParamAt(i));
    }
    // A type row that is missing stays null here.
    for (int i = 0; i < kTypeParamCount; ++i) {
        m_typeParams[i] = FindParam(kTypeParams[i].name);
    }
    return true;
}

// A linear search, as the rows are not looked up through a name order; of names that differ in
// case alone, the first in the array wins.
CDBParams* CSortDBParamsArray::FindParam(std::string_view strName) const {
    for (int i = 0; i < GetSize(); ++i) {
        CDBParams* pParam = GetParamAt(i);
        if (CompareNoCase(pParam->m_strName, strName) == 0) {
            return pParam;
        }
    }
    return nullptr;
}

CDBParams* CSortDBParamsArray::FindOrAddParam(const std::string& strName) {
    if (CDBParams* pParam = FindParam(strName)) {
        return pParam;
    }
    auto* pParam = new CDBParams(GetNewID(), strName, "-", m_pDatabase);
    StoreMissingParam(pParam);
    return pParam;
}

// A row that could not be stored is still linked, so lookups find it in memory and the pointers
// handed out by the callers stay usable.
void CSortDBParamsArray::StoreMissingParam(CDBParams* pParam) {
    if (!pParam->DBInsertBuiltIn(BuiltInRowKey::Name)) {
        AddSorted(pParam);
    }
}

// pRefs needs room for nCount pointers. The counter moves on for missing rows alone and goes back
// to the caller: starting at 20 with one of three rows missing, that row gets 20 and the counter
// ends at 21.
void CSortDBParamsArray::LoadOrAddParams(const ParamDef* pDefs, std::size_t nCount, CDBParams** pRefs, long& nNextID) {
    for (std::size_t i = 0; i < nCount; ++i) {
        pRefs[i] = FindParam(pDefs[i].name);
        if (pRefs[i] == nullptr) {
            pRefs[i] = NewParam(pDefs[i], nNextID++);
            StoreMissingParam(pRefs[i]);
        }
    }
}

bool CSortDBParamsArray::AddMissingSQLTypeParams() {
    long nNextID = GetNewID();
    LoadOrAddParams(kTypeParams, std::size(kTypeParams), m_typeParams.data(), nNextID);
    return true;
}

// Settings 1 to 3 override the rows; any other value takes the order from them, a missing row
// counting as false. With setting 2 the month goes first and the year does not, whatever the rows
// say.
void CSortDBParamsArray::ApplyDateOrder() {
    switch (g_nDateFormatSetting) {
    case 1:
        g_bDateMonthFirst = false;
        g_bDateYearFirst = false;
        break;
    case 2:
        g_bDateMonthFirst = true;
        g_bDateYearFirst = false;
        break;
    case 3:
        g_bDateMonthFirst = true;
        g_bDateYearFirst = true;
        break;
    default: {
        const CDBParams* pMonthFirst = m_formatParams[DateMonthFirst];
        const CDBParams* pYearFirst = m_formatParams[DateYearFirst];
        g_bDateMonthFirst = pMonthFirst != nullptr && pMonthFirst->m_bBoolValue;
        g_bDateYearFirst = pYearFirst != nullptr && pYearFirst->m_bBoolValue;
        break;
    }
    }
}

void CSortDBParamsArray::FreeRows() {
    // These pointers lead into the rows, so they are cleared before DeleteAll.
    m_formatParams.fill(nullptr);
    m_typeParams.fill(nullptr);
    m_pVersionDB = nullptr;
    DeleteAll();
}

// Source rows are found by name, targets through m_formatParams, so this table has to be loaded
// first; a row missing on either side is skipped. One value member is copied, and the target keeps
// its ID, name and description.
void CSortDBParamsArray::CopyFormatParams(const CSortDBParamsArray& source) {
    auto copy = [&](FormatParam param, auto member) {
        const CDBParams* pSource = source.FindParam(kFormatParams[param].name);
        CDBParams* pTarget = m_formatParams.at(param);
        if (pSource == nullptr || pTarget == nullptr) {
            return;
        }
        pTarget->*member = pSource->*member;
        pTarget->DBUpdate();
        if (param == DateYearFirst) {
            ApplyDateOrder();
        }
    };
    // The month row goes before the year row, because copying the latter applies the date order
    // from both.
    copy(DateMonthFirst, &CDBParams::m_bBoolValue);
    copy(DateYearFirst, &CDBParams::m_bBoolValue);
    copy(SendCommit, &CDBParams::m_bBoolValue);
    copy(TRUEStr, &CDBParams::m_strValue);
    copy(FALSEStr, &CDBParams::m_strValue);
    copy(DateFormatStr, &CDBParams::m_strValue);
    copy(DBDateFormatStr, &CDBParams::m_strValue);
    copy(NameLengthMax, &CDBParams::m_nLongValue);
}
