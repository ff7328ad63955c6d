#pragma once

// A data table of the analysed database as the metabase describes it ("tmMatrix"): a stored table or a view
// made from several tables by joins; its data columns and joins hang under it.

#include "persist/DBObjectName.h"
#include "persist/codes/CodeTableClasses.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <cstdint>
#include <span>
#include <string>

class CDBDataColumn;
class CDBDataJoin;

class CDBDataTable : public CDBRecordOf<CDBDataTable, CDBObjectName> {
public:
    static constexpr const char* kTableName = "tmMatrix";
    static constexpr const char* kIDColumn = "MatrixID";
    static constexpr int kObjectType = 301;
    static constexpr int kDataGroup = 0;
    static std::span<const DBColumnDef> Columns();

    CDBDataTable() = default;
    // A new table: ShortName the name, not initialised, RecordCount -1, no parent.
    CDBDataTable(long nID, const std::string& strName, CDBDataTableSubType* pMatrixSubType);

    // Refused while stored rows use the table, or while a column or a join refuses.
    bool CanDelete(bool bShowMessage) override;
    long* GetUsedCounter() override { return &m_nSavedCountUsed; }

    CDBDataTableSubType* m_pMatrixSubType = nullptr;
    std::string m_strShortName;
    bool m_bColumnMatrixPrefix = false;
    std::string m_strWhereRestrictionStr;
    bool m_bInitialised = false;
    std::int32_t m_nRecordCount = 0;
    std::int32_t m_nParentMatrixID = -1;
    bool m_bLocalDataCache = false;
    long m_nSavedCountUsed = 0;

    // The parent table of a view, resolved by the link pass.
    CDBDataTable* m_pParent = nullptr;
    CSortDBChildArray<CDBDataColumn> m_columns;
    CSortDBChildArray<CDBDataJoin> m_joins;
};

class CSortDBDataTableArray : public CSortDBRecordArray<CDBDataTable> {
public:
    // Resolves ParentMatrixID; false at the first parent that no table has.
    bool LinkParentTables();

protected:
    bool LinkLoadedRows() override { return LinkParentTables(); }
};
