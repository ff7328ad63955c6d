/*
 * Model side of an analytic task: it builds task objects from their records, keeps the settings
 * lists that hang on them and answers the template's questions about them. LoadTasks walks the
 * stored records, CreateTaskObject picks the class through a table keyed by procedure code, and
 * InitFromDB then registers the object and builds its bags and partial cedents. Two constant
 * tables steer most of the lookups, and the position of a row in the role table is also the index
 * of that role's list in the task. Changes go into the wrapped record first and reach the store
 * through Update, Insert or Delete. Code that changes a task is expected to ask CheckChangeAllowed
 * beforehand.
 */
#include "model/OVTask.h"

#include "base/AppLog.h"
#include "base/AutoGuards.h"
#include "base/DateTime.h"
#include "base/MessageBoxes.h"
#include "base/Numbers.h"
#include "base/OutputASCII.h"
#include "base/Texts.h"
#include "model/OVMetabase.h"
#include "model/OVTaskGroup.h"
#include "model/TagOVObjectMap.h"
#include "model/tasks/OVTaskAF.h"
#include "model/tasks/OVTaskCF.h"
#include "model/tasks/OVTaskDF.h"
#include "model/tasks/OVTaskET.h"
#include "model/tasks/OVTaskFT.h"
#include "model/tasks/OVTaskKL.h"
#include "model/tasks/OVTaskMC.h"
#include "model/tasks/OVTaskTop.h"
#include "persist/DBMetabase.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBDataTable.h"
#include "persist/data/DBUser.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskGroup.h"

#include <cstdio>

