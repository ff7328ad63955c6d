#pragma once

#include "persist/DBDatabase.h"
#include "persist/DBValue.h"
#include "platform/odbc/OdbcStatement.h"

#include <gtest/gtest.h>

#include <string>

// Runs a statement on the database's connection, as another program would; a failure fails the test with the
// driver's text.
inline void RunStatement(CDBDatabase& database, const std::string& sql) {
    OdbcStatement statement(database.GetConnection());
    EXPECT_TRUE(statement.executeDirect(sql)) << sql << "\n" << statement.lastError().text;
}

// The rows of the table that meet the condition; -1, and a failed test, when they cannot be counted.
inline long CountRows(CDBDatabase& database, const std::string& table, const std::string& condition = {}) {
    long count = -1;
    EXPECT_TRUE(database.SelectValue(&count, kDBKindInteger, "COUNT(*)", table, condition, "")) << table;
    return count;
}
