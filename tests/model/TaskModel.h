#pragma once

#include "model/OVMetabase.h"
#include "persist/data/DBUser.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "persist/tasks/DBTaskCF.h"
#include "persist/tasks/DBTaskDF.h"
#include "persist/tasks/DBTaskET.h"
#include "persist/tasks/DBTaskFT.h"
#include "persist/tasks/DBTaskGroup.h"
#include "persist/tasks/DBTaskKL.h"
#include "persist/tasks/DBTaskMC.h"
#include "tests/model/ModelStore.h"

#include <string>

// The metabase of the store with two data tables, Loans and Deposits, loaded into the model with its tasks and
// the poolers' rows.
class TaskModelTest : public ModelStoreTest {
protected:
    void SetUp() override {
        ModelStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // As the program has it, so that the metabase works as its current user.
        g_pMainMetabase = &GetMainMetabase();
        StoreDSN("");
        g_LoadOptions.LoadSource = true;
        g_LoadOptions.LoadMain = true;
        g_LoadOptions.LoadRireVizodi = true;
        g_LoadOptions.LoadRaveDoriva = true;
        ASSERT_TRUE(g_OVMetabase.LoadData()) << m_reports.Log();
        StoreTable("Loans");
        StoreTable("Deposits");
    }
    void TearDown() override {
        ModelStoreTest::TearDown();
        g_pMainMetabase = nullptr;
    }

    // A task record of the procedure on Loans in the default group, stored as another program would have stored
    // it: with the parameter row of its procedure when asked, made valid when asked.
    CDBTask* StoreTask(const std::string& strName, long nProcedure, bool bParameters = true, bool bValid = true) {
        CDBMetabase& metabase = GetMainMetabase();
        auto* pTask = new CDBTask(CDBTask::NewID(), strName, FindDBTaskSubType(nProcedure),
                                  metabase.GetTable<CSortDBTaskGroupArray>()->FindByID(1),
                                  metabase.GetTable<CSortDBDataTableArray>()->FindByID(1));
        EXPECT_TRUE(pTask->DBInsert()) << m_reports.Log();
        if (bParameters) {
            CDBObject* pRow = nProcedure == 12   ? static_cast<CDBObject*>(new CDBTaskET(CDBTaskET::NewID(), pTask))
                              : nProcedure == 13 ? static_cast<CDBObject*>(new CDBTaskMC(CDBTaskMC::NewID(), pTask))
                              : nProcedure == 9  ? static_cast<CDBObject*>(new CDBTaskDF(CDBTaskDF::NewID(), pTask))
                              : nProcedure == 11 ? static_cast<CDBObject*>(new CDBTaskAF(CDBTaskAF::NewID(), pTask))
                              : nProcedure == 7  ? static_cast<CDBObject*>(new CDBTaskCF(CDBTaskCF::NewID(), pTask))
                              : nProcedure == 10 ? static_cast<CDBObject*>(new CDBTaskDC(CDBTaskDC::NewID(), pTask))
                              : nProcedure == 6  ? static_cast<CDBObject*>(new CDBTaskKL(CDBTaskKL::NewID(), pTask))
                              : nProcedure == 8  ? static_cast<CDBObject*>(new CDBTaskDK(CDBTaskDK::NewID(), pTask))
                                                 : static_cast<CDBObject*>(new CDBTaskFT(CDBTaskFT::NewID(), pTask));
            EXPECT_TRUE(pRow->DBInsert()) << m_reports.Log();
        }
        if (bValid) {
            EXPECT_TRUE(pTask->SetValid(1));
        }
        return pTask;
    }

    // The next loads take the tasks' settings and the results of the 4ft, Ra4ze and RI4vi tasks.
    static void LoadPairResultsToo() {
        g_LoadOptions.LoadTaskDescription = true;
        g_LoadOptions.LoadInterpretation = true;
        g_LoadOptions.LoadFTResults = true;
        g_LoadOptions.LoadAFResults = true;
        g_LoadOptions.LoadDFResults = true;
    }
    // The cedent settings of the task, one line each: its bags, then its partial cedents in list order.
    static std::string DescribeCedents(COVTask& task) {
        std::string text;
        const CSortOVFTCedentBagSettingsArray& bags = task.GetCedentBags();
        for (int i = 0; i < bags.GetSize(); ++i) {
            const CDBFTCedentBagSettings& bag = *bags.GetAt(i)->GetRecord();
            text += "bag " + std::to_string(bag.m_pCedentType->GetID()) + " " + std::to_string(bag.m_nMinLen) + "-" +
                    std::to_string(bag.m_nMaxLen) + "\n";
        }
        const CSortOVSettingsOrderArray& cedents = task.GetAllCedentSettings();
        for (int i = 0; i < cedents.GetSize(); ++i) {
            const CDBFTCedentSettings& cedent = *static_cast<COVFTCedentSettings*>(cedents.GetAt(i))->GetRecord();
            text += "cedent " + std::to_string(cedent.m_pCedentType->GetID()) + " " + cedent.m_strName + " " +
                    std::to_string(cedent.m_nOrd) + " " + std::to_string(cedent.m_nMinLen) + "-" +
                    std::to_string(cedent.m_nMaxLen) + "\n";
        }
        return text;
    }
    // The value of the name, which must be known.
    static std::string Param(COVObject& object, const std::string& strName) {
        std::string strText;
        EXPECT_TRUE(object.GetParam(strText, strName)) << strName;
        return strText;
    }
    static COVTask* FindTask(const std::string& strName) {
        return static_cast<COVTask*>(g_OVMetabase.GetAllTasks().FindName(strName));
    }
    static COVDataTable* DataTable(const std::string& strName) {
        return static_cast<COVDataTable*>(g_OVMetabase.GetDataTables().FindName(strName));
    }
    static COVTaskGroup* DefaultGroup() {
        return static_cast<COVTaskGroup*>(FindDefaultObject(g_OVMetabase.GetTaskGroups()));
    }
    static std::string Names(const CSortOVTaskNameArray& tasks) {
        std::string names;
        for (int i = 0; i < tasks.GetSize(); ++i) {
            names += (names.empty() ? "" : " ") + tasks.GetAt(i)->GetName();
        }
        return names;
    }
    long StoredLong(const std::string& column, const std::string& table, const std::string& condition) {
        long nValue = -1;
        GetMainMetabase().SelectValue(&nValue, kDBKindInteger, column, table, condition, "");
        return nValue;
    }
    SDateTime StoredStamp(const std::string& name) {
        SDateTime stamp;
        GetMainMetabase().SelectValue(&stamp, kDBKindDateTime, "dateValue", "tpParamsDB", "Name = '" + name + "'",
                                      "");
        return stamp;
    }
    // Both change stamps of the tasks set back to a day long past.
    void AgeTheStamps() {
        SDateTime old;
        old.Set(2001, 1, 1, 0, 0, 0);
        CSortDBParamsMBArray& params = GetMainMetabase().GetParams();
        ASSERT_TRUE(params.SetLastMetaTaskChange(old) && params.SetLastMetaControlPanelChange(old));
    }
};

