#pragma once

#include "persist/DBObjectList.h"
#include "persist/SortDBObjectListArray.h"

#include <string>

struct CodeTableDef;

// The code tables are one family of alike tables, each a definition of the catalogue (persist/codes/): its
// object-type number, table name, ID column and built-in rows. One row class and one array class serve them
// all, made with the table's definition; a table whose rows carry more columns derives from them.

// A row of a code table: stored, it joins the array of its table in its database; deleted, it leaves it.
class CDBCodeTableRow : public CDBObjectList {
public:
    explicit CDBCodeTableRow(const CodeTableDef& table) : m_table(table) {}

    const CodeTableDef& GetTable() const { return m_table; }

    // Only once its row is stored (deleted) does the row join (leave) its table's array.
    bool DBInsert() override;
    bool DBDelete() override;
    bool CanDelete(bool) override { return true; }
    std::string TableNameSQL() const override;
    std::string ColumnIDNameSQL() const override;
    void DefineColumns(CDBColumnArray& columns) const override { DefineTableColumns(columns, m_table); }
    int GetDBObjectType() const override;

    // The columns of the code-table rows, named for the table.
    static void DefineTableColumns(CDBColumnArray& columns, const CodeTableDef& table);

private:
    const CodeTableDef& m_table;
};

// The array of a code table: its rows are made with the array's database as their owner, and its built-in rows
// are the definition's.
class CSortDBCodeTableArray : public CSortDBObjectListArray {
public:
    explicit CSortDBCodeTableArray(const CodeTableDef& table);

    const CodeTableDef& GetTable() const { return m_table; }

    CDBObject* NewObject() const override;
    bool DBLoadTable() override;
    bool AddDefaultRows() override;

private:
    const CodeTableDef& m_table;
};
