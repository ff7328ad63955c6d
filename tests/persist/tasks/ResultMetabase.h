#pragma once

#include "persist/DBColumnArray.h"
#include "persist/tasks/DBHypothesis.h"
#include "tests/persist/tasks/TaskMetabase.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// A metabase that loads the results of every procedure, with two valid tasks, 1 and 2, and one valid hypothesis
// header of each, 1 of task 1 and 2 of task 2. A test writes the procedure's result rows by hand, as a pooler
// does, and reopens.
class ResultMetabaseTest : public TaskMetabaseTest {
protected:
    void SetUp() override {
        TaskMetabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        for (bool SMetabaseLoadOptions::*option :
             {&SMetabaseLoadOptions::LoadTaskDescription, &SMetabaseLoadOptions::LoadInterpretation,
              &SMetabaseLoadOptions::LoadKLResults, &SMetabaseLoadOptions::LoadCFResults,
              &SMetabaseLoadOptions::LoadDKResults, &SMetabaseLoadOptions::LoadDCResults,
              &SMetabaseLoadOptions::LoadDFResults, &SMetabaseLoadOptions::LoadAFResults,
              &SMetabaseLoadOptions::LoadETResults, &SMetabaseLoadOptions::LoadMCResults}) {
            g_LoadOptions.*option = true;
        }
        AddTask("First");
        AddTask("Second");
        Execute("INSERT INTO tiHypothesis (HypothesisID, Ord, TaskID, DBObjectValid, FreqA, FreqB, FreqC, FreqD, "
                "Weight, wSavedCountUsed) VALUES (1, 1, 1, 1, 0, 0, 0, 0, 0, 0), (2, 1, 2, 1, 0, 0, 0, 0, 0, 0)");
    }

    CDBHypothesis& Hypothesis(long nID) { return *Table<CSortDBHypothesisArray>().FindByID(nID); }
    long Rows(const std::string& table, const std::string& condition = {}) {
        return Count(*m_pMetabase, table, condition);
    }
    // Deletes a record as the result model does, and frees it.
    template <class Record> void Delete(Record* pRecord) {
        ASSERT_TRUE(pRecord->DBDelete()) << m_reports.Log();
        delete pRecord;
    }
    // The columns of the record class's INSERT, or of its other statements.
    template <class Record> std::string ColumnList(bool bForInsert) {
        CDBColumnArray columns(m_pMetabase.get());
        columns.SetForInsert(bForInsert);
        Record::DefineTableColumns(columns);
        return columns.GetColumnList(true);
    }
    // Only the INSERT of each record class names the task, as its last column.
    template <class... Records> void ExpectTaskColumnOnlyInInserts() {
        (ExpectTaskColumnOnlyInInsert<Records>(), ...);
    }
    // With a row of each task more in each table: the rows of task 1 go with one DELETE per table, keyed by the
    // task column that only INSERTs write; task 2 keeps its rows.
    void ExpectDeletedByTask(const std::vector<const char*>& tables) {
        CGroupDBDataArray& pending = m_pMetabase->GetPendingDeletes();
        std::vector<long> kept;
        for (const char* table : tables) {
            CSortDBObjectArray* pTable = m_pMetabase->FindTableArray(table);
            ASSERT_NE(pTable, nullptr) << table;
            const std::unique_ptr<CDBObject> pRecord(pTable->NewObject());
            Execute(std::string("INSERT INTO ") + table + " (" + pRecord->ColumnIDNameSQL() +
                    ", TaskID) VALUES (1000, 1), (1001, 2)");
            kept.push_back(Rows(table, "TaskID = 2"));
            pending.Add(new CGroupDBData(pTable, "TaskID", 1));
        }
        pending.ExecuteDeletes();
        for (std::size_t i = 0; i < tables.size(); ++i) {
            SCOPED_TRACE(tables[i]);
            EXPECT_EQ(Rows(tables[i], "TaskID = 1"), 0);
            EXPECT_EQ(Rows(tables[i], "TaskID = 2"), kept[i]);
        }
    }

private:
    template <class Record> void ExpectTaskColumnOnlyInInsert() {
        SCOPED_TRACE(Record::kTableName);
        const std::string insert = ColumnList<Record>(true);
        const std::string other = ColumnList<Record>(false);
        EXPECT_EQ(insert, other + ", TaskID");
        EXPECT_EQ(other.find("TaskID"), std::string::npos);
    }
};
