#pragma once

#include "base/Object.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class CDBColumnArray;
class CDBObjectDatabase;
class CExtStdioFile;
class CExtStringArray;
class CTextLongReverseMap;
struct SDateTime;

// How the INSERT of a record tells that its table holds the row already. An ordinary record takes the next free ID
// when another program took its own meanwhile; a built-in row, which every program loading the metabase stores when
// it finds it missing, is the stored row of its ID, or for the parameter rows of its name.
enum class BuiltInRowKey : std::uint8_t { None, ID, Name };

// A persisted record: one row of one table of the metabase, identified by an integer ID. Each record class
// names its table and ID column and describes its columns as a table of rows (persist/DBColumnDef.h); from
// that the base inserts, updates and deletes the row, with the retry rule of single-row statements and the
// repair of an ID that another program took meanwhile. Outside database mode records live in memory only.
// The arrays of persist/SortDBObjectArray.h own the records; the base never frees one.
class CDBObject : public CObject {
public:
    CDBObject() = default;
    explicit CDBObject(long nID) : m_nID(static_cast<std::int32_t>(nID)) {}

    long GetID() const { return m_nID; }
    void SetID(long nID) { m_nID = static_cast<std::int32_t>(nID); }

    // Stores a new record: writes its row, and only when that succeeded links it into its owner's lists. A
    // record whose row could not be written stays unlinked and belongs to the caller.
    virtual bool DBInsert();
    // Stores a built-in row once, however many programs load the metabase at the same moment: the row is written
    // only where the table holds none with its key, and the record then holds the stored row, the one another
    // program may have written first (persist/BuiltInRowStore.h). Linked as DBInsert links.
    bool DBInsertBuiltIn(BuiltInRowKey key);
    // DBInsertBuiltIn of several built-in rows of one table known by their IDs, in one step of the store: one
    // transaction and one lock for them all. True when every row is stored and linked; none is linked when the
    // step failed.
    static bool DBInsertBuiltIns(std::span<CDBObject* const> records);
    // Writes the row back; OnDBUpdated follows a success.
    virtual bool DBUpdate();
    // Deletes the row, and only when that succeeded unlinks the record; the caller then frees it. No DELETE runs
    // for a record that SkipDBDelete or while its database collects bulk deletes.
    virtual bool DBDelete();
    // Whether the record may be deleted now; refusing classes show their reason when bShowMessage is set.
    virtual bool CanDelete(bool bShowMessage);
    virtual bool IsInMetabase() const;
    virtual bool IsRootGroup() const { return false; }
    virtual bool SkipDBDelete() const { return false; }
    virtual bool IsValid() const { return true; }
    // Writes the DBObjectValid column of the row; the validity in memory is the derived class's business.
    virtual bool SetValid(int nValid);

    virtual std::string TableNameSQL() const { return "CDBObject::TableNameSQL"; }
    virtual std::string ColumnIDNameSQL() const { return "CDBObject::ColumnIDNameSQL"; }
    // Each class calls its static DefineTableColumns.
    virtual void DefineColumns(CDBColumnArray& columns) const;
    // Binds the columns from nIndex on to this record's members and advances nIndex past them.
    virtual void BindColumns(CDBColumnArray& columns, int& nIndex);

    // The text of a column of this row, for texts that name columns ("Name", "MatrixID", "Matrix.Name"). A
    // reference followed by ".rest" answers false with the referenced record and the rest, to go on there.
    virtual bool GetColumnValue(std::string& strText, std::string_view strName, CDBObject*& pNext,
                                std::string& strRest);
    virtual std::string GetName() const;
    virtual bool BelongsToTask(const CDBObject* pTask, bool bFlag) const;
    virtual bool BelongsToOwner(const CDBObject* pOwner) const;

    // Appends the INSERT of the row for a script of the platform (persist/SQLPlatform.h).
    bool WriteInsertScript(CExtStringArray& lines, int nPlatform);

