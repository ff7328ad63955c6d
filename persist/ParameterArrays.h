#pragma once

// The values of many rows gathered into one array per parameter, for the server: a statement "INSERT INTO t (...)
// SELECT * FROM unnest(?::type[], ...)" takes each array as one text parameter, unnested into rows, so the driver,
// whose cost grows with the parameters of a statement, handles a few long ones however many rows go in. A row binds
// each of its values at the index of its parameter, as it binds them to a statement; row after row in order.

#include "platform/odbc/OdbcParameterSink.h"

#include <cstddef>
#include <string>
#include <vector>

class OdbcStatement;

class ParameterArrays : public OdbcParameterSink {
public:
    // The rows one statement of arrays takes: enough that the statement's own cost is spread thin.
    static constexpr std::size_t kRowsPerStatement = 10000;

    // "SELECT * FROM unnest(?::type[], ...)", a parameter for each server type name in order.
    static std::string UnnestSelect(const std::vector<std::string>& sqlTypes);

    // Empties the arrays and sizes them for nParameters parameters.
    void Clear(std::size_t nParameters);
    // Binds each array, as the text of an array, to its parameter of the statement.
    bool BindTo(OdbcStatement& statement) const;

    // A NULL bare, any other value in double quotes with its quotes and backslashes escaped, so that no value ends
    // its element or the array; a double with the digits that give it back exactly, a Boolean as 1 or 0.
    bool bindInteger(int index, std::int64_t value) override;
    bool bindDouble(int index, double value) override;
    bool bindText(int index, std::string_view value) override;
    bool bindBoolean(int index, bool value) override;
    bool bindTimestamp(int index, const OdbcTimestamp& value) override;
    bool bindNull(int index, OdbcParameterKind kind) override;

private:
    // The array of the parameter with its separator written, ready for the element; null out of range.
    std::string* Element(int index);
    bool Quoted(int index, std::string_view text);

    // Each "{" and the elements so far; the closing brace is added at binding.
    std::vector<std::string> m_arrays;
};
