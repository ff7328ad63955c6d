#pragma once

// DataTable of ov.explore: a script's view of one data table of the model, a table or view of the analysed
// database. Scripts initialise it, list and find its columns, choose and check its primary key and control the
// local cache of its attributes' bit-strings; they cannot create or rename one.

#include "binding/OVLuaOVWrapName.h"

class COVDataTable;

class COVLuaDataTable : public COVLuaOVWrapName {
public:
    static constexpr const char* kClassName = "DataTable";
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    COVLuaDataTable(lua_State* L, COVDataTable* pTable);

    const char* GetClassName() const override { return kClassName; }
    COVDataTable* GetTable() const;

    // Script members, in the order of their registration.
    int Init(lua_State* L);
    int PrepareDataColumnArray(lua_State* L);
    int FindDataColumn(lua_State* L);
    int UnpackMultiColumnFields(lua_State* L);
    int CheckPrimaryKey(lua_State* L);
    int MarkPrimaryKey(lua_State* L);
    int ClearLocalDataCache(lua_State* L);
    int IsInitialized(lua_State* L);
    int IsReady(lua_State* L);
    int IsPrimaryKeyDefined(lua_State* L);
    int GetRecordCount(lua_State* L);
    int GetDataColumnCount(lua_State* L);
    int IsLocalDataCacheFlag(lua_State* L);
};
