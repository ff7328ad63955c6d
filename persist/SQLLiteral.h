#pragma once

#include "base/DateTime.h"

#include <string>
#include <string_view>
#include <vector>

class CDBDatabase;
struct CDBVariant;

// The SQL literals of values, the wire format of generated SQL towards every store: a text in single quotes
// with its quotes doubled, an empty text as NULL, the line breaks of a memo as "||", Booleans as the
// database's TRUE and FALSE literals (1 and 0), and dates in ISO form, year first and zero-padded, so that
// they compare and sort right as texts.

// The literal of a text or memo (kinds 8 and 997); the text of any other kind unchanged.
std::string QuoteSQLText(std::string_view text, int nKind);

// The format with its integer conversions ("%d", "%02d", "%4d") filled with the parts in order. Only integer
// conversions and "%%" are read; anything else stands as written, also a conversion for which no part is
// left, so a format from a database's parameter rows can never read beyond the parts.
std::string FillDateFormat(std::string_view format, const std::vector<int>& parts);

// The literals of a date and of a date-time in the database's formats; without a database in the ISO
// formats.
std::string DateLiteral(const CDBDatabase* pDatabase, const SDate& date);
std::string DateTimeLiteral(const CDBDatabase* pDatabase, const SDateTime& dateTime);
// The database's TRUE or FALSE literal; without a database "Y" or "N".
std::string BooleanText(const CDBDatabase* pDatabase, bool bValue);
// "0" for a value that IsDoubleZero takes for zero, else the value with 12 decimals without trailing zeros;
// "NULL" for a value that is no number or infinite, which SQL cannot write.
std::string DoubleText(double dValue);

// The literal of a value read from another table, for copying it: "NULL" for a NULL value; texts and memos
// come unquoted, for QuoteSQLText.
std::string SQLLiteralFromVariant(const CDBDatabase* pDatabase, const CDBVariant& value, int nKind);
