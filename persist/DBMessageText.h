#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The messages of the persistence layer are formats with "%s" places ("Error adding row to table '%s'!"); this
// fills them with names in order. A place without a name stays as it is.
std::string FillMessage(std::string_view format, std::initializer_list<std::string_view> names);

// Messages that several parts of the persistence layer report.
inline constexpr const char* kTableOpenFailed = "Error opening table '%s'!";
inline constexpr const char* kTableReadFailed = "Error reading data from table '%s'!";
inline constexpr const char* kUpdateFailed = "Error updating row in table '%s'!";
// The reason given when a statement is not run because a name in it failed the identifier check.
inline constexpr const char* kInvalidSQLName = "A table or column name is not a valid SQL name";
