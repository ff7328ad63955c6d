#pragma once

// The columns of one table as the database's ODBC catalog lists them, for code that compares a table with what
// it expects (the synchronisation of the analysed data, the schema upgrade).

#include <string>
#include <vector>

class CDBDatabase;

struct SCatalogColumn {
    std::string name;
    int sqlType;
};

// Each column's name with its SQL type, in catalog order. Where the database has schemas (PostgreSQL), the
// table is the first of that name along the connection's search path. False when the catalog cannot be read
// (reported in a box unless quiet).
bool ReadCatalogColumns(CDBDatabase& database, const std::string& strTable, std::vector<SCatalogColumn>& columns);
// Whether the catalog lists the column for the table (without regard to case); false also when it cannot be read.
bool CatalogColumnExists(CDBDatabase& database, const std::string& strTable, const std::string& strColumn);
