#pragma once

#include "platform/odbc/OdbcTypes.h"

#include <cstdint>
#include <string_view>

// What takes the values of a statement's parameters: a statement binds them for the driver, and a gathering of
// many rows (persist/ParameterArrays.h) appends each to the array of its parameter. The values are bound as the
// statement binds them; indexes start at 1, and a bind answers false for an index that cannot be taken.
class OdbcParameterSink {
public:
    virtual ~OdbcParameterSink() = default;

    virtual bool bindInteger(int index, std::int64_t value) = 0;
    virtual bool bindDouble(int index, double value) = 0;
    virtual bool bindText(int index, std::string_view value) = 0;
    virtual bool bindBoolean(int index, bool value) = 0;
    virtual bool bindTimestamp(int index, const OdbcTimestamp& value) = 0;
    virtual bool bindNull(int index, OdbcParameterKind kind) = 0;
};
