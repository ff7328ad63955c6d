#pragma once

#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBDataTable.h"
#include "persist/data/DBUser.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskGroup.h"
#include "tests/persist/data/LoadedMetabase.h"

#include <string>

// A metabase that loads its tasks and the pooler's rows, opened as the program's main metabase so that it
// works as the current user; it has one data table, "Loans", and the default group of tasks.
class TaskMetabaseTest : public LoadedMetabaseTest {
protected:
    void SetUp() override {
        LoadedMetabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        g_LoadOptions.LoadMain = true;
        g_LoadOptions.LoadRireVizodi = true;
        g_LoadOptions.LoadRaveDoriva = true;
        ASSERT_TRUE(Reopen(true)) << m_reports.Log();
        auto* pLoans = new CDBDataTable(1, "Loans", FindDBDataTableSubType(1));
        ASSERT_TRUE(pLoans->DBInsert()) << m_reports.Log();
    }

    CDBDataTable& Loans() { return *Table<CSortDBDataTableArray>().FindByID(1); }
    CDBTaskGroup& DefaultGroup() { return *Table<CSortDBTaskGroupArray>().FindByID(1); }
    CDBTask& Task(long nID) { return *Table<CSortDBTaskArray>().FindByID(nID); }
    CDBUser& User(long nID) { return *Table<CSortDBUserArray>().FindByID(nID); }
    // The integer column of the stored row; -1 when it cannot be read.
    long StoredLong(const std::string& table, const std::string& column, const std::string& condition) {
        long nValue = -1;
        m_pMetabase->SelectValue(&nValue, kDBKindInteger, column, table, condition, "");
        return nValue;
    }

    // A stored attribute of no data column in the root group.
    CDBAttribute& AddAttribute(const std::string& name) {
        auto* pAttribute =
            new CDBAttribute(CDBAttribute::NewID(), name, nullptr, Table<CSortDBAttributeGroupArray>().FindByID(1));
        EXPECT_TRUE(pAttribute->DBInsert()) << m_reports.Log();
        return *pAttribute;
    }
    long StoredUseCount(const CDBObject& record) {
        return StoredLong(record.TableNameSQL(), "wSavedCountUsed",
                          record.ColumnIDNameSQL() + " = " + std::to_string(record.GetID()));
    }

    // A stored 4ft task of the default group on Loans, valid when asked.
    CDBTask& AddTask(const std::string& name, bool bValid = true) {
        auto* pTask = new CDBTask(CDBTask::NewID(), name, FindDBTaskSubType(1), &DefaultGroup(), &Loans());
        EXPECT_TRUE(pTask->DBInsert()) << m_reports.Log();
        if (bValid) {
            EXPECT_TRUE(pTask->SetValid(1));
        }
        return *pTask;
    }
};
