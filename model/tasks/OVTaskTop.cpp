/*
 * Keeps a task's results in step across the model objects, the records in memory and the rows in
 * the store. Loading first frees what is held, then builds the hypotheses, the groups and the
 * links from derived columns. Deleting frees the objects, forgets the records under pending bulk
 * deletes, reloads whatever stayed and only then resets the task's generation state. Three derived
 * lists of columns, literals and cedent parts point into the loaded hypotheses, so they are
 * emptied before the hypotheses are. The remaining methods answer names, register the task in the
 * model's lists and move it between groups.
 */
#include "model/tasks/OVTaskTop.h"

#include "base/AtomicFileWriter.h"
#include "base/Numbers.h"
#include "base/Texts.h"
#include "model/OVAttribute.h"
#include "model/OVDataColumnHypoteza.h"
#include "model/OVMetabase.h"
#include "model/OVProgress.h"
#include "model/TagOVObjectMap.h"
#include "persist/DBMetabase.h"
#include "persist/DBModule.h"
#include "persist/DatabaseMode.h"
#include "persist/SortDBObjectArray.h"
#include "persist/data/RecordMessages.h"
#include "persist/data/RecordTransaction.h"
#include "persist/tasks/DBFTLiteral.h"
#include "persist/tasks/DBHypothesis.h"
#include "persist/tasks/DBHypothesisGroup.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskCF.h"
#include "persist/tasks/DBTaskDF.h"
#include "persist/tasks/DBTaskGroup.h"
#include "persist/tasks/DBTaskKL.h"

#include <algorithm>

namespace {

// The result tables of a task, in the order their rows go: the group memberships of its hypotheses, (the
// procedure's own result tables,) then the parts of its hypotheses before the hypotheses themselves.
constexpr const char* kResultTables[] = {
    "tiHypothesisInGroup", "tiCoefficient", "tiLiteralI", "tiHypothesis", "tiHypothesisExt",
};

// Takes the record out of memory while the bulk deletes are pending, so that it deletes no row of its own.
bool ForgetRecord(CDBObject* pRecord) {
    if (!pRecord->DBDelete()) {
        return false;
    }
    // Reached only when DBDelete agreed: a refused record is not disposed of, and the callers stop
    // at the false.
    CRecordTransaction::Dispose(pRecord);
    return true;
}

// The last element of a list of child records, which its delete takes out of the list.
template <class List> bool ForgetChildren(const List& children) {
    // The upper bound is read anew on each pass because a successful delete shortens the list:
    // three children go at positions 2, 1 and 0. An empty list gives true at once.
    while (!children.IsEmpty()) {
        if (!ForgetRecord(children.GetAt(children.GetUpperBound()))) {
            return false;
        }
    }
    return true;
}

// Works from the leaves up: the coefficients of the last literal, that literal, then the next one,
// and the hypothesis itself once no literal is left. The first refusal stops the walk, so the
// records above the refused one stay in memory.
bool ForgetHypothesis(CDBHypothesis* pHypothesis) {
    const auto& literals = pHypothesis->GetLiterals();
    while (!literals.IsEmpty()) {
        CDBFTLiteral* pLiteral = literals.GetAt(literals.GetUpperBound());
        if (!ForgetChildren(pLiteral->m_coefficients) || !ForgetRecord(pLiteral)) {
            return false;
        }
    }
    return ForgetRecord(pHypothesis);
}

} // namespace

// The group is found by searching the root's task groups for the wrap of the record's group, so
// the wrap has to be in that list before the task is constructed.
COVTaskTop::COVTaskTop(CDBTask* pRecord)
    : COVTask(pRecord), m_pTaskGroup(static_cast<COVTaskGroup*>(
                            FindWrapByDBObject(g_OVMetabase.GetTaskGroups(), pRecord->m_pTaskGroup))) {
    SetResultListsOwning();
}

COVTaskTop::COVTaskTop(const std::string& strName, CDBTaskSubType* pTaskSubType, COVTaskGroup* pTaskGroup,
                       COVDataTable* pDataTable)
    : COVTask(strName, pTaskSubType, pTaskGroup, pDataTable), m_pTaskGroup(pTaskGroup) {
    SetResultListsOwning();
}

COVTaskTop::~COVTaskTop() {
    if (!m_hypotheses.IsEmpty()) {
        // The member arrays are destroyed after this body has run, so the hypotheses still exist
        // while the derived columns let go of them.
        ForgetSourceHypotheses(*this);
    }
}

// Both constructors call this before anything can be collected. The hypotheses and the groups keep
// their own ownership setting, which is why FreeResults empties those two with DeleteAll and the
// three lists named here with RemoveAll.
void COVTaskTop::SetResultListsOwning() {
    m_hypothesisAttributes.SetOwning(false);
    m_hypothesisLiterals.SetOwning(false);
    m_hypothesisCedentParts.SetOwning(false);
}

