#pragma once

// The tables of a new metabase, made in its own store by the same schema script that the schema export writes
// for other platforms: a fresh metabase file and the metabases of a server store start from it.

#include <string>

class CDBDatabase;
class CDBMetabase;
class CExtStringArray;

// The script platform of the store a database is connected to (persist/SQLPlatform.h).
int ScriptPlatformOf(const CDBDatabase& database);

// Runs the statements of a script, one per line as the script writer puts them (comments, empty lines and the
// batch separators are skipped), in one transaction: all of them or none. A failure is reported with the
// statement and the driver's text.
bool ExecuteScriptLines(CDBDatabase& database, const CExtStringArray& lines);

// Creates the table of every table array of the metabase, which must be connected, with its primary key.
bool CreateMetabaseTables(CDBMetabase& metabase);
