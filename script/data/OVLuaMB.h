#pragma once

#include "binding/MetabaseOpenCheck.h"
#include "binding/OVLuaOVNamespace.h"

#include <string>

// The object behind ov.metabase (also reachable as ov.mb): opening, closing and reloading the metabase,
// making a new metabase file and linking a metabase to its analysed data through data sources, copying
// metabase files. A metabase is open exactly while the metabase database object holds an open connection;
// every wrapper asks this object before it does anything.
class COVLuaMB : public COVLuaOVNamespace, public MetabaseOpenCheck {
public:
    static COVLuaMB& Get();

    static bool IsOpened();
    // Raise "No metabase is opened - call ov.metabase.open() first" unless a metabase is open, and
    // "A metabase is already opened - call ov.metabase.close() first" when one is.
    void CheckOpened(lua_State* L) const override;
    void CheckNotOpened(lua_State* L) const;

    // The script functions, in the order of their registration.
    int AssociateWithDataODBC(lua_State* L);
    int AssociateWithDataMDB(lua_State* L);
    int CreateAndAssociateWithDataMDB(lua_State* L);
    int Open(lua_State* L);
    int IsOpen(lua_State* L);
    int Close(lua_State* L);
    int Reload(lua_State* L);
    int ReloadResults(lua_State* L);
    int UpdateMetadata(lua_State* L);
    int MarkChanged(lua_State* L);
    int ClearLocalDataCache(lua_State* L);
    int BackupMDB(lua_State* L);
    int RestoreMDB(lua_State* L);
    int UpdateMostRecentlyUsedList(lua_State* L);
    int SetAutoSaveFlag(lua_State* L);
    int ImportXML(lua_State* L);
    int ExportXML(lua_State* L);
    int GetDSN(lua_State* L);

private:
    COVLuaMB();

    // A new metabase file at the path, copied from the empty template.
    void CreateEmpty(lua_State* L, const std::string& strPath);
    // The required text argument, or the error of the method when it is missing or empty.
    std::string ReadRequiredText(lua_State* L, const char* key, const std::string& strMissing) const;
    // Empties the model of a load that failed and raises the message, its %s the metabase's name, and the reason,
    // if any, after it.
    [[noreturn]] void RaiseLoadFailure(lua_State* L, const char* format, const std::string& strReason = {}) const;
    // The open metabase as getDSN names it, its password hidden.
    static std::string OpenedDSN();
};
