#pragma once

#include "binding/OVLuaOVNamespace.h"

// The object behind ov.explore: the data tables and columns of the analysed data.
class COVLuaExplore : public COVLuaOVNamespace {
public:
    static COVLuaExplore& Get();

    // The script functions, in the order of their registration.
    int PrepareDataTableArray(lua_State* L);
    int PrepareDataTableInitArray(lua_State* L);
    int FindDataTable(lua_State* L);

private:
    COVLuaExplore();
};