namespace {

COVUser* FindUserObject(const CDBUser* pRecord) {
    return static_cast<COVUser*>(FindWrapByDBObject(g_OVMetabase.GetUsers(), pRecord));
}

// Passes null through, so a task without a data table gets a record without a matrix.
CDBDataTable* RecordOf(const COVDataTable* pDataTable) {
    return pDataTable != nullptr ? pDataTable->GetRecord() : nullptr;
}

// Hours are not wrapped into days and a part of a second is dropped. 3725999 ms is 3725 whole
// seconds, of which 125 lie past the full hour, so the text is "1h 2m 5s".
std::string GenerationTimeText(long nMilliseconds) {
    const long nSecondsOfHour = (nMilliseconds / 1000) % 3600;
    char text[64];
    std::snprintf(text, sizeof text, "%ldh %ldm %lds", nMilliseconds / 3600000, nSecondsOfHour / 60,
                  nSecondsOfHour % 60);
    return text;
}

// The template's names of a task's run, each answered from the record.
struct RunParam {
    const char* name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing;
    // that lets the table be a compile-time constant.
    std::string (*value)(const CDBTask& task);
};

constexpr RunParam kRunParams[] = {
    {"GenerationStatus",
     [](const CDBTask& task) { return CDBTask::GetGenerationStatusName(task.m_nTaskGenerationStatus); }},
    {"IsGenerationInProcess", [](const CDBTask& task) { return YesNoText(task.IsGenerationPending()); }},
    {"IsGenerationFinished",
     [](const CDBTask& task) {
         // Finished means that the run has ended in whatever way, so an interrupted or failed run
         // answers yes as well as a solved one.
         return YesNoText(task.IsGenerationSolved() || task.IsGenerationInterrupted() || task.IsGenerationFailed());
     }},
    {"GenerationTime", [](const CDBTask& task) { return GenerationTimeText(task.m_nGenerationTotalTime); }},
};

// The roles of partial cedents by cedent type, in the order the task builds them, with the names the template
// knows their bags and arrays by. Any other cedent type is a condition.
struct CedentRole {
    long nCedentType;
    const char* bagName;
    const char* arrayName;
};

// The row number doubles as the index into m_roleCedentSettings, which has seven lists for these
// seven rows. A new role needs a row here and a larger array there, and moving a row moves the
// list that its cedents land in.
constexpr CedentRole kCedentRoles[] = {
    {2, "FTAntecedentBagSettings", "FTAntecedentSettings"},
    {3, "FTSuccedentBagSettings", "FTSuccedentSettings"},
    {4, "FTConditionBagSettings", "FTConditionSettings"},
    {5, "FTFirstSetBagSettings", "FTFirstSetSettings"},
    {6, "FTSecondSetBagSettings", "FTSecondSetSettings"},
    {7, "FTAntecedentVarBagSettings", "FTAntecedentVarSettings"},
    {8, "FTSuccedentVarBagSettings", "FTSuccedentVarSettings"},
};
// Index of the row with cedent type 4, not the type itself; it has to follow that row if the table
// is reordered.
constexpr std::size_t kConditionRole = 2;

// Turns a cedent type into a list index: type 5 gives 3. A missing type counts as 0, which no row
// has, so it ends at the condition's index 2 just like an unlisted type, and the result is a
// usable index in every case.
std::size_t RoleIndex(const CDBCedentType* pCedentType) {
    const long nType = pCedentType != nullptr ? pCedentType->GetID() : 0;
    for (std::size_t i = 0; i < std::size(kCedentRoles); ++i) {
        if (kCedentRoles[i].nCedentType == nType) {
            return i;
        }
    }
    return kConditionRole;
}

// Unlike RoleIndex, an unlisted type is not taken for a condition here: its bag goes by the type's
// own name, so it cannot hide the condition's bag in GetParam. A bag without a type gets an empty
// name.
std::string BagName(const COVFTCedentBagSettings& bag) {
    const CDBCedentType* pType = bag.GetCedentType();
    const long nType = pType != nullptr ? pType->GetID() : 0;
    for (const CedentRole& role : kCedentRoles) {
        if (role.nCedentType == nType) {
            return role.bagName;
        }
    }
    return pType != nullptr ? pType->GetName() : std::string();
}

// The cast is not checked at run time, so the lists passed here must hold partial cedents only,
// and the index must lie within the list.
COVFTCedentSettings* CedentAt(const CSortOVSettingsOrderArray& cedents, int nIndex) {
    return static_cast<COVFTCedentSettings*>(cedents.GetAt(nIndex));
}

// A procedure by its task-type code: the parameter row that its records must have, and the class of its tasks.
// A code without them (5, which names no procedure, and the procedures whose task classes the model has not yet)
// is known but makes no object.
struct TaskFactoryRow {
    long nTaskSubType;
    // Must be set in each row that has a maker, because CreateTaskObject calls it without a test
    // of its own.
    bool (*hasParameters)(const CDBTask& task);
    COVTask* (*make)(CDBTask* pRecord);
};

// Takes the record's member as a template argument, so that each procedure gets a function of one
// common signature that fits the table.
template <auto pLink> bool HasParameters(const CDBTask& task) {
    return task.*pLink != nullptr;
}

template <class Task> COVTask* MakeTask(CDBTask* pRecord) {
    return new Task(pRecord);
}

// Codes must be unique, as the search in CreateTaskObject ends at the first row that matches.
constexpr TaskFactoryRow kTaskFactory[] = {
    {1, &HasParameters<&CDBTask::m_pTaskFT>, &MakeTask<COVTask4ft>},
    {3, &HasParameters<&CDBTask::m_pTaskFT>, &MakeTask<COVTaskTvx>},
    {5, nullptr, nullptr},
    {6, &HasParameters<&CDBTask::m_pTaskKL>, &MakeTask<COVTaskKL>},
    {7, &HasParameters<&CDBTask::m_pTaskCF>, &MakeTask<COVTaskCF>},
    {8, &HasParameters<&CDBTask::m_pTaskDK>, &MakeTask<COVTaskDK>},
    {9, &HasParameters<&CDBTask::m_pTaskDF>, &MakeTask<COVTaskDF>},
    {10, &HasParameters<&CDBTask::m_pTaskDC>, &MakeTask<COVTaskDC>},
    {11, &HasParameters<&CDBTask::m_pTaskAF>, &MakeTask<COVTaskAF>},
    {12, &HasParameters<&CDBTask::m_pTaskET>, &MakeTask<COVTaskET>},
    {13, &HasParameters<&CDBTask::m_pTaskMC>, &MakeTask<COVTaskMC>},
};

// With the check on, the minimal length and the inclusion of extensions are off, and the other way round.
void SetPrimeCheckColumns(CDBTask& task, bool bCheck) {
    // Sets the five columns together so that they cannot drift apart. Nothing is stored here; that
    // is left to the caller.
    task.m_bPrimeCheck = bCheck;
    task.m_bPrimeCheckMinLen = !bCheck;
    task.m_bIncludeSameFreqExtensionCoefficient = !bCheck;
    task.m_bIncludeSameFreqExtensionLiteral = !bCheck;
    task.m_bIncludeWorseExtensionCondition = !bCheck;
}

} // namespace

