#pragma once

// A data table of the analysed database in the model: the twin of one "tmMatrix" row, registered in the root's
// tables, owning its data columns by name. It is a table of the analysed database of the same name, or a view:
// a parent table joined with further tables through relationships and restricted by a condition. Every
// statement on the analysed data is built from its FROM list, its WHERE clause and its primary-key list, and
// its rows are numbered from 0 in primary-key order.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/OVDataColumn.h"
#include "model/OVDataJoin.h"
#include "model/OVRootMember.h"

#include <string>
#include <string_view>
#include <vector>

class CDBDataTable;
struct SMCFieldsDescription;
class COVDataTable;
class COVValidator;

// The root's data tables, by name without regard to case, then by identifier.
class CSortOVDataTableNameArray : public CTypedObArray<COVDataTable, CSortDBWrapNameArray> {
public:
    // Brings the tables in line with the analysed database: each table of the database that no data table has
    // (and whose name is a valid SQL identifier of at most NameLengthMax characters) becomes a new data table;
    // a plain table missing from the database, and a view whose parent or joined tables are missing, are no
    // longer present; the columns of present plain tables are checked against the database, those of present
    // views against their sources. Nothing is deleted. False when the database cannot be listed or a table's
    // columns cannot be checked.
    bool UpdateDataTableArray();
};

class COVDataTable : public COVRootMember<CDBWrapName> {
public:
    // The kinds of table, as "MatrixSubTypeID" stores them.
    enum EKind { KindStatic = 1, KindView = 2 };

    explicit COVDataTable(CDBDataTable* pRecord);

    // The columns (each row deleted), then the joins, then the table's own row.
    bool Delete() override;
    // Registers the table, builds one column per column record of the table (a record of a kind the model has
    // no class for gets none), resolves the columns' references and collects the primary key by the columns'
    // key positions, in order, a missing position leaving no gap. False when a column refuses.
    bool InitFromDB() override;

    // Counts the rows, brings the columns in line with the analysed database and computes their statistics;
    // then the table is initialised. True at once when it is initialised already and not forced. False when
    // the table is missing from the analysed database, when a view has no parent table or too few joins for
    // its tables, or when a step fails (the initialised flag then keeps the value it has at that moment). With
    // bShowProgress its three steps and the statistics of each column show as progress, and the user may break
    // the statistics off (a failure).
    virtual bool Init(bool bForce, bool bShowProgress = false);
    // The distinct values and attributes of every column for template export, under a progress level; false
    // when a column fails or the user breaks.
    virtual bool LoadColumnsInfo();
    virtual bool ClearColumnsInfo();
    // "Attribute" (the columns) and "MatrixJoin" (the joins).
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    virtual bool IsStatic() const { return false; }
    virtual bool IsView() const { return false; }

    CDBDataTable* GetRecord() const;
    COVDataTable* GetParentTable() const { return m_pParent; }
    void SetParentTable(COVDataTable* pParent) { m_pParent = pParent; }
    CSortOVDataColumnNameArray& GetColumns() { return m_columns; }
    const CSortOVDataColumnNameArray& GetColumns() const { return m_columns; }
    const COVDataColumnArray& GetPrimaryKey() const { return m_primaryKey; }
    CSortOVDataJoinNameArray& GetJoins() { return m_joins; }
    const CSortOVDataJoinNameArray& GetJoins() const { return m_joins; }
    // The column that wraps the record, or null.
    COVDataColumn* FindColumnByRecord(const CDBObject* pRecord) const;

    // Whether the table (for a view: its parent and every joined table) exists in the analysed database; it
    // only ever falls, when the synchronisation misses the table.
    bool IsPresent() const { return m_bPresent; }
    void SetNotPresent() { m_bPresent = false; }
    bool IsInitialised() const;
    bool IsInitialising() const { return m_bInitialising; }
    int GetRecordCount() const;

    // The tables of the statements, each named once, quoted for the analysed database, in name order and
    // separated by ", ": the table itself, or for a view its parent and the tables its joins' relationships join.
    std::string GetFromList() const;
    // A stored condition or a join restricts the rows.
    bool HasRestriction() const;
    // The stored condition in parentheses and each join's condition, joined by " AND ", the whole in
    // parentheses.
    std::string GetWhereCondition() const;
    // Empty without a restriction, else "WHERE condition " with a trailing blank, to stand right before the
    // next keyword.
    std::string GetWhereClause() const;
    // The SQL expressions of the primary-key columns in key order, separated by ", ".
    std::string GetPrimaryKeyList() const;
    // False, with the refusal reported, when a condition or join expression that the metabase stores for the
    // table could make a statement on the analysed data more than one statement.
    bool CheckStoredSQL() const;
    // The parent and son tables of every join's relationship, then the parent table, each once, into a
    // name-sorted array that does not own them.
    void CollectJoinedTables(CSortOVDataTableNameArray& tables) const;

