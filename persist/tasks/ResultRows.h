#pragma once

// What the result tables below the hypothesis header share. Each ends with a "TaskID" column that only the
// INSERT of a row writes (and the schema script makes): it carries the task of the row's hypothesis, so that all
// results of a task go with one DELETE per table keyed by the task, and it is never read back. A result table's
// column rows end with
//
//   ResultTaskColumn<CDBFTLiteral>()
//
// and the record class has a member m_pResultTask and a GetTask() that follows its owners up to the header.

#include "persist/DBColumn.h"
#include "persist/DBColumnDef.h"
#include "persist/data/DBRecordOf.h"
#include "persist/tasks/DBTask.h"

namespace result_rows_detail {

template <class Record> bool BindResultTask(CDBColumn& column, CDBObject& record) {
    auto& result = static_cast<Record&>(record);
    result.m_pResultTask = result.GetTask();
    if (!column.IsRefColumn()) {
        return false;
    }
    static_cast<CDBColumnRef&>(column).BindRecord(result.m_pResultTask);
    return true;
}

} // namespace result_rows_detail

template <class Record> constexpr DBColumnDef ResultTaskColumn() {
    return {.name = "TaskID",
            .kind = kDBKindInteger,
            .member = &result_rows_detail::BindResultTask<Record>,
            .insertOnly = true,
            .referencedArray = &TableNamed<"taTask">};
}

// A result that moves to another task: the record takes the new ID and its row is stored under it, then the row
// it had under the old ID is deleted, so that the old task keeps no copy. False when either statement fails (each
// reports its own failure); after a failed INSERT the record has its old ID again and the old row is as it was.
bool StoreUnderNewID(CDBObject& record, long nNewID);
