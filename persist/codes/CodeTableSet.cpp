/*
 * Creates the code-table arrays that a metabase or a knowledge base holds, ties them to their
 * database object and loads their rows. The constructor filters the catalogue by holder, and the
 * factory picks an array class by table name. The set owns the arrays, while the database's
 * code-table list refers to the same objects, so the destructor has to unlink them. Initialisation
 * and loading follow two separate orders and reach the arrays by type code.
 */
#include "persist/codes/CodeTableSet.h"

#include "persist/DBObjectDatabase.h"
#include "persist/codes/CodeTableCatalog.h"
#include "persist/codes/DBBracketType.h"
#include "persist/codes/DBCedentType.h"
#include "persist/codes/DBFTQuantifierType.h"
#include "persist/codes/DBValueSubType.h"
#include "persist/codes/SortDBKnowledgebaseCodeTableArray.h"
#include "persist/codes/SortDBInfinityTypeArray.h"

#include <algorithm>
#include <string_view>

namespace {

// The tables whose arrays are of a class of their own.
struct SpecialArray {
    std::string_view tableName;
    // A plain function pointer, so the list below can be a compile-time constant. Both templates
    // share this signature; the one for single-table arrays ignores the definition, because such
    // an array already knows its table.
    std::unique_ptr<CSortDBCodeTableArray> (*make)(const CodeTableDef& table);
};

// An array class that serves one table.
template <class Array> std::unique_ptr<CSortDBCodeTableArray> Make(const CodeTableDef&) {
    return std::make_unique<Array>();
}

// An array class that serves several tables.
template <class Array> std::unique_ptr<CSortDBCodeTableArray> MakeFor(const CodeTableDef& table) {
    return std::make_unique<Array>(table);
}

constexpr SpecialArray kSpecialArrays[] = {
    {"tsBracketType", &Make<CSortDBBracketTypeArray>},
    {"tsCedentType", &Make<CSortDBCedentTypeArray>},
    {"tsInfinityType", &Make<CSortDBInfinityTypeArray>},
    {"tsQuantifierType", &Make<CSortDBFTQuantifierTypeArray>},
    {"tsValueSubType", &Make<CSortDBValueSubTypeArray>},
    {"tsMelevType", &MakeFor<CSortDBKnowledgebaseCodeTableArray>},
    {"tsMecatType", &MakeFor<CSortDBKnowledgebaseCodeTableArray>},
    {"tsMetribVariabilityType", &MakeFor<CSortDBKnowledgebaseCodeTableArray>},
    {"tsMetribValueType", &MakeFor<CSortDBKnowledgebaseCodeTableArray>},
};

// Decides by holder alone: a shared table passes for both kinds, and an own table passes only for
// the kind that matches it.
bool HeldBy(CodeTableSetKind kind, CodeTableHolder holder) {
    if (holder == CodeTableHolder::EveryDatabase) {
        return true;
    }
    return kind == CodeTableSetKind::Metabase ? holder == CodeTableHolder::Metabase
                                              : holder == CodeTableHolder::Knowledgebase;
}

// The module switches are read at the time of the call, so a changed switch counts from the next
// load. A load value that matches no case ends in false, like Never.
bool LoadedNow(CodeTableLoad load) {
    switch (load) {
    case CodeTableLoad::Always:
        return true;
    case CodeTableLoad::WithMClusterModule:
        return g_bMClusterModule;
    case CodeTableLoad::WithContravoModule:
        return g_bContravoModule;
    case CodeTableLoad::Never:
        break;
    }
    return false;
}

} // namespace

std::unique_ptr<CSortDBCodeTableArray> NewCodeTableArray(const CodeTableDef& table) {
    for (const SpecialArray& special : kSpecialArrays) {
        // The match is exact, case included. A table whose name is not in the list gets the common
        // class.
        if (special.tableName == table.tableName) {
            return special.make(table);
        }
    }
    return std::make_unique<CSortDBCodeTableArray>(table);
}

CCodeTableSet::CCodeTableSet(CodeTableSetKind kind, CDBObjectDatabase* pKnowledgebase) : m_kind(kind) {
    for (const CodeTableDef& table : CodeTableCatalog()) {
        if (!HeldBy(kind, table.holder)) {
            continue;
        }
        std::unique_ptr<CSortDBCodeTableArray> pArray = NewCodeTableArray(table);
        // Only a knowledge base's set gets this far with such a table, since the holder test has
        // dropped it for a metabase. These arrays get their database here because Init does not
        // touch them.
        if (table.holder == CodeTableHolder::Knowledgebase) {
            pArray->SetUnlistedDatabase(pKnowledgebase);
        }
        m_arrays.push_back(std::move(pArray));
    }
}

CCodeTableSet::~CCodeTableSet() {
    for (const auto& pArray : m_arrays) {
        CDBObjectDatabase* pDatabase = pArray->GetDatabase();
        // An array that was never given a database is in no list.
        if (pDatabase == nullptr) {
            continue;
        }
        CSortDBObjectListArrayArray& list = pDatabase->GetCodeTables();
        // The search goes by the array's address, and an array with a database need not be listed:
        // the knowledge base's own tables are not. The database must still exist at this point, as
        // its list is reached through the array.
        if (const int nIndex = list.CExtObArray::Find(pArray.get()); nIndex >= 0) {
            list.RemoveAt(nIndex);
        }
    }
}

CSortDBCodeTableArray* CCodeTableSet::Find(int nTypeCode) const {
    const auto it = std::find_if(m_arrays.begin(), m_arrays.end(),
                                 [nTypeCode](const auto& pArray) { return pArray->GetObjectType() == nTypeCode; });
    return it != m_arrays.end() ? it->get() : nullptr;
}

void CCodeTableSet::Init(CDBObjectDatabase* pDatabase) {
    // A knowledge base skips this pass, as its own tables got their database in the constructor.
    if (m_kind == CodeTableSetKind::Metabase) {
        for (const auto& pArray : m_arrays) {
            if (pArray->GetTable().holder == CodeTableHolder::Metabase) {
                pArray->SetDatabase(pDatabase);
            }
        }
    }
    for (const CodeTableDef* pTable : SharedCodeTableInitOrder()) {
        if (CSortDBCodeTableArray* pArray = Find(pTable->typeCode)) {
            pArray->SetDatabase(pDatabase);
        }
    }
}

bool LoadCodeTables(const CCodeTableSet& tables) {
    for (const CodeTableDef* pTable : CodeTableBaseDataLoadOrder()) {
        CSortDBCodeTableArray* pArray = tables.Find(pTable->typeCode);
        // A table that this kind of database does not hold, or whose module is switched off, is
        // passed over and does not count as a failure.
        if (pArray == nullptr || !LoadedNow(pTable->load)) {
            continue;
        }
        if (!pArray->DBLoadTable()) {
            return false;
        }
    }
    return true;
}