bool COVTaskTop::Delete() {
    // DeleteResults ends by loading again what stayed in the store, so group objects can be back
    // in memory when it returns.
    if (!DeleteResults()) {
        return false;
    }
    // The groups' records go below; their objects must not outlive them.
    FreeResults();
    if (g_bDatabaseMode && IsMainThread()) {
        CRecordTransaction groups(GetRecord()->GetDatabase());
        // The commit is tried only after every group record was forgotten; a refusal ends the
        // method before the task itself is touched.
        if (!ForgetChildren(GetRecord()->GetHypothesisGroups()) ||
            !groups.Commit("Error deleting hypothesis groups!")) {
            return false;
        }
    }
    return COVTask::Delete();
}

bool COVTaskTop::CanDelete(bool bReport) {
    if (!COVTask::CanDelete(bReport)) {
        return false;
    }
    for (int i = 0; i < m_hypotheses.GetSize(); ++i) {
        // Each hypothesis is asked without reporting and the loop ends at the first refusal, so
        // one box is shown however many hypotheses are in use.
        if (!m_hypotheses.GetAt(i)->CanDelete(false)) {
            if (bReport) {
                ShowRecordMessage(RecordMessageRule::Boxed, "Can't remove hypotheses because one or more are used!");
            }
            return false;
        }
    }
    return true;
}

bool COVTaskTop::GetParam(std::string& strText, std::string_view strName) {
    // The comparison ignores case, so "hypothesiscountweight" is answered too.
    if (CompareNoCase(strName, "HypothesisCountWeight") == 0) {
        strText = FormatDouble(m_hypotheses.GetWeightSum(), 3);
        return true;
    }
    return COVTask::GetParam(strText, strName);
}

bool COVTaskTop::GetArray(CExtObArray*& pArray, std::string_view strName) {
    // The task base answers first, so a name it knows is not looked up in the map below. The map
    // lasts for this call, while the lists registered in it are members of the task.
    if (COVTask::GetArray(pArray, strName)) {
        return true;
    }
    CTagOVObjectArrayMap arrays("ZurExport.OVTaskTop.Array");
    arrays.AddArray("Hypothesis", &m_hypotheses);
    arrays.AddArray("HypothesisGroup", &m_hypothesisGroups);
    arrays.AddArray("HypothesisAttribute", &m_hypothesisAttributes);
    arrays.AddArray("HypothesisFTLiteralI", &m_hypothesisLiterals);
    arrays.AddArray("HypothesisFTCedentI", &m_hypothesisCedentParts);
    return arrays.FindArray(strName, pArray);
}

void COVTaskTop::Attach() {
    AddToModelArray(g_OVMetabase.GetTasks(), this);
    // Detach leaves the list of whatever group m_pTaskGroup names at that time. This matches the
    // list entered here because SetTaskGroup moves the task whenever it changes the member.
    if (m_pTaskGroup != nullptr) {
        AddToModelArray(m_pTaskGroup->GetTasks(), this);
    }
    COVTask::Attach();
}

void COVTaskTop::Detach() {
    RemoveFromModelArray(g_OVMetabase.GetTasks(), this);
    if (m_pTaskGroup != nullptr) {
        RemoveFromModelArray(m_pTaskGroup->GetTasks(), this);
    }
    COVTask::Detach();
}

void COVTaskTop::SetTaskGroup(COVTaskGroup* pTaskGroup) {
    if (pTaskGroup == m_pTaskGroup) {
        return;
    }
    if (m_pTaskGroup != nullptr) {
        RemoveFromModelArray(m_pTaskGroup->GetTasks(), this);
    }
    // The member changes only after the removal above, which needs the old group to find the list
    // the task is leaving.
    m_pTaskGroup = pTaskGroup;
    GetRecord()->SetTaskGroup(pTaskGroup != nullptr ? pTaskGroup->GetRecord() : nullptr);
    if (m_pTaskGroup != nullptr) {
        AddToModelArray(m_pTaskGroup->GetTasks(), this);
    }
}

bool COVTaskTop::InitFromDB() {
    // The results are loaded only when the task base succeeded.
    return COVTask::InitFromDB() && LoadResults();
}

bool COVTaskTop::IsIdle() const {
    const CDBTask& task = *GetRecord();
    // Status and memory are both asked: a task that still holds hypotheses is not idle, even when
    // its status names no finished run. HasNoResults is virtual, so a derived task's own answer
    // counts here.
    return COVTask::IsIdle() && !task.IsGenerationSolved() && !task.IsGenerationInterrupted() &&
           !task.IsGenerationFailed() && HasNoResults();
}

