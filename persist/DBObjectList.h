#pragma once

#include "persist/DBObjectName.h"

#include <cstdint>
#include <string>

class CSortDBObjectListArray;

// One row of a code table: a fixed enumeration (task kinds, quantifier kinds, bracket kinds...) whose built-in
// rows the program itself inserts or corrects. Besides the name columns it has "ShortName", "KeyName" (the
// identifier by which scripts and exports name the row) and "Ord" (the display order; rows above 9000 are kept
// out of the exports). The row belongs to the database whose code-table array holds it, which may be another
// than the current metabase (the knowledge base has code tables of its own).
class CDBObjectList : public CDBObjectName {
public:
    // Texts empty, Ord 0, owned by the current metabase.
    CDBObjectList();

    void DefineColumns(CDBColumnArray& columns) const override;
    int GetDBObjectType() const override { return 2; }
    CDBObjectDatabase* GetDatabase() const override { return m_pDatabase; }
    void SetDatabase(CDBObjectDatabase* pDatabase) { m_pDatabase = pDatabase; }
    // The array of the row's table in its database: the listed code table of that name; null when there is none.
    virtual CSortDBObjectListArray* GetCodeTable() const;

    // The name columns, "ShortName", "KeyName", "Ord".
    static void DefineTableColumns(CDBColumnArray& columns);

    std::string m_strShortName;
    std::string m_strKeyName;
    std::int32_t m_nOrd = 0;

private:
    CDBObjectDatabase* m_pDatabase;
};
