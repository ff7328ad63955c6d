#pragma once

// A Contravo case in the model: the sibling module generates artificial data for a data table by an evolution
// and keeps its work in the metabase. This program runs no evolution; it loads cases with their characteristics,
// targets and data presets, copies and deletes them, and keeps their generation state consistent with the
// sibling module under the metabase's lock for case generation, which lets one case of a metabase generate at
// a time.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/OVRootMember.h"
#include "model/SortDBWrapArray.h"
#include "model/contravo/OVCTCaseArray.h"
#include "model/contravo/OVCTCharib.h"
#include "model/contravo/OVCTDataPreset.h"
#include "model/contravo/OVCTTaskInCase.h"

class CDBCTCase;
class COVDataTable;
class COVUser;

class COVCTCase : public COVRootMember<CDBWrapName> {
public:
    // The generation states; the sibling module writes the others.
    enum EGenerationStatus { NotGenerated = 0, Waiting = 1, Running = 2, Solved = 3, Interrupted = 4 };

    // Of a loaded record or a copy: the data table and the user are the loaded ones that wrap the record's.
    explicit COVCTCase(CDBCTCase* pRecord);

    // Its characteristics, targets and data presets (each last first), then its own row; the change stamp of
    // cases is renewed.
    bool Delete() override;
    // Attach, then the characteristics, targets and data presets of the record.
    bool InitFromDB() override;

    // A stored copy of the current user with copies of every part, its presets starting from the same cases;
    // null when something could not be stored.
    COVCTCase* Clone();
    // The data table is initialised, present and has rows; the failure goes to the log and, unless quiet, to
    // the user.
    bool IsDataTableValid();
    // No generation is waiting, running or finished.
    bool CanStartGeneration() const;
    // Refused while a generation is pending; otherwise, once the user agrees (or quietly), every target to
    // nothing reached and the case to not generated, stored.
    bool DiscardResults();
    // A generation is waiting or running.
    bool IsGenerationPending() const;
    // The metabase's lock for case generation is free, stale or held for this case by this program; a refusal
    // is shown unless quiet.
    bool CanLockGeneration();
    // Under the lock: the case waits, started now, no time spent yet, stored. False, with nothing changed, when
    // the lock is held for another case or by another program, or when the start could not be stored.
    bool StartGeneration();
    // Stores the case, renews the change stamp of cases and gives the lock back when this program holds it.
    void EndGeneration();
    bool SetGenerationRunning();
    bool SetGenerationWaiting();
    bool ResetGenerationStatus();

    CDBCTCase* GetRecord() const;
    COVDataTable* GetDataTable() const { return m_pDataTable; }
    COVUser* GetUser() const { return m_pUser; }
    CSortOVCTCharibOrderArray& GetCharibs() { return m_charibs; }
    CSortOVCTTaskInCaseArray& GetTasksInCase() { return m_tasksInCase; }
    CSortOVCTDataPresetArray& GetDataPresets() { return m_dataPresets; }

    // After all cases are loaded: the best cases of every case's data presets; false at the first case whose
    // presets cannot all be resolved.
    static bool ResolveAllDataPresets();

protected:
    CSortObArray& RootArray() const override;

private:
    // The status and what goes with it, stored.
    bool SetGenerationStatus(EGenerationStatus status);

    COVDataTable* m_pDataTable;
    COVUser* m_pUser;
    CSortOVCTCharibOrderArray m_charibs;
    CSortOVCTTaskInCaseArray m_tasksInCase;
    CSortOVCTDataPresetArray m_dataPresets;
};