// The record must not be null. The data table and the user are looked up once, here, so their
// model objects have to be registered before the tasks are loaded; one that comes later is not
// picked up by this task.
COVTask::COVTask(CDBTask* pRecord)
    : CDBWrapName(pRecord),
      m_pDataTable(static_cast<COVDataTable*>(FindWrapByDBObject(g_OVMetabase.GetDataTables(), pRecord->m_pDataTable))),
      m_pUser(FindUserObject(pRecord->m_pUser)) {
    SetListsOwning();
}

COVTask::COVTask(const std::string& strName, CDBTaskSubType* pTaskSubType, COVTaskGroup* pTaskGroup,
                 COVDataTable* pDataTable)
    : CDBWrapName(new CDBTask(CDBTask::NewID(), strName, pTaskSubType,
                              pTaskGroup != nullptr ? pTaskGroup->GetRecord() : nullptr, RecordOf(pDataTable))),
      m_pDataTable(pDataTable), m_pUser(FindUserObject(g_pCurrentUser)) {
    SetListsOwning();
}

// A partial cedent stands both in the list of all and in the list of its role. Were both owning,
// it would be destroyed twice, so ownership is left with the role lists. The constructors call
// this before anything is added.
void COVTask::SetListsOwning() {
    m_allCedentSettings.SetOwning(false);
    m_attributesUsed.SetOwning(false);
    m_dataColumnsUsed.SetOwning(false);
}

bool COVTask::Insert() {
    // The stamp goes first: a store that refuses it holds no row of the task, which is not linked into the model.
    return SetLastMetaControlPanelChangeNow() && CDBWrapName::Insert();
}

// Works in the order stamps, invalid mark, partial cedents, bags, and the wrapper last, so that a
// refusal at the start costs nothing.
bool COVTask::Delete() {
    CDBTask& task = *GetRecord();
    const CAutoOnOff beingDeleted(&task.m_bBeingDeleted);
    // The stamps go first: a store that refuses them has been told of no change, and the task stays whole.
    if (!SetLastMetaTaskChangesNow() || !task.SetValid(0)) {
        return false;
    }
    bool bSettingsDeleted = true;
    for (CSortOVSettingsOrderArray& cedents : m_roleCedentSettings) {
        // The call stands left of && on purpose: the other way round, one failure would skip the
        // deletion of all later lists.
        bSettingsDeleted = DeleteObjectArray(cedents) && bSettingsDeleted;
    }
    bSettingsDeleted = DeleteObjectArray(m_cedentBags) && bSettingsDeleted;
    if (!bSettingsDeleted || !CDBWrapName::Delete()) {
        // The task stays in the model after a failure, so its row is marked valid again; LoadTasks
        // would otherwise pass over it at the next load.
        GetRecord()->SetValid(1);
        return false;
    }
    return true;
}

// The list asked is GetTasks(), not GetAllTasks(), which Attach below fills.
bool COVTask::IsValid() const {
    return IsInModelArray(g_OVMetabase.GetTasks(), this);
}

