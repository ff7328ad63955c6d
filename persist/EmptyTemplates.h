#pragma once

// The two empty databases that new metabases and new analysed-data databases are copied from: made by the
// program's own schema code when the program is built, never shipped as binaries.

#include <string>

// A new metabase file on the embedded store: every table of the metabase, the parameter rows and the built-in
// rows of the code tables. False, with the failure reported, when the file exists or cannot be made.
bool CreateEmptyMetabaseFile(const std::string& strPath);

// A new empty database file on the embedded store, with no table. False when the file exists or cannot be made.
bool CreateEmptyDataFile(const std::string& strPath);
