#pragma once

#include "platform/odbc/OdbcDiagnostics.h"

#include <string>
#include <vector>

// The one ODBC environment of the process (ODBC 3 behaviour), made on first use and freed at exit.
// Every connection is allocated from it.
class OdbcEnvironment {
public:
    static OdbcEnvironment& instance();

    // The environment handle, or null when the driver manager could not make one (see error()).
    void* handle() const { return m_handle; }
    const OdbcDiagnostics& error() const { return m_error; }
    // The names of the data sources the driver manager knows (user and system ones), in its order.
    std::vector<std::string> dataSourceNames() const;

    OdbcEnvironment(const OdbcEnvironment&) = delete;
    OdbcEnvironment& operator=(const OdbcEnvironment&) = delete;

private:
    OdbcEnvironment();
    ~OdbcEnvironment();

    void* m_handle = nullptr;
    OdbcDiagnostics m_error;
};
