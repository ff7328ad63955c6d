#pragma once

#include "persist/SQLDialect.h"

#include <optional>
#include <string>
#include <string_view>

// Names that go into SQL text: the test whether a text may stand as a table or column name, and the quoting
// of such a name for a dialect. A name from outside the program is spliced into a statement only checked and
// quoted; values never are (they are bound as parameters).

// An ASCII letter followed by ASCII letters, digits, '_' or '.', and none of the reserved SQL words (compared
// without regard to case).
bool IsValidSQLIdentifier(std::string_view text);

// Turns any text into a name that IsValidSQLIdentifier accepts, in place: the Czech letters lose their
// diacritics, an empty text becomes "field", a text that does not begin with a letter gets "x_" (or "x" before a
// leading '_'), every other character that may not stand in a name becomes '_' (one '_' for a whole UTF-8
// character; '.' too when bReplacePoints is set), and a reserved word gets '_' appended. The answer is
// IsValidSQLIdentifier of the changed text.
bool MakeValidSQLIdentifier(std::string& text, bool bReplacePoints);

// The name in the dialect's quotes, whole: a point is part of the name (the tables are named without a schema),
// so a column "e.f" stays one column.
// PostgreSQL folds unquoted names to lower case, so there the quoted name is lower-cased: it names the table
// that an unquoted CREATE TABLE made.
std::string QuoteSQLIdentifier(std::string_view name, SQLDialect dialect);

// The quoted name when IsValidSQLIdentifier accepts it; no value otherwise.
std::optional<std::string> CheckedSQLIdentifier(std::string_view name, SQLDialect dialect);

// The quoted name when it is an ASCII letter followed by ASCII letters, digits or '_'; no value otherwise. Being
// quoted, the name may be a reserved word: the columns of the metabase are called Name, Notice and Ord.
std::optional<std::string> QuotedSQLName(std::string_view name, SQLDialect dialect);
