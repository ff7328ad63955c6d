#include "import/pmml/ZurImportTaskFrame.h"

#include "base/AutoGuards.h"
#include "base/TimeLog.h"
#include "base/XMLSimpleParser.h"
#include "base/XMLUzel.h"
#include "import/pmml/PMMLReading.h"
#include "import/pmml/ZurImport.h"
#include "model/OVMetabase.h"
#include "model/OVTask.h"
#include "model/OVTaskGroup.h"
#include "model/tasks/TaskCreationNesting.h"
#include "persist/DBMessageText.h"
#include "persist/tasks/DBTask.h"

namespace {

std::string AreaText(const STaskReaderFrame& frame, const char* number, const char* message) {
    return std::string("(") + frame.area + "." + number + ") ZurImport." + frame.area + " - " + message;
}

} // namespace

bool RunTaskReaderFrame(CZurImport& importer, const STaskReaderFrame& frame, const CXMLSimpleParser& parser,
                        bool bRequired, COVDataTable* pDataTable, COVTask*& pTask, const TaskSections& sections) {
    pTask = nullptr;
    const CXMLUzel* pModel = FindTaskModel(parser, frame.modelName);
    if (pModel == nullptr)
        return !bRequired ||
               importer.RecordError(AreaText(frame, "010", (std::string("no ") + frame.area + " found").c_str()));
    const CTimeLogScope timeLog(frame.timeLogName, true);
    const CXMLUzel* pTaskSetting = pModel->GetChild("TaskSetting");
    if (pTaskSetting == nullptr)
        return importer.RecordError(AreaText(frame, "020", "<TaskSetting> tag not found"));
    const CXMLUzel* pExtension = FindExtension(*pTaskSetting, "Orveda");

    CSortOVTaskGroupNameArray& groups = g_OVMetabase.GetTaskGroups();
    COVTaskGroup* pGroup = nullptr;
    if (pExtension != nullptr) {
        const std::string strGroup = pExtension->GetChildText("TaskGroup");
        if (!strGroup.empty())
            pGroup = static_cast<COVTaskGroup*>(groups.FindName(strGroup));
    }
    if (pGroup == nullptr)
        pGroup = static_cast<COVTaskGroup*>(FindDefaultObject(groups));

    const std::string strName = pModel->GetAtributValue("modelName");
    if (strName.empty())
        return importer.RecordError(AreaText(frame, "030", "no taskName specified"));
    if (g_OVMetabase.GetTasks().FindName(strName) != nullptr)
        return importer.RecordError(
            FillMessage(AreaText(frame, "040", "task with name '%s' already exists"), {strName}));

    // The task's row is marked valid by whoever ends the outermost creation: here, once everything is read.
    const CTaskCreationScope creation;
    COVTask* pNew = frame.newTask(strName, pGroup, pDataTable);
    if (!pNew->Insert()) {
        // Never stored, the task's record belongs to no table array: it goes with the task, after the task has
        // freed its procedure's record, which it tells by the task's.
        const CDBTask* pRecord = pNew->GetRecord();
        delete pNew;
        delete pRecord;
        return importer.RecordError(FillMessage("Error creating task '%s'", {strName}));
    }
    pTask = pNew;
    // The defaults that insertion made are replaced, which the delete checks of the settings would refuse.
    const CAutoOnOff rebuilding(&pNew->GetRecord()->m_bSettingsReplacing);

    if (pExtension != nullptr) {
        if (frame.readExtension != nullptr && !frame.readExtension(importer, *pNew, *pExtension))
            return false;
        const std::string strCountMax = pExtension->GetChildText("HypothesesCountMax");
        std::int32_t nCountMax = 0;
        if (!strCountMax.empty()) {
            if (!importer.ReadWhole32("HypothesesCountMax", strCountMax, nCountMax))
                return false;
            pNew->SetHypothesesCountMax(nCountMax);
        }
        const std::string strNotice = pExtension->GetChildText("TaskNotice");
        const std::string strNoticeBefore = pNew->GetRecord()->m_strNotice;
        if (!strNotice.empty())
            pNew->GetRecord()->m_strNotice = strNotice;
        if (!importer.StoreChanges(*pNew, "task", strName)) {
            // Deleting the task stores its reset state; a notice the store refused would have it refused again
            // and leave the task behind.
            pNew->GetRecord()->m_strNotice = strNoticeBefore;
            return false;
        }
    }
    if (!sections(*pNew, *pTaskSetting))
        return false;
    return !CTaskCreationScope::IsOutermost() || pNew->GetRecord()->SetValid(1);
}
