#pragma once

#include <string>

// What the driver said about a failed ODBC call: every diagnostic record as one "[SQLSTATE] message" line,
// with the state and native error of the first record. The database classes log the text as the driver's
// error text.
struct OdbcDiagnostics {
    std::string text;
    std::string sqlState;
    int nativeError = 0;

    bool empty() const { return text.empty(); }
};
