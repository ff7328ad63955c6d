#pragma once

#include "base/StringArrays.h"
#include "persist/DBKnowledgebase.h"
#include "persist/MetabaseTables.h"
#include "persist/SortDBObjectArray.h"
#include "persist/data/RecordTableRegistry.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "tests/base/TempFolder.h"
#include "tests/persist/ReportCapture.h"
#include "tests/persist/StoreStatements.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A knowledge base on an SQLite file with the tables of its own record classes, opened afresh by each Reopen as a
// sibling program would open it and loaded table by table in the registry's order. This program itself never
// opens one.
class KnowledgebaseFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Open();
        CExtStringArray lines;
        ForEachTable([&](CSortDBObjectArray& table) {
            ASSERT_TRUE(table.WriteCreateTableScript(lines, ScriptPlatformOf(*m_pKnowledgebase)));
        });
        ASSERT_TRUE(ExecuteScriptLines(*m_pKnowledgebase, lines)) << m_reports.Log();
    }
    void TearDown() override { Close(); }

    // Closes the open knowledge base, opens a new one on the file and loads its record tables.
    void Reopen() {
        Close();
        Open();
        ForEachTable([&](CSortDBObjectArray& table) { ASSERT_TRUE(table.DBLoadTable()) << m_reports.Log(); });
    }
    template <class Array> Array& Table() { return *m_pKnowledgebase->GetTable<Array>(); }
    // A new record of the array's table in the knowledge base, with the ID for a new row.
    template <class Array> auto* NewRecord() {
        auto* pRecord = Table<Array>().NewRecord();
        pRecord->SetID(Table<Array>().GetNewID());
        return pRecord;
    }
    void Store(CDBObject* pRecord) { ASSERT_TRUE(pRecord->DBInsert()) << m_reports.Log(); }
    long Count(const std::string& table) { return CountRows(*m_pKnowledgebase, table); }

    TempFolder m_folder;
    ReportCapture m_reports;
    std::unique_ptr<CDBKnowledgebase> m_pKnowledgebase;

private:
    void Open() {
        m_pKnowledgebase = std::make_unique<CDBKnowledgebase>();
        m_pKnowledgebase->SetUseConnectionString(true);
        m_pKnowledgebase->SetConnectionString(
            *SqliteConnectionString(m_folder.Path("kb.mdb"), SqliteOpen::CreateIfMissing, 2000));
        ASSERT_TRUE(m_pKnowledgebase->DBInit()) << m_reports.Log();
    }
    void Close() {
        if (m_pKnowledgebase != nullptr) {
            m_pKnowledgebase->DBDone();
            m_pKnowledgebase.reset();
        }
    }
    template <class Visit> void ForEachTable(Visit visit) {
        for (const RecordTableDef& table : RecordTableRegistry()) {
            if (table.holder == RecordTableHolder::Knowledgebase) {
                visit(*m_pKnowledgebase->FindTableArray(table.tableName));
            }
        }
    }
};
