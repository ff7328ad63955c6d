#pragma once

// The knowledge base's domain knowledge about attributes in general: meta-attributes ("tmMetrib") in a tree by
// their parent, each with meta-categories ("tmMecat", how categories are made for an attribute of its kind) and
// meta-levels ("tmMelev", marked values); mutual dependencies between meta-attributes ("tmMetribMutualDep") and
// grids of meta-attributes ("tmMetribGridGroup", "tmMetribGridRow", "tmMetribGridCol"). The knowledge base holds
// these tables; their records answer it as their database and refer to its own tables only.

#include "persist/DBObjectName.h"
#include "persist/codes/CodeTableClasses.h"
#include "persist/data/DBGridLine.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <cstdint>
#include <span>
#include <string>

class CDBMecat;
class CDBMelev;
class CDBMetribGridCol;
class CDBMetribGridRow;
class CDBMetribMutualDep;
class CDBValue;
class CDBZeqTemplateMap;

class CDBMetrib : public CDBRecordOf<CDBMetrib, CDBObjectName> {
public:
    static constexpr const char* kTableName = "tmMetrib";
    static constexpr const char* kIDColumn = "MetribID";
    static constexpr int kObjectType = 800;
    static constexpr int kDataGroup = -1;
    static std::span<const DBColumnDef> Columns();

    // Into (out of) the list of sub-meta-attributes of its parent, when the parent is loaded.
    void AttachToOwner() override;
    void DetachFromOwner() override;
    // Refused while it has sub-meta-attributes, stored rows use it, dependencies name it or template maps map to
    // it.
    bool CanDelete(bool bShowMessage) override;
    long* GetUsedCounter() override { return &m_nSavedCountUsed; }

    // The meta-attribute of ParentMetribID in the table, or null.
    CDBMetrib* GetParent() const;

    CDBValueSubType* m_pValueSubType = nullptr;
    std::string m_strShortName;
    bool m_bShowName = false;
    std::int32_t m_nParentMetribID = -1;
    std::string m_strDescription;
    CDBMetribValueType* m_pMetribValueType = nullptr;
    CDBMetribVariabilityType* m_pMetribVariabilityType = nullptr;
    long m_nSavedCountUsed = 0;
    std::int32_t m_nUpdateVer = 0;

    CSortDBChildArray<CDBMecat> m_mecats;
    CSortDBChildArray<CDBMelev> m_melevs;
    // By name without regard to case, then by ID.
    CSortDBChildNameArray<CDBMetrib> m_children;
    CSortDBChildArray<CDBMetribMutualDep> m_rowMutualDeps;
    CSortDBChildArray<CDBMetribMutualDep> m_colMutualDeps;
    CSortDBChildArray<CDBZeqTemplateMap> m_templateMaps;
};

using CSortDBMetribArray = CSortDBRecordArray<CDBMetrib>;

class CDBMecat : public CDBRecordOf<CDBMecat, CDBObjectName> {
public:
    static constexpr const char* kTableName = "tmMecat";
    static constexpr const char* kIDColumn = "MecatID";
    static constexpr int kObjectType = 801;
    static constexpr int kDataGroup = -1;
    static std::span<const DBColumnDef> Columns();

    void AttachToOwner() override;
    void DetachFromOwner() override;

    CDBMetrib* m_pMetrib = nullptr;
    CDBMecatType* m_pMecatType = nullptr;
    std::int32_t m_nOrd = 0;
    CDBValue* m_pFromValue = nullptr;
    CDBBracketType* m_pLeftBracketType = nullptr;
    double m_dIntervalWidth = 0.0;
    std::int32_t m_nIntervalCount = 0;

    // The dependencies whose row meta-category it is.
    CSortDBChildArray<CDBMetribMutualDep> m_mutualDeps;
};

using CSortDBMecatArray = CSortDBRecordArray<CDBMecat>;

