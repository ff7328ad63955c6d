/*
 * Builds log events in memory, stores them and holds them in the order they happened. An event
 * takes the current time when it is constructed, collects its parameters in one text, and on
 * insert goes to the database first and then to the end of the table's array. IDs are therefore
 * not sorted in that array, so loading orders by the date column, and the search by ID and the
 * main thread's choice of a new ID go through the rows one by one.
 */
#include "persist/data/DBActivityLog.h"

#include "base/Numbers.h"
#include "persist/DBColumn.h"
#include "persist/DBModule.h"
#include "persist/DBObjectDatabase.h"

#include <algorithm>

namespace {

constexpr const char* kLogDateColumn = "LogDate";

constexpr DBColumnDef kColumns[] = {
    {kLogDateColumn, kDBKindDateTime, DBMember<&CDBActivityLog::m_LogDate>},
    {"Modul", kDBKindInteger, DBMember<&CDBActivityLog::m_nModul>},
    {"GroupType", kDBKindInteger, DBMember<&CDBActivityLog::m_nGroupType>},
    {"ActivityCode", kDBKindInteger, DBMember<&CDBActivityLog::m_nActivityCode>},
    {"SubTypeCode", kDBKindInteger, DBMember<&CDBActivityLog::m_nSubTypeCode>},
    {"LogLevel", kDBKindInteger, DBMember<&CDBActivityLog::m_nLogLevel>},
    {"DBObjectID", kDBKindInteger, DBMember<&CDBActivityLog::m_nDBObjectID>},
    {"DBObjectType", kDBKindInteger, DBMember<&CDBActivityLog::m_nDBObjectType>},
    {"ParentDBObjectID", kDBKindInteger, DBMember<&CDBActivityLog::m_nParentDBObjectID>},
    {"ParamText", kDBKindText, DBMember<&CDBActivityLog::m_strParamText>},
};

} // namespace

std::span<const DBColumnDef> CDBActivityLog::Columns() {
    return kColumns;
}

CDBActivityLog::CDBActivityLog(int nModul, int nGroupType, const std::string& strName, int nLogLevel)
    : CDBRecordOf(NewID(), strName), m_LogDate(GetCurrentDateTime()), m_nModul(nModul), m_nGroupType(nGroupType),
      m_nSubTypeCode(-1), m_nLogLevel(nLogLevel), m_nDBObjectID(-1), m_nDBObjectType(-1), m_nParentDBObjectID(-1) {
    // An event starts with an empty notice, whatever the base constructor put there.
    m_strNotice.clear();
}

void CDBActivityLog::AddParam(const std::string& strName, const std::string& strValue) {
    // Adding a with 1 and then b with 2 gives "a=1;b=2". An entry holds at least its "=", so an
    // empty text means that there is none yet.
    if (!m_strParamText.empty()) {
        m_strParamText += ';';
    }
    m_strParamText += strName + '=' + strValue;
}

void CDBActivityLog::AddParamInt(const std::string& strName, long nValue) {
    AddParam(strName, std::to_string(nValue));
}

void CDBActivityLog::AddParamDouble(const std::string& strName, double dValue) {
    AddParam(strName, FormatDouble(dValue, 3));
}

bool CDBActivityLog::DBInsert() {
    // A row that the database refuses never joins the array.
    if (!CDBObjectName::DBInsert()) {
        return false;
    }
    if (CSortDBObjectArray* pTable = FindRecordTable(*this)) {
        pTable->Add(this);
    }
    return true;
}

bool CSortDBActivityLogArray::DBLoadTable() {
    CDBColumnArray columns(GetDatabase());
    CDBActivityLog::DefineTableColumns(columns);
    // The ID column stays in the list and is read as any column; without it the load orders by the order column.
    for (int i = 0; i < columns.GetSize(); ++i) {
        if (columns.GetColumn(i)->GetName() == kLogDateColumn) {
            columns.SetOrderColumn(columns.GetColumn(i));
        }
    }
    columns.SetIDColumn(nullptr);
    return DBLoad(columns);
}

long CSortDBActivityLogArray::GetNewID() const {
    // On other threads the base class picks the ID, and the array is not walked here.
    if (!IsMainThread()) {
        return CSortDBRecordArray::GetNewID();
    }
    // Rows with IDs 7, 3 and 5 give 8, although the last one has 5.
    long nLargest = 0;
    for (int i = 0; i < GetSize(); ++i) {
        nLargest = std::max(nLargest, GetAt(i)->GetID());
    }
    return nLargest + 1;
}

bool CSortDBActivityLogArray::FindIndexByID(long nID, int& nIndex) const {
    // The loop counts in the caller's variable: after a miss it equals the array's size, which is
    // no valid position.
    for (nIndex = 0; nIndex < GetSize(); ++nIndex) {
        if (GetAt(nIndex)->GetID() == nID) {
            return true;
        }
    }
    return false;
}
