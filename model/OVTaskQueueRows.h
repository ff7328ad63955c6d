#pragma once

// The rows that the pooler programs keep for tasks waiting in a queue ("taTaskWaitie") and for tasks processed on
// a grid ("taTaskGridie"), in the model: each knows the model object of its task and lives in one array of the
// root. They are only read here.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/OVRootMember.h"
#include "persist/tasks/DBTaskQueueRows.h"

class COVTask;

template <class Record> class COVTaskQueueRowOf : public COVRootMember<CDBWrap> {
public:
    explicit COVTaskQueueRowOf(Record* pRecord) : COVRootMember(pRecord) {}

    // Finds the model object of the row's task among the tasks of the procedure classes, then registers the
    // row. False when the row names a task that has no model object.
    bool InitFromDB() override;

    Record* GetRecord() const { return static_cast<Record*>(GetDBObject()); }
    // Null when the row names no task.
    COVTask* GetTask() const { return m_pTask; }

private:
    COVTask* m_pTask = nullptr;
};

class COVTaskWaitie : public COVTaskQueueRowOf<CDBTaskWaitie> {
public:
    using COVTaskQueueRowOf::COVTaskQueueRowOf;

protected:
    CSortObArray& RootArray() const override;
};

class COVTaskGridie : public COVTaskQueueRowOf<CDBTaskGridie> {
public:
    using COVTaskQueueRowOf::COVTaskQueueRowOf;

protected:
    CSortObArray& RootArray() const override;
};

// By identifier.
using CSortOVTaskWaitieArray = CTypedObArray<COVTaskWaitie, CSortDBWrapArray>;
using CSortOVTaskGridieArray = CTypedObArray<COVTaskGridie, CSortDBWrapArray>;

// One object per loaded row of the family's table. A row that names a task without a model object (a deleted
// task, whose record stays) is left out with a line in the application log: a pooler may not have cleaned up
// yet, and that must not keep the metabase from opening.
template <class Model> bool LoadTaskQueueRows();
