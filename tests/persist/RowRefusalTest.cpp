#include "persist/RowRefusal.h"

#include "platform/odbc/OdbcDiagnostics.h"

#include <gtest/gtest.h>

namespace {

// A row's own failure is told from the others by the store's codes: on the embedded store its result code (the
// extended ones too), elsewhere the classes of the standard state.
TEST(RowRefusalTest, TellsARowsOwnFailureFromTheRest) {
    const struct {
        SQLDialect dialect;
        const char* sqlState;
        int nativeError;
        bool refusal;
    } cases[] = {
        {SQLDialect::SQLite, "HY000", 19, true},    // constraint
        {SQLDialect::SQLite, "HY000", 2067, true},  // unique constraint, extended
        {SQLDialect::SQLite, "HY000", 20, true},    // datatype mismatch
        {SQLDialect::SQLite, "HY000", 13, false},   // database or disk is full
        {SQLDialect::SQLite, "HY000", 778, false},  // disk I/O error in a write, extended
        {SQLDialect::SQLite, "HY000", 1, false},    // no such table
        {SQLDialect::SQLite, "23000", 0, false},    // the state says nothing on this store
        {SQLDialect::PostgreSQL, "22003", 7, true}, // numeric value out of range
        {SQLDialect::PostgreSQL, "23505", 7, true}, // unique violation
        {SQLDialect::PostgreSQL, "08S01", 7, false},  {SQLDialect::PostgreSQL, "57P01", 7, false},
        {SQLDialect::PostgreSQL, "53100", 7, false}, // disk full
        {SQLDialect::PostgreSQL, "42P01", 7, false}, // undefined table
        {SQLDialect::PostgreSQL, "HY000", 19, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sqlState) + " " + std::to_string(c.nativeError));
        EXPECT_EQ(IsRowRefusal(c.dialect, OdbcDiagnostics{"text", c.sqlState, c.nativeError}), c.refusal);
    }
}

} // namespace
