/*
 * Binds a code-table row's columns after those of its base class and ties the row to one database,
 * through which it finds the array of its table.
 */
#include "persist/DBObjectList.h"

#include "persist/DBColumnDef.h"
#include "persist/DBObjectDatabase.h"

namespace {

constexpr DBColumnDef kListColumns[] = {
    {"ShortName", kDBKindText, DBMember<&CDBObjectList::m_strShortName>},
    {"KeyName", kDBKindText, DBMember<&CDBObjectList::m_strKeyName>},
    {"Ord", kDBKindInteger, DBMember<&CDBObjectList::m_nOrd>},
};

} // namespace

// The global is read once, here; when another metabase becomes current later, the row keeps this
// one until SetDatabase.
CDBObjectList::CDBObjectList() : m_pDatabase(g_pCurrentMetabase) {}

void CDBObjectList::DefineColumns(CDBColumnArray& columns) const {
    DefineTableColumns(columns);
}

void CDBObjectList::DefineTableColumns(CDBColumnArray& columns) {
    CDBObjectName::DefineTableColumns(columns);
    AddColumnDefs(columns, kListColumns);
}

CSortDBObjectListArray* CDBObjectList::GetCodeTable() const {
    return m_pDatabase != nullptr ? m_pDatabase->FindCodeTableArray(TableNameSQL()) : nullptr;
}
