#pragma once

// FTWholeCedentSetting of ov.tasks.settings: a script's view of the whole cedent of one Boolean cedent type of a
// task, the conjunction of the task's partial cedents of that type within bounds of its own. The task makes it
// when asked for it; scripts bound its length and reach its partial cedents through it.

#include "binding/OVLuaOVWrap.h"

class COVFTCedentBagSettings;

class COVLuaFTWholeCedentSetting : public COVLuaOVWrap {
public:
    static constexpr const char* kClassName = "FTWholeCedentSetting";
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    COVLuaFTWholeCedentSetting(lua_State* L, COVFTCedentBagSettings* pBag);

    const char* GetClassName() const override { return kClassName; }
    COVFTCedentBagSettings* GetBag() const;

    // Script members, in the order of their registration.
    int GetTask(lua_State* L);
    int GetFTPartialCedentSettingCount(lua_State* L);
    int PrepareFTPartialCedentSettingArray(lua_State* L);
    int FindFTPartialCedentSetting(lua_State* L);
};
