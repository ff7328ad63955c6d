#pragma once

#include "persist/DBDatabase.h"
#include "persist/GroupDBData.h"
#include "persist/SortDBObjectListArrayArray.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CSortDBObjectArray;
class CSortDBObjectListArray;
class CSortDBParamsArray;
class OdbcStatement;

// One statement that changes data, with the binding of its parameters (none when it is empty).
struct DBDataStatement {
    std::string sql;
    std::function<bool(OdbcStatement&)> bindParameters;
};

// A database whose tables the program holds in memory as record arrays (the metabase, the knowledge base): the
// connection, and what the records of its tables share: the bulk deletes being collected, the list of its
// code-table arrays, whether each data-changing statement runs in a transaction of its own (SendCommit), and
// the write of one column value.
class CDBObjectDatabase : public CDBDatabase {
public:
    CDBObjectDatabase();
    ~CDBObjectDatabase() override;

    // Row deletions collected for one DELETE per table; while it holds entries, records delete no rows.
    CGroupDBDataArray& GetPendingDeletes() { return m_arrPendingDeletes; }
    const CGroupDBDataArray& GetPendingDeletes() const { return m_arrPendingDeletes; }
    // The code-table arrays whose owner this database is, by code-table name; the list does not own them.
    CSortDBObjectListArrayArray& GetCodeTables() { return m_arrCodeTables; }
    // The listed code-table array of the table, or null.
    CSortDBObjectListArray* FindCodeTableArray(std::string_view strTableName) const;
    // The array of any table the database holds (the exact name), or null: here the parameters and the listed
    // code tables; the metabase and the knowledge base add their record tables.
    virtual CSortDBObjectArray* FindTableArray(std::string_view strTableName) const;
    // The array of a record table as its own class: GetTable<CSortDBDataTableArray>().
    template <class Array> Array* GetTable() const {
        return dynamic_cast<Array*>(FindTableArray(Array::RecordType::kTableName));
    }

    // The SendCommit parameter: every statement that changes data runs in a transaction of its own. Off until
    // the database's parameter table says otherwise.
    virtual bool IsSendCommit() const;

    // The parameter table of the derived database (tpParamsDB); null for a plain object database.
    CSortDBParamsArray* GetParamsArray() const { return m_pParams; }
    virtual bool IsMetabase() const { return false; }

    // Hands the parameter array its owner, then opens the connection.
    bool DBInit() override;
    // Empties the code-table list (the arrays stay), then closes the connection.
    void DBDone() override;

    // The parameter rows of these names where they exist, else the store's own.
    std::string GetSQLTextName() const override;
    std::string GetSQLIntegerName() const override;
    std::string GetSQLFloatName() const override;
    std::string GetSQLBooleanName() const override;
    std::string GetSQLDateTimeName() const override;
    std::string GetSQLMemoName() const override;
    std::string GetDateFormatStr() const override;
    std::string GetDBDateFormatStr() const override;
    std::string GetTRUEStr() const override;
    std::string GetFALSEStr() const override;

    // Runs the statements in order, all in one transaction when SendCommit is on. Tried once: false at the first
    // failure, with the driver's text, and nothing of them stays when they ran in a transaction.
    bool ExecuteDataStatements(const std::vector<DBDataStatement>& statements, std::string& strDriverText);

    // "UPDATE table SET column = value [WHERE condition]" with the value bound as a parameter of the kind; the
    // condition is SQL of the program's own making. Retried; the last failure is reported. False off the main
    // thread and outside database mode.
    bool UpdateValue(DBValuePointer value, int nKind, const std::string& strColumn, const std::string& strTable,
                     const std::string& strCondition);

protected:
    // Called once by the derived constructor.
    void SetParamsArray(CSortDBParamsArray* pParams) { m_pParams = pParams; }

private:
    // The text value of the parameter row of the name, when the parameter array holds it.
    const std::string* FindParamText(std::string_view strName) const;

    CGroupDBDataArray m_arrPendingDeletes;
    CSortDBParamsArray* m_pParams = nullptr;
    CSortDBObjectListArrayArray m_arrCodeTables;
};

// The database that records, code-table lookups and new identifiers belong to by default (the metabase that is
// open); null while there is none.
inline CDBObjectDatabase* g_pCurrentMetabase = nullptr;

// The dialect of the database's connection; the generic one without a database.
SQLDialect DialectOf(const CDBObjectDatabase* pDatabase);

// A failure of the database's work, reported through the database (which hides its passwords), or plainly when
// there is none.
void ReportDatabaseFailure(const CDBObjectDatabase* pDatabase, const std::string& strMessage,
                           const std::vector<std::string>& statements, const std::string& strDriverText,
                           bool bShowBox = true);

// Makes another metabase the current one for a scope (a template being filled or read, the metabase of a schema
// export), so that its records and lookups belong to it; the previous one is current again at the end.
class CurrentMetabaseScope {
public:
    explicit CurrentMetabaseScope(CDBObjectDatabase* pMetabase) : m_pPrevious(g_pCurrentMetabase) {
        g_pCurrentMetabase = pMetabase;
    }
    ~CurrentMetabaseScope() { g_pCurrentMetabase = m_pPrevious; }
    CurrentMetabaseScope(const CurrentMetabaseScope&) = delete;
    CurrentMetabaseScope& operator=(const CurrentMetabaseScope&) = delete;

private:
    CDBObjectDatabase* m_pPrevious;
};
