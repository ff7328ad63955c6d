#pragma once

#include "binding/OVLuaOVNamespace.h"

// The object behind ov.domain: domain knowledge such as mutual influences of attributes.
class COVLuaBK : public COVLuaOVNamespace {
public:
    static COVLuaBK& Get();

    // The mutual influences of the metabase, optionally of one data table or one row or column attribute only.
    int PrepareMutualInfluenceArray(lua_State* L);
    // The mutual influence of an identifier, or nothing.
    int FindMutualInfluence(lua_State* L);

private:
    COVLuaBK();
};
