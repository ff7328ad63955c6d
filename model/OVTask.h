#pragma once

// An analytic task in the model: the twin of one "taTask" row and the base of the task classes of the
// procedures. It knows the data table it mines and its owner, guards a task that a pooler is generating against
// changes, moves the task to another data table, and answers the template's questions about its run. It holds
// the settings of its 4ft-style cedents (the bags and the partial cedents of each role) and counts the attributes
// and data columns that its literals use. Deleting a task only marks its row invalid; the row and its record
// stay.

#include "base/ArrayGuards.h"
#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/OVAttributeGroup.h"
#include "model/OVDataColumn.h"
#include "model/SortDBWrapArray.h"
#include "model/tasks/OVFTCedentSettings.h"
#include "persist/codes/CodeTableClasses.h"

#include <array>
#include <string>
#include <string_view>

class CDBTask;
class COutputASCII;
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
    // Marks the row invalid (it is never removed), deletes the partial cedents of every role and the bags, lets go
    // of the record, which stays in its table, and stamps the metabase's tasks and control panel as changed.
    // False, with the task still in the model, when the row could not be marked or a setting not deleted.
    bool Delete() override;
    // Registered among the tasks of the procedure classes.
    bool IsValid() const override;
    // "FTAntecedentBagSettings.Rest" and the like ask the bag of that cedent type for "Rest"; then the
    // template's names of the run ("GenerationStatus", "IsGenerationInProcess", "IsGenerationFinished",
    // "GenerationTime") and "TotalCategories", without regard to case; any other name is a column of the record.
    bool GetParam(std::string& strText, std::string_view strName) override;
    // The template's arrays: the bags, all partial cedents and those of each role, the attributes ("Quantity")
    // and data columns ("Attribute") used, and "Matrix.Attribute", the data columns of the task's data table.
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    // The default's, and the data table.
    bool GetReferencedObjects(CExtObArray& objects) override;
    // Into (out of) the root's array of all tasks.
    void Attach() override;
    void Detach() override;
    // Registers the task, then builds its bags and the partial cedents of each role from the record's lists.
    bool InitFromDB() override;

    // No copy in the base: the procedure classes copy their tasks.
    virtual COVTask* Clone();
    // Whether the task's data table may be used.
    virtual bool CheckDataTable();
    // Moves the task to another data table. Every attribute the task uses must have a namesake in the new table,
    // else the first one missing is reported as a line of the output and nothing changes; then every literal is
    // rebound to the new table's attribute (a refusal stops there), the record's matrix and its use counts
    // follow, and the task is stored. False on a refusal or when the task could not be stored.
    virtual bool SetDataTable(COVDataTable* pDataTable, COutputASCII& output);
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
    // Removes the files that a run which will not reach its end has begun, so that no reader finds one half
    // written; none in the base.
    virtual void DiscardRunFiles() {}
    // Removes what runs of the task whose program died left unfinished in files; none in the base.
    virtual void RemoveLeftRunFiles() {}
    // Removes the results of an earlier run when a run ends failed, as they would pass for its own; a removal that
    // fails is noted among the run's messages. None in the base.
    virtual void RemoveEarlierResults() {}
    // Stores the task and releases the lock.
    virtual void UpdateAndUnlock();
    // Keeps the lock fresh and sets the total time to the whole seconds since the start, in milliseconds (not
    // stored). False when the lock is another program's.
    virtual bool UpdateGenerationTotalTime();
    // Stores the task as waiting for a pooler of the platform type, or as failed.
    virtual void SetGenerationWaiting(int nPlatformType);
    virtual void SetGenerationFailed();
    // Rereads the generation state that a pooler writes into the task's row; false when it could not be read (the
    // state in memory is then no answer).
    virtual bool RefreshGenerationState();
    // Ends a run whose pooler is gone, judged from the metabase alone: the task is in process (requested,
    // waiting or running), no live holder keeps the generation lock for it, and its pooler is gone: a running
    // task's pooler holds the lock; a requested one's claim names the program that requested it or the pooler it
    // started, gone when its process has ended on this machine, its claim went stale elsewhere, or it is the
    // holder given: the claim this program wrote for a pooler of its own that was seen to end. A live claim of any
    // program keeps the task, whatever became of this program's pooler; so does no claim. Such a task loses the
    // results of its earlier run and the files its pooler left unfinished, and is stored failed with "The pooler
    // of task (%d, %s) ended without finishing it" as its first message, which is returned; otherwise nothing
    // changes and the text is empty. The state is re-read after the lock, so a pooler
    // that finished meanwhile (it stores the task before it frees the lock) is not taken for a dead one; a free
    // lock is taken for the time of the judgement, so no pooler starts the task meanwhile. A lock that another
    // program takes first is looked at again, a few times: under another task's lock no pooler can start this
    // task, and the run is judged without it. A write of the judgement that fails (a full disk) is told in
    // strFailure, "The run of task (%d, %s), whose pooler is gone, could not be ended: " and the driver's text, so
    // that a caller stops instead of judging again at every look.
    std::string EndAbandonedRun(const std::string& strEndedClaim, std::string& strFailure);
    // How many literals of the task before this one, walking the partial cedents and their literals in order, use
    // the same attribute; -1 when the literal is not the task's.
    virtual int GetLiteralOccurrence(const COVFTLiteralSettings* pLiteral) const;
    // The task's name and description and the date, then the procedure's own part.
    virtual void WriteSurvey(COutputASCII& output);
    // Gives the partial cedents of every role and the literals of every partial cedent their positions as their
    // Order, quietly, and stores those that changed. False when one could not be stored.
    virtual bool RenumberSettingsOrder();

    // The options of the prime-rule check, in the record only.
    virtual bool IsPrimeCheckDisabled() const;
    virtual void DisablePrimeCheck();
    virtual bool IsPrimeCheckEnabled() const;
    virtual void EnablePrimeCheck();

    // Logs the message, adds it to the run's messages (separated by "; ") and stores them, and shows it unless
    // quiet.
    void AddGenerationMsg(const std::string& strMessage);
    // Logs the message, adds it to the run's messages and stores them, without a message box.
    void NoteGenerationMsg(const std::string& strMessage);
    // The same, also an error of the validator; no box while the validator collects.
    void AddGenerationMsgChecked(const std::string& strMessage, COVValidator& validator);
    // A run started here is under way.
    bool IsGenerating() const { return m_bGenerating; }
    // Lifts the mark of a run under way for a while, and puts it back: hypotheses made meanwhile are assembled as
    // loaded results are, with their literals in their parts (the pooler writes its run's file from such).
    void SetGenerating(bool bGenerating) { m_bGenerating = bGenerating; }

    void SetHypothesesCountMax(int nCount);
    void SetDisabled(bool bDisabled);

    // The partial cedents of the cedent type's role (2 antecedent ... 8 succedent variable); every other type is
    // the condition.
    CSortOVSettingsOrderArray& GetCedentSettingsArray(const CDBCedentType* pCedentType);
    const CSortOVSettingsOrderArray& GetCedentSettingsArray(const CDBCedentType* pCedentType) const;
    const CSortOVSettingsOrderArray& GetAllCedentSettings() const { return m_allCedentSettings; }
    CSortOVFTCedentBagSettingsArray& GetCedentBags() { return m_cedentBags; }
    // Called by the partial cedents' and bags' Attach and Detach.
    void AddCedentSettings(COVFTCedentSettings* pCedent);
    void RemoveCedentSettings(COVFTCedentSettings* pCedent);
    void AddCedentBag(COVFTCedentBagSettings* pBag);
    void RemoveCedentBag(COVFTCedentBagSettings* pBag);
    // The bag of the cedent type; when the task has none, its record is made and stored and the bag built.
    COVFTCedentBagSettings* GetFTCedentBagSettings(CDBCedentType* pCedentType);
    // Some partial cedent of the condition may be longer than 0.
    bool HasCondition() const;
    // One more (less) use of the attribute and of its data column by the task's literals; an object leaves its
    // list with its last use.
    void AddAttributeUse(COVAttribute* pAttribute);
    void ReleaseAttributeUse(COVAttribute* pAttribute);
    const CSortOVAttributeNameArray& GetAttributesUsed() const { return m_attributesUsed; }
    const CSortOVDataColumnNameArray& GetDataColumnsUsed() const { return m_dataColumnsUsed; }

    CDBTask* GetRecord() const;
    COVDataTable* GetDataTable() const { return m_pDataTable; }
    COVUser* GetUser() const { return m_pUser; }

