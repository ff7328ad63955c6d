#pragma once

// An analytic task of the metabase ("taTask"): its header (name, procedure, group, owner, analysed data
// table), the task-level options of the 4ft generation, and the generation state that the pooler programs
// write while they run it. A task row is never deleted: deleting a task marks its row invalid
// (DBObjectValid = 0), and the record stays in its table until the metabase is closed. The task is also the
// hub its parameter row hangs on while the metabase is loaded.

#include "base/ArrayGuards.h"
#include "base/DateTime.h"
#include "persist/DBObjectName.h"
#include "persist/codes/CodeTableClasses.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

class CDBDataTable;
class CDBFTCedentBagSettings;
class CDBFTCedentSettings;
class CDBHypothesis;
class CDBHypothesisGroup;
class CDBTaskAF;
class CDBTaskCF;
class CDBTaskDC;
class CDBTaskDF;
class CDBTaskDK;
class CDBTaskET;
class CDBTaskFT;
class CDBTaskGroup;
class CDBTaskKL;
class CDBTaskMC;
class CDBUser;

// The generation states that TaskGenerationStatus holds: a run is requested by this program, then the pooler
// makes it waiting, running and finally solved, interrupted or failed.
namespace TaskGenerationStatus {
constexpr int NotGenerated = 0;
constexpr int Waiting = 1;
constexpr int Running = 2;
constexpr int Solved = 3;
constexpr int Interrupted = 4;
constexpr int Failed = 5;
constexpr int Requested = 6;
} // namespace TaskGenerationStatus

class CDBTask : public CDBRecordOf<CDBTask, CDBObjectName> {
public:
    static constexpr const char* kTableName = "taTask";
    static constexpr const char* kIDColumn = "TaskID";
    static constexpr int kObjectType = 203;
    static constexpr int kDataGroup = 2;
    static std::span<const DBColumnDef> Columns();

    CDBTask() = default;
    // A new task of the current user, not yet valid and not generated; at most as many hypotheses as the
    // metabase's parameter allows.
    CDBTask(long nID, const std::string& strName, CDBTaskSubType* pTaskSubType, CDBTaskGroup* pTaskGroup,
            CDBDataTable* pDataTable);

    // The delete of a task that SetValid(0) marked deleted: no DELETE runs, the task leaves its group, its user
    // and data table count one use less; the record stays in its table.
    bool DBDelete() override;
    // Refused for a task of another user, a task being generated (here or on the grid) and a used task.
    bool CanDelete(bool bShowMessage) override;
    bool SkipDBDelete() const override { return true; }
    bool IsValid() const override { return m_bDBObjectValid; }
    // Writes DBObjectValid and, when that succeeded, keeps the same value in memory.
    bool SetValid(int nValid) override;
    bool BelongsToTask(const CDBObject* pTask, bool bFlag) const override;
    void AttachToOwner() override;
    void DetachFromOwner() override;
    long* GetUsedCounter() override { return &m_nSavedCountUsed; }
    std::vector<CDBObject*> CountedReferences() const;

    bool IsGenerationRequested() const { return m_nTaskGenerationStatus == TaskGenerationStatus::Requested; }
    bool IsGenerationWaiting() const { return m_nTaskGenerationStatus == TaskGenerationStatus::Waiting; }
    bool IsGenerationRunning() const { return m_nTaskGenerationStatus == TaskGenerationStatus::Running; }
    bool IsGenerationSolved() const { return m_nTaskGenerationStatus == TaskGenerationStatus::Solved; }
    bool IsGenerationInterrupted() const { return m_nTaskGenerationStatus == TaskGenerationStatus::Interrupted; }
    bool IsGenerationFailed() const { return m_nTaskGenerationStatus == TaskGenerationStatus::Failed; }
    // A run is under way: requested, waiting for its pooler or running.
    bool IsGenerationPending() const {
        return IsGenerationRequested() || IsGenerationWaiting() || IsGenerationRunning();
    }
    // A grid project of the task is under way.
    bool IsGridProcessing() const;
    // The text of a generation status (0 to 6) or, from 7 on, of a generation platform type (0 to 5).
    static std::string GetGenerationStatusName(int nStatus);
    // Rereads the generation-state columns that a pooler writes, each by a statement of its own that ends at
    // once, so that a poll holds nothing the pooler waits for. A failed read leaves its member as it was and ends
    // the rereading: false.
    bool ReadGenerationState();
    // The test count of the last generation, from its two stored halves.
    std::int64_t GetGenerationNrOfTests() const;
    // Marks the task requested for the platform in one conditional write, which holds only while the stored
    // state is still the one in memory (the one the caller judged): of two programs that start the task at once,
    // one wins. The request is stored together with the holder's claim on the task (persist/TaskPoolerClaim.h),
    // so that no request is ever left without somebody whose life every program can judge. False, with the
    // generation state re-read, when another program changed the state first or nothing could be written.
    bool RequestGeneration(int nPlatformType, const std::string& strHolder);

    // The setters move the task between its groups' lists and the use counts between the rows; the task row
    // itself is not stored.
    void SetTaskGroup(CDBTaskGroup* pTaskGroup);
    void SetUser(CDBUser* pUser);
    void SetDataTable(CDBDataTable* pDataTable);

    // A new, not yet stored and not yet valid task of the current user with this task's definition and none
    // of its generation state.
    CDBTask* CreateCopy() const;

