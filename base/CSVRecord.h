#pragma once

// One line of a CSV file as spreadsheets read it (RFC 4180): the fields apart by commas, a field that holds a
// comma, a double quote or a line break put between double quotes with its double quotes doubled, and the line
// ended by CR LF. A line break inside a quoted field stays as it is.

#include <string>
#include <vector>

std::string FormatCSVRecord(const std::vector<std::string>& fields);