protected:
    // The procedure's own part of the survey; nothing in the base.
    virtual void WriteSurveyBody(COutputASCII& output);
    // Ends a run that started but cannot go on: the files the run began are discarded, the task is stored as
    // failed and the lock is released.
    void AbandonGenerovani();

private:
    // The list of all partial cedents and the lists of what is used only point to their objects.
    void SetListsOwning();
    // "The task is already running (ID, name)".
    std::string AlreadyRunningText() const;
    // Whether the run in process has no pooler left, given the task whose live holder keeps the lock (-1: none).
    bool IsRunAbandoned(long nLockHolder, const std::string& strEndedClaim);

    COVDataTable* m_pDataTable;
    COVUser* m_pUser;
    bool m_bGenerating = false;
    CSortOVFTCedentBagSettingsArray m_cedentBags;
    // Every partial cedent of the task by Order; the role arrays own them.
    CSortOVSettingsOrderArray m_allCedentSettings;
    std::array<CSortOVSettingsOrderArray, 7> m_roleCedentSettings;
    CSortOVAttributeNameArray m_attributesUsed;
    CMultiRefGuard m_attributeUses{m_attributesUsed};
    CSortOVDataColumnNameArray m_dataColumnsUsed;
    CMultiRefGuard m_dataColumnUses{m_dataColumnsUsed};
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
