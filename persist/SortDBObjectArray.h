#pragma once

#include "base/SortObArray.h"
#include "persist/DBReferencedTable.h"

#include <functional>
#include <string>

class CDBColumnArray;
class CDBObject;
class CDBObjectDatabase;
class CExtStdioFile;
class CExtStringArray;
class CTextLongReverseMap;

// One table of the metabase in memory: the array owns the table's records (persist/DBObject.h) in ascending ID
// order. It loads the whole table with one SELECT, hands out new IDs, finds records by ID, copies its rows into
// another database, writes and reads them as a section of a dump file, and runs the table-level statements
// (CREATE TABLE, ADD and DROP COLUMN, DELETE by a condition). A subclass per table adds the factory of its
// record class and the table load with its column builder.
class CSortDBObjectArray : public CSortObArray, public CDBReferencedTable {
public:
    CSortDBObjectArray() = default;

    // Called once by every subclass's constructor.
    void SetTable(int nObjectType, std::string strTableName);
    const std::string& GetTableName() const { return m_strTableName; }
    int GetObjectType() const { return m_nObjectType; }

    CDBObject* GetRecordAt(int nIndex) const;

    int Compare(const CObject* pElement, const CObject* pSought) const override;
    virtual int CompareByID(const CDBObject* pElement, const CDBObject* pSought) const;

    // Reads the table into the array (database mode only), links the valid records to their owners and adds
    // the built-in rows. One failure is logged and shown; records read before it stay.
    virtual bool DBLoad(CDBColumnArray& columns);
    // Each subclass builds the column array of its record class and loads it.
    virtual bool DBLoadTable() { return false; }
    // Bisection: true and the index of the ID, or false and the index at which a record with it would stand.
    virtual bool FindIndexByID(long nID, int& nIndex) const;
    // Inserts the valid rows that belong to the owner into the same table of the target database.
    virtual bool ExportRows(CDBObjectDatabase& target, const CDBObject* pOwner);
    // Writes the valid rows that belong to the task as one section of a dump file.
    virtual bool WriteDump(CExtStdioFile& file, const CDBObject* pTask);
    // Reads a section of a dump into new records with shifted IDs and stores each (DBInsert). The cancel test,
    // when given, is asked before every record; a cancel sets the flag, frees the records not yet stored and
    // answers true. With the flag already set nothing is read.
    virtual bool ImportDumpMapped(CExtStdioFile& file, const CTextLongReverseMap& offsets,
                                  const std::function<bool()>& cancelTest, bool& bCancelled);
    // Reads a section of a dump into the array; false for a section of another table.
    virtual bool ImportDump(CExtStdioFile& file);
    virtual bool IsSystemTable() const { return false; }
    virtual bool IsCodeTable() const { return false; }
    virtual bool IsUserDataTable() const { return true; }
    virtual int GetDataGroup() const { return -1; }
    // Code tables add or rewrite their built-in rows; false when the table then lacks some.
    virtual bool AddDefaultRows() { return true; }
    // The database that holds the table: the one set by its holder, else the current metabase.
    virtual CDBObjectDatabase* GetDatabase() const;
    void SetOwnerDatabase(CDBObjectDatabase* pDatabase) { m_pOwnerDatabase = pDatabase; }
    // Frees every record when the metabase unloads the table; a table that keeps pointers to its records (a
    // tree's root) forgets them too.
    virtual void FreeRecords() { DeleteAll(); }
    // A new empty record of the table's class, owned by the caller.
    virtual CDBObject* NewObject() const { return nullptr; }

    // 1 for an empty array, else the largest ID + 1; off the main thread a process-wide counter from 1.
    virtual long GetNewID() const;
    CDBObject* FindByID(long nID) const;
    CDBObject* LookupByID(long nID) const { return FindByID(nID); }
    // DBUpdate of every record in order; true when every one succeeded (all are tried).
    bool DBUpdateAll();

    // The table-level statements, database mode only, tried once; a failure is logged and (except by
    // AddColumnEx) shown. CreateTable makes the table with its ID column (the table name without its two-letter
    // prefix, followed by "ID") and, with the index, a unique index on it. AddColumn adds a column of the type,
    // fills it with the default (an SQL literal: a number, NULL or a quoted text; or the name of another column
    // of the table, copied row by row; none when empty) and indexes it when asked. The rows in memory are not
    // touched.
    bool CreateTable(bool bWithIndex);
    bool AddColumn(const std::string& strColumn, const std::string& strType, const std::string& strDefault,
                   bool bWithIndex);
    bool AddColumnEx(const std::string& strColumn, const std::string& strType, const std::string& strDefault,
                     bool bWithIndex);
    bool DropColumn(const std::string& strColumn);
    // "DELETE FROM table [WHERE condition]": the condition is SQL of the program's own making.
    bool DeleteRows(const std::string& strCondition);
    bool DeleteAllRows() { return DeleteRows({}); }

    // The lines of a schema script for the platform (persist/SQLPlatform.h): the CREATE TABLE of the record
    // class's columns (those only an INSERT writes included) with its primary key; and the DELETE and one INSERT
    // per valid record that refill the table.
    bool WriteCreateTableScript(CExtStringArray& lines, int nPlatform) const;
    bool WriteTableDataScript(CExtStringArray& lines, int nPlatform) const;

    // The name of a code table in exports and documents: the table name without its prefix, or the current name
    // of the few code tables that were renamed.
    std::string GetCodeTableName() const;

    CObject* FindRecordByID(long nID) const override;
    long GetRecordID(const CObject& record) const override;

private:
    bool AddColumnStatements(const std::string& strColumn, const std::string& strType, const std::string& strDefault,
                             bool bWithIndex, bool bFullReport);
    // AttachToOwner of every valid record, then the built-in rows.
    bool FinishLoad();
    // Reads the section header; false at the end of the file or for another table's section.
    bool ReadDumpHeader(CExtStdioFile& file, long& nCount);

    std::string m_strTableName;
    int m_nObjectType = -1;
    CDBObjectDatabase* m_pOwnerDatabase = nullptr;
};

// An unsorted list of records, a work list; it owns its records unless told otherwise.
class CDBObjectArray : public CExtObArray {
public:
    CDBObject* GetRecordAt(int nIndex) const;
};

// The sorted record arrays of a database in schema order; it does not own them.
class CDBObjectArrayArray : public CExtObArray {
public:
    CDBObjectArrayArray() { SetOwning(false); }
    CSortDBObjectArray* GetArrayAt(int nIndex) const { return static_cast<CSortDBObjectArray*>(GetAt(nIndex)); }

    // The schema script, or the data script, of every table in list order.
    void WriteSchemaScript(CExtStringArray& lines, int nPlatform) const;
    void WriteDataScript(CExtStringArray& lines, int nPlatform) const;
};