class CDBMelev : public CDBRecordOf<CDBMelev, CDBObjectName> {
public:
    static constexpr const char* kTableName = "tmMelev";
    static constexpr const char* kIDColumn = "MelevID";
    static constexpr int kObjectType = 802;
    static constexpr int kDataGroup = -1;
    static std::span<const DBColumnDef> Columns();

    void AttachToOwner() override;
    void DetachFromOwner() override;

    CDBMetrib* m_pMetrib = nullptr;
    std::string m_strNameBelow;
    std::string m_strNameAbove;
    CDBMelevType* m_pMelevType = nullptr;
    std::int32_t m_nOrd = 0;
    CDBValue* m_pValue = nullptr;
};

using CSortDBMelevArray = CSortDBRecordArray<CDBMelev>;

class CDBMetribMutualDep : public CDBRecordOf<CDBMetribMutualDep, CDBObjectName> {
public:
    static constexpr const char* kTableName = "tmMetribMutualDep";
    static constexpr const char* kIDColumn = "MetribMutualDepID";
    static constexpr int kObjectType = 803;
    static constexpr int kDataGroup = -1;
    static std::span<const DBColumnDef> Columns();

    // Into (out of) the lists of its row and column meta-attributes and of its row meta-category.
    void AttachToOwner() override;
    void DetachFromOwner() override;

    CDBMetrib* m_pRowMetrib = nullptr;
    CDBMetrib* m_pColMetrib = nullptr;
    CDBMecat* m_pRowMecat = nullptr;
    CDBMutualDepType* m_pMutualDepType = nullptr;
    CDBMutualDepScopeType* m_pMutualDepScopeType = nullptr;
    CDBMutualDepValidityType* m_pMutualDepValidityType = nullptr;
    std::string m_strDescription;
};

using CSortDBMetribMutualDepArray = CSortDBRecordArray<CDBMetribMutualDep>;

class CDBMetribGridGroup : public CDBRecordOf<CDBMetribGridGroup, CDBObjectName> {
public:
    static constexpr const char* kTableName = "tmMetribGridGroup";
    static constexpr const char* kIDColumn = "MetribGridGroupID";
    static constexpr int kObjectType = 804;
    static constexpr int kDataGroup = -1;
    static std::span<const DBColumnDef> Columns();

    std::string m_strDescription;

    CSortDBChildArray<CDBMetribGridRow> m_rows;
    CSortDBChildArray<CDBMetribGridCol> m_cols;
};

using CSortDBMetribGridGroupArray = CSortDBRecordArray<CDBMetribGridGroup>;

template <class Record>
using CDBMetribGridLine = CDBGridLineOf<Record, CDBMetribGridGroup, "tmMetribGridGroup", CDBMetrib, "tmMetrib">;

class CDBMetribGridRow : public CDBMetribGridLine<CDBMetribGridRow> {
public:
    static constexpr const char* kTableName = "tmMetribGridRow";
    static constexpr const char* kIDColumn = "MetribGridRowID";
    static constexpr const char* kGridColumn = "MetribGridGroupID";
    static constexpr const char* kItemColumn = "MetribID";
    static constexpr int kObjectType = 805;
    static constexpr int kDataGroup = -1;
    static constexpr auto kGridList = &CDBMetribGridGroup::m_rows;

    using CDBGridLineOf::CDBGridLineOf;
};

class CDBMetribGridCol : public CDBMetribGridLine<CDBMetribGridCol> {
public:
    static constexpr const char* kTableName = "tmMetribGridCol";
    static constexpr const char* kIDColumn = "MetribGridColID";
    static constexpr const char* kGridColumn = "MetribGridGroupID";
    static constexpr const char* kItemColumn = "MetribID";
    static constexpr int kObjectType = 806;
    static constexpr int kDataGroup = -1;
    static constexpr auto kGridList = &CDBMetribGridGroup::m_cols;

    using CDBGridLineOf::CDBGridLineOf;
};

using CSortDBMetribGridRowArray = CSortDBRecordArray<CDBMetribGridRow>;
using CSortDBMetribGridColArray = CSortDBRecordArray<CDBMetribGridCol>;
