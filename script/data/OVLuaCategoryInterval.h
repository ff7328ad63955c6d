#pragma once

// CategoryInterval of ov.prepro: a category defined by a set of intervals (Interval), which scripts create and
// edit interval by interval.

#include "script/data/OVLuaCategory.h"

class COVCategoryInterval;

class COVLuaCategoryInterval : public COVLuaCategory {
public:
    static constexpr const char* kClassName = "CategoryInterval";
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    // The script constructor: ov.prepro.CategoryInterval{name=, pAttribute=, nOrder=}.
    explicit COVLuaCategoryInterval(lua_State* L);
    COVLuaCategoryInterval(lua_State* L, COVCategoryInterval* pCategory);

    const char* GetClassName() const override { return kClassName; }
    COVCategoryInterval* GetIntervalCategory() const;

    // Script members, in the order of their registration.
    int GetIntervalCount(lua_State* L);
    int PrepareIntervalArray(lua_State* L);
    int FindInterval(lua_State* L);
};

// The arguments that both category constructors read: the name, the attribute and the order; raises the
// class's errors for a missing name or attribute.
class COVAttribute;
struct SNewCategoryArguments {
    std::string name;
    COVAttribute* pAttribute = nullptr;
    int nOrder = -1;
};
SNewCategoryArguments ReadNewCategoryArguments(lua_State* L, const char* className);
