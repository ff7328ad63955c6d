#include "model/OVTask.h"

#include "base/MessageBoxes.h"
#include "base/Numbers.h"
#include "base/Texts.h"
#include "model/OVMetabase.h"
#include "model/OVTaskGroup.h"
#include "model/TagOVObjectMap.h"
#include "model/tasks/OVTaskTop.h"
#include "persist/DBMetabase.h"
#include "persist/data/DBDataTable.h"
#include "persist/data/DBUser.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskGroup.h"

#include <cstdio>

namespace {

COVUser* FindUserObject(const CDBUser* pRecord) {
    return static_cast<COVUser*>(FindWrapByDBObject(g_OVMetabase.GetUsers(), pRecord));
}

CDBDataTable* RecordOf(const COVDataTable* pDataTable) {
    return pDataTable != nullptr ? pDataTable->GetRecord() : nullptr;
}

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
    std::string (*value)(const CDBTask& task);
};

constexpr RunParam kRunParams[] = {
    {"GenerationStatus",
     [](const CDBTask& task) { return CDBTask::GetGenerationStatusName(task.m_nTaskGenerationStatus); }},
    {"IsGenerationInProcess",
     [](const CDBTask& task) {
         return YesNoText(task.IsGenerationRequested() || task.IsGenerationWaiting() || task.IsGenerationRunning());
     }},
    {"IsGenerationFinished",
     [](const CDBTask& task) {
         return YesNoText(task.IsGenerationSolved() || task.IsGenerationInterrupted() || task.IsGenerationFailed());
     }},
    {"GenerationTime", [](const CDBTask& task) { return GenerationTimeText(task.m_nGenerationTotalTime); }},
};

// A procedure by its task-type code: the parameter row that its records must have, and the class of its tasks.
// A code without them (5, which names no procedure, and the procedures whose parameter tables this metabase
// does not hold yet) is known but makes no object.
struct TaskFactoryRow {
    long nTaskSubType;
    bool (*hasParameters)(const CDBTask& task);
    COVTask* (*make)(CDBTask* pRecord);
};

template <auto pLink> bool HasParameters(const CDBTask& task) {
    return task.*pLink != nullptr;
}

template <class Task> COVTask* MakeTask(CDBTask* pRecord) {
    return new Task(pRecord);
}

constexpr TaskFactoryRow kTaskFactory[] = {
    {1, &HasParameters<&CDBTask::m_pTaskFT>, &MakeTask<COVTaskTop>},
    {3, &HasParameters<&CDBTask::m_pTaskFT>, &MakeTask<COVTaskTop>},
    {5, nullptr, nullptr},
    {6, nullptr, nullptr},
    {7, nullptr, nullptr},
    {8, nullptr, nullptr},
    {9, nullptr, nullptr},
    {10, nullptr, nullptr},
    {11, nullptr, nullptr},
    {12, &HasParameters<&CDBTask::m_pTaskET>, &MakeTask<COVTaskTop>},
    {13, &HasParameters<&CDBTask::m_pTaskMC>, &MakeTask<COVTaskTop>},
};

// With the check on, the minimal length and the inclusion of extensions are off, and the other way round.
void SetPrimeCheckColumns(CDBTask& task, bool bCheck) {
    task.m_bPrimeCheck = bCheck;
    task.m_bPrimeCheckMinLen = !bCheck;
    task.m_bIncludeSameFreqExtensionCoefficient = !bCheck;
    task.m_bIncludeSameFreqExtensionLiteral = !bCheck;
    task.m_bIncludeWorseExtensionCondition = !bCheck;
}

} // namespace

COVTask::COVTask(CDBTask* pRecord)
    : CDBWrapName(pRecord),
      m_pDataTable(static_cast<COVDataTable*>(FindWrapByDBObject(g_OVMetabase.GetDataTables(), pRecord->m_pDataTable))),
      m_pUser(FindUserObject(pRecord->m_pUser)) {}

