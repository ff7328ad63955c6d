#pragma once

#include "binding/OVLuaOVNamespace.h"

// The object behind ov.analysis: interactive analysis of the data, the principal components of numeric columns.
class COVLuaAnalysis : public COVLuaOVNamespace {
public:
    static COVLuaAnalysis& Get();

    // Adds the first nCount principal components of the numeric columns of one table as new columns of it.
    int AddPCAColumns(lua_State* L);

private:
    COVLuaAnalysis();
};
