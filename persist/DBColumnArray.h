#pragma once

#include "base/ExtObArray.h"

#include <string>
#include <string_view>

class CDBColumn;
class CDBDatabase;
class CTextLongReverseMap;
class OdbcParameterSink;

// The column list of one table, built afresh by a record class for each statement: it owns its columns, knows
// the table name and the ID column, and turns the bound values into the texts of SQL statements (column lists,
// literals, SET lists, column definitions), into bound parameters, and into dump lines. The owner database
// gives the literal formats.
class CDBColumnArray : public CExtObArray {
public:
    explicit CDBColumnArray(const CDBDatabase* pDatabase) : m_pDatabase(pDatabase) {}

    const CDBDatabase* GetDatabase() const { return m_pDatabase; }
    const std::string& GetTableName() const { return m_strTableName; }
    void SetTableName(std::string strTableName) { m_strTableName = std::move(strTableName); }
    // Set by INSERT builders before the columns are defined, so that a class may add columns that only an
    // INSERT writes.
    bool IsForInsert() const { return m_bForInsert; }
    void SetForInsert(bool bForInsert) { m_bForInsert = bForInsert; }

    CDBColumn* GetColumn(int nIndex) const;
    // Appends the column, which the array then owns; an ID column becomes the array's ID column.
    void AddColumn(CDBColumn* pColumn);
    CDBColumn* GetIDColumn() const { return m_pIDColumn; }
    void SetIDColumn(CDBColumn* pColumn) { m_pIDColumn = pColumn; }
    // The column a table without ID column is ordered by.
    CDBColumn* GetOrderColumn() const { return m_pOrderColumn; }
    void SetOrderColumn(CDBColumn* pColumn) { m_pOrderColumn = pColumn; }

    // Gives every column whose map name is a key of the map that key's value as its ID offset.
    void ApplyIDOffsets(const CTextLongReverseMap& offsets);

    // ", "-separated: the column names; the SQL literals of the bound values; "name = literal" items. The
    // lists take not-loaded columns only with bAll (bWithNotLoaded); the SET list takes the ID column only
    // with bWithID.
    std::string GetColumnList(bool bAll) const;
    std::string GetValueList(bool bAll) const;
    std::string GetAssignmentList(bool bWithID, bool bWithNotLoaded) const;
    // "name type" items of a schema script; in dialect 1 the names are lower-cased and in double quotes.
    std::string GetColumnDefinitions(bool bWithID, int nScriptDialect) const;

    // The same lists with a parameter marker in place of each value: "?, ?" and "name = ?, name = ?", and the
    // binding of the values to the markers, from nIndex on in list order (nIndex ends past the last one).
    // GetPlaceholderList(bAll) goes with BindParameters(..., true, bAll).
    std::string GetPlaceholderList(bool bAll) const;
    std::string GetParameterAssignmentList(bool bWithID, bool bWithNotLoaded) const;
    bool BindParameters(OdbcParameterSink& statement, int& nIndex, bool bWithID, bool bWithNotLoaded) const;

    // The row as one dump line: the plain value texts separated by ",", each escaped (persist/DumpField.h) so
    // that it reads back equal: texts as they are, doubles exactly, dates in the forms SetFieldFromText reads.
    std::string FormatDumpLine() const;
    // The fields of a dump line into the bound members, column by column; a line with fewer fields gives the
    // missing columns what an empty field gives.
    void SetFromDumpLine(std::string_view line);

private:
    bool Includes(const CDBColumn& column, bool bWithID, bool bWithNotLoaded) const;
    template <class Item> std::string JoinColumns(bool bWithID, bool bWithNotLoaded, Item item) const;

    const CDBDatabase* m_pDatabase;
    std::string m_strTableName;
    CDBColumn* m_pIDColumn = nullptr;
    CDBColumn* m_pOrderColumn = nullptr;
    bool m_bForInsert = false;
};
