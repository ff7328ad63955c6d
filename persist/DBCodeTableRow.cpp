/*
 * Keeps the rows of a code table and the array of that table in step, with one table definition
 * behind both. The array makes its rows from the definition it was given, and each row answers
 * with its table name, ID column and type number from there. A row changes the database first and
 * the array second, so a failed write leaves the array as it was. Definitions are held by
 * reference and must outlive rows and arrays.
 */
#include "persist/DBCodeTableRow.h"

#include "persist/DBColumnArray.h"
#include "persist/DBObjectDatabase.h"
#include "persist/codes/CodeTableData.h"

#include <memory>

bool CDBCodeTableRow::DBInsert() {
    if (!CDBObjectList::DBInsert()) {
        return false;
    }
    if (CSortDBObjectListArray* pTable = GetCodeTable()) {
        pTable->AddSorted(this);
    }
    return true;
}

bool CDBCodeTableRow::DBDelete() {
    if (!CDBObjectList::DBDelete()) {
        return false;
    }
    // By identity: another row object with this ID is not this row.
    if (CSortDBObjectListArray* pTable = GetCodeTable()) {
        // A row that is not in the array gives a negative index, and nothing is removed.
        if (const int nIndex = pTable->CExtObArray::Find(this); nIndex >= 0) {
            pTable->RemoveAt(nIndex);
        }
    }
    return true;
}

std::string CDBCodeTableRow::TableNameSQL() const {
    return m_table.tableName;
}

std::string CDBCodeTableRow::ColumnIDNameSQL() const {
    return m_table.idColumn;
}

int CDBCodeTableRow::GetDBObjectType() const {
    return m_table.typeCode;
}

void CDBCodeTableRow::DefineTableColumns(CDBColumnArray& columns, const CodeTableDef& table) {
    // The common columns come first, as NameTableColumns then gives them this table's names.
    CDBObjectList::DefineTableColumns(columns);
    NameTableColumns(columns, table.tableName, table.idColumn);
}

CSortDBCodeTableArray::CSortDBCodeTableArray(const CodeTableDef& table) : m_table(table) {
    SetTable(table.typeCode, table.tableName);
}

CDBObject* CSortDBCodeTableArray::NewObject() const {
    auto* pRow = new CDBCodeTableRow(m_table);
    if (GetDatabase() != nullptr) {
        pRow->SetDatabase(GetDatabase());
    }
    return pRow;
}

// The prototype row is never stored; it only describes the columns and is freed on return.
bool CSortDBCodeTableArray::DBLoadTable() {
    // The row class defines the columns, so that a table with more columns than the common ones loads them too.
    const std::unique_ptr<CDBObject> pPrototype(NewObject());
    CDBColumnArray columns(GetDatabase());
    pPrototype->DefineColumns(columns);
    return DBLoad(columns);
}

bool CSortDBCodeTableArray::AddDefaultRows() {
    return AddBuiltInRows(m_table.rows);
}
