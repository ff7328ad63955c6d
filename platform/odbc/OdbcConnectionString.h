#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Texts of ODBC connection strings: hiding the password wherever a connect text is logged or shown, and
// the one safe form of a connection string for an SQLite file of the embedded store.

// The connection string with the value of every PWD= (and PASSWORD=) attribute, in any case and with or
// without braces, replaced by "***". Everything else stays as it was.
std::string MaskPassword(std::string_view connect);

// The connection string with the value of every password attribute replaced by the given text, which stands
// as written (a value with ';' or braces must come braced). A masked connect text gets its password back this way.
std::string ReplacePasswordValues(std::string_view connect, std::string_view value);
// The value of the first password attribute exactly as written (braces kept); none when there is none.
std::optional<std::string> PasswordValueAsWritten(std::string_view connect);

// Whether an attribute of that key holds a password: PWD or PASSWORD in any case, blanks around it allowed.
bool IsPasswordAttributeKey(std::string_view key);

// A named value as a log may show it: "***" for a value named as a password, else the value with the
// passwords of a connection string in it masked (a named value is often a connect text).
std::string MaskNamedValue(std::string_view name, std::string_view value);

// The text with the value of every password key in it (PWD= or PASSWORD=, in any case, as a word of its own)
// replaced by "***", for messages that may carry a connect text; the rest of the text stays as it was, whatever
// the password. A value runs as in a connection string but not past its line, or, where it begins with a password
// of the connection string, just that far.
std::string MaskPasswordIn(std::string_view text, std::string_view connect);

// One attribute of a connection string: its key as written (blanks around it taken off) and its value as the
// driver reads it (braces taken off, "}}" back to '}').
struct OdbcConnectionAttribute {
    std::string key;
    std::string value;
};

// The attributes of the connection string in their order; a ';' inside a braced value does not end it.
std::vector<OdbcConnectionAttribute> ParseConnectionString(std::string_view connect);
// The value of the first attribute of the key, compared without regard to case; none when there is none.
std::optional<std::string> FindConnectionAttribute(std::string_view connect, std::string_view key);
// Whether the text is a whole connection string rather than a data source name: a connection string names its
// first attribute with a key ("Driver=...;"), a data source name, perhaps followed by attributes of its own
// ("Name;UID=..."), never holds '=' in its first part.
bool IsConnectionString(std::string_view connect);

enum class SqliteOpen { CreateIfMissing, MustExist };

// "Driver=SQLite3;Database=PATH;..." in WAL mode with a busy timeout (milliseconds), so that readers and
// one writer of several processes share the file, and reading row by row (StepAPI), so that a large result
// is not first built whole in memory. MustExist makes a missing file an error instead of a new
// empty database. No value when the path is empty, holds ';', '{', '}' or a NUL (they would end or escape
// the attribute and let the path inject further attributes), or the timeout is negative.
std::optional<std::string> SqliteConnectionString(std::string_view path, SqliteOpen open, int busyTimeoutMilliseconds);
