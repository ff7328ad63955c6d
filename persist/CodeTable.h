#pragma once

#include "persist/DBColumnArray.h"
#include "persist/DBObjectList.h"
#include "persist/SortDBObjectListArray.h"

#include <span>
#include <string>

// The code tables are one family of alike tables: each is a definition (its object-type number, its table name
// and its built-in rows), and its row and array classes are made from it:
//
//   inline constexpr SCodeTableRow kBoolTypeRows[] = {{1, "No", ...}, ...};
//   inline constexpr SCodeTableDef kBoolTypeTable = {101, "tsBoolType", kBoolTypeRows};
//   using CDBBoolType = CDBCodeTableRow<kBoolTypeTable>;
//   using CSortDBBoolTypeArray = CSortDBCodeTableArray<kBoolTypeTable>;
//
// The ID column is the table name without its two-letter prefix, followed by "ID" ("BoolTypeID").
struct SCodeTableDef {
    int nObjectType;
    const char* tableName;
    std::span<const SCodeTableRow> rows;
};

// A row of the code table: stored, it joins the array of its table in its database; deleted, it leaves it.
template <const SCodeTableDef& Table> class CDBCodeTableRow : public CDBObjectList {
public:
    static std::string GetTableName() { return Table.tableName; }
    static std::string GetIDColumnName() { return std::string(Table.tableName).substr(2) + "ID"; }

    bool DBInsert() override {
        if (!CDBObjectList::DBInsert()) {
            return false;
        }
        if (CSortDBObjectListArray* pTable = GetCodeTable()) {
            pTable->AddSorted(this);
        }
        return true;
    }
    bool DBDelete() override {
        if (!CDBObjectList::DBDelete()) {
            return false;
        }
        // By identity: another row object with this ID is not this row.
        if (CSortDBObjectListArray* pTable = GetCodeTable(); pTable != nullptr) {
            if (const int nIndex = pTable->CExtObArray::Find(this); nIndex >= 0) {
                pTable->RemoveAt(nIndex);
            }
        }
        return true;
    }
    bool CanDelete(bool) override { return true; }
    std::string TableNameSQL() const override { return GetTableName(); }
    std::string ColumnIDNameSQL() const override { return GetIDColumnName(); }
    void DefineColumns(CDBColumnArray& columns) const override { DefineTableColumns(columns); }
    int GetDBObjectType() const override { return Table.nObjectType; }

    static void DefineTableColumns(CDBColumnArray& columns) {
        CDBObjectList::DefineTableColumns(columns);
        NameTableColumns(columns, GetTableName(), GetIDColumnName());
    }
};

// The array of the code table; its rows are made with the array's database as their owner.
template <const SCodeTableDef& Table, class Row = CDBCodeTableRow<Table>>
class CSortDBCodeTableArray : public CSortDBObjectListArray {
public:
    CSortDBCodeTableArray() { SetTable(Table.nObjectType, Table.tableName); }

    CDBObject* NewObject() const override {
        auto* pRow = new Row;
        if (GetDatabase() != nullptr) {
            pRow->SetDatabase(GetDatabase());
        }
        return pRow;
    }
    bool DBLoadTable() override {
        CDBColumnArray columns(GetDatabase());
        Row::DefineTableColumns(columns);
        return DBLoad(columns);
    }
    bool AddDefaultRows() override { return AddBuiltInRows(Table.rows); }
};