    // Inserts the row into another database, without retries; the first record defines the shared columns.
    virtual bool ExportRow(CDBObjectDatabase& target, const CDBObject* pOwner, CDBColumnArray& columns);
    // One dump line of the row; the first record defines the shared columns.
    virtual bool WriteDumpRow(CExtStdioFile& file, const CDBObject* pTask, CDBColumnArray& columns);
    // The row from the next dump line, with the IDs of the mapped tables shifted.
    virtual bool ReadDumpRowMapped(CExtStdioFile& file, CDBColumnArray& columns, const CTextLongReverseMap& offsets);
    // The row from the next dump line. A missing line reads as a line of empty fields and answers false.
    virtual bool ReadDumpRow(CExtStdioFile& file, CDBColumnArray& columns);

    virtual int GetDBObjectType() const { return 0; }
    // -1 other; 0 source data, 1 attributes and categories, 2 tasks and settings, 3 results, 4 background
    // knowledge.
    virtual int GetDataGroup() const { return -1; }
    // The database of the record's table: the current metabase unless a class keeps its own.
    virtual CDBObjectDatabase* GetDatabase() const;
    // Links the record into (unlinks it from) its owner's lists and sorted arrays.
    virtual void AttachToOwner() {}
    virtual void DetachFromOwner() {}
    virtual void OnDBUpdated() {}

    // The column "ID" (tag 0); a class's own builder calls its base builder, appends its columns, then names the
    // table and its ID column with NameTableColumns.
    static void DefineTableColumns(CDBColumnArray& columns);
    // Sets the array's table name and renames its ID column.
    static void NameTableColumns(CDBColumnArray& columns, const std::string& strTable, const std::string& strIDColumn);

    // The INSERT alone, without linking the record anywhere (detail rows that no array holds).
    bool DBInsertOnly();

    // Reread one column of this row. Off the main thread and outside database mode they answer true and leave
    // the value; a failed read answers false and leaves it too.
    bool ReadColumnLong(const std::string& strColumn, long& nValue);
    bool ReadColumnDouble(const std::string& strColumn, double& dValue);
    bool ReadColumnBool(const std::string& strColumn, bool& bValue);
    bool ReadColumnString(const std::string& strColumn, std::string& strValue);
    bool ReadColumnDateTime(const std::string& strColumn, SDateTime& value);
    // Writes one integer column of this row.
    bool WriteColumnLong(const std::string& strColumn, long nValue);

    // The count in the column "wSavedCountUsed" of how many stored records use this one: changed in the store
    // by one statement, so that changes of other programs are kept, and then read back into the counter.
    void IncrementUsedCount(long& nCounter);
    void DecrementUsedCount(long& nCounter);
    // The record's "wSavedCountUsed" in memory, for the records that refer to it; null for a table without one.
    virtual long* GetUsedCounter() { return nullptr; }

    // A driver's text about this row with the values that must reach no log or message (a password) masked.
    virtual std::string HideSecrets(std::string strText) const { return strText; }

    std::int32_t m_nID = 0;

protected:
    // The SQL halves of DBInsert, DBUpdate and DBDelete.
    virtual bool ExecInsertSQL();
    virtual bool ExecUpdateSQL();
    virtual bool ExecDeleteSQL();

    // "(IDColumn = ID)" with the quoted ID column.
    std::string RowCondition() const;

private:
    // The INSERT of records of one table (one record unless they are built-in rows with the key ID), with the retry
    // rule and, for one record, the repair of a taken ID; a failure is reported once.
    static bool InsertRows(std::span<CDBObject* const> records, BuiltInRowKey key);
    // The repair of an INSERT that found its ID taken: whether a stored row has this record's ID, and the ID
    // after the table's largest (a failed query is logged).
    bool IsIDTaken(CDBObjectDatabase& database, const CDBColumnArray& columns) const;
    bool TakeNextFreeID(CDBObjectDatabase& database, const CDBColumnArray& columns);
    void ChangeUsedCount(long& nCounter, int nDelta);

    // Set while DBInsertBuiltIn runs the class's DBInsert, for its INSERT.
    BuiltInRowKey m_builtInKey = BuiltInRowKey::None;
    // Set while DBInsertBuiltIns links a record whose row it stored: its INSERT is done.
    bool m_bRowStored = false;
};
