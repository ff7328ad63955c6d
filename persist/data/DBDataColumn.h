#pragma once

// A data column of a data table ("tmAttribute"; the schema calls a column an attribute): an ordinary column of
// the analysed database, or one derived from others by an expression, a query, a part of a date, an item of
// a multi-value field, a principal component, a geographic relation or the results of a task.

#include "persist/DBObjectName.h"
#include "persist/codes/CodeTableClasses.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class CDBDataTable;

// The kinds of column, as "AttributeSubTypeID" stores them.
namespace DataColumnKind {
constexpr long DatePart = 4;
constexpr long Geographic = 8;
} // namespace DataColumnKind

class CDBDataColumn : public CDBRecordOf<CDBDataColumn, CDBObjectName> {
public:
    static constexpr const char* kTableName = "tmAttribute";
    static constexpr const char* kIDColumn = "AttributeID";
    static constexpr int kObjectType = 302;
    static constexpr int kDataGroup = 0;
    static std::span<const DBColumnDef> Columns();

    CDBDataColumn() = default;
    // A new column: no source, hypothesis or geographic columns, NULLs handled, both geographic kinds row 1
    // (not set), threshold 1.0, not part of the primary key.
    CDBDataColumn(long nID, const std::string& strName, CDBDataTable* pDataTable, CDBDataColumnSubType* pSubType,
                  CDBValueSubType* pValueSubType, CDBDataColumn* pParent, CDBDatePartSubType* pDatePartSubType);

    // A new column of the same table with a new ID and this column's settings; its Notice is "-", its counter
    // 0. Not stored.
    CDBDataColumn* CreateCopy() const;

    // Only in the list of its data table, and only when that table is itself valid.
    bool IsValid() const override;
    void AttachToOwner() override;
    void DetachFromOwner() override;
    // Refused while stored rows use the column.
    bool CanDelete(bool bShowMessage) override;
    long* GetUsedCounter() override { return &m_nSavedCountUsed; }
    std::vector<CDBObject*> CountedReferences() const { return {m_pSourceHypothesis}; }

    // The kind's ID, 0 without a kind.
    long GetSubTypeID() const;

    CDBDataTable* m_pDataTable = nullptr;
    CDBDataColumnSubType* m_pSubType = nullptr;
    CDBValueSubType* m_pValueSubType = nullptr;
    std::int32_t m_nParentAttributeID = -1;
    CDBDatePartSubType* m_pDatePartSubType = nullptr;
    std::int32_t m_nSourceHypothesisID = -1;
    std::string m_strFormula;
    std::int32_t m_nMCPosition = 0;
    std::int32_t m_nMCLength = 0;
    std::string m_strMCDelimiter;
    bool m_bAutoHandleNULLFlag = false;
    CDBGeoColumnSubType* m_pGeoColumnSubType = nullptr;
    CDBGeoDistanceType* m_pGeoDistanceType = nullptr;
    std::int32_t m_nGeoXAttributeID = -1;
    std::int32_t m_nGeoYAttributeID = -1;
    std::string m_strGeoPathName;
    double m_dGeoThresholdValue = 0.0;
    std::string m_strPCAParams;
    std::int32_t m_nPrimaryKeyPosition = -1;
    double m_dValueMin = 0.0;
    double m_dValueMax = 0.0;
    double m_dValueAvg = 0.0;
    double m_dValueModus = 0.0;
    double m_dValueVariability = 0.0;
    long m_nSavedCountUsed = 0;

    // Resolved by the link passes: the parent column, the source column of a date part (found by name), the
    // hypothesis of a hypothesis-derived column, the X and Y columns of a geographic column.
    CDBDataColumn* m_pParent = nullptr;
    CDBDataColumn* m_pSourceAttribute = nullptr;
    CDBObject* m_pSourceHypothesis = nullptr;
    CDBDataColumn* m_pGeoXAttribute = nullptr;
    CDBDataColumn* m_pGeoYAttribute = nullptr;
    // Cleared when the column's source cannot be found; the model reads no values of an unusable column.
    bool m_bUsable = true;
};

class CSortDBDataColumnArray : public CSortDBRecordArray<CDBDataColumn> {
public:
    // The first column in ID order of the table (any table when null) whose Name equals the text without regard
    // to case.
    CDBDataColumn* FindByName(std::string_view strName, const CDBDataTable* pDataTable) const;
    // Resolves the parent, the source of a date part and the geographic columns; false at the first that no
    // column has.
    bool LinkColumns();
    // Resolves the source hypotheses in the loaded hypotheses, each column anew; false when one names a hypothesis
    // that none is (that column is marked unusable and reported).
    bool LinkSourceHypotheses(const CSortDBObjectArray& hypotheses);

protected:
    bool LinkLoadedRows() override { return LinkColumns(); }
};
