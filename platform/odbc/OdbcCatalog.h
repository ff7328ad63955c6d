#pragma once

#include "platform/odbc/OdbcTypes.h"

#include <string>

class OdbcStatement;

// The rows of the ODBC catalog: one table of SQLTables, one column of SQLColumns, read from a statement on
// which OdbcStatement::tables or ::columns ran. An SQL NULL reads as an empty text or 0.

struct OdbcTableRow {
    std::string catalog;
    std::string schema;
    std::string name;
    std::string type; // "TABLE", "VIEW", ...
    std::string remarks;
};

struct OdbcColumnRow {
    std::string catalog;
    std::string schema;
    std::string table;
    std::string name;
    int dataType = 0; // an OdbcSqlType code
    std::string typeName;
    int columnSize = 0; // the precision
    int bufferLength = 0;
    int decimalDigits = 0; // the scale
    int radix = 0;
    int nullable = 0; // 0 no nulls, 1 nullable, 2 unknown
    std::string remarks;
};

// The next row, or NoMoreRows, or Failed with the driver's text in the statement's lastError().
OdbcFetch FetchTableRow(OdbcStatement& statement, OdbcTableRow& row);
OdbcFetch FetchColumnRow(OdbcStatement& statement, OdbcColumnRow& row);
