#pragma once

// Question patterns ("tqZeqPattern"), filed in a tree of pattern groups ("tqZeqPatternGroup"): a named text with
// placeholders for one kind of mining task, its placeholder mappings ("tqZeqPatternMap") and a grid that crosses
// row attribute groups ("tqZeqPatternGridRow") with column attribute groups ("tqZeqPatternGridCol"). Each cell
// of the grid ("tqZeqPatternGridItem") pairs a row group with a column group, has a state and holds the
// analytic questions made for it (persist/data/DBZeq.h).

#include "persist/DBObjectName.h"
#include "persist/codes/CodeTableClasses.h"
#include "persist/data/DBGridLine.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/DBZeqGroupOf.h"
#include "persist/data/DBZeqMapOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <span>
#include <string>
#include <vector>

class CDBAttributeGroup;
class CDBZeq;
class CDBZeqPattern;
class CDBZeqPatternGridCol;
class CDBZeqPatternGridItem;
class CDBZeqPatternGridRow;
class CDBZeqPatternMap;

class CDBZeqPatternGroup : public CDBZeqGroupOf<CDBZeqPatternGroup> {
public:
    static constexpr const char* kTableName = "tqZeqPatternGroup";
    static constexpr const char* kIDColumn = "ZeqPatternGroupID";
    static constexpr int kObjectType = 254;
    static constexpr const char* kRootName = "Root ZEQ Pattern group";
    static constexpr const char* kNotEmptyMessage = "Group of ZEQ Patterns cannot be deleted because it is not empty!";

    // Its patterns.
    CSortDBChildArray<CDBZeqPattern> m_items;
};

using CSortDBZeqPatternGroupArray = CSortDBZeqGroupArrayOf<CDBZeqPatternGroup>;
// The pattern groups in the order of their tree.
using CSortDBZeqPatternGroupLevelNameArray = CSortDBTreeGroupLevelArray;

class CDBZeqPattern : public CDBRecordOf<CDBZeqPattern, CDBObjectName> {
public:
    static constexpr const char* kTableName = "tqZeqPattern";
    static constexpr const char* kIDColumn = "ZeqPatternID";
    static constexpr int kObjectType = 253;
    static constexpr int kDataGroup = -1;
    static std::span<const DBColumnDef> Columns();

    CDBZeqPattern() = default;
    // A new pattern: its short name is the name (and the default one), empty texts, Description and Notice "-".
    CDBZeqPattern(long nID, const std::string& strName, CDBZeqTaskType* pZeqTaskType, CDBZeqPatternGroup* pGroup);

    // A new pattern with a new ID and this one's columns, its use count and stamp 0 and no maps or grid. Not
    // stored.
    CDBZeqPattern* CreateCopy() const;
    // Stores a copy of each map of the source for this pattern, in list order: all or nothing.
    bool CopyMapsFrom(const CDBZeqPattern& source);

    void AttachToOwner() override;
    void DetachFromOwner() override;
    // Refused while stored rows use it.
    bool CanDelete(bool bShowMessage) override;
    long* GetUsedCounter() override { return &m_nSavedCountUsed; }

    CDBZeqTaskType* m_pZeqTaskType = nullptr;
    std::string m_strShortName;
    bool m_bShortNameDefault = false;
    CDBZeqPatternGroup* m_pGroup = nullptr;
    std::string m_strSourceText;
    std::string m_strMappedText;
    std::string m_strDescription;
    long m_nSavedCountUsed = 0;
    std::int32_t m_nUpdateVer = 0;

    CSortDBChildArray<CDBZeqPatternMap> m_maps;
    CSortDBChildArray<CDBZeqPatternGridRow> m_gridRows;
    CSortDBChildArray<CDBZeqPatternGridCol> m_gridCols;
    CSortDBChildArray<CDBZeqPatternGridItem> m_gridItems;
};

using CSortDBZeqPatternArray = CSortDBRecordArray<CDBZeqPattern>;
// The patterns of a group, by ID.
using CSortDBZeqPatternNameArray = CSortDBChildArray<CDBZeqPattern>;

