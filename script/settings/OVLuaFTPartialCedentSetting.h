#pragma once

// FTPartialCedentSetting of ov.tasks.settings: a script's view of one partial cedent of a Boolean cedent of a task,
// its literals combined by one Boolean operation within bounds of its own. Scripts create partial cedents, name,
// bound and order them, and reach their literals through them.

#include "binding/OVLuaOVWrap.h"

class COVFTCedentSettings;

class COVLuaFTPartialCedentSetting : public COVLuaOVWrap {
public:
    static constexpr const char* kClassName = "FTPartialCedentSetting";
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    // The script constructor: ov.tasks.settings.FTPartialCedentSetting{pTask=, nCedentTypeCode=, name=, nOrder=}.
    explicit COVLuaFTPartialCedentSetting(lua_State* L);
    COVLuaFTPartialCedentSetting(lua_State* L, COVFTCedentSettings* pCedent);

    const char* GetClassName() const override { return kClassName; }
    COVFTCedentSettings* GetCedent() const;

    // Script members, in the order of their registration.
    int GetTask(lua_State* L);
    int GetFTLiteralSettingCount(lua_State* L);
    int PrepareFTLiteralSettingArray(lua_State* L);
    int FindFTLiteralSetting(lua_State* L);
};
