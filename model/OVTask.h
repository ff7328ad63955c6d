#pragma once

// An analytic task in the model: the twin of one "taTask" row and the base of the task classes of the
// procedures. It knows the data table it mines and its owner, guards a task that a pooler is generating against
// changes, moves the task to another data table, and answers the template's questions about its run. Deleting a
// task only marks its row invalid; the row and its record stay.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/SortDBWrapArray.h"
#include "persist/codes/CodeTableClasses.h"

#include <string>
#include <string_view>

class CDBTask;
class COVDataTable;
class COVTaskGroup;
class COVUser;
class COVValidator;

class COVTask : public CDBWrapName {
public:
    // From a loaded record: the data table and the user are the model objects that wrap the record's matrix and
    // user, or none.
    explicit COVTask(CDBTask* pRecord);
    // A new task, not stored: a new record with the name, type, group and table and the defaults of a new task,
    // owned by the current user. The caller inserts it.
    COVTask(const std::string& strName, CDBTaskSubType* pTaskSubType, COVTaskGroup* pTaskGroup,
            COVDataTable* pDataTable);

    // Stores the task and stamps the metabase's control panel as changed.
    bool Insert() override;
    // Marks the row invalid (it is never removed), lets go of the record, which stays in its table, and stamps
    // the metabase's tasks and control panel as changed. False, with the task still in the model, when the row
    // could not be marked.
    bool Delete() override;
    // Registered among the tasks of the procedure classes.
    bool IsValid() const override;
    // The template's names of the run ("GenerationStatus", "IsGenerationInProcess", "IsGenerationFinished",
    // "GenerationTime"), without regard to case; any other name is a column of the record.
    bool GetParam(std::string& strText, std::string_view strName) override;
    // The template's arrays: "Matrix.Attribute", the data columns of the task's data table.
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    // The default's, and the data table.
    bool GetReferencedObjects(CExtObArray& objects) override;
    // Into (out of) the root's array of all tasks.
    void Attach() override;
    void Detach() override;

    // Moves the task to another data table: the record's matrix and its use counts follow, and the task is
    // stored. False when the task could not be stored.
    virtual bool SetDataTable(COVDataTable* pDataTable, std::string& strOutput);
    // Not requested, waiting, running or processed on the grid.
    virtual bool IsIdle() const;
    // Idle; otherwise the refusal is logged and, unless quiet, shown, and the answer is false. Every setter of a
    // task asks it first.
    virtual bool CheckChangeAllowed() const;
    // The run bracket of a generation of the task. The start takes the metabase's generation lock (a refusal is
    // noted as a message of the run, false) and stores the task as running; the end stores it solved, or
    // interrupted when the generation was, with this program's version tag, and releases the lock.
    // Whether a run may start: the lock can be taken (which it then is) and the task is not disabled; a
    // disabled task passes a check that collects its messages. The run's messages start afresh; a refusal is
    // one of them and an error of the validator.
    virtual bool CheckGenerovani(COVValidator& validator);
    virtual bool InitGenerovani(int nPlatformType);
    virtual void DoneGenerovani();
    // Stores the task and releases the lock.
    virtual void UpdateAndUnlock();
    // Keeps the lock fresh and sets the total time to the whole seconds since the start, in milliseconds (not
    // stored). False when the lock is another program's.
    virtual bool UpdateGenerationTotalTime();
    // Stores the task as waiting for a pooler of the platform type, or as failed.
    virtual void SetGenerationWaiting(int nPlatformType);
    virtual void SetGenerationFailed();
    // Rereads the generation state that a pooler writes into the task's row.
    virtual void RefreshGenerationState();

    // The options of the prime-rule check, in the record only.
    virtual bool IsPrimeCheckDisabled() const;
    virtual void DisablePrimeCheck();
    virtual bool IsPrimeCheckEnabled() const;
    virtual void EnablePrimeCheck();

    // Logs the message, adds it to the run's messages (separated by "; ") and stores them, and shows it unless
    // quiet.
    void AddGenerationMsg(const std::string& strMessage);
    // The same, also an error of the validator; no box while the validator collects.
    void AddGenerationMsgChecked(const std::string& strMessage, COVValidator& validator);
    // A run started here is under way.
    bool IsGenerating() const { return m_bGenerating; }

    void SetHypothesesCountMax(int nCount);
    void SetDisabled(bool bDisabled);

    CDBTask* GetRecord() const;
    COVDataTable* GetDataTable() const { return m_pDataTable; }
    COVUser* GetUser() const { return m_pUser; }

private:
    // Logs the message, adds it to the run's messages and stores them.
    void NoteGenerationMsg(const std::string& strMessage);
    // "The task is already running (ID, name)".
    std::string AlreadyRunningText() const;

    COVDataTable* m_pDataTable;
    COVUser* m_pUser;
    bool m_bGenerating = false;
};

// By name without regard to case, then by identifier.
class CSortOVTaskNameArray : public CTypedObArray<COVTask, CSortDBWrapNameArray> {
public:
    // The first task of the name (case ignored) on the data table, or on any table when none is given; null when
    // there is none.
    COVTask* FindNameInDataTable(std::string_view strName, const COVDataTable* pDataTable) const;
};

// The task object of the record's procedure, not yet initialised; null when the record lacks its procedure's
// parameter row, and for an unknown procedure (which is reported).
COVTask* CreateTaskObject(CDBTask* pRecord);
// The root's task loader: one object per valid record whose procedure makes one, each initialised; false at the
// first that refuses.
bool LoadTasks();
// Rereads the generation state of every task that is requested, waiting, running or processed on the grid.
void RefreshActiveTasks(const CSortOVTaskNameArray& tasks);
