#pragma once

// CategoryEnumeration of ov.prepro: a category defined by an enumeration of values, which scripts create and
// edit value by value.

#include "script/data/OVLuaCategory.h"

class COVCategoryEnum;

class COVLuaCategoryEnumeration : public COVLuaCategory {
public:
    static constexpr const char* kClassName = "CategoryEnumeration";
    static std::span<const SMethodRefType> OwnMethods();

    // The script constructor: ov.prepro.CategoryEnumeration{name=, pAttribute=, nOrder=}.
    explicit COVLuaCategoryEnumeration(lua_State* L);
    COVLuaCategoryEnumeration(lua_State* L, COVCategoryEnum* pCategory);

    const char* GetClassName() const override { return kClassName; }
    COVCategoryEnum* GetEnum() const;

    // Script members, in the order of their registration.
    int PrepareValueArray(lua_State* L);
    int IncludeValue(lua_State* L);
    int ExcludeValue(lua_State* L);
};
