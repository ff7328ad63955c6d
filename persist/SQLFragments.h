#pragma once

#include <string_view>

// Checks of the few bits of SQL text that the schema statements take as text rather than as bound values: a
// column type and a column's default value. Type names may come from a database's own parameter rows, so they
// are checked like any text from outside before they go into a statement.

// A type name: words of letters, digits and '_', with at most one parenthesised size ("DOUBLE PRECISION",
// "VARCHAR(255)", "NUMERIC(10, 2)").
bool IsSQLTypeName(std::string_view text);

// A literal: NULL, a decimal number, or a text in single quotes with each quote inside doubled.
bool IsSQLLiteralText(std::string_view text);
