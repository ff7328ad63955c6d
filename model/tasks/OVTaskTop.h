#pragma once

// The common base of the task classes of the procedures: a task of a procedure knows its task group and is
// listed in the root's tasks of the procedure classes and in its group's tasks while it is registered. It owns
// the results of the task: it deletes them from the metabase in one go and puts the task back to "not
// generated".

#include "model/OVTask.h"

class COVTaskTop : public COVTask {
public:
    // The group is the root's task group that wraps the record's group, or none.
    explicit COVTaskTop(CDBTask* pRecord);
    // A new task of the group; not stored.
    COVTaskTop(const std::string& strName, CDBTaskSubType* pTaskSubType, COVTaskGroup* pTaskGroup,
               COVDataTable* pDataTable);

    // The results, then the hypothesis groups, then the task with its settings.
    bool Delete() override;
    // The task base's check, then every loaded hypothesis must be unused; a refusal of a hypothesis is shown as
    // "Can't remove hypotheses because one or more are used!" when messages are wanted.
    bool CanDelete(bool bReport) override;
    // "HypothesisCountWeight": the sum of the weights of the loaded hypotheses with three decimals; any other
    // name as the task base answers it.
    bool GetParam(std::string& strText, std::string_view strName) override;
    // Into (out of) the root's tasks of the procedure classes, the group's tasks, then all tasks.
    void Attach() override;
    void Detach() override;
    // The task base's idleness, and the task is neither solved, interrupted nor failed and has no results
    // loaded: a run may start.
    bool IsIdle() const override;

    // No hypotheses are loaded.
    virtual bool HasNoResults() const;
    // Deletes the stored results of the task: the memberships of its hypothesis groups and its hypotheses with
    // their parts, by one DELETE per result table keyed by the task, all in one transaction, and the loaded
    // records with them; then the state is reset. Off the main thread or without the database only the state is
    // reset. False when the deletes failed (the results stay, in the store and in memory) or the state could
    // not be stored.
    virtual bool DeleteResults();
    // A finished run becomes "not generated", its counters are cleared, the task is stored and the metabase's
    // tasks and control panel are stamped as changed. False when the task could not be stored.
    virtual bool ResetState();

    COVTaskGroup* GetTaskGroup() const { return m_pTaskGroup; }

private:
    // The deletes of DeleteResults, in one transaction.
    bool DeleteStoredResults();

    COVTaskGroup* m_pTaskGroup;
};
