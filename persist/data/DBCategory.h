#pragma once

// The categories of an attribute ("tmCategory"): each is an enumeration of values ("tmCategoryEnumValue", one
// row per value) or an interval of values ("tmInterval", with a left and a right border value and whether
// each border belongs to it). The values are rows of the value table (persist/data/DBValue.h).

#include "persist/DBObject.h"
#include "persist/DBObjectName.h"
#include "persist/codes/CodeTableClasses.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <cstdint>
#include <span>
#include <string>

class CDBAttribute;
class CDBCategoryEnumValue;
class CDBInterval;
class CDBMutualDep;
class CDBValue;

class CDBCategory : public CDBRecordOf<CDBCategory, CDBObjectName> {
public:
    static constexpr const char* kTableName = "tmCategory";
    static constexpr const char* kIDColumn = "CategoryID";
    static constexpr int kObjectType = 403;
    static constexpr int kDataGroup = 1;
    static std::span<const DBColumnDef> Columns();

    CDBCategory() = default;
    // A new category that is no Boolean category, no X-category and covers no NULL.
    CDBCategory(long nID, CDBAttribute* pAttribute, CDBCategorySubType* pCategorySubType, const std::string& strName,
                long nOrd);

    // Only with its attribute.
    bool IsValid() const override;
    void AttachToOwner() override;
    void DetachFromOwner() override;
    // Refused while stored rows use the category or its attribute.
    bool CanDelete(bool bShowMessage) override;
    long* GetUsedCounter() override { return &m_nSavedCountUsed; }

    CDBAttribute* m_pAttribute = nullptr;
    CDBCategorySubType* m_pCategorySubType = nullptr;
    CDBBoolType* m_pBoolType = nullptr;
    bool m_bXCategory = false;
    bool m_bIncludeNULL = false;
    std::int32_t m_nOrd = 0;
    long m_nSavedCountUsed = 0;

    CSortDBChildArray<CDBCategoryEnumValue> m_enumValues;
    CSortDBChildArray<CDBInterval> m_intervals;
    // The mutual dependencies whose row category it is.
    CSortDBChildArray<CDBMutualDep> m_mutualDeps;
};

class CSortDBCategoryArray : public CSortDBRecordArray<CDBCategory> {
public:
    // Stores under the new attribute a copy of each category of the source, in the order of its list, with
    // copies of their enumeration values, intervals and values. All in one transaction: on a failure nothing of
    // the copy stays, in the store or in memory, and the answer is false.
    static bool CopyCategories(CDBAttribute& newAttribute, const CDBAttribute& source);
};

// One value of an enumeration category.
class CDBCategoryEnumValue : public CDBRecordOf<CDBCategoryEnumValue, CDBObject> {
public:
    static constexpr const char* kTableName = "tmCategoryEnumValue";
    static constexpr const char* kIDColumn = "CategoryEnumValueID";
    static constexpr int kObjectType = 404;
    static constexpr int kDataGroup = 1;
    static std::span<const DBColumnDef> Columns();

    CDBCategoryEnumValue() = default;
    CDBCategoryEnumValue(long nID, CDBCategory* pCategory, CDBValue* pValue);

    // Only with its category.
    bool IsValid() const override;
    void AttachToOwner() override;
    void DetachFromOwner() override;

    CDBCategory* m_pCategory = nullptr;
    CDBValue* m_pValue = nullptr;
};

using CSortDBCategoryEnumValueArray = CSortDBRecordArray<CDBCategoryEnumValue>;

// One interval of an interval category.
class CDBInterval : public CDBRecordOf<CDBInterval, CDBObject> {
public:
    static constexpr const char* kTableName = "tmInterval";
    static constexpr const char* kIDColumn = "IntervalID";
    static constexpr int kObjectType = 405;
    static constexpr int kDataGroup = 1;
    static std::span<const DBColumnDef> Columns();

    CDBInterval() = default;
    // A new interval that holds its left border and not its right one.
    CDBInterval(long nID, CDBCategory* pCategory, CDBValue* pFromValue, CDBValue* pToValue);

    // Only with its category.
    bool IsValid() const override;
    void AttachToOwner() override;
    void DetachFromOwner() override;

    CDBCategory* m_pCategory = nullptr;
    CDBValue* m_pFromValue = nullptr;
    CDBValue* m_pToValue = nullptr;
    CDBBracketType* m_pLeftBracketType = nullptr;
    CDBBracketType* m_pRightBracketType = nullptr;
};

using CSortDBIntervalArray = CSortDBRecordArray<CDBInterval>;
