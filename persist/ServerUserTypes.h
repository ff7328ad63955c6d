#pragma once

// The types a user made on the server that hold the values of a built-in type: a domain holds its base type's
// values, an enum holds texts (its labels). The catalog of the analysed data lists a column of such a type by the
// user's name of it, which the program would not know.

#include <map>
#include <string>

class CDBDatabase;

// For each domain and enum that the session's search path reaches, by its name, the name of the built-in type it
// holds ("varchar" for a domain over a domain over varchar, "text" for an enum). Nothing on a database that is no
// PostgreSQL server. False, reported, when the server's catalog cannot be read.
bool ReadServerUserTypes(CDBDatabase& database, std::map<std::string, std::string>& builtInTypes);
