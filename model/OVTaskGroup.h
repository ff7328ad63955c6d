#pragma once

// A named group of tasks in the model: the twin of one "taTaskGroup" row, registered in the root's task groups,
// listing its tasks by name; the tasks of the procedure classes put themselves into their group's list. The
// group with identifier 1 is the built-in default group.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/OVRootMember.h"
#include "model/OVTask.h"

#include <string>

class CDBTaskGroup;

class COVTaskGroup : public COVRootMember<CDBWrapName> {
public:
    explicit COVTaskGroup(CDBTaskGroup* pRecord);
    // A new group of the name, without tasks; not stored.
    explicit COVTaskGroup(const std::string& strName);

    // Deletes the group's row; on success stamps the metabase's tasks and control panel as changed. The record
    // refuses the default group and a group that lists a task.
    bool Delete() override;

    CDBTaskGroup* GetRecord() const;
    // The group's tasks; the list does not own them.
    CSortOVTaskNameArray& GetTasks() { return m_tasks; }

protected:
    CSortObArray& RootArray() const override;

private:
    CSortOVTaskNameArray m_tasks;
};

using CSortOVTaskGroupNameArray = CTypedObArray<COVTaskGroup, CSortDBWrapNameArray>;
