#pragma once

#include "persist/DBColumnArray.h"
#include "persist/DBColumnDef.h"
#include "persist/DBObject.h"
#include "persist/data/RecordMessages.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

class CDBDatabase;
class CDBObjectDatabase;
class CDBReferencedTable;
class CSortDBObjectArray;

// What every record class of the metabase's tables shares: a record class names its table, ID column, object
// type and data group as constants, lists its own columns as rows (persist/DBColumnDef.h) and, where stored
// rows refer to it or it counts references, says which; this base does the rest. A new table is
//
//   class CDBDataJoin : public CDBRecordOf<CDBDataJoin, CDBObject> {
//   public:
//       static constexpr const char* kTableName = "tmMatrixJoin";
//       static constexpr const char* kIDColumn = "MatrixJoinID";
//       static constexpr int kObjectType = 308;
//       static constexpr int kDataGroup = 0;
//       static std::span<const DBColumnDef> Columns();
//       ...
//   };
//
// and a row of the table registry (persist/data/RecordTableRegistry.h).

// The table array that holds records of the record's table in the record's database, or null.
CSortDBObjectArray* FindRecordTable(const CDBObject& record);
// The ID for a new row of the table in the current metabase: the largest ID + 1, or 1.
long NewRecordID(const char* pszTableName);
// The ID for a new row of the record's table in the record's own database: the largest ID + 1, or 1.
long NewIDInItsTable(const CDBObject& record);
// The steps after a stored INSERT (DELETE): the counters of the counted references go up (down) by one in
// the database, and the record joins (leaves, by identity) its table's array; a living record transaction
// (persist/data/RecordTransaction.h) notes the step. Both answer true.
bool FinishRecordInsert(CDBObject& record, const std::vector<CDBObject*>& counted);
bool FinishRecordDelete(CDBObject& record, const std::vector<CDBObject*>& counted);
// The counters of the records go up (down) by one in the database; null entries are skipped.
void RaiseUsedCounts(const std::vector<CDBObject*>& counted);
void LowerUsedCounts(const std::vector<CDBObject*>& counted);
// A counting reference changed from one record to another: one use less for the first, one more for the second.
void MoveUsedCount(CDBObject* pFrom, CDBObject* pTo);
// Whether the record's table array holds this very record.
bool IsHeldByItsTable(const CDBObject& record);
// Rereads the record's "wSavedCountUsed" from the database; true when no stored row refers to it.
bool IsUnused(CDBObject& record);
// IsUnused, and when the record is used and messages are asked for, the refusal by its rule.
bool IsUnusedElseTell(CDBObject& record, bool bShowMessage, RecordMessageRule rule, const std::string& strRefusal);

// A table name as a template argument: TableNamed<"tmMatrix"> is the referencedArray of a column row.
template <std::size_t N> struct DBTableName {
    constexpr DBTableName(const char (&text)[N]) { std::copy_n(text, N, name); }
    char name[N];
};
const CDBReferencedTable* FindReferencedTable(const CDBDatabase* pDatabase, const char* pszTableName);
template <DBTableName Table> const CDBReferencedTable* TableNamed(const CDBDatabase* pDatabase) {
    return FindReferencedTable(pDatabase, Table.name);
}

// The column rows of references: one resolved when the row is read (the member is a pointer to a record of
// the table), and one stored as an identifier that a link pass resolves (the member is the bare ID).
template <DBTableName Table> constexpr DBColumnDef RefColumn(const char* pszName, DBColumnBinder member) {
    return {.name = pszName, .kind = kDBKindInteger, .member = member, .referencedArray = &TableNamed<Table>};
}
constexpr DBColumnDef IDRefColumn(const char* pszName, DBColumnBinder member, const char* pszTable) {
    return {.name = pszName, .kind = kDBKindInteger, .member = member, .referencedTable = pszTable};
}

template <class Record, class Base> class CDBRecordOf : public Base {
public:
    using Base::Base;

    std::string TableNameSQL() const override { return Record::kTableName; }
    std::string ColumnIDNameSQL() const override { return Record::kIDColumn; }
    void DefineColumns(CDBColumnArray& columns) const override { DefineTableColumns(columns); }
    int GetDBObjectType() const override { return Record::kObjectType; }
    int GetDataGroup() const override { return Record::kDataGroup; }

    bool DBInsert() override { return Base::DBInsert() && FinishRecordInsert(*this, Counted()); }
    bool DBDelete() override { return Base::DBDelete() && FinishRecordDelete(*this, Counted()); }
    bool IsInMetabase() const override { return IsHeldByItsTable(*this); }
    // The database whose array made the record; a record made for a new row belongs to the current metabase.
    CDBObjectDatabase* GetDatabase() const override {
        return m_pDatabase != nullptr ? m_pDatabase : Base::GetDatabase();
    }
    void SetDatabase(CDBObjectDatabase* pDatabase) { m_pDatabase = pDatabase; }

    // The base's columns, the record's own rows, then the table's names.
    static void DefineTableColumns(CDBColumnArray& columns) {
        Base::DefineTableColumns(columns);
        AddColumnDefs(columns, Record::Columns());
        CDBObject::NameTableColumns(columns, Record::kTableName, Record::kIDColumn);
    }
    static long NewID() { return NewRecordID(Record::kTableName); }

    // The records whose "wSavedCountUsed" counts this one; a record referred to twice is listed twice. A class
    // that counts references hides this.
    std::vector<CDBObject*> CountedReferences() const { return {}; }

private:
    CDBObjectDatabase* m_pDatabase = nullptr;

    std::vector<CDBObject*> Counted() const { return static_cast<const Record&>(*this).CountedReferences(); }
};
