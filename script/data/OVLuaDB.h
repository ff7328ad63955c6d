#pragma once

#include "binding/OVLuaOVNamespace.h"

// The object behind ov.data: the analysed-data database, and the import of text files into new tables of it
// or of a new database file.
class COVLuaDB : public COVLuaOVNamespace {
public:
    static COVLuaDB& Get();

    // The script functions, in the order of their registration.
    int CreateEmptyDataMDB(lua_State* L);
    int ImportTXT(lua_State* L);
    int GetDSN(lua_State* L);

private:
    COVLuaDB();
};
