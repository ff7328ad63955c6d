#pragma once

#include "persist/DBMetabase.h"
#include "tests/base/TempFolder.h"
#include "tests/persist/ReportCapture.h"

#include <gtest/gtest.h>

#include <string>

// A metabase file on SQLite with tpParamsDB and every code table created empty by the record layer's DDL, as
// the schema script leaves a new metabase; metabases opened on it share the one file, as separate programs do.
class MetabaseStoreTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Sets the connection and opens it; the tables are made by the first Open.
    void Open(CDBMetabase& metabase);
    void Run(CDBDatabase& database, const std::string& sql);
    long Count(CDBDatabase& database, const std::string& table, const std::string& condition = {});

    TempFolder m_folder;
    ReportCapture m_reports;

private:
    void CreateTables(CDBMetabase& metabase);
    bool m_bTablesMade = false;
};
