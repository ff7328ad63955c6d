#pragma once

// The code tables that only the knowledge base holds (meta-levels, meta-categories and the variability and value
// types of meta-attributes). Their arrays are in no code-table list, so their rows find their table through the
// array that made them rather than by name in their database: a stored row joins the knowledge base's array
// whatever database is current.

#include "persist/DBCodeTableRow.h"

class CDBKnowledgebaseCodeTableRow : public CDBCodeTableRow {
public:
    CDBKnowledgebaseCodeTableRow(const CodeTableDef& table, CSortDBObjectListArray* pCodeTable)
        : CDBCodeTableRow(table), m_pCodeTable(pCodeTable) {}

    CSortDBObjectListArray* GetCodeTable() const override { return m_pCodeTable; }

private:
    CSortDBObjectListArray* m_pCodeTable;
};

class CSortDBKnowledgebaseCodeTableArray : public CSortDBCodeTableArray {
public:
    explicit CSortDBKnowledgebaseCodeTableArray(const CodeTableDef& table) : CSortDBCodeTableArray(table) {}

    CDBObject* NewObject() const override;
};
