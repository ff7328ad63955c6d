#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The messages of the persistence layer are formats with "%s" places ("Error adding row to table '%s'!"); this
// fills them with names in order. A place without a name stays as it is.
std::string FillMessage(std::string_view format, std::initializer_list<std::string_view> names);
