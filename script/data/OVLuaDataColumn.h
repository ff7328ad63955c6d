#pragma once

// DataColumn of ov.explore: a script's view of one data column of the model: its kinds and statistics, its
// distinct values with their frequencies, a histogram of a numeric column, all its values, and its formula.
// Scripts cannot create or rename one.

#include "binding/OVLuaOVWrapName.h"

class CLongArray;
class COVDataColumn;
class CSortOVValueArray;

class COVLuaDataColumn : public COVLuaOVWrapName {
public:
    static constexpr const char* kClassName = "DataColumn";
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    COVLuaDataColumn(lua_State* L, COVDataColumn* pColumn);

    const char* GetClassName() const override { return kClassName; }
    COVDataColumn* GetColumn() const;

    // Script members, in the order of their registration.
    int GetDistinctValueCount(lua_State* L);
    int PrepareDistinctValueArray(lua_State* L);
    int PrepareHistogramArray(lua_State* L);
    int PrepareDataArray(lua_State* L);
    int GetDataTable(lua_State* L);
    int IsReady(lua_State* L);
    int IsPrimaryKeyPart(lua_State* L);
    int GetFormula(lua_State* L);
    int SetFormula(lua_State* L);
    int GetMin(lua_State* L);
    int GetMax(lua_State* L);
    int GetAvg(lua_State* L);
    int GetStDev(lua_State* L);

private:
    // The distinct values (NULL included) with their frequencies, at most 20000, warning when there were more.
    void LoadDistinctValues(lua_State* L, const char* method, CSortOVValueArray& values, CLongArray& frequencies);
};
