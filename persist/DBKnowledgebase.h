#pragma once

// The knowledge base: an object database with the shared code tables, its own four code tables and its
// parameters. This program never opens it; its code tables hold only the rows inserted into them in memory.

#include "persist/DBObjectDatabase.h"
#include "persist/SortDBParamsKBArray.h"
#include "persist/codes/CodeTableSet.h"
#include "persist/data/RecordTableSet.h"

// The schema version a knowledge base records in VersionDB.
inline constexpr long kKnowledgebaseSchemaVersion = 5;

class CDBKnowledgebase : public CDBObjectDatabase {
public:
    CDBKnowledgebase();
    ~CDBKnowledgebase() override;

    // Hands the shared code tables their owner, then the object database's start-up.
    bool DBInit() override;

    // The parameters, the code tables it holds and its record tables.
    CSortDBObjectArray* FindTableArray(std::string_view strTableName) const override;

    CCodeTableSet& GetCodeTableSet() { return m_codeTables; }
    CSortDBParamsKBArray& GetParams() { return m_params; }

private:
    CCodeTableSet m_codeTables{CodeTableSetKind::Knowledgebase, this};
    CSortDBParamsKBArray m_params;
    CRecordTableSet m_recordTables{RecordTableHolder::Knowledgebase, this};
};
