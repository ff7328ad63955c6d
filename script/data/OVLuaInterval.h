#pragma once

// Interval of ov.prepro: one interval of an interval category, its two bounds (a value of the attribute's type
// or an infinity) and the bracket at each end. Scripts create intervals to define interval categories by hand.

#include "binding/OVLuaOVWrap.h"

class COVInterval;

class COVLuaInterval : public COVLuaOVWrap {
public:
    static constexpr const char* kClassName = "Interval";
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    // The script constructor: ov.prepro.Interval{pCategoryInterval=, bInfinityFrom=, valueFrom=, bInfinityTo=,
    // valueTo=}.
    explicit COVLuaInterval(lua_State* L);
    COVLuaInterval(lua_State* L, COVInterval* pInterval);

    const char* GetClassName() const override { return kClassName; }
    COVInterval* GetInterval() const;

    // Script members, in the order of their registration.
    int GetCategoryInterval(lua_State* L);
    int GetValueFrom(lua_State* L);
    int SetValueFrom(lua_State* L);
    int GetValueTo(lua_State* L);
    int SetValueTo(lua_State* L);
    int SetLeftBracketTypeCode(lua_State* L);
    int SetRightBracketTypeCode(lua_State* L);

private:
    // The bound's value, or nil for an infinite one.
    int PushBound(lua_State* L, bool bFrom, const char* method);
    int SetBound(lua_State* L, bool bFrom);
    int SetBracket(lua_State* L, bool bLeft);
};
