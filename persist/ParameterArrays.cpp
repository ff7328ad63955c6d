/*
 * Collects the values of many rows as PostgreSQL array texts, one string per parameter, and binds
 * them to a single statement. Clear must come first, since without it no index is in range; then
 * each row binds every parameter once, NULLs included, to keep the arrays aligned, and BindTo
 * closes them.
 */
#include "persist/ParameterArrays.h"

#include "platform/odbc/OdbcStatement.h"

#include <array>
#include <cstdio>

// For {"text", "integer"} the result is "SELECT * FROM unnest(?::text[], ?::integer[])".
std::string ParameterArrays::UnnestSelect(const std::vector<std::string>& sqlTypes) {
    std::string sql = "SELECT * FROM unnest(";
    for (std::size_t i = 0; i < sqlTypes.size(); ++i) {
        sql += (i == 0 ? "?::" : ", ?::") + sqlTypes[i] + "[]";
    }
    return sql + ")";
}

void ParameterArrays::Clear(std::size_t nParameters) {
    m_arrays.resize(nParameters);
    for (std::string& array : m_arrays) {
        array.assign(1, '{');
    }
}

// Closes a copy, leaving the collected array open.
bool ParameterArrays::BindTo(OdbcStatement& statement) const {
    bool bBound = true;
    std::string text;
    for (std::size_t i = 0; i < m_arrays.size(); ++i) {
        text.assign(m_arrays[i]).push_back('}');
        // bindText stands before the &&, so a failed bind does not skip the remaining ones.
        bBound = statement.bindText(static_cast<int>(i) + 1, text) && bBound;
    }
    return bBound;
}

std::string* ParameterArrays::Element(int index) {
    if (index < 1 || static_cast<std::size_t>(index) > m_arrays.size()) {
        return nullptr;
    }
    std::string& array = m_arrays[static_cast<std::size_t>(index) - 1];
    // More than the opening brace means an earlier element: 7, then NULL, gives {"7",NULL.
    if (array.size() > 1) {
        array += ',';
    }
    return &array;
}

bool ParameterArrays::Quoted(int index, std::string_view text) {
    std::string* pArray = Element(index);
    if (pArray == nullptr) {
        return false;
    }
    *pArray += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            *pArray += '\\';
        }
        *pArray += c;
    }
    *pArray += '"';
    return true;
}

bool ParameterArrays::bindInteger(int index, std::int64_t value) {
    return Quoted(index, std::to_string(value));
}

bool ParameterArrays::bindDouble(int index, double value) {
    std::array<char, 40> digits{};
    // 17 significant digits bring any double back unchanged.
    std::snprintf(digits.data(), digits.size(), "%.17g", value);
    return Quoted(index, digits.data());
}

bool ParameterArrays::bindText(int index, std::string_view value) {
    return Quoted(index, value);
}

bool ParameterArrays::bindBoolean(int index, bool value) {
    return Quoted(index, value ? "1" : "0");
}

bool ParameterArrays::bindTimestamp(int index, const OdbcTimestamp& value) {
    return Quoted(index, TimestampText(value));
}

bool ParameterArrays::bindNull(int index, OdbcParameterKind) {
    std::string* pArray = Element(index);
    // Unquoted, because "NULL" in quotes would be the text of that word.
    if (pArray != nullptr) {
        *pArray += "NULL";
    }
    return pArray != nullptr;
}
