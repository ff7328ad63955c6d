#include "script/data/OVLuaDB.h"

#include "host/LuaCallLogScope.h"
#include "host/OVLuaTable.h"
#include "host/RaiseScriptError.h"
#include "import/text/TxtImport.h"
#include "persist/DBDataMiningDatabase.h"

#include <lua.h>

namespace {

constexpr const char* kPath = "ov.data";
constexpr int kLevelCall = 4;

const COVLuaBind::SMethodRefType kMethods[] = {
    {"importTXT", LuaMember(&COVLuaDB::ImportTXT), kPath, "luaTable", nullptr, nullptr, nullptr,
     "Imports a delimited text file into a new table: of the open analysed-data database when the analysed data are "
     "connected, else of a new database file beside the text file (pathNameSrc, pathNameDest, tableName, bTitleLine, "
     "bAddIDColumn, bDateMonthFirst, cColumnSeparator, cThousandsSeparator, nSampleLines, nRowLimitCount, "
     "bRowLimitRandom, pathNameSrcMetadata)"},
};

// The first character of an optional text entry.
bool FindKeyCharacter(lua_State* L, const char* key, char& cValue) {
    std::string strValue;
    if (!OVLuaTable::findKeyString(L, key, strValue, true))
        return false;
    cValue = strValue[0];
    return true;
}

} // namespace

COVLuaDB& COVLuaDB::Get() {
    static COVLuaDB instance;
    return instance;
}

COVLuaDB::COVLuaDB() : COVLuaOVNamespace(kPath, "Analyzed data database related functions", {}, kMethods) {}

// Every error is raised as it stands; the importer has written its details to the log before.
int COVLuaDB::ImportTXT(lua_State* L) {
    CLuaCallLogScope scope(L, std::string(kPath) + ".importTXT", kLevelCall);
    const bool bConnected = GetDataMiningDatabase().IsConnected();
    CheckParamsTable(L, -1, "COVLuaDB::ImportTXT");
    std::string strSource;
    if (!OVLuaTable::findKeyString(L, "pathNameSrc", strSource, true))
        RaiseScriptError(L, "COVLuaDB::importTXT - no source file name specified");

    CTxtImport importer;
    importer.SetMode(bConnected ? CTxtImport::kModeOpenDatabase : CTxtImport::kModeNewFile);
    importer.SetSourcePath(strSource);
    importer.MakeFileNames();

    std::string strText;
    bool bValue = false;
    int nValue = 0;
    char cValue = '\0';
    if (OVLuaTable::findKeyString(L, "pathNameDest", strText, true) && !bConnected)
        importer.SetDestination(strText);
    if (OVLuaTable::findKeyString(L, "tableName", strText, true))
        importer.SetTableName(strText);
    if (OVLuaTable::findKeyBool(L, "bTitleLine", bValue, true))
        importer.SetTitleLine(bValue);
    const bool bIDColumnGiven = OVLuaTable::findKeyBool(L, "bAddIDColumn", bValue, true);
    if (bIDColumnGiven)
        importer.SetAddIDColumn(bValue);
    if (OVLuaTable::findKeyBool(L, "bDateMonthFirst", bValue, true))
        importer.SetDateMonthFirst(bValue);
    if (FindKeyCharacter(L, "cColumnSeparator", cValue))
        importer.SetColumnSeparator(cValue);
    if (FindKeyCharacter(L, "cThousandsSeparator", cValue))
        importer.SetThousandsSeparator(std::string(1, cValue));
    if (OVLuaTable::findKeyLong(L, "nSampleLines", nValue, true))
        importer.SetSampleSize(nValue);
    if (OVLuaTable::findKeyLong(L, "nRowLimitCount", nValue, true))
        importer.SetRowLimit(nValue);
    if (OVLuaTable::findKeyBool(L, "bRowLimitRandom", bValue, true))
        importer.SetRandomRows(bValue);
    if (OVLuaTable::findKeyString(L, "pathNameSrcMetadata", strText, true))
        importer.SetMetadataPath(strText);

    if (!importer.ReadSample())
        RaiseScriptError(L, "COVLuaDB::importTXT - error reading data sample");
    if (!importer.GetMetadataPath().empty() && !importer.ReadMetadata())
        RaiseScriptError(L, "COVLuaDB::importTXT - error reading metadata");
    if (!importer.PrepareColumns())
        RaiseScriptError(L, "COVLuaDB::importTXT - error looking up data columns");
    if (!bIDColumnGiven)
        importer.AutoIDColumn();
    if (!(bConnected ? importer.ImportIntoOpenDatabase() : importer.ImportIntoNewFile()))
        RaiseScriptError(L, "COVLuaDB::importTXT - error importing data into database");
    lua_pushinteger(L, 0);
    return 1;
}
