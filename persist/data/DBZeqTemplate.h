#pragma once

// Question templates of the knowledge base ("tqZeqTemplate"), filed in a tree of template groups
// ("tqZeqTemplateGroup"): the knowledge-base form of a question pattern, whose placeholder mappings
// ("tqZeqTemplateMap") name meta-attributes (persist/data/DBMetrib.h) where a pattern's name attribute groups.

#include "persist/DBObjectName.h"
#include "persist/codes/CodeTableClasses.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/DBZeqGroupOf.h"
#include "persist/data/DBZeqMapOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <cstdint>
#include <span>
#include <string>

class CDBMetrib;
class CDBZeqTemplate;
class CDBZeqTemplateMap;

class CDBZeqTemplateGroup : public CDBZeqGroupOf<CDBZeqTemplateGroup> {
public:
    static constexpr const char* kTableName = "tqZeqTemplateGroup";
    static constexpr const char* kIDColumn = "ZeqTemplateGroupID";
    static constexpr int kObjectType = 901;
    static constexpr const char* kRootName = "Root ZEQ Template group";
    static constexpr const char* kNotEmptyMessage = "Group of ZEQ Templates cannot be deleted because it is not empty!";

    // Its templates.
    CSortDBChildArray<CDBZeqTemplate> m_items;
};

using CSortDBZeqTemplateGroupArray = CSortDBZeqGroupArrayOf<CDBZeqTemplateGroup>;

class CDBZeqTemplate : public CDBRecordOf<CDBZeqTemplate, CDBObjectName> {
public:
    static constexpr const char* kTableName = "tqZeqTemplate";
    static constexpr const char* kIDColumn = "ZeqTemplateID";
    static constexpr int kObjectType = 900;
    static constexpr int kDataGroup = -1;
    static std::span<const DBColumnDef> Columns();

    void AttachToOwner() override;
    void DetachFromOwner() override;
    // Refused while stored rows use it; its maps do not count.
    bool CanDelete(bool bShowMessage) override;
    long* GetUsedCounter() override { return &m_nSavedCountUsed; }

    CDBZeqTaskType* m_pZeqTaskType = nullptr;
    std::string m_strShortName;
    bool m_bShortNameDefault = false;
    CDBZeqTemplateGroup* m_pGroup = nullptr;
    std::string m_strSourceText;
    std::string m_strMappedText;
    std::string m_strDescription;
    long m_nSavedCountUsed = 0;
    std::int32_t m_nUpdateVer = 0;

    CSortDBChildArray<CDBZeqTemplateMap> m_maps;
};

using CSortDBZeqTemplateArray = CSortDBRecordArray<CDBZeqTemplate>;
// The templates of a group, by ID.
using CSortDBZeqTemplateNameArray = CSortDBChildArray<CDBZeqTemplate>;

class CDBZeqTemplateMap
    : public CDBZeqMapOf<CDBZeqTemplateMap, CDBZeqTemplate, "tqZeqTemplate", CDBMetrib, "tmMetrib"> {
public:
    static constexpr const char* kTableName = "tqZeqTemplateMap";
    static constexpr const char* kIDColumn = "ZeqTemplateMapID";
    static constexpr const char* kOwnerColumn = "ZeqTemplateID";
    static constexpr const char* kTargetColumn = "MetribID";
    static constexpr int kObjectType = 902;
    static constexpr int kDataGroup = -1;

    // Also into (out of) its meta-attribute's list of template maps.
    void AttachToOwner() override;
    void DetachFromOwner() override;
};

using CSortDBZeqTemplateMapArray = CSortDBRecordArray<CDBZeqTemplateMap>;
