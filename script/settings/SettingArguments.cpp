/*
 * Reads the optional threshold and order arguments of the setting constructors, where an absent
 * key is not an error.
 */
#include "script/settings/SettingArguments.h"

#include <cmath>

// An infinite threshold would keep every pattern or none.
std::optional<double> ReadThresholdArgument(lua_State* L, const char* prefix) {
    double dThreshold = 0;
    // NaN counts as absent and ends here quietly; only an infinite value reaches the error below.
    if (!OVLuaTable::findKeyDouble(L, "dThresholdValue", dThreshold) || std::isnan(dThreshold))
        return std::nullopt;
    if (std::isinf(dThreshold))
        RaiseScriptError(L, std::string(prefix) + " - dThresholdValue must be a finite number");
    return dThreshold;
}

int ReadOrderArgument(lua_State* L) {
    int nOrder = -1;
    OVLuaTable::findKeyLong(L, "nOrder", nOrder);
    return nOrder;
}
