#pragma once

// One event of the system in the metabase's activity log ("tpActivityLog"): an object created, changed, copied
// or deleted, a metabase opened or closed, a task run started or ended. The programs of the system write rows of
// this one layout; the table is held in the order the events happened, not by ID.

#include "base/DateTime.h"
#include "persist/DBObjectName.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <cstdint>
#include <span>
#include <string>

class CDBActivityLog : public CDBRecordOf<CDBActivityLog, CDBObjectName> {
public:
    static constexpr const char* kTableName = "tpActivityLog";
    static constexpr const char* kIDColumn = "ActivityLogID";
    static constexpr int kObjectType = 3001;
    static constexpr int kDataGroup = -1;
    static std::span<const DBColumnDef> Columns();

    CDBActivityLog() = default;
    // A new event dated now: no activity, sub-type or logged object yet (-1), empty parameters and notice.
    CDBActivityLog(int nModul, int nGroupType, const std::string& strName, int nLogLevel);

    // Appends "name=value" to ParamText, after a ";" unless it is the first entry.
    void AddParam(const std::string& strName, const std::string& strValue);
    void AddParamInt(const std::string& strName, long nValue);
    // The value with three decimals.
    void AddParamDouble(const std::string& strName, double dValue);

    // Appended to the end of the table's array: the array keeps the order of the events.
    bool DBInsert() override;

    SDateTime m_LogDate;
    std::int32_t m_nModul = 0;
    std::int32_t m_nGroupType = 0;
    std::int32_t m_nActivityCode = 0;
    std::int32_t m_nSubTypeCode = 0;
    std::int32_t m_nLogLevel = 0;
    std::int32_t m_nDBObjectID = 0;
    std::int32_t m_nDBObjectType = 0;
    std::int32_t m_nParentDBObjectID = 0;
    std::string m_strParamText;
};

// The events in LogDate order, later ones appended; searches by ID walk the whole array.
class CSortDBActivityLogArray : public CSortDBRecordArray<CDBActivityLog> {
public:
    // The rows ordered by LogDate.
    bool DBLoadTable() override;
    // The largest ID + 1 (1 for an empty table): the last event need not have the largest ID.
    long GetNewID() const override;
    bool FindIndexByID(long nID, int& nIndex) const override;
};
