#pragma once

#include "host/OVLuaOVNamespace.h"

// The object behind ov.metabase (also reachable as ov.mb): opening, closing, reloading and saving
// the metabase. Every wrapper asks it whether a metabase is open before it does anything.
class COVLuaMB : public COVLuaOVNamespace {
public:
    static COVLuaMB& Get();

    // Raises "No metabase is opened - call ov.metabase.open() first" unless a metabase is open.
    void CheckOpened(lua_State* L) const;

private:
    COVLuaMB();
};
