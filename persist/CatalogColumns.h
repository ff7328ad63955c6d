#pragma once

// The columns of one table as the database's ODBC catalog lists them, for code that compares a table with what
// it expects (the synchronisation of the analysed data, the schema upgrade).

#include "persist/SQLDialect.h"

#include <map>
#include <string>
#include <vector>

class CDBDatabase;

struct SCatalogColumn {
    std::string name;
    int sqlType;
    // The database's own name of the type ("jsonb", "_int4" for an array of integers on the server).
    std::string typeName;
};

// A column as the catalog lists it, with the schema and table it belongs to.
struct SListedColumn {
    std::string schema;
    std::string table;
    SCatalogColumn column;
};

// Each column's name with its SQL type, in catalog order. Where the database has schemas (PostgreSQL), the
// table is the first of that name along the connection's search path. False when the catalog cannot be read
// (reported in a box unless quiet).
bool ReadCatalogColumns(CDBDatabase& database, const std::string& strTable, std::vector<SCatalogColumn>& columns);
// Whether the catalog lists the column for the table (without regard to case); false also when it cannot be read.
bool CatalogColumnExists(CDBDatabase& database, const std::string& strTable, const std::string& strColumn);

// The columns of every table, read from the catalog at once: a caller that compares many tables asks the database
// once instead of once per table.
class CCatalogTables {
public:
    // False when the catalog cannot be read (reported as ReadCatalogColumns reports it).
    bool Read(CDBDatabase& database);
    // The table's columns as ReadCatalogColumns lists them; none for a table the catalog does not list.
    std::vector<SCatalogColumn> Find(const std::string& strTable) const;

private:
    SQLDialect m_dialect = SQLDialect::Other;
    std::vector<std::string> m_searchPath;
    // Each table's listed columns, by the table's name in upper case.
    std::map<std::string, std::vector<SListedColumn>> m_tables;
};