COVTask::COVTask(const std::string& strName, CDBTaskSubType* pTaskSubType, COVTaskGroup* pTaskGroup,
                 COVDataTable* pDataTable)
    : CDBWrapName(new CDBTask(CDBTask::NewID(), strName, pTaskSubType,
                              pTaskGroup != nullptr ? pTaskGroup->GetRecord() : nullptr, RecordOf(pDataTable))),
      m_pDataTable(pDataTable), m_pUser(FindUserObject(g_pCurrentUser)) {}

bool COVTask::Insert() {
    if (!CDBWrapName::Insert()) {
        return false;
    }
    SetLastMetaControlPanelChangeNow();
    return true;
}

bool COVTask::Delete() {
    if (!GetRecord()->SetValid(0)) {
        return false;
    }
    if (!CDBWrapName::Delete()) {
        GetRecord()->SetValid(1);
        return false;
    }
    SetLastMetaTaskChangeNow();
    SetLastMetaControlPanelChangeNow();
    return true;
}

bool COVTask::IsValid() const {
    return IsInModelArray(g_OVMetabase.GetTasks(), this);
}

bool COVTask::GetParam(std::string& strText, std::string_view strName) {
    for (const RunParam& param : kRunParams) {
        if (CompareNoCase(strName, param.name) == 0) {
            strText = param.value(*GetRecord());
            return true;
        }
    }
    return CDBWrapName::GetParam(strText, strName);
}

bool COVTask::GetArray(CExtObArray*& pArray, std::string_view strName) {
    CTagOVObjectArrayMap arrays("ZurExport.OVTask.Array");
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

bool COVTask::SetDataTable(COVDataTable* pDataTable, std::string&) {
    m_pDataTable = pDataTable;
    GetRecord()->SetDataTable(RecordOf(pDataTable));
    return Update();
}

bool COVTask::IsIdle() const {
    const CDBTask& task = *GetRecord();
    return !task.IsGenerationRequested() && !task.IsGenerationWaiting() && !task.IsGenerationRunning() &&
           !task.IsGridProcessing();
}

bool COVTask::CheckChangeAllowed() const {
    if (IsIdle()) {
        return true;
    }
    ReportErrorMessage("No change is allowed while the task is running!");
    return false;
}

void COVTask::RefreshGenerationState() {
    GetRecord()->ReadGenerationState();
}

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

CDBTask* COVTask::GetRecord() const {
    return static_cast<CDBTask*>(GetDBObject());
}

COVTask* CSortOVTaskNameArray::FindNameInDataTable(std::string_view strName, const COVDataTable* pDataTable) const {
    int nIndex = 0;
    FindNamePos(strName, nIndex);
    for (; nIndex < GetSize() && CompareNoCase(GetAt(nIndex)->GetName(), strName) == 0; ++nIndex) {
        if (pDataTable == nullptr || GetAt(nIndex)->GetDataTable() == pDataTable) {
            return GetAt(nIndex);
        }
    }
    return nullptr;
}

COVTask* CreateTaskObject(CDBTask* pRecord) {
    const long nCode = pRecord->m_pTaskSubType != nullptr ? pRecord->m_pTaskSubType->GetID() : 0;
    for (const TaskFactoryRow& row : kTaskFactory) {
        if (row.nTaskSubType == nCode) {
            return row.make != nullptr && row.hasParameters(*pRecord) ? row.make(pRecord) : nullptr;
        }
    }
    ReportErrorMessage(FormatRecordMessage("Unknown type of task in 'taTask'! (%d, %s)",
                                           static_cast<int>(pRecord->GetID()), pRecord->m_strName.c_str()));
    return nullptr;
}

bool LoadTasks() {
    const CSortDBTaskArray* pTable = GetMainMetabase().GetTable<CSortDBTaskArray>();
    for (int i = 0; pTable != nullptr && i < pTable->GetSize(); ++i) {
        CDBTask* pRecord = pTable->GetAt(i);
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
        if (!pTask->IsIdle()) {
            pTask->RefreshGenerationState();
        }
    }
}