bool COVTaskTop::HasNoResults() const {
    // Groups do not count. After DeleteResults the task may hold groups without members and still
    // have no results.
    return m_hypotheses.GetSize() == 0;
}

bool COVTaskTop::DeleteResults() {
    if (g_bDatabaseMode && IsMainThread()) {
        // The objects go first, so that none points to a record the deletes free; then what stays in the store
        // (everything, after a failed delete; the groups without members otherwise) is loaded again.
        ClearAttributes();
        FreeResults();
        const bool bDeleted = DeleteStoredResults();
        // Loaded whether or not the delete worked, so that memory shows the store's content in
        // both cases.
        const bool bLoaded = LoadResults();
        if (!bDeleted || !bLoaded) {
            // The state is not reset after a failure, so a task whose results stayed keeps the
            // status that belongs to them.
            return false;
        }
    }
    return ResetState();
}

// Goes in three steps: queue one bulk delete per table, forget the matching records in memory,
// then run the queue and commit. The queue must be filled before the first record is forgotten,
// because a record leaves its row alone only while the bulk deletes are pending.
bool COVTaskTop::DeleteStoredResults() {
    CDBTask& task = *GetRecord();
    CDBObjectDatabase* pDatabase = task.GetDatabase();
    CRecordTransaction transaction(pDatabase);
    CGroupDBDataArray& pending = pDatabase->GetPendingDeletes();
    const std::span<const char* const> procedureTables = GetProcedureResultTables();
    const auto queue = [&](const char* pszTable) {
        // One entry covers all of the task's rows in a table: for task 7 and "tiHypothesis" it is
        // keyed by TaskID 7.
        pending.Add(new CGroupDBData(pDatabase->FindTableArray(pszTable), "TaskID", task.GetID()));
    };
    // With two procedure tables P1 and P2 the queue reads tiHypothesisInGroup, P1, P2,
    // tiCoefficient, tiLiteralI, tiHypothesis, tiHypothesisExt.
    queue(kResultTables[0]);
    std::for_each(procedureTables.begin(), procedureTables.end(), queue);
    std::for_each(std::begin(kResultTables) + 1, std::end(kResultTables), queue);
    // A membership carries the task of its hypothesis, whichever task's group holds it: the bulk delete takes
    // every membership of the task's hypotheses, and so does memory.
    bool bForgotten = true;
    if (const auto* pMembers = pDatabase->GetTable<CSortDBHypothesisInGroupArray>()) {
        // Counting down keeps the indexes still to come right when a forgotten record leaves the
        // array.
        for (int i = pMembers->GetUpperBound(); bForgotten && i >= 0; --i) {
            if (pMembers->GetAt(i)->GetTask() == &task) {
                bForgotten = ForgetRecord(pMembers->GetAt(i));
            }
        }
    }
    // The procedure's rows hang on the headers: they go before them.
    for (const char* pszTable : procedureTables) {
        const CSortDBObjectArray* pRows = pDatabase->FindTableArray(pszTable);
        // A table that is not found starts the index at -1, so its loop is not entered.
        for (int i = pRows != nullptr ? pRows->GetUpperBound() : -1; bForgotten && i >= 0; --i) {
            if (pRows->GetRecordAt(i)->BelongsToTask(&task, false)) {
                bForgotten = ForgetRecord(pRows->GetRecordAt(i));
            }
        }
    }
    const CSortDBChildArray<CDBHypothesis>& hypotheses = task.GetHypotheses();
    // The reference shows the task's live list, so the loop ends when the last hypothesis has left
    // it or one refuses.
    while (bForgotten && !hypotheses.IsEmpty()) {
        bForgotten = ForgetHypothesis(hypotheses.GetAt(hypotheses.GetUpperBound()));
    }
    // The pending deletes run in any case, so that none is left for the next record's delete to skip its row.
    const bool bDeleted = pending.ExecuteDeletes();
    // Commit stands last in the chain: it is not reached when a record refused or a bulk delete
    // failed.
    return bForgotten && bDeleted &&
           transaction.Commit(FormatRecordMessage("Error deleting the results of task '%s'!", task.m_strName.c_str()));
}

bool COVTaskTop::ResetState() {
    CDBTask& task = *GetRecord();
    // Only these three outcomes turn into "not generated"; another status is kept, while the flag
    // and the counters below are cleared in every case.
    if (task.IsGenerationSolved() || task.IsGenerationInterrupted() || task.IsGenerationFailed()) {
        task.m_nTaskGenerationStatus = TaskGenerationStatus::NotGenerated;
    }
    task.m_bHypothesisGenerated = false;
    task.m_nGenerationNrOfTests = 0;
    task.m_nGenerationNrOfTestsHi = 0;
    task.m_nGridStreamedResultsCount = 0;
    // The metabase is stamped as changed only once the task's own row was stored.
    return Update() && SetLastMetaTaskChangesNow();
}

