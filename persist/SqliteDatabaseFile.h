#pragma once

// The database file behind a connect text of the embedded store, for the messages that must name it: the driver's
// own words for a missing file ("connect failed") name nothing of it.

#include <string>
#include <string_view>

// The Database= file of a connect text whose driver is SQLite: the text's own attributes first, then those of the
// data source it names (DSN=). Empty for any other store, or when no file is named.
std::string SqliteDatabaseFile(std::string_view connect);

// SQLite gives the companion files of a database (its write-ahead log, "-wal", and the index of it, "-shm") the
// mode of the database file, and a session that may only read the database cannot remove them as it ends. Made
// while the file was read-only, they would refuse every write once the database may be written again, until
// deleted by hand: those of this program's user get back the owner's permission to write them.
void KeepCompanionFilesWritable(const std::string& file);