    // The lists of the 4ft settings, which their records join and leave. The partial cedents are listed per
    // cedent type; a type outside Antecedent to SuccedentVar, Condition included, gives the Condition list.
    void AddFTCedentBag(CDBFTCedentBagSettings* pBag);
    void RemoveFTCedentBag(const CDBFTCedentBagSettings* pBag);
    const CSortDBChildArray<CDBFTCedentBagSettings>& GetFTCedentBags() const { return m_ftCedentBags; }
    CSortDBChildArray<CDBFTCedentSettings>& GetFTCedentSettingsArray(const CDBCedentType* pCedentType);
    const CSortDBChildArray<CDBFTCedentSettings>& GetFTCedentSettingsArray(const CDBCedentType* pCedentType) const;
    void AddFTCedentSettings(CDBFTCedentSettings* pCedent, const CDBCedentType* pCedentType);
    void RemoveFTCedentSettings(const CDBFTCedentSettings* pCedent, const CDBCedentType* pCedentType);
    // The task's bag of the cedent type, made and stored when it has none.
    CDBFTCedentBagSettings* GetFTCedentBag(CDBCedentType* pCedentType);
    // Copies and stores the source task's bags, then its partial cedents list by list, into this task; false at
    // the first list that cannot be copied (what was copied before stays).
    bool CopyFTCedentSettings(const CDBTask& source);

    // The valid results of the task, which the result records join and leave.
    void AddHypothesisGroup(CDBHypothesisGroup* pGroup);
    void RemoveHypothesisGroup(const CDBHypothesisGroup* pGroup);
    void AddHypothesis(CDBHypothesis* pHypothesis);
    void RemoveHypothesis(const CDBHypothesis* pHypothesis);
    const CSortDBChildArray<CDBHypothesis>& GetHypotheses() const { return m_hypotheses; }
    const CSortDBChildArray<CDBHypothesisGroup>& GetHypothesisGroups() const { return m_hypothesisGroups; }
    // Forgets the results without touching them, before the metabase frees them.
    void ClearResultLists();
    // Moves the valid 4ft hypotheses of the source task into this task, whose settings mirror the source's,
    // with their parts, each under new IDs in the store; nothing with the skip flag. False at the first
    // hypothesis that cannot move: the ones before it belong to this task, the rest stay with the source.
    bool MoveHypothesesFrom(CDBTask& source, bool bSkip);

    // The attributes that the task's parameter rows use, each counted once per use.
    void AddAttributeUse(CDBObject* pAttribute);
    void ReleaseAttributeUse(CDBObject* pAttribute);
    const CSortDBChildArray<CDBObject>& GetAttributes() const { return m_attributes; }

    CDBTaskSubType* m_pTaskSubType = nullptr;
    CDBTaskGroup* m_pTaskGroup = nullptr;
    CDBUser* m_pUser = nullptr;
    CDBDataTable* m_pDataTable = nullptr;
    bool m_bDBObjectValid = false;
    bool m_bPrimeCheck = false;
    bool m_bPrimeCheckMinLen = false;
    bool m_bIncludeSameFreqExtensionCoefficient = false;
    bool m_bIncludeSameFreqExtensionLiteral = false;
    bool m_bIncludeWorseExtensionCondition = false;
    bool m_bDisabledFlag = false;
    bool m_bReadOnly = false;
    long m_nSavedCountUsed = 0;
    bool m_bCTFrequencyGuidingRuleFlag = false;
    std::int32_t m_nTaskGenerationStatus = TaskGenerationStatus::NotGenerated;
    bool m_bHypothesisGenerated = false;
    bool m_bGenerationInterrupted = false;
    std::int32_t m_nGenerationNrOfTests = 0;
    std::int32_t m_nGenerationNrOfTestsHi = 0;
    SDateTime m_GenerationStartTime;
    std::int32_t m_nGenerationTotalTime = 0;
    std::int32_t m_nGenerationIterationIndex = 0;
    std::int32_t m_nGenerationPlatformType = 0;
    std::int32_t m_nHypothesesCountMax = 0;
    bool m_bHypothesesInTxtFlag = false;
    std::int32_t m_nHypothesesInTxtCount = 0;
    std::int32_t m_nGridProjectIDNumber = -1;
    std::int32_t m_nGridProjectStatus = 0;
    std::int32_t m_nGridGridificationType = 0;
    std::int32_t m_nGridSubTaskMode = 0;
    std::int32_t m_nGridSubTaskCount = 0;
    std::int32_t m_nGridJobCount = 0;
    std::int32_t m_nGridStreamedResultsCount = 0;
    bool m_bGridDebugLog = false;
    std::string m_strGenerationMsg;
    std::string m_strGenerationVersionTag;
    std::string m_strDescription;

    // Set, under a scope guard, while the task model deletes the task and while the task's settings are
    // replaced; they lift some refusals of the settings' delete checks. Never stored.
    bool m_bBeingDeleted = false;
    bool m_bSettingsReplacing = false;

    // The task's parameter row of each procedure, set by the row when it attaches.
    CDBTaskFT* m_pTaskFT = nullptr;
    CDBTaskKL* m_pTaskKL = nullptr;
    CDBTaskCF* m_pTaskCF = nullptr;
    CDBTaskDK* m_pTaskDK = nullptr;
    CDBTaskDC* m_pTaskDC = nullptr;
    CDBTaskDF* m_pTaskDF = nullptr;
    CDBTaskAF* m_pTaskAF = nullptr;
    CDBTaskET* m_pTaskET = nullptr;
    CDBTaskMC* m_pTaskMC = nullptr;

private:
    CSortDBChildArray<CDBFTCedentBagSettings> m_ftCedentBags;
    std::array<CSortDBChildArray<CDBFTCedentSettings>, 7> m_ftCedentSettings;
    CSortDBChildArray<CDBHypothesisGroup> m_hypothesisGroups;
    CSortDBChildArray<CDBHypothesis> m_hypotheses;
    CSortDBChildArray<CDBObject> m_attributes;
    CMultiRefGuard m_attributeGuard{m_attributes};
};

using CSortDBTaskArray = CSortDBRecordArray<CDBTask>;
