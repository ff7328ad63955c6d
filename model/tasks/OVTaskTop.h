#pragma once

// The common base of the task classes of the procedures: a task of a procedure knows its task group and is
// listed in the root's tasks of the procedure classes and in its group's tasks while it is registered.

#include "model/OVTask.h"

class COVTaskTop : public COVTask {
public:
    // The group is the root's task group that wraps the record's group, or none.
    explicit COVTaskTop(CDBTask* pRecord);
    // A new task of the group; not stored.
    COVTaskTop(const std::string& strName, CDBTaskSubType* pTaskSubType, COVTaskGroup* pTaskGroup,
               COVDataTable* pDataTable);

    // Into (out of) the root's tasks of the procedure classes, the group's tasks, then all tasks.
    void Attach() override;
    void Detach() override;

    COVTaskGroup* GetTaskGroup() const { return m_pTaskGroup; }

private:
    COVTaskGroup* m_pTaskGroup;
};
