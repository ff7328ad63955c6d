/*
 * Turns what a driver left on an ODBC handle into one OdbcDiagnostics. Records are read one by one
 * until the driver manager has no more, each text passes through the SQLite rewording, and the
 * results are joined line by line. Diagnostics belong to the handle's latest call, so they must be
 * read before another call is made on it.
 */
#include "platform/odbc/OdbcCalls.h"

#include "platform/process/MemoryLimitText.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace {

// SQLite's driver says "unknown error (7)" when SQLite ran out of memory (its code 7) and finds no message for it,
// "out of memory (7)" when it finds one: either says which limit it ran into.
constexpr std::string_view kSqliteOutOfMemory[] = {"[SQLite]unknown error (7)", "[SQLite]out of memory (7)"};

// Replaces just the matched phrase, so text around it survives; a message with neither phrase
// comes back unchanged.
std::string NamingOutOfMemory(std::string message) {
    for (const std::string_view said : kSqliteOutOfMemory) {
        if (const std::size_t nAt = message.find(said); nAt != std::string::npos) {
            message.replace(nAt, said.size(), "[SQLite]" + OutOfMemoryText("SQLite") + " (7)");
            break;
        }
    }
    return message;
}

} // namespace

OdbcDiagnostics ReadDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle, std::string_view failedCall,
                                SQLRETURN returnCode) {
    OdbcDiagnostics diagnostics;
    if (handle != SQL_NULL_HANDLE) {
        for (SQLSMALLINT record = 1;; ++record) {
            // An SQLSTATE is five characters; the sixth byte holds the terminator.
            std::array<SQLCHAR, 6> state{};
            SQLINTEGER nativeError = 0;
            std::string message(1024, '\0');
            SQLSMALLINT length = 0;
            SQLRETURN rc = SQLGetDiagRec(handleType, handle, record, state.data(), &nativeError,
                                         reinterpret_cast<SQLCHAR*>(message.data()),
                                         static_cast<SQLSMALLINT>(message.size()), &length);
            // The length excludes the terminator: 1024 bytes hold 1023 characters, so a length of
            // 1024 already means a cut.
            if (rc == SQL_SUCCESS_WITH_INFO && length >= static_cast<SQLSMALLINT>(message.size())) {
                // The message was cut: ask again with room for all of it.
                message.assign(static_cast<std::size_t>(length) + 1, '\0');
                rc = SQLGetDiagRec(handleType, handle, record, state.data(), &nativeError,
                                   reinterpret_cast<SQLCHAR*>(message.data()), static_cast<SQLSMALLINT>(message.size()),
                                   &length);
            }
            // SQL_NO_DATA after the last record ends the loop here, as does a failed read.
            if (!SQL_SUCCEEDED(rc)) {
                break;
            }
            message.resize(std::min<std::size_t>(static_cast<std::size_t>(length), message.size() - 1));
            std::string sqlState(reinterpret_cast<const char*>(state.data()));
            // The first record supplies the state and native code; later ones add only text.
            if (record == 1) {
                diagnostics.sqlState = sqlState;
                diagnostics.nativeError = static_cast<int>(nativeError);
            } else {
                diagnostics.text += '\n';
            }
            diagnostics.text += "[" + sqlState + "] " + NamingOutOfMemory(std::move(message));
        }
    }
    // Reached with a null handle too, giving for instance "SQLEndTran failed with return code -1".
    if (diagnostics.text.empty()) {
        diagnostics.text = std::string(failedCall) + " failed with return code " + std::to_string(returnCode);
    }
    return diagnostics;
}

OdbcDiagnostics LayerError(std::string text) {
    OdbcDiagnostics diagnostics;
    diagnostics.text = std::move(text);
    return diagnostics;
}
