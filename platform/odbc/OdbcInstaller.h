#pragma once

#include "platform/odbc/OdbcDiagnostics.h"

#include <string>
#include <string_view>
#include <vector>

// Registering data sources with the driver manager's installer. The drivers used here have no setup dialog,
// so a data source is written straight into the user's data-source file (~/.odbc.ini, or the file that the
// ODBCINI environment variable names).

struct OdbcAttribute {
    std::string key;
    std::string value;
};

// Whether the installer accepts the text as a data-source name (no []{}(),;?*=!@\ and not too long).
bool IsValidDataSourceName(std::string_view name);

// The value of the key in the section of the data source NAME, as the driver manager finds it among the user's and
// the system's data sources; empty when there is none.
std::string ReadDataSourceValue(std::string_view name, std::string_view key);

// The user's data-source file: the one ODBCINI names, else .odbc.ini in the home folder.
std::string UserDataSourceFile();

// Writes (or replaces) the user data source NAME for the driver DRIVER (its name in the driver list) with the
// attributes. Refused without asking the installer: an invalid name, or a key or value that would break the
// file's lines or sections (line breaks, NULs, '=' or brackets in a key). The installer's message and error
// code go to error.text and error.nativeError.
bool WriteUserDataSource(std::string_view name, std::string_view driver, const std::vector<OdbcAttribute>& attributes,
                         OdbcDiagnostics& error);
