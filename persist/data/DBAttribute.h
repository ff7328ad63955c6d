#pragma once

// An attribute ("tmQuantity"; the schema calls it a quantity): a categorised view of one data column, filed in
// a tree of attribute groups ("tmQuantityGroup") under one parent group and, by membership rows
// ("tmQuantityInGroup"), in further groups. Tasks use attributes; its categories divide the column's values.

#include "persist/DBObject.h"
#include "persist/DBObjectName.h"
#include "persist/codes/CodeTableClasses.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/DBTreeGroup.h"
#include "persist/data/SortDBRecordArray.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CDBAttributeGroup;
class CDBAttributeInGroup;
class CDBCategory;
class CDBDataColumn;
class CDBMutualDep;
class CDBUser;

class CDBAttribute : public CDBRecordOf<CDBAttribute, CDBObjectName> {
public:
    static constexpr const char* kTableName = "tmQuantity";
    static constexpr const char* kIDColumn = "QuantityID";
    static constexpr int kObjectType = 305;
    static constexpr int kDataGroup = 1;
    static std::span<const DBColumnDef> Columns();

    CDBAttribute() = default;
    // A new attribute of the current user: ShortName the name, name shown, data character row 2, action type
    // row 1.
    CDBAttribute(long nID, const std::string& strName, CDBDataColumn* pDataColumn, CDBAttributeGroup* pParentGroup);

    // A new attribute of the current user with a new ID and this one's name, column, group and settings; its
    // Notice is "-", its counter and stamp 0. Not stored.
    CDBAttribute* CreateCopy() const;
    // Stores a copy of every category of the source (with their values and intervals) under this attribute;
    // all or nothing.
    bool CopyCategoriesFrom(const CDBAttribute& source);

    void AttachToOwner() override;
    void DetachFromOwner() override;
    // Refused for an attribute of another user, while mutual dependencies name it and while stored rows use it.
    bool CanDelete(bool bShowMessage) override;
    long* GetUsedCounter() override { return &m_nSavedCountUsed; }
    std::vector<CDBObject*> CountedReferences() const;

    CDBDataColumn* m_pDataColumn = nullptr;
    std::string m_strShortName;
    bool m_bShowName = false;
    CDBAttributeGroup* m_pParentGroup = nullptr;
    CDBUser* m_pUser = nullptr;
    CDBDataCharacterType* m_pDataCharacterType = nullptr;
    CDBActionType* m_pActionType = nullptr;
    std::int32_t m_nItemShift = 0;
    long m_nSavedCountUsed = 0;
    std::int32_t m_nUpdateVer = 0;

    CSortDBChildArray<CDBCategory> m_categories;
    CSortDBChildArray<CDBAttributeInGroup> m_memberships;
    // The mutual dependencies in which it is the row (the column) attribute.
    CSortDBChildArray<CDBMutualDep> m_rowMutualDeps;
    CSortDBChildArray<CDBMutualDep> m_colMutualDeps;
};

using CSortDBAttributeArray = CSortDBRecordArray<CDBAttribute>;
// The attributes of a group, by ID.
using CSortDBAttributeNameArray = CSortDBChildArray<CDBAttribute>;

class CDBAttributeGroup : public CDBRecordOf<CDBAttributeGroup, CDBTreeGroup> {
public:
    static constexpr const char* kTableName = "tmQuantityGroup";
    static constexpr const char* kIDColumn = "QuantityGroupID";
    static constexpr int kObjectType = 306;
    static constexpr int kDataGroup = 1;
    static std::span<const DBColumnDef> Columns();

    CDBAttributeGroup() = default;
    // A new group under the parent, which must be given.
    CDBAttributeGroup(long nID, const std::string& strName, const CDBAttributeGroup& parent);

    // Refused for the root, while stored rows use the group, while attributes are filed in it, or when a child
    // group refuses.
    bool CanDelete(bool bShowMessage) override;
    long* GetUsedCounter() override { return &m_nSavedCountUsed; }

    // Its own attribute, also in the list of all its attributes once.
    void AddAttribute(CDBAttribute* pAttribute);
    void RemoveAttribute(const CDBAttribute* pAttribute);
    // Out of the list of all its attributes, unless the attribute is still its own or filed in it by a
    // membership: one filed both ways stays listed while either remains.
    void ForgetUnfiled(const CDBAttribute* pAttribute);

    long m_nSavedCountUsed = 0;

    // The attributes whose parent group it is.
    CSortDBAttributeNameArray m_attributes;
    CSortDBChildArray<CDBAttributeInGroup> m_memberships;
    // Its own attributes and those filed in it by a membership, each once.
    CSortDBAttributeNameArray m_allAttributes;
};

class CSortDBAttributeGroupArray : public CSortDBRecordArray<CDBAttributeGroup, CSortDBTreeGroupArray> {
public:
    // The root group, its texts rewritten where they differ.
    bool AddDefaultRows() override;
};

// The attribute groups in the order of their tree.
using CSortDBAttributeGroupLevelNameArray = CSortDBTreeGroupLevelArray;

// An attribute filed in a further group.
class CDBAttributeInGroup : public CDBRecordOf<CDBAttributeInGroup, CDBObject> {
public:
    static constexpr const char* kTableName = "tmQuantityInGroup";
    static constexpr const char* kIDColumn = "QuantityInGroupID";
    static constexpr int kObjectType = 307;
    static constexpr int kDataGroup = 1;
    static std::span<const DBColumnDef> Columns();

    CDBAttributeInGroup() = default;
    CDBAttributeInGroup(long nID, CDBAttribute* pAttribute, CDBAttributeGroup* pGroup);

    // A new membership of the attribute in the group, with this one's texts. Not stored.
    CDBAttributeInGroup* CreateCopy(CDBAttribute* pAttribute, CDBAttributeGroup* pGroup) const;

    void AttachToOwner() override;
    void DetachFromOwner() override;

    CDBAttribute* m_pAttribute = nullptr;
    CDBAttributeGroup* m_pGroup = nullptr;
    std::string m_strDescription;
    std::string m_strNotice;
};

using CSortDBAttributeInGroupArray = CSortDBRecordArray<CDBAttributeInGroup>;