// Tries the bags, then the names of the run, then the category total, and last the columns of the
// record. An earlier match hides a later one of the same name.
bool COVTask::GetParam(std::string& strText, std::string_view strName) {
    CTagOVObjectMap bags("ZurExport.OVTask.FTCedentBagSettings");
    for (int i = 0; i < m_cedentBags.GetSize(); ++i) {
        bags.AddObject(BagName(*m_cedentBags.GetAt(i)), m_cedentBags.GetAt(i));
    }
    // A name without a point addresses no bag.
    const std::size_t nPoint = strName.find('.');
    COVObject* pBag = nullptr;
    // For "FTAntecedentBagSettings.Rest" the point is at 23, so the first 23 characters select the
    // bag and "Rest" goes to it. If the first part names no bag, the whole name, point included,
    // goes on to the checks below.
    if (nPoint != std::string_view::npos && bags.FindObject(strName.substr(0, nPoint), pBag)) {
        return pBag->GetParam(strText, strName.substr(nPoint + 1));
    }
    for (const RunParam& param : kRunParams) {
        if (CompareNoCase(strName, param.name) == 0) {
            strText = param.value(*GetRecord());
            return true;
        }
    }
    // Sums over the attributes, not over the literals: attributes with 5 and 3 categories give "8"
    // even when two literals use the first one, because the list holds a used attribute once.
    if (CompareNoCase(strName, "TotalCategories") == 0) {
        long nCategories = 0;
        for (int i = 0; i < m_attributesUsed.GetSize(); ++i) {
            nCategories += m_attributesUsed.GetAt(i)->GetCategories().GetSize();
        }
        strText = std::to_string(nCategories);
        return true;
    }
    return CDBWrapName::GetParam(strText, strName);
}

// The map is built anew at each call, but it refers to the task's own lists, so the caller gets
// the live list and not a copy.
bool COVTask::GetArray(CExtObArray*& pArray, std::string_view strName) {
    CTagOVObjectArrayMap arrays("ZurExport.OVTask.Array");
    arrays.AddArray("FTCedentBagSettings", &m_cedentBags);
    arrays.AddArray("FTCedentSettings", &m_allCedentSettings);
    for (std::size_t i = 0; i < std::size(kCedentRoles); ++i) {
        // Relies on the shared index: row 1, the succedent, is paired with
        // m_roleCedentSettings[1].
        arrays.AddArray(kCedentRoles[i].arrayName, &m_roleCedentSettings[i]);
    }
    arrays.AddArray("Quantity", &m_attributesUsed);
    arrays.AddArray("Attribute", &m_dataColumnsUsed);
    // Without a data table the name is not offered at all, and the lookup treats it like any
    // unknown name.
    if (m_pDataTable != nullptr) {
        arrays.AddArray("Matrix.Attribute", &m_pDataTable->GetColumns());
    }
    return arrays.FindArray(strName, pArray);
}

bool COVTask::GetReferencedObjects(CExtObArray& objects) {
    CDBWrapName::GetReferencedObjects(objects);
    if (m_pDataTable != nullptr) {
        objects.Add(m_pDataTable);
    }
    return true;
}

void COVTask::Attach() {
    AddToModelArray(g_OVMetabase.GetAllTasks(), this);
}

void COVTask::Detach() {
    RemoveFromModelArray(g_OVMetabase.GetAllTasks(), this);
}

// Stops at the first list that refuses and undoes nothing, so the task is still registered when
// the answer is false.
bool COVTask::InitFromDB() {
    Attach();
    if (!LoadFTCedentBagSettings(this)) {
        return false;
    }
    for (const CedentRole& role : kCedentRoles) {
        if (!LoadFTCedentSettings(this, GetRecord()->GetFTCedentSettingsArray(FindDBCedentType(role.nCedentType)))) {
            return false;
        }
    }
    return true;
}

COVTask* COVTask::Clone() {
    return nullptr;
}

bool COVTask::CheckDataTable() {
    return m_pDataTable != nullptr && m_pDataTable->Check();
}

// Works in two passes. The first only reads and checks that each used attribute has a namesake in
// the new table, so a missing one is found before any literal has moved.
bool COVTask::SetDataTable(COVDataTable* pDataTable, COutputASCII& output) {
    const CSortOVAttributeNameArray& attributes = g_OVMetabase.GetAttributes();
    for (int i = 0; i < m_attributesUsed.GetSize(); ++i) {
        const std::string& strName = m_attributesUsed.GetAt(i)->GetName();
        if (attributes.FindAttribute(strName, pDataTable) == nullptr) {
            output.AddIndentedLine(FormatRecordMessage("Attribute '%s' not found in matrix '%s'!", strName.c_str(),
                                                       NameOrEmpty(pDataTable).c_str()),
                                   2);
            return false;
        }
    }
    // Every partial cedent's literals, whether or not its cedent type has a bag: a literal left behind would stay
    // on an attribute of the old table.
    for (int i = 0; i < m_allCedentSettings.GetSize(); ++i) {
        const COVFTCedentSettings* pCedent = CedentAt(m_allCedentSettings, i);
        // Rebinding moves a literal within its list only when its order changes, which it does not.
        for (int j = 0; j < pCedent->GetLiterals().GetSize(); ++j) {
            // A refusal here leaves the literals before this one already rebound, while the task
            // still names the old table. A caller must not take false to mean that nothing has
            // changed.
            if (!pCedent->GetLiteralAt(j)->RebindToDataTable(pDataTable, output)) {
                return false;
            }
        }
    }
    // The task's pointer and the record's matrix change together, and only after all literals have
    // followed.
    m_pDataTable = pDataTable;
    GetRecord()->SetDataTable(RecordOf(pDataTable));
    return Update();
}

