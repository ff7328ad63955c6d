#pragma once

// Private to the ODBC layer: the driver manager's headers and the helpers every handle class shares.
// Nothing outside platform/odbc/ includes this file.

#include "platform/odbc/OdbcDiagnostics.h"

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <string_view>

// All diagnostic records of a handle; when the driver left none, a line that names the failed call.
OdbcDiagnostics ReadDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle, std::string_view failedCall,
                                SQLRETURN returnCode);

// A failure the layer finds itself, before any driver is asked.
OdbcDiagnostics LayerError(std::string text);

// ODBC's input texts are unsigned and not const; the driver never writes through them.
inline SQLCHAR* InputText(std::string_view text) {
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.data()));
}
