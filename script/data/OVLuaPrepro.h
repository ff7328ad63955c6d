#pragma once

#include "binding/OVLuaOVNamespace.h"

// The object behind ov.prepro: attributes, their groups and categories. Its functions need no open metabase:
// without one the model's lists are empty.
class COVLuaPrepro : public COVLuaOVNamespace {
public:
    static COVLuaPrepro& Get();

    // The script functions, in the order of their registration.
    int PrepareAttributeArray(lua_State* L);
    int FindAttribute(lua_State* L);
    int GetRootAttributeGroup(lua_State* L);
    int PrepareAttributeGroupArray(lua_State* L);
    int FindAttributeGroup(lua_State* L);

private:
    COVLuaPrepro();
};