bool COVTask::IsIdle() const {
    const CDBTask& task = *GetRecord();
    return !task.IsGenerationRequested() && !task.IsGenerationWaiting() && !task.IsGenerationRunning() &&
           !task.IsGridProcessing();
}

// Judges by the state held in memory. What a pooler has written to the row since counts only after
// RefreshGenerationState.
bool COVTask::CheckChangeAllowed() const {
    if (IsIdle()) {
        return true;
    }
    ReportErrorMessage("No change is allowed while the task is running!");
    return false;
}

bool COVTask::RefreshGenerationState() {
    return GetRecord()->ReadGenerationState();
}

// Literals are matched by identity and attributes by pointer, and the count stops at the literal
// itself. If the literals use A, B, A, A in this order, the last one gets 2 and the first one 0.
// The argument must not be null.
int COVTask::GetLiteralOccurrence(const COVFTLiteralSettings* pLiteral) const {
    int nOccurrence = 0;
    for (int i = 0; i < m_allCedentSettings.GetSize(); ++i) {
        const COVFTCedentSettings* pCedent = CedentAt(m_allCedentSettings, i);
        for (int j = 0; j < pCedent->GetLiterals().GetSize(); ++j) {
            const COVFTLiteralSettings* pOther = pCedent->GetLiteralAt(j);
            if (pOther == pLiteral) {
                return nOccurrence;
            }
            if (pOther->GetAttribute() == pLiteral->GetAttribute()) {
                ++nOccurrence;
            }
        }
    }
    return -1;
}

// Fixes the common head of the survey; a procedure adds its part by overriding WriteSurveyBody and
// keeps the head.
void COVTask::WriteSurvey(COutputASCII& output) {
    output.AddLine("Task name: " + GetName());
    output.AddLine("Task description: " + GetNote());
    output.AddEmptyLine();
    output.AddLine("Date of output: " + GetCurrentDate().Format());
    output.AddEmptyLine();
    WriteSurveyBody(output);
}

void COVTask::WriteSurveyBody(COutputASCII&) {}

bool COVTask::RenumberSettingsOrder() {
    bool bStored = true;
    for (CSortOVSettingsOrderArray& cedents : m_roleCedentSettings) {
        // As in Delete, the call comes before && so that the remaining lists are still renumbered
        // after one could not be stored.
        bStored = RenumberSettingsList(cedents) && bStored;
        for (int i = 0; i < cedents.GetSize(); ++i) {
            bStored = RenumberSettingsList(CedentAt(cedents, i)->GetLiterals()) && bStored;
        }
    }
    return bStored;
}

// Not the opposite of IsPrimeCheckEnabled: a record with mixed columns, such as the check off and
// one extension off too, answers false to both.
bool COVTask::IsPrimeCheckDisabled() const {
    const CDBTask& task = *GetRecord();
    return !task.m_bPrimeCheck && task.m_bIncludeSameFreqExtensionCoefficient &&
           task.m_bIncludeSameFreqExtensionLiteral && task.m_bIncludeWorseExtensionCondition;
}

void COVTask::DisablePrimeCheck() {
    SetPrimeCheckColumns(*GetRecord(), false);
}

