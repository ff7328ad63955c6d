#pragma once

// Analytic questions ("tqZeq"), filed in a tree of question groups ("tqZeqGroup"): a named text with
// placeholders for one kind of mining task and its placeholder mappings ("tqZeqMap"). A question made from a
// question pattern (persist/data/DBZeqPattern.h) sits in a cell of the pattern's grid, takes the pattern's text
// and maps the pattern's placeholders to the cell's attribute groups.

#include "persist/DBObjectName.h"
#include "persist/codes/CodeTableClasses.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/DBZeqGroupOf.h"
#include "persist/data/DBZeqMapOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <span>
#include <string>
#include <vector>

class CDBAttributeGroup;
class CDBZeq;
class CDBZeqMap;
class CDBZeqPatternGridItem;
class CDBZeqPatternMap;

class CDBZeqGroup : public CDBZeqGroupOf<CDBZeqGroup> {
public:
    static constexpr const char* kTableName = "tqZeqGroup";
    static constexpr const char* kIDColumn = "ZeqGroupID";
    static constexpr int kObjectType = 251;
    static constexpr const char* kRootName = "Root ZEQ group";
    static constexpr const char* kNotEmptyMessage = "Group of ZEQ cannot be deleted because it is not empty!";

    // Its questions.
    CSortDBChildArray<CDBZeq> m_items;
};

using CSortDBZeqGroupArray = CSortDBZeqGroupArrayOf<CDBZeqGroup>;
// The question groups in the order of their tree.
using CSortDBZeqGroupLevelNameArray = CSortDBTreeGroupLevelArray;

class CDBZeq : public CDBRecordOf<CDBZeq, CDBObjectName> {
public:
    static constexpr const char* kTableName = "tqZeq";
    static constexpr const char* kIDColumn = "ZeqID";
    static constexpr int kObjectType = 250;
    static constexpr int kDataGroup = -1;
    static std::span<const DBColumnDef> Columns();

    CDBZeq() = default;
    // A new question; in a cell it starts with the text of the cell's pattern.
    CDBZeq(long nID, const std::string& strName, CDBZeqTaskType* pZeqTaskType, CDBZeqGroup* pGroup,
           CDBZeqPatternGridItem* pGridItem);

    // A new question with a new ID and this one's columns (so in the same group and cell), its use count and stamp
    // 0 and no maps. Not stored.
    CDBZeq* CreateCopy() const;
    // Stores a copy of each map of the source for this question, in list order: all or nothing.
    bool CopyMapsFrom(const CDBZeq& source);
    // Leaves its cell for the given one (or none); not stored.
    void SetGridItem(CDBZeqPatternGridItem* pGridItem);

    // Into (out of) its group's and its cell's lists of questions.
    void AttachToOwner() override;
    void DetachFromOwner() override;
    // Refused while stored rows use it.
    bool CanDelete(bool bShowMessage) override;
    long* GetUsedCounter() override { return &m_nSavedCountUsed; }

    CDBZeqTaskType* m_pZeqTaskType = nullptr;
    std::string m_strShortName;
    bool m_bShortNameDefault = false;
    CDBZeqGroup* m_pGroup = nullptr;
    CDBZeqPatternGridItem* m_pGridItem = nullptr;
    std::string m_strSourceText;
    std::string m_strMappedText;
    std::string m_strDescription;
    long m_nSavedCountUsed = 0;
    std::int32_t m_nUpdateVer = 0;

    CSortDBChildArray<CDBZeqMap> m_maps;
};

using CSortDBZeqArray = CSortDBRecordArray<CDBZeq>;
// The questions of a group, by ID.
using CSortDBZeqNameArray = CSortDBChildArray<CDBZeq>;

class CDBZeqMap : public CDBZeqMapOf<CDBZeqMap, CDBZeq, "tqZeq", CDBAttributeGroup, "tmQuantityGroup"> {
public:
    static constexpr const char* kTableName = "tqZeqMap";
    static constexpr const char* kIDColumn = "ZeqMapID";
    static constexpr const char* kOwnerColumn = "ZeqID";
    static constexpr const char* kTargetColumn = "QuantityGroupID";
    static constexpr int kObjectType = 252;
    static constexpr int kDataGroup = -1;

    using CDBZeqMapOf::CDBZeqMapOf;
    // The map of a question made in a cell from a pattern map: the pattern map's columns, and an antecedent
    // (succedent) placeholder that the pattern maps to no group goes to the cell's row (column) group.
    CDBZeqMap(long nID, CDBZeq* pZeq, const CDBZeqPatternMap& patternMap, const CDBZeqPatternGridItem& gridItem);

    // A new map of the question with a new ID and this one's columns. Not stored.
    CDBZeqMap* CreateCopy(CDBZeq* pZeq) const;
    // The attribute group it maps to, when set.
    std::vector<CDBObject*> CountedReferences() const;
};

using CSortDBZeqMapArray = CSortDBRecordArray<CDBZeqMap>;
