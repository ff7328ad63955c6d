#pragma once

#include "persist/DBDatabase.h"
#include "persist/DBValue.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcStatement.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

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

// The rows of the query on the database of the connection string, their fields joined by '|', NULL for an SQL
// NULL; none, and a failed test, when the database does not open or the query fails.
inline std::vector<std::string> StoreRows(const std::string& connect, const std::string& sql) {
    CDBDatabase database;
    database.SetUseConnectionString(true);
    database.SetConnectionString(connect);
    std::vector<std::string> rows;
    EXPECT_TRUE(database.DBInit()) << sql;
    OdbcStatement statement(database.GetConnection());
    EXPECT_TRUE(statement.executeDirect(sql)) << sql << "\n" << statement.lastError().text;
    std::vector<OdbcColumnDescription> columns;
    statement.describeResult(columns);
    while (statement.fetch() == OdbcFetch::Row) {
        std::string row;
        for (std::size_t i = 1; i <= columns.size(); ++i) {
            std::optional<std::string> value;
            statement.getText(static_cast<int>(i), value);
            row += (i > 1 ? "|" : "") + value.value_or("NULL");
        }
        rows.push_back(row);
    }
    return rows;
}

// The same on the SQLite file.
inline std::vector<std::string> SqliteFileRows(const std::string& path, const std::string& sql) {
    return StoreRows(SqliteConnectionString(path, SqliteOpen::MustExist, 2000).value_or(""), sql);
}
