#pragma once

// The loans metabase with a task of each further procedure beside its 4ft task ("Amounts" CF, "Regions" KL, "Sets"
// RI4vi, "Actions" Ra4ze, "Tree" ETree, "Clusters" MCluster, IDs 2 to 7), for the scripts that ovexec runs on the
// settings of those procedures; the test reads back what the scripts stored.
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskCF.h"
#include "persist/tasks/DBTaskDF.h"
#include "persist/tasks/DBTaskET.h"
#include "persist/tasks/DBTaskKL.h"
#include "persist/tasks/DBTaskMC.h"
#include "tests/host/RunOVExec.h"
#include "tests/script/tasks/LoanTaskScript.h"
#include "tests/support/BuildPaths.h"

#include <string>

class ProcedureTaskScriptTest : public LoanTaskScriptTest {
protected:
    void SetUp() override {
        LoanTaskScriptTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(Reload()) << m_reports.Log();
        Store(new CDBTaskCF(CDBTaskCF::NewID(), StoreProcedureTask("Amounts", 7)));
        Store(new CDBTaskKL(CDBTaskKL::NewID(), StoreProcedureTask("Regions", 6)));
        Store(new CDBTaskDF(CDBTaskDF::NewID(), StoreProcedureTask("Sets", 9)));
        Store(new CDBTaskAF(CDBTaskAF::NewID(), StoreProcedureTask("Actions", 11)));
        Store(new CDBTaskET(CDBTaskET::NewID(), StoreProcedureTask("Tree", 12)));
        Store(new CDBTaskMC(CDBTaskMC::NewID(), StoreProcedureTask("Clusters", 13)));
        g_OVMetabase.Clear();
    }

    // A valid task of the procedure's task type on the loans, in the first task group; its parameter row is the
    // caller's.
    CDBTask* StoreProcedureTask(const std::string& strName, long nType) {
        auto* pTask = Store(new CDBTask(CDBTask::NewID(), strName, FindDBTaskSubType(nType),
                                        GetMainMetabase().GetTable<CSortDBTaskGroupArray>()->FindByID(1),
                                        Table("Loans")->GetRecord()));
        EXPECT_TRUE(pTask->SetValid(1));
        return pTask;
    }

    RunResult RunScript(const std::string& script) {
        return RunOVExec({"-Quiet", "-Input:" + std::string(kTestScriptsDir) + "/" + script});
    }
    long Stored(const std::string& table, const std::string& condition) {
        return Count(GetMainMetabase(), table, condition);
    }
};
