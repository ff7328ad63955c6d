#pragma once

#include "base/SortObArray.h"

#include <functional>
#include <string>
#include <vector>

class CDBObjectList;
class CSortDBObjectListArray;

// Where the code-table exports are written; empty means their places under the root folder,
// "ImEx/Import/OVCodesDef.xml" and "Lib/OVCodesDef.lua".
inline std::string g_strCodeTablesXMLPath;
inline std::string g_strCodeTablesLuaPath;

// The code-table arrays of one database, sorted by code-table name without regard to case; it does not own
// them. The documentation generator exports all code tables from it, as an XML file and as a Lua source that
// defines the table ov.codes.
class CSortDBObjectListArrayArray : public CSortObArray {
public:
    CSortDBObjectListArrayArray() { SetOwning(false); }

    CSortDBObjectListArray* GetAt(int nIndex) const;

    int Compare(const CObject* pElement, const CObject* pSought) const override;
    virtual int CompareByCodeTableName(const CSortDBObjectListArray* pElement,
                                       const CSortDBObjectListArray* pSought) const;

    // Every code table with its rows in display order, leaving out rows whose Ord is above 9000. The texts are
    // escaped for XML (the file has the root element OVCodesDef) and for Lua (names that are no Lua identifiers
    // are written as quoted keys; comments stay on one line). True when the file was written.
    bool ExportXML() const;
    // Walks the code tables in list order and, per table, the rows that the exports carry, in display order.
    using ExportedTableVisitor =
        std::function<void(const CSortDBObjectListArray& table, const std::vector<const CDBObjectList*>& rows)>;
    void ForEachExportedTable(const ExportedTableVisitor& visit) const;
    bool ExportLua() const;
};
