#pragma once

// What the catalog lists of a metabase's tables and columns during one upgrade. Every create and add asks
// whether its table or column is there already, and the catalog calls behind those questions cost more than
// the changes themselves; so the tables are listed once and each table's columns read once, and the upgrade
// keeps the lists in step with the changes it makes itself. Raw statements may change anything: after them,
// and after a row that was rolled back, everything is read again.

#include <map>
#include <optional>
#include <set>
#include <string>

class CDBDatabase;

class CUpgradeCatalog {
public:
    explicit CUpgradeCatalog(CDBDatabase& database) : m_database(database) {}

    bool HasTable(const std::string& table);
    // False also for a table that is missing or whose columns cannot be read.
    bool HasColumn(const std::string& table, const std::string& column);

    void TableCreated(const std::string& table);
    void ColumnAdded(const std::string& table, const std::string& column);
    void ColumnDropped(const std::string& table, const std::string& column);
    void Forget();

private:
    CDBDatabase& m_database;
    std::optional<std::set<std::string>> m_tables;
    std::map<std::string, std::set<std::string>> m_columns;
};
