#pragma once

// HypothesisET of ov.tasks.results: a forest of decision trees that classifies the rows of the data table into
// the categories of the class attribute, as a script reads it: the rows it covers, the rows it classifies
// correctly and the ratio of the two; a script may make from it a column of the
// class each row is given.

#include "script/tasks/OVLuaHypothesis.h"

class COVHypothesisET;

class COVLuaHypothesisET : public COVLuaHypothesis {
public:
    static constexpr const char* kClassName = "HypothesisET";
    static constexpr long kTaskSubTypeCode = 12;
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    COVLuaHypothesisET(lua_State* L, COVHypothesisET* pHypothesis);

    const char* GetClassName() const override { return kClassName; }

    // Script members.
    int CreateDerivedDataColumn(lua_State* L);
};
