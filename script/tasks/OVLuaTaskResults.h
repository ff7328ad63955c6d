#pragma once

#include "binding/OVLuaOVNamespace.h"

// The object behind ov.tasks.results: the hypotheses that task runs found.
class COVLuaTaskResults : public COVLuaOVNamespace {
public:
    static COVLuaTaskResults& Get();

    // The script functions, in the order of their registration.
    int PrepareHypothesisArray(lua_State* L);

private:
    COVLuaTaskResults();
};
