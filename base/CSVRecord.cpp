/*
 * Builds one CSV record, quoting only the fields whose content needs it.
 */
#include "base/CSVRecord.h"

#include <string_view>

namespace {

std::string FormatCSVField(std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(field);
    }
    std::string strQuoted = "\"";
    for (const char c : field) {
        // The field a"b comes out as "a""b".
        strQuoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return strQuoted + "\"";
}

} // namespace

std::string FormatCSVRecord(const std::vector<std::string>& fields) {
    std::string strRecord;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        strRecord += (i > 0 ? "," : "") + FormatCSVField(fields[i]);
    }
    // An empty list of fields still gives a line, just CR LF.
    return strRecord + "\r\n";
}
