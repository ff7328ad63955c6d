#pragma once

#include "persist/DBMetabase.h"
#include "tests/base/TempFolder.h"
#include "tests/persist/ReportCapture.h"
#include "tests/persist/TestRecords.h"

#include <gtest/gtest.h>

#include <string>

// A new metabase on the store of the parameter, its tables made by the metabase's own schema script and left
// empty; metabases opened on it share the one database, as separate programs do. On PostgreSQL each test has a
// schema of its own, dropped at the end.
class MetabaseStoreTest : public ::testing::TestWithParam<Store> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the connection and opens it; the tables are made by the first Open.
    void Open(CDBMetabase& metabase);
    void Run(CDBDatabase& database, const std::string& sql);
    long Count(CDBDatabase& database, const std::string& table, const std::string& condition = {});
    bool IsPostgreSql() const { return GetParam().kind == StoreKind::PostgreSql; }

    TempFolder m_folder;
    ReportCapture m_reports;
    std::string m_connect;

private:
    std::string m_strSchema;
    bool m_bTablesMade = false;
};

#define OV_METABASE_STORES(suite) INSTANTIATE_TEST_SUITE_P(Stores, suite, ::testing::ValuesIn(kStores), StoreName)
