#pragma once

// The named groups into which tasks are sorted ("taTaskGroup"). Every task names one; the group with ID 1 is
// the built-in default group, which every metabase has and which is never deleted.

#include "persist/DBObjectGroup.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <span>
#include <string>

class CDBTask;

class CDBTaskGroup : public CDBRecordOf<CDBTaskGroup, CDBObjectGroup> {
public:
    static constexpr const char* kTableName = "taTaskGroup";
    static constexpr const char* kIDColumn = "TaskGroupID";
    static constexpr int kObjectType = 201;
    static constexpr int kDataGroup = 2;
    static std::span<const DBColumnDef> Columns() { return {}; }

    CDBTaskGroup() = default;
    // Notice and ShortName "-", no tasks.
    CDBTaskGroup(long nID, const std::string& strName) : CDBRecordOf(nID, strName) {}

    // Refused for the default group and for a group that lists a task.
    bool CanDelete(bool bShowMessage) override;
    bool IsRootGroup() const override;
    bool BelongsToTask(const CDBObject* pTask, bool bFlag) const override;
    bool BelongsToOwner(const CDBObject*) const override { return true; }

    // The valid tasks of the group, by name without regard to case, then by ID; a deleted task leaves it.
    CSortDBChildNameArray<CDBTask> m_tasks;
};

class CSortDBTaskGroupArray : public CSortDBRecordArray<CDBTaskGroup, CSortDBObjectGroupArray> {
public:
    // The default group, its texts rewritten where they differ.
    bool AddDefaultRows() override;
};
