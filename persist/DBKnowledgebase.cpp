/*
 * Resolves a table name to its in-memory array by asking in turn the base class, the knowledge
 * base's code tables and its record tables.
 */
#include "persist/DBKnowledgebase.h"

#include "persist/codes/CodeTableCatalog.h"

CDBKnowledgebase::CDBKnowledgebase() {
    SetParamsArray(&m_params);
}

CDBKnowledgebase::~CDBKnowledgebase() = default;

bool CDBKnowledgebase::DBInit() {
    m_codeTables.Init(this);
    return CDBObjectDatabase::DBInit();
}

CSortDBObjectArray* CDBKnowledgebase::FindTableArray(std::string_view strTableName) const {
    if (CSortDBObjectArray* pArray = CDBObjectDatabase::FindTableArray(strTableName)) {
        return pArray;
    }
    // The knowledge base's own code tables are in no code-table list.
    if (const CodeTableDef* pTable = FindCodeTable(strTableName)) {
        // A name the catalog knows ends here, even when the set answers null.
        return m_codeTables.Find(pTable->typeCode);
    }
    return m_recordTables.Find(strTableName);
}
