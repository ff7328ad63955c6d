#pragma once

// The database file behind a connect text of the embedded store, for the messages that must name it: the driver's
// own words for a missing file ("connect failed") name nothing of it.

#include <string>
#include <string_view>

// The Database= file of a connect text whose driver is SQLite: the text's own attributes first, then those of the
// data source it names (DSN=). Empty for any other store, or when no file is named.
std::string SqliteDatabaseFile(std::string_view connect);
