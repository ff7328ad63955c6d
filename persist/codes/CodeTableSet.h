#pragma once

// The code-table arrays of one database object: a metabase holds its own tables and the shared ones, a
// knowledge base the shared ones and its own four. The database object owns the set, hands it its owner in its
// initialisation and loads it first in its base-data load.

#include "persist/DBCodeTableRow.h"

#include <memory>
#include <vector>

class CDBObjectDatabase;
struct CodeTableDef;

// The module switches under which the base-data load reads the MCluster and the Contravo tables; both modules
// are part of this program.
inline bool g_bMClusterModule = true;
inline bool g_bContravoModule = true;

enum class CodeTableSetKind { Metabase, Knowledgebase };

class CCodeTableSet {
public:
    // Empty arrays, in catalogue order, of every table the kind of database holds. The knowledge base's own
    // tables belong to the knowledge base from the start and are in no code-table list.
    explicit CCodeTableSet(CodeTableSetKind kind, CDBObjectDatabase* pKnowledgebase = nullptr);
    // Takes the arrays out of their database's code-table list, which must not outlive them.
    ~CCodeTableSet();
    CCodeTableSet(const CCodeTableSet&) = delete;
    CCodeTableSet& operator=(const CCodeTableSet&) = delete;

    CodeTableSetKind GetKind() const { return m_kind; }
    int GetSize() const { return static_cast<int>(m_arrays.size()); }
    CSortDBCodeTableArray& GetAt(int nIndex) const { return *m_arrays.at(static_cast<std::size_t>(nIndex)); }
    // The array of the table with this type code, or null when this kind of database does not hold it.
    CSortDBCodeTableArray* Find(int nTypeCode) const;
    // The same as its own class: CSortDBBracketTypeArray, CSortDBInfinityTypeArray and the like.
    template <class Array> Array* FindAs(int nTypeCode) const { return dynamic_cast<Array*>(Find(nTypeCode)); }

    // Hands the arrays their owner and enters them in its code-table list: the database's own tables first,
    // then the shared ones in their initialisation order.
    void Init(CDBObjectDatabase* pDatabase);

private:
    CodeTableSetKind m_kind;
    std::vector<std::unique_ptr<CSortDBCodeTableArray>> m_arrays;
};

// A new empty array of the table: of its own class for the tables that do more than the common load.
std::unique_ptr<CSortDBCodeTableArray> NewCodeTableArray(const CodeTableDef& table);

// The code-table part of a metabase's base-data load: the tables in their load order, each brought into line
// with its built-in rows, the MCluster and Contravo tables only under their module switch. Stops at the first
// table that fails; the tables after it stay empty.
bool LoadCodeTables(const CCodeTableSet& tables);
