#pragma once

// The rows that the pooler programs keep for tasks: a task waiting for a pooler ("taTaskWaitie") and a task
// processed on a grid ("taTaskGridie"). This program only reads them; each names its task and the stub task
// the pooler made for it.

#include "base/DateTime.h"
#include "persist/DBObject.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <cstdint>
#include <span>
#include <string>

class CDBTask;

template <class Record> class CDBTaskQueueRowOf : public CDBRecordOf<Record, CDBObject> {
public:
    // Null when the row names no task or one that is not loaded.
    CDBTask* m_pTask = nullptr;
    SDateTime m_TimeStamp;
    std::int32_t m_nStubTaskID = 0;
    std::string m_strStubTaskName;
};

class CDBTaskWaitie : public CDBTaskQueueRowOf<CDBTaskWaitie> {
public:
    static constexpr const char* kTableName = "taTaskWaitie";
    static constexpr const char* kIDColumn = "TaskWaitieID";
    static constexpr int kObjectType = 600;
    static constexpr int kDataGroup = -1;
    static std::span<const DBColumnDef> Columns();
};

using CSortDBTaskWaitieArray = CSortDBRecordArray<CDBTaskWaitie>;

class CDBTaskGridie : public CDBTaskQueueRowOf<CDBTaskGridie> {
public:
    static constexpr const char* kTableName = "taTaskGridie";
    static constexpr const char* kIDColumn = "TaskGridieID";
    static constexpr int kObjectType = 601;
    static constexpr int kDataGroup = -1;
    static std::span<const DBColumnDef> Columns();

    std::int32_t m_nJobsCompletedProc = 0;
    std::int32_t m_nPartialResultsCount = 0;
};

using CSortDBTaskGridieArray = CSortDBRecordArray<CDBTaskGridie>;
