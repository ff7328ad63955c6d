#include "persist/data/RecordTableSet.h"

#include "persist/SortDBObjectArray.h"

CRecordTableSet::CRecordTableSet(RecordTableHolder kind, CDBObjectDatabase* pDatabase) {
    for (const RecordTableDef& table : RecordTableRegistry()) {
        if (IsHeldBy(kind, table.holder)) {
            m_arrays.push_back(table.makeArray());
            m_arrays.back()->SetOwnerDatabase(pDatabase);
        }
    }
}

// The tables are freed in the reverse of their load order, so that no record outlives one it refers to.
CRecordTableSet::~CRecordTableSet() {
    while (!m_arrays.empty()) {
        m_arrays.pop_back();
    }
}

CSortDBObjectArray* CRecordTableSet::Find(std::string_view strTableName) const {
    for (const auto& pArray : m_arrays) {
        if (pArray->GetTableName() == strTableName) {
            return pArray.get();
        }
    }
    return nullptr;
}
