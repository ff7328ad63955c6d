#pragma once

#include <string_view>

// Checks of the few bits of SQL text that statements take as text rather than as bound values: a column type
// and a column's default value of the schema statements, and the conditions and expressions that a metabase
// stores for the analysed data. They may come from a database's own rows, so they are checked like any text
// from outside before they go into a statement.

// A type name: words of letters, digits and '_', with at most one parenthesised size ("DOUBLE PRECISION",
// "VARCHAR(255)", "NUMERIC(10, 2)").
bool IsSQLTypeName(std::string_view text);

// A type name that a metabase may choose for its columns through its parameter rows: one of the type words
// the supported stores know ("VARCHAR", "INTEGER", "DOUBLE PRECISION", "TIMESTAMP" ...), with at most a size
// ("(255)", "(10,2)", "(MAX)"). Anything else is not taken from a metabase.
bool IsKnownSQLTypeName(std::string_view text);
// A text that a metabase may give for the Boolean values in statements: 1, -1, 0, TRUE or FALSE.
bool IsBooleanLiteralText(std::string_view text);

// A literal: NULL, a decimal number, or a text in single quotes with each quote inside doubled.
bool IsSQLLiteralText(std::string_view text);

// A stored condition or expression that can only be part of one statement: every quote it opens (', ", [ or `)
// is closed, and no ';' stands outside them. A quote left open would carry the statement's own text, and a
// second stored text after it, into a literal, so such a text is refused as well.
bool IsOneStatementPart(std::string_view text);
