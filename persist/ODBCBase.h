#pragma once

#include <string>

// Registering a database file of analysed data as an ODBC data source, so that a metabase can name its data by
// the data source. The files are SQLite databases, whatever their name (".mdb" included), reached through the
// SQLite driver; the data source is the current user's.
namespace ODBCBase {

// The requests of data-source configuration that are served: adding a user data source, or configuring one.
// Data sources are always written whole, so the two do the same.
constexpr int kODBCAddDSN = 1;
constexpr int kODBCConfigDSN = 2;

// Configures the data source that the attribute text describes: "key=value" attributes, each ended by '|'
// ("DSN=name|Database=path|"), the name in DSN=. The driver is "SQLite3", or the shared setting ODBCDriverPreset
// when that is not empty. An existing data source of the name is replaced whole, attributes it had beyond the
// new ones included. A failure is logged, never shown; other requests fail the same way.
bool CreateMDBDataSourceODBC(int nRequest, const std::string& strAttributes, bool bRemoveFirst);

// The data source NAME for the database file at the path, made absolute against the current folder (the root
// folder when the current one cannot be read); it opens only an existing file, and reads results row by row. A
// name the installer refuses, or one holding '|', and a path that is empty or holds ';', '{', '}', '=', '|', a line
// break or a NUL never reach the installer: the error box says so unless the program runs quietly, and the answer
// is false.
bool CreateMDBDataSource(int nRequest, const std::string& strName, const std::string& strPath);

// The refusal of CreateMDBDataSource alone, writing nothing: false (and the box unless quiet) for a name or a
// path that it would refuse. Callers that write several data sources check them all first.
bool CheckMDBDataSource(const std::string& strName, const std::string& strPath);

} // namespace ODBCBase
