#pragma once

// Hypothesis of ov.tasks.results: a script's view of one pattern that a task's generation found. Scripts read its
// texts and task and may change only its weight and order; a reload of the results detaches it.

#include "binding/OVLuaOVWrap.h"

class COVHypothesis;

class COVLuaHypothesis : public COVLuaOVWrap {
public:
    static constexpr const char* kClassName = "Hypothesis";
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    COVLuaHypothesis(lua_State* L, COVHypothesis* pHypothesis);

    const char* GetClassName() const override { return kClassName; }
    bool IsResult() const override { return true; }
    COVHypothesis* GetHypothesis() const;

    // Pushes the hypothesis as the script class of its task's procedure; a task of a type without a class of its
    // own (Tvx) gives a plain Hypothesis.
    static void Push(lua_State* L, COVHypothesis* pHypothesis);

    // Script members, in the order of their registration.
    int PrepareFTPartialCedentArray(lua_State* L);
    int CheckMutualInfluence(lua_State* L);
    int GetTask(lua_State* L);
    int GetText(lua_State* L);
    int GetTextHTML(lua_State* L);
    int GetWeight(lua_State* L);
    int SetWeight(lua_State* L);
    int GetOrder(lua_State* L);
    int SetOrder(lua_State* L);
};