bool COVTask::IsPrimeCheckEnabled() const {
    const CDBTask& task = *GetRecord();
    return task.m_bPrimeCheck && !task.m_bPrimeCheckMinLen && !task.m_bIncludeSameFreqExtensionCoefficient &&
           !task.m_bIncludeSameFreqExtensionLiteral && !task.m_bIncludeWorseExtensionCondition;
}

void COVTask::EnablePrimeCheck() {
    SetPrimeCheckColumns(*GetRecord(), true);
}

// Only a real change is noted as a changed parameter; setting the same value again leaves no
// trace.
void COVTask::SetHypothesesCountMax(int nCount) {
    if (GetRecord()->m_nHypothesesCountMax != nCount) {
        GetRecord()->m_nHypothesesCountMax = nCount;
        AddChangeParamInt("HypothesesCountMax", nCount);
    }
}

void COVTask::SetDisabled(bool bDisabled) {
    if (GetRecord()->m_bDisabledFlag != bDisabled) {
        GetRecord()->m_bDisabledFlag = bDisabled;
        AddChangeParamInt("Disabled", bDisabled ? 1 : 0);
    }
}

// Returns the task's own list, not a copy, so what the caller adds or removes shows in the task at
// once.
CSortOVSettingsOrderArray& COVTask::GetCedentSettingsArray(const CDBCedentType* pCedentType) {
    return m_roleCedentSettings[RoleIndex(pCedentType)];
}

const CSortOVSettingsOrderArray& COVTask::GetCedentSettingsArray(const CDBCedentType* pCedentType) const {
    return m_roleCedentSettings[RoleIndex(pCedentType)];
}

void COVTask::AddCedentSettings(COVFTCedentSettings* pCedent) {
    AddToModelArray(m_allCedentSettings, pCedent);
    // The role is worked out from the cedent type at the time of the call. The type must therefore
    // be the same when RemoveCedentSettings runs, or the cedent would be sought in another role's
    // list.
    AddToModelArray(GetCedentSettingsArray(pCedent->GetCedentType()), pCedent);
}

void COVTask::RemoveCedentSettings(COVFTCedentSettings* pCedent) {
    RemoveFromModelArray(m_allCedentSettings, pCedent);
    RemoveFromModelArray(GetCedentSettingsArray(pCedent->GetCedentType()), pCedent);
}

void COVTask::AddCedentBag(COVFTCedentBagSettings* pBag) {
    AddToModelArray(m_cedentBags, pBag);
}

void COVTask::RemoveCedentBag(COVFTCedentBagSettings* pBag) {
    RemoveFromModelArray(m_cedentBags, pBag);
}

// Looks for the bag object first, then for its record, and builds an object only around a record
// that has none yet. Null means that the record could not be had or that the new bag refused to
// initialise, so callers have to test for it.
COVFTCedentBagSettings* COVTask::GetFTCedentBagSettings(CDBCedentType* pCedentType) {
    if (COVFTCedentBagSettings* pBag = m_cedentBags.FindByCedentType(pCedentType)) {
        return pBag;
    }
    CDBFTCedentBagSettings* pRecord = GetRecord()->GetFTCedentBag(pCedentType);
    if (pRecord == nullptr) {
        return nullptr;
    }
    auto* pBag = new COVFTCedentBagSettings(this, pRecord);
    return InitModelObject(pBag) ? pBag : nullptr;
}

// The existence of a condition cedent is not enough: with maximal lengths 0 and 0 the answer is
// false, with 0 and 2 it is true. Cedents of an unlisted type count too, since RoleIndex files
// them under the condition.
bool COVTask::HasCondition() const {
    const CSortOVSettingsOrderArray& conditions = m_roleCedentSettings[kConditionRole];
    for (int i = 0; i < conditions.GetSize(); ++i) {
        if (CedentAt(conditions, i)->GetRecord()->m_nMaxLen > 0) {
            return true;
        }
    }
    return false;
}

// Uses are counted, for attributes and columns apart. Two attributes on one data column give that
// column two uses, so it stays listed until both are released.
void COVTask::AddAttributeUse(COVAttribute* pAttribute) {
    if (pAttribute == nullptr) {
        return;
    }
    m_attributeUses.AddRef(pAttribute);
    if (COVDataColumn* pColumn = pAttribute->GetDataColumn()) {
        m_dataColumnUses.AddRef(pColumn);
    }
}