class CDBZeqPatternMap
    : public CDBZeqMapOf<CDBZeqPatternMap, CDBZeqPattern, "tqZeqPattern", CDBAttributeGroup, "tmQuantityGroup"> {
public:
    static constexpr const char* kTableName = "tqZeqPatternMap";
    static constexpr const char* kIDColumn = "ZeqPatternMapID";
    static constexpr const char* kOwnerColumn = "ZeqPatternID";
    static constexpr const char* kTargetColumn = "QuantityGroupID";
    static constexpr int kObjectType = 255;
    static constexpr int kDataGroup = -1;

    using CDBZeqMapOf::CDBZeqMapOf;

    // A new map of the pattern with a new ID and this one's columns. Not stored.
    CDBZeqPatternMap* CreateCopy(CDBZeqPattern* pPattern) const;
    // The attribute group it maps to, when set.
    std::vector<CDBObject*> CountedReferences() const;
};

using CSortDBZeqPatternMapArray = CSortDBRecordArray<CDBZeqPatternMap>;

template <class Record>
using CDBZeqPatternGridLine =
    CDBGridLineOf<Record, CDBZeqPattern, "tqZeqPattern", CDBAttributeGroup, "tmQuantityGroup">;

// An attribute group heading a row (column) of the pattern's grid; it counts a use of the group.
class CDBZeqPatternGridRow : public CDBZeqPatternGridLine<CDBZeqPatternGridRow> {
public:
    static constexpr const char* kTableName = "tqZeqPatternGridRow";
    static constexpr const char* kIDColumn = "ZeqPatternGridRowID";
    static constexpr const char* kGridColumn = "ZeqPatternID";
    static constexpr const char* kItemColumn = "QuantityGroupID";
    static constexpr int kObjectType = 256;
    static constexpr int kDataGroup = -1;
    static constexpr auto kGridList = &CDBZeqPattern::m_gridRows;

    using CDBGridLineOf::CDBGridLineOf;
    std::vector<CDBObject*> CountedReferences() const;
};

class CDBZeqPatternGridCol : public CDBZeqPatternGridLine<CDBZeqPatternGridCol> {
public:
    static constexpr const char* kTableName = "tqZeqPatternGridCol";
    static constexpr const char* kIDColumn = "ZeqPatternGridColID";
    static constexpr const char* kGridColumn = "ZeqPatternID";
    static constexpr const char* kItemColumn = "QuantityGroupID";
    static constexpr int kObjectType = 257;
    static constexpr int kDataGroup = -1;
    static constexpr auto kGridList = &CDBZeqPattern::m_gridCols;

    using CDBGridLineOf::CDBGridLineOf;
    std::vector<CDBObject*> CountedReferences() const;
};

using CSortDBZeqPatternGridRowArray = CSortDBRecordArray<CDBZeqPatternGridRow>;
using CSortDBZeqPatternGridColArray = CSortDBRecordArray<CDBZeqPatternGridCol>;

// A cell of the pattern's grid; it counts a use of its row group and one of its column group.
class CDBZeqPatternGridItem : public CDBRecordOf<CDBZeqPatternGridItem, CDBObject> {
public:
    static constexpr const char* kTableName = "tqZeqPatternGridItem";
    static constexpr const char* kIDColumn = "ZeqPatternGridItemID";
    static constexpr int kObjectType = 257;
    static constexpr int kDataGroup = -1;
    static std::span<const DBColumnDef> Columns();

    CDBZeqPatternGridItem() = default;
    // A new cell in the state "NotSet".
    CDBZeqPatternGridItem(long nID, CDBZeqPattern* pPattern, CDBAttributeGroup* pRowGroup,
                          CDBAttributeGroup* pColGroup);

    // A new cell of the pattern and groups with a new ID and this one's state and texts. Not stored.
    CDBZeqPatternGridItem* CreateCopy(CDBZeqPattern* pPattern, CDBAttributeGroup* pRowGroup,
                                      CDBAttributeGroup* pColGroup) const;

    void AttachToOwner() override;
    void DetachFromOwner() override;
    std::vector<CDBObject*> CountedReferences() const;

    void AddZeq(CDBZeq* pZeq) { m_zeqs.AddChild(pZeq); }
    void RemoveZeq(const CDBZeq* pZeq) { m_zeqs.RemoveChild(pZeq); }

    CDBZeqPattern* m_pPattern = nullptr;
    CDBAttributeGroup* m_pRowGroup = nullptr;
    CDBAttributeGroup* m_pColGroup = nullptr;
    CDBZeqPatternGridFlagType* m_pZeqPatternGridFlagType = nullptr;
    std::string m_strDescription;
    std::string m_strNotice;

    // The questions of the cell.
    CSortDBChildArray<CDBZeq> m_zeqs;
};

using CSortDBZeqPatternGridItemArray = CSortDBRecordArray<CDBZeqPatternGridItem>;