    // Counts the rows of the table (its restriction and joins applied) into RecordCount and stores it. False,
    // with the count as it was, when the count cannot be read.
    bool CalcRecordCount();
    // Whether the table may be used (its values read, its cards built): it is initialised, present and has
    // rows, and its primary key, checked once for the life of the object, is defined and unique, so that its
    // rows have a defined order. Each failure goes to the validator and the log, and is shown when the validator
    // is interactive, the program not quiet and the validator not collecting silently. A validator that
    // collects silently gets the failures and the answer true, so that a check over many objects goes on.
    virtual bool Check(COVValidator& validator);
    // The same with a validator of its own, which does not collect silently: the failures answer false.
    bool Check();
    // The table is initialised, present in the analysed database and not empty.
    bool CheckInitialised(COVValidator& validator, bool bShow);
    bool CheckInitialised();
    // The primary key is defined and unique.
    bool CheckPrimaryKey(COVValidator& validator, bool bShow);
    bool CheckPrimaryKey();
    // The table has a primary-key column.
    bool CheckPrimaryKeyDefined(COVValidator& validator, bool bShow);
    // No two rows share a key; true when the analysed data are not connected, as it cannot be verified then
    // (a validator that collects silently gets a warning).
    bool CheckPrimaryKeyUnique(COVValidator& validator, bool bShow);
    // Writes each column's position in the primary key (-1 outside it) into its record, storing the columns
    // whose position changed; false when the store refused one of them.
    bool UpdatePrimaryKeyPositions();
    // Makes the column the whole primary key, stores the columns' positions, and has the key checked again.
    void SetPrimaryKeyColumn(COVDataColumn* pColumn);
    // Makes the columns, in their order, the primary key; the same steps. False when a position could not be
    // stored.
    bool SetPrimaryKey(const std::vector<COVDataColumn*>& columns);
    void SetLocalDataCache(bool bLocalDataCache);
    // The cache files of the attributes over every column, as the column's RemoveLocalDataCache; true when all
    // went.
    bool RemoveLocalDataCache();
    // One item column of a multi-value field (kind 3) for each item of each field of the text import's
    // description that gathers several: named after the item (made unique among the table's columns), over the
    // field as its source, at the item's position, delimited by the description's character, of the item's
    // kind. The stored columns are appended to the array, which stops owning. An item of an unknown kind
    // (reported) or one that cannot be stored is skipped, and the answer is false.
    bool CreateMCFields(const SMCFieldsDescription& description, COVDataColumnArray& columns);

protected:
    CSortObArray& RootArray() const override;

private:
    // The statistics of every column that is still valid; false at the first that fails or at a break of the
    // user while progress is shown.
    bool LoadColumnsStatistics(bool bShowProgress);
    // A failed check: into the validator and the log, and into the error box when shown, not quiet and not
    // collecting silently.
    static void ReportCheckFailure(COVValidator& validator, const std::string& strText, bool bShow);

    COVDataTable* m_pParent = nullptr;
    CSortOVDataColumnNameArray m_columns;
    COVDataColumnArray m_primaryKey;
    CSortOVDataJoinNameArray m_joins;
    bool m_bPresent = true;
    bool m_bKeyVerified = false;
    bool m_bInitialising = false;
};

// A table of the analysed database with the data table's name.
class COVDataTableStatic : public COVDataTable {
public:
    // A new table of the name: kind 1, no rows counted yet, no parent; Insert stores it.
    explicit COVDataTableStatic(const std::string& strName);
    explicit COVDataTableStatic(CDBDataTable* pRecord) : COVDataTable(pRecord) {}

    bool IsStatic() const override { return true; }
};

// A parent table joined with the tables of its joins.
class COVDataTableView : public COVDataTable {
public:
    explicit COVDataTableView(CDBDataTable* pRecord) : COVDataTable(pRecord) {}

    bool IsView() const override { return true; }
};

// The model objects of the loaded "tmMatrix" records: the plain tables first, then the views, then each view's
// parent. False at the first table that refuses.
bool CreateDataTablesFromDB();
// The joins of every table, once the relationships are there; false at the first that refuses.
bool CreateJoinsFromDB();
// The column of the model that wraps the column record, or null.
COVDataColumn* FindDataColumnByRecord(const CDBObject* pRecord);
// Initialises every present table that is not initialised and that stored rows use, one progress step per table.
// False when the analysed data are not connected.
bool InitUsedTables();
