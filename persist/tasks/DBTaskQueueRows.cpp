/*
 * Maps the columns of the two pooler tables to the members of their row classes, and Columns() of
 * each class hands its list out as a span over constant data.
 */
#include "persist/tasks/DBTaskQueueRows.h"

#include "persist/DBObjectDatabase.h"
#include "persist/tasks/DBTask.h"

namespace {

// TaskID is a reference, resolved to a loaded task, while StubTaskID is a plain integer, so no
// task object is looked up for it.
constexpr DBColumnDef kWaitieColumns[] = {
    RefColumn<"taTask">("TaskID", DBMember<&CDBTaskWaitie::m_pTask>),
    {"WaitieTimeStamp", kDBKindDateTime, DBMember<&CDBTaskWaitie::m_TimeStamp>},
    {"StubTaskID", kDBKindInteger, DBMember<&CDBTaskWaitie::m_nStubTaskID>},
    {"StubTaskName", kDBKindText, DBMember<&CDBTaskWaitie::m_strStubTaskName>},
};

// The two counters belong to grid rows alone; the other members come from the base class shared
// with the waiting rows.
constexpr DBColumnDef kGridieColumns[] = {
    RefColumn<"taTask">("TaskID", DBMember<&CDBTaskGridie::m_pTask>),
    {"GridieTimeStamp", kDBKindDateTime, DBMember<&CDBTaskGridie::m_TimeStamp>},
    {"JobsCompletedProc", kDBKindInteger, DBMember<&CDBTaskGridie::m_nJobsCompletedProc>},
    {"PartialResultsCount", kDBKindInteger, DBMember<&CDBTaskGridie::m_nPartialResultsCount>},
    {"StubTaskID", kDBKindInteger, DBMember<&CDBTaskGridie::m_nStubTaskID>},
    {"StubTaskName", kDBKindText, DBMember<&CDBTaskGridie::m_strStubTaskName>},
};

} // namespace

std::span<const DBColumnDef> CDBTaskWaitie::Columns() {
    return kWaitieColumns;
}

std::span<const DBColumnDef> CDBTaskGridie::Columns() {
    return kGridieColumns;
}
