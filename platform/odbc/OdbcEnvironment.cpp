#include "platform/odbc/OdbcEnvironment.h"

#include "platform/odbc/OdbcCalls.h"

OdbcEnvironment& OdbcEnvironment::instance() {
    static OdbcEnvironment environment;
    return environment;
}

OdbcEnvironment::OdbcEnvironment() {
    SQLHENV handle = SQL_NULL_HENV;
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handle);
    if (!SQL_SUCCEEDED(rc)) {
        m_error = LayerError("The ODBC driver manager could not allocate an environment");
        return;
    }
    // Without ODBC 3 behaviour drivers report dates with the old type codes and the old SQLSTATEs.
    rc = SQLSetEnvAttr(handle, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(rc)) {
        m_error = ReadDiagnostics(SQL_HANDLE_ENV, handle, "SQLSetEnvAttr", rc);
        SQLFreeHandle(SQL_HANDLE_ENV, handle);
        return;
    }
    m_handle = handle;
}

std::vector<std::string> OdbcEnvironment::dataSourceNames() const {
    std::vector<std::string> names;
    if (m_handle == nullptr) {
        return names;
    }
    SQLCHAR name[SQL_MAX_DSN_LENGTH + 1];
    SQLCHAR description[512];
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT descriptionLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (SQL_SUCCEEDED(SQLDataSources(m_handle, direction, name, sizeof name, &nameLength, description,
                                        sizeof description, &descriptionLength))) {
        names.emplace_back(reinterpret_cast<const char*>(name));
        direction = SQL_FETCH_NEXT;
    }
    return names;
}

OdbcEnvironment::~OdbcEnvironment() {
    // A connection that outlives the environment (a static one) makes this fail; the process is ending then.
    if (m_handle != nullptr) {
        SQLFreeHandle(SQL_HANDLE_ENV, m_handle);
    }
}