// Must mirror AddAttributeUse call for call. The column is read from the attribute again here, so
// an attribute whose column changed in between would release a use that was never counted.
void COVTask::ReleaseAttributeUse(COVAttribute* pAttribute) {
    if (pAttribute == nullptr) {
        return;
    }
    m_attributeUses.Release(pAttribute);
    if (COVDataColumn* pColumn = pAttribute->GetDataColumn()) {
        m_dataColumnUses.Release(pColumn);
    }
}

// The cast holds because both constructors hand the base a CDBTask and nothing else.
CDBTask* COVTask::GetRecord() const {
    return static_cast<CDBTask*>(GetDBObject());
}

COVTask* CSortOVTaskNameArray::FindNameInDataTable(std::string_view strName, const COVDataTable* pDataTable) const {
    int nIndex = 0;
    // The list is sorted by name, so namesakes are neighbours and only their run needs a look.
    // With "A", "b", "B", "c" a search for "B" starts at index 1, tries 1 and 2 and stops at 3.
    // The result of the position search can be ignored, as the loop compares the name itself and
    // ends at once when it is absent.
    FindNamePos(strName, nIndex);
    for (; nIndex < GetSize() && CompareNoCase(GetAt(nIndex)->GetName(), strName) == 0; ++nIndex) {
        if (pDataTable == nullptr || GetAt(nIndex)->GetDataTable() == pDataTable) {
            return GetAt(nIndex);
        }
    }
    return nullptr;
}

COVTask* CreateTaskObject(CDBTask* pRecord) {
    // A record without a type gets code 0, which no row has, and so ends as an unknown type.
    const long nCode = pRecord->m_pTaskSubType != nullptr ? pRecord->m_pTaskSubType->GetID() : 0;
    for (const TaskFactoryRow& row : kTaskFactory) {
        if (row.nTaskSubType != nCode) {
            continue;
        }
        // The maker is tested first because a row without one has no parameter check to call
        // either. Code 6 with its parameter row makes a COVTaskKL; without that row, or with code
        // 5, the task is only logged. Code 2 has no row and reaches the error after the loop.
        if (row.make != nullptr && row.hasParameters(*pRecord)) {
            return row.make(pRecord);
        }
        // Left out of the model, but never silently: a script that cannot find the task learns why from the log.
        const char* pszWhy = row.make != nullptr ? "lacks the parameter row of its procedure"
                                                 : "is of a procedure that this program cannot load";
        WriteAppLog(FormatRecordMessage("The task '%s' (%d, procedure %d) %s; it is left out.",
                                        pRecord->m_strName.c_str(), static_cast<int>(pRecord->GetID()),
                                        static_cast<int>(nCode), pszWhy));
        return nullptr;
    }
    ReportErrorMessage(FormatRecordMessage("Unknown type of task in 'taTask'! (%d, %s)",
                                           static_cast<int>(pRecord->GetID()), pRecord->m_strName.c_str()));
    return nullptr;
}

// A record that makes no object is passed over and loading goes on; only an object that refuses to
// initialise ends it. A missing table counts as an empty one and gives true.
bool LoadTasks() {
    const CSortDBTaskArray* pTable = GetMainMetabase().GetTable<CSortDBTaskArray>();
    for (int i = 0; pTable != nullptr && i < pTable->GetSize(); ++i) {
        CDBTask* pRecord = pTable->GetAt(i);
        // Deleted tasks keep their row, so they are left out here by the mark that Delete sets.
        if (!pRecord->IsValid()) {
            continue;
        }
        COVTask* pTask = CreateTaskObject(pRecord);
        if (pTask != nullptr && !InitModelObject(pTask)) {
            return false;
        }
    }
    return true;
}

void RefreshActiveTasks(const CSortOVTaskNameArray& tasks) {
    for (int i = 0; i < tasks.GetSize(); ++i) {
        COVTask* pTask = tasks.GetAt(i);
        // The choice rests on the state in memory, so an idle task costs no read. The result of a
        // reread is not used, and one that fails does not keep the other tasks from being
        // refreshed.
        if (!pTask->IsIdle()) {
            pTask->RefreshGenerationState();
        }
    }
}
