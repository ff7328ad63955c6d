#pragma once

#include <string>
#include <string_view>
#include <vector>

// The fields of a dump line, written so that every value reads back equal: a comma always separates fields and
// a line end always ends the line. Inside a field a backslash escapes what would break that: "\," a comma,
// "\r" and "\n" the line-end characters, "\\" the backslash; "\xHH" stands for the byte HH, which keeps a text
// that reads "NULL" (the null text of a dump) apart from the null text. A backslash before any other character
// stands for itself, so the fields of older dump files, which hold no escapes, read as they were written.

std::string EscapeDumpField(std::string_view value);
std::string UnescapeDumpField(std::string_view field);

// The fields of a line, split at the commas that no backslash escapes; the fields keep their escapes.
std::vector<std::string_view> SplitDumpLine(std::string_view line);

// Whether a field (as written, before unescaping) is the null text "NULL", in any case.
bool IsNullDumpField(std::string_view field);