bool COVTaskTop::LoadResults() {
    // Results loaded before are replaced: a second load must neither lose nor duplicate an object.
    FreeResults();
    const bool bLoaded = LoadHypotheses() && LoadHypothesisGroups(this);
    // Runs even after a failed load, because FreeResults may have made the derived columns let go
    // of their hypotheses.
    ResolveSourceHypotheses(*this);
    return bLoaded;
}

bool COVTaskTop::LoadHypotheses() {
    return CreateTaskHypotheses(this);
}

void COVTaskTop::FreeResults() {
    // The columns derived from the hypotheses must not keep them past this point.
    if (!m_hypotheses.IsEmpty()) {
        ForgetSourceHypotheses(*this);
    }
    // The lists that merely point go first, then the groups, and the hypotheses last, so that no
    // derived list is left pointing at a destroyed object.
    m_hypothesisCedentParts.RemoveAll();
    m_hypothesisLiterals.RemoveAll();
    m_hypothesisAttributes.RemoveAll();
    m_hypothesisGroups.DeleteAll();
    m_hypotheses.DeleteAll();
}

bool COVTaskTop::InitAttributes() {
    const CSortOVDataColumnNameArray& columns = GetDataColumnsUsed();
    COVProgress progress("Initialising attributes", columns.GetSize(), 0, COVProgress::kNever);
    for (int i = 0; i < columns.GetSize(); ++i) {
        if (!columns.GetAt(i)->PrepareSourceData()) {
            return false;
        }
        progress.Step();
    }
    const CSortOVAttributeNameArray& attributes = GetAttributesUsed();
    for (int i = 0; i < attributes.GetSize(); ++i) {
        COVAttribute* pAttribute = attributes.GetAt(i);
        // An attribute that is already prepared is skipped, so repeated calls do not build its
        // cards again.
        if (!pAttribute->IsPrepared() && !pAttribute->PrepareKartaKategorie(GetID())) {
            return false;
        }
    }
    // Cleared only after all preparation succeeded: a failure above leaves the earlier lists as
    // they were, and a second call does not add to old entries.
    ClearAttributes();
    for (int i = 0; i < m_hypotheses.GetSize(); ++i) {
        const COVHypothesis& hypothesis = *m_hypotheses.GetAt(i);
        hypothesis.CollectDataColumns(m_hypothesisAttributes);
        hypothesis.CollectLiterals(m_hypothesisLiterals);
        hypothesis.CollectParts(m_hypothesisCedentParts);
    }
    return true;
}

bool COVTaskTop::ClearAttributes() {
    m_hypothesisCedentParts.RemoveAll();
    m_hypothesisLiterals.RemoveAll();
    m_hypothesisAttributes.RemoveAll();
    return true;
}

void COVTaskTop::AddHypothesis(COVHypothesis* pHypothesis) {
    AddToModelArray(m_hypotheses, pHypothesis);
}

void COVTaskTop::RemoveHypothesis(const COVHypothesis* pHypothesis) {
    RemoveFromModelArray(m_hypotheses, pHypothesis);
}

void COVTaskTop::ReserveHypotheses(int nCount) {
    m_hypotheses.ReserveMore(nCount);
}

void COVTaskTop::AddHypothesisGroup(COVHypothesisGroup* pGroup) {
    AddToModelArray(m_hypothesisGroups, pGroup);
}

void COVTaskTop::RemoveHypothesisGroup(const COVHypothesisGroup* pGroup) {
    RemoveFromModelArray(m_hypothesisGroups, pGroup);
}

CDBObject* COVTaskTop::GetSDConstructionType() const {
    const CDBTask& task = *GetRecord();
    // A task without a subtype gets 0, which matches no case and gives null.
    const long nType = task.m_pTaskSubType != nullptr ? task.m_pTaskSubType->GetID() : 0;
    switch (nType) {
    // The subtype decides which parameter record is asked. Null is also the answer when that
    // record is missing or has no construction set, so a caller cannot tell these cases apart.
    case 8:
        return task.m_pTaskDK != nullptr ? task.m_pTaskDK->m_pSDConstructionType : nullptr;
    case 9:
        return task.m_pTaskDF != nullptr ? task.m_pTaskDF->m_pSDConstructionType : nullptr;
    case 10:
        return task.m_pTaskDC != nullptr ? task.m_pTaskDC->m_pSDConstructionType : nullptr;
    default:
        return nullptr;
    }
}
