#pragma once

#include <string_view>

// Cutting, testing and comparing texts (UTF-8).

// Case-insensitive order of texts: ASCII letters and the Czech letters fold to lower case.
int CompareNoCase(std::string_view a, std::string_view b);
