#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The SQL dialect of a connection, told by the driver's file name: which keyword adds a column, which function
// gives the length of a text, the type names that generated CREATE and ALTER statements use, and how a name is
// quoted. The embedded store is SQLite and the server store PostgreSQL; the other dialects are recognised
// for data sources that users bring.

enum class SQLDialect : int {
    Other = 0,
    PostgreSQL = 1,
    SQLServer = 3,
    Access = 4,
    SQLite = 5,
};

// What a driver's file name says about its dialect.
struct DriverDialect {
    SQLDialect dialect;
    bool recognised;
    const char* addColumnKeyword;
    // The function that gives the length of a text; null when the driver's report of its string functions
    // decides.
    const char* lengthFunction;
};

// The dialect of a driver by its file name, compared without regard to case.
DriverDialect DetectSQLDialect(std::string_view driverFileName);

// The first length function that the mask of the driver's string functions offers, in the order CHAR_LENGTH,
// LENGTH, BIT_LENGTH, POSITION, OCTET_LENGTH; the standard CHAR_LENGTH when it offers none of them, so that no
// statement is ever built around a name that is no function.
std::string ChooseLengthFunction(std::uint32_t stringFunctions);

// The type names of the columns of generated statements, per store.
struct SQLTypeNames {
    const char* text;
    const char* integer;
    const char* floating;
    const char* boolean;
    const char* dateTime;
    const char* memo;
};

const SQLTypeNames& GetSQLTypeNames(SQLDialect dialect);
