#pragma once

// TaskFT of ov.tasks: a script's view of a 4ft task, the search for four-fold association rules. Beyond Task it
// offers the switches of the prime-rule and extension tests, the handling of missing values and the task's 4ft
// quantifiers. Scripts create 4ft tasks through it.

#include "script/tasks/OVLuaTask.h"

class COVTask4ft;

class COVLuaTaskFT : public COVLuaTask {
public:
    static constexpr const char* kClassName = "TaskFT";
    // The ID of the 4ft row of the task types: tasks of this type are pushed as TaskFT.
    static constexpr int kTaskSubTypeCode = 1;
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    // The script constructor: ov.tasks.TaskFT{name=, pTaskGroup=, pDataTable=}.
    explicit COVLuaTaskFT(lua_State* L);
    COVLuaTaskFT(lua_State* L, COVTask4ft* pTask);

    const char* GetClassName() const override { return kClassName; }
    COVTask4ft* GetTask4ft() const;
    // Task's removal of the default partial cedents, then of the default quantifiers.
    void OnInserted() override;

    // Script members, in the order of their registration. The plain flags read and write a byte of the task's
    // records (Flag gives its address, null when the task lacks its 4ft row).
    template <bool* (*Flag)(COVTask4ft&)> int GetFlag(lua_State* L);
    template <bool* (*Flag)(COVTask4ft&), const char* Name> int SetFlag(lua_State* L);
    int IsExtensionsPrimeCheckNoneFlag(lua_State* L);
    int IsExtensionsPrimeCheckAllFlag(lua_State* L);
    int GetFTQuantifierSettingCount(lua_State* L);
    int PrepareFTQuantifierSettingArray(lua_State* L);
    int FindFTQuantifierSetting(lua_State* L);
    int SetExtensionsPrimeCheckNoneFlag(lua_State* L);
    int SetExtensionsPrimeCheckAllFlag(lua_State* L);
};
