#pragma once

// Background knowledge of how one attribute influences another: a mutual dependency ("tmQuantityMutualDep")
// between a row attribute and a column attribute, optionally with a category of the row attribute, with its
// kind, scope and validity. It owns the background rules and mutual-influence cedents spelled out from it
// (persist/data/DBBKRule.h). Mutual-influence grids ("tmQuantityGridGroup" with its rows "tmQuantityGridRow" and
// columns "tmQuantityGridCol") lay attributes out as rows and columns in which the dependencies are viewed.

#include "persist/DBObject.h"
#include "persist/DBObjectName.h"
#include "persist/codes/CodeTableClasses.h"
#include "persist/data/DBBKRule.h"
#include "persist/data/DBGridLine.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CDBAttribute;
class CDBBKFTAARule;
class CDBBKMICedent;
class CDBCategory;
class CDBMutualInfluenceGridCol;
class CDBMutualInfluenceGridRow;
class CDBUser;

class CDBMutualDep : public CDBRecordOf<CDBMutualDep, CDBObjectName> {
public:
    static constexpr const char* kTableName = "tmQuantityMutualDep";
    static constexpr const char* kIDColumn = "QuantityMutualDepID";
    static constexpr int kObjectType = 2100;
    static constexpr int kDataGroup = 4;
    static std::span<const DBColumnDef> Columns();

    CDBMutualDep() = default;
    // A new dependency of the current user, its kind, scope and validity "not set", ordered by its ID.
    CDBMutualDep(long nID, CDBAttribute* pRowAttribute, CDBAttribute* pColAttribute, CDBCategory* pRowCategory,
                 const std::string& strName);

    // Deletes its rules and mutual-influence cedents with everything below them, then its own row: all or
    // nothing, in one transaction.
    bool DBDelete() override;
    // Into (out of) the lists of its row attribute, column attribute and row category.
    void AttachToOwner() override;
    void DetachFromOwner() override;
    std::vector<CDBObject*> CountedReferences() const;

    // Only the reference changes: no list is ordered by it and no row counts it.
    void SetMutualDepType(CDBMutualDepType* pType);
    void SetMutualDepScopeType(CDBMutualDepScopeType* pType);
    void SetMutualDepValidityType(CDBMutualDepValidityType* pType);
    // The order is a sort key of the owners' lists: the dependency leaves them and returns.
    void SetOrd(long nOrd);

    void AddBKFTAARule(CDBBKFTAARule* pRule) { m_rules.AddChild(pRule); }
    void RemoveBKFTAARule(const CDBBKFTAARule* pRule) { m_rules.RemoveChild(pRule); }
    void AddBKMICedent(CDBBKMICedent* pCedent) { m_miCedents.AddChild(pCedent); }
    void RemoveBKMICedent(const CDBBKMICedent* pCedent) { m_miCedents.RemoveChild(pCedent); }

    CDBAttribute* m_pRowAttribute = nullptr;
    CDBAttribute* m_pColAttribute = nullptr;
    CDBCategory* m_pRowCategory = nullptr;
    CDBMutualDepType* m_pMutualDepType = nullptr;
    CDBMutualDepScopeType* m_pMutualDepScopeType = nullptr;
    CDBMutualDepValidityType* m_pMutualDepValidityType = nullptr;
    CDBUser* m_pUser = nullptr;
    std::int32_t m_nOrd = 0;
    std::string m_strDescription;

    CSortDBChildArray<CDBBKFTAARule> m_rules;
    CSortDBChildArray<CDBBKMICedent> m_miCedents;
};

using CSortDBMutualDepArray = CSortDBRecordArray<CDBMutualDep>;

// A named grid of attributes; which dependency fills a cell follows from the attributes of the dependencies.
class CDBMutualInfluenceGridGroup : public CDBRecordOf<CDBMutualInfluenceGridGroup, CDBObjectName> {
public:
    static constexpr const char* kTableName = "tmQuantityGridGroup";
    static constexpr const char* kIDColumn = "QuantityGridGroupID";
    static constexpr int kObjectType = 2101;
    static constexpr int kDataGroup = 4;
    static std::span<const DBColumnDef> Columns();

    std::string m_strDescription;

    CSortDBChildArray<CDBMutualInfluenceGridRow> m_rows;
    CSortDBChildArray<CDBMutualInfluenceGridCol> m_cols;
};

using CSortDBMutualInfluenceGridGroupArray = CSortDBRecordArray<CDBMutualInfluenceGridGroup>;

template <class Record>
using CDBMutualInfluenceGridLine =
    CDBGridLineOf<Record, CDBMutualInfluenceGridGroup, "tmQuantityGridGroup", CDBAttribute, "tmQuantity">;

class CDBMutualInfluenceGridRow : public CDBMutualInfluenceGridLine<CDBMutualInfluenceGridRow> {
public:
    static constexpr const char* kTableName = "tmQuantityGridRow";
    static constexpr const char* kIDColumn = "QuantityGridRowID";
    static constexpr const char* kGridColumn = "QuantityGridGroupID";
    static constexpr const char* kItemColumn = "QuantityID";
    static constexpr int kDataGroup = 4;
    static constexpr int kObjectType = 2102;
    static constexpr auto kGridList = &CDBMutualInfluenceGridGroup::m_rows;

    using CDBGridLineOf::CDBGridLineOf;
};

class CDBMutualInfluenceGridCol : public CDBMutualInfluenceGridLine<CDBMutualInfluenceGridCol> {
public:
    static constexpr const char* kTableName = "tmQuantityGridCol";
    static constexpr const char* kIDColumn = "QuantityGridColID";
    static constexpr const char* kGridColumn = "QuantityGridGroupID";
    static constexpr const char* kItemColumn = "QuantityID";
    static constexpr int kDataGroup = 4;
    static constexpr int kObjectType = 2103;
    static constexpr auto kGridList = &CDBMutualInfluenceGridGroup::m_cols;

    using CDBGridLineOf::CDBGridLineOf;
};

using CSortDBMutualInfluenceGridRowArray = CSortDBRecordArray<CDBMutualInfluenceGridRow>;
using CSortDBMutualInfluenceGridColArray = CSortDBRecordArray<CDBMutualInfluenceGridCol>;
