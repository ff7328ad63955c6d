#include "script/data/OVLuaMB.h"

#include "host/RaiseScriptError.h"
#include "model/OVMetabase.h"

COVLuaMB& COVLuaMB::Get() {
    static COVLuaMB instance;
    return instance;
}

COVLuaMB::COVLuaMB() : COVLuaOVNamespace("ov.metabase", "OV Metabase related functions", {}, {}) {}

void COVLuaMB::CheckOpened(lua_State* L) const {
    if (!g_OVMetabase.IsOpened())
        RaiseScriptError(L, "No metabase is opened - call ov.metabase.open() first");
}
