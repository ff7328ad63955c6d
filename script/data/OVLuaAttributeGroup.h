#pragma once

// AttributeGroup of ov.prepro: one group of the tree of attribute groups, with its own attributes and its
// sub-groups. Scripts create groups under a parent group.

#include "binding/OVLuaOVWrapName.h"

class COVAttributeGroup;
class CSortOVAttributeNameArray;

class COVLuaAttributeGroup : public COVLuaOVWrapName {
public:
    static constexpr const char* kClassName = "AttributeGroup";
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    // The script constructor: ov.prepro.AttributeGroup{name=, pParentGroup=}.
    explicit COVLuaAttributeGroup(lua_State* L);
    COVLuaAttributeGroup(lua_State* L, COVAttributeGroup* pGroup);

    const char* GetClassName() const override { return kClassName; }
    COVAttributeGroup* GetGroup() const;

    // Script members, in the order of their registration.
    int GetNameHierarchy(lua_State* L);
    int GetAttributeCount(lua_State* L);
    int PrepareAttributeArray(lua_State* L);
    int FindAttribute(lua_State* L);
    int GetSubAttributeCount(lua_State* L);
    int PrepareSubAttributeGroupArray(lua_State* L);
    int FindSubAttributeGroup(lua_State* L);
    int CalcCategoryFrequencies(lua_State* L);
};

// What the array and look-up methods of attributes share with ov.prepro: the attributes of the list, restricted to
// the optional pDataTable and pDataColumn of an argument table, as a script array; and the look-up by nID, then
// by name with the optional pDataTable. Each reads its argument from the top of the stack.
int PushAttributeArray(const COVLuaBind& self, lua_State* L, const CSortOVAttributeNameArray& attributes);
int PushFoundAttribute(const COVLuaBind& self, lua_State* L, const CSortOVAttributeNameArray& attributes,
                       const char* callName);
