#include "script/data/OVLuaDB.h"

#include "base/Folders.h"
#include "base/TextFiles.h"
#include "base/WritableFiles.h"
#include "binding/LuaCallLogScope.h"
#include "binding/OVLuaTable.h"
#include "binding/RaiseScriptError.h"
#include "import/text/TxtImport.h"
#include "persist/DBDataMiningDatabase.h"
#include "persist/TemplatePaths.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "script/data/OVLuaLookup.h"

#include <lua.h>

namespace {

constexpr const char* kPath = "ov.data";
constexpr int kLevelCall = 4;

const COVLuaBind::SMethodRefType kMethods[] = {
    {"createEmptyDataMDB", LuaMember(&COVLuaDB::CreateEmptyDataMDB), kPath, "luaTable", nullptr, nullptr, nullptr,
     "Creates an empty database file for data to be imported later (pathNameData, bOverwrite)"},
    {"importTXT", LuaMember(&COVLuaDB::ImportTXT), kPath, "luaTable", nullptr, nullptr, nullptr,
     "Imports a delimited text file into a new table: of the open analysed-data database when the analysed data are "
     "connected, else of a new database file beside the text file (pathNameSrc, pathNameDest, tableName, bTitleLine, "
     "bAddIDColumn, bDateMonthFirst, cColumnSeparator, cThousandsSeparator, nSampleLines, nRowLimitCount, "
     "bRowLimitRandom, pathNameSrcMetadata). An empty field is a missing value (NULL) in a column of any type. A "
     "column name that is no valid identifier is made one: known accents dropped, any character but the letters a to "
     "z, digits and _ made _, a name that does not begin with a letter made to begin with x_, _ added to a reserved "
     "word (class becomes class_) and a number to a name taken; the log says each name changed. The metadata file "
     "(pathNameSrcMetadata) has up to four lines, each split at the column separator, whose field k describes field "
     "k of the data: line 1 its name, which replaces the name of the data's title line (so a column is renamed); "
     "line 2 its type (text, integer, double, boolean, date, time or date/time; empty: read from the data); line 3 "
     "no, 0, disabled or skip to leave the field out; line 4 the name of a multi-value column: the fields with the "
     "same name there are imported together as one text column of that name, whose items "
     "DataTable:unpackMultiColumnFields makes columns again. For example, over the data <code>Shop;Milk;Bread;Beer"
     "</code> the metadata <code>Shop;Milk;Bread;Beer</code>, <code>text;integer;integer;integer</code>, an empty "
     "line and <code>;Items;Items;Items</code> import the columns Shop and Items"},
    {"getDSN", LuaMember(&COVLuaDB::GetDSN), kPath, nullptr, nullptr, "string", nullptr,
     "Returns the ODBC data source name of the open analysed-data database"},
};

} // namespace

COVLuaDB& COVLuaDB::Get() {
    static COVLuaDB instance;
    return instance;
}

COVLuaDB::COVLuaDB() : COVLuaOVNamespace(kPath, "Analyzed data database related functions", {}, kMethods) {}

// @@luafnc: createEmptyDataMDB
// @@luaname: pathNameData;string;path of the new database file
// @@luaname: bOverwrite;boolean;replace an existing file;false
int COVLuaDB::CreateEmptyDataMDB(lua_State* L) {
    CLuaCallLogScope scope(L, std::string(kPath) + ".createEmptyDataMDB", kLevelCall);
    CheckParamsTable(L, -1, "COVLuaDB::CreateEmptyDataMDB");
    std::string strPath;
    if (!OVLuaTable::findKeyString(L, "pathNameData", strPath))
        RaiseError(L, "COVLuaDB::CreateEmptyDataMDB - no MDB file name specified");
    bool bOverwrite = false;
    OVLuaTable::findKeyBool(L, "bOverwrite", bOverwrite);
    if (FileExists(strPath) && !bOverwrite)
        RaiseError(L, "COVLuaDB::CreateEmptyDataMDB - the database file '" + strPath +
                          "' already exists and the 'not-overwrite' option specified");
    const std::string strTemplate = GetDBEmptyMDBPath();
    if (!CopyFileData(strTemplate, strPath))
        RaiseScriptError(L, WithNotWritableReason("COVLuaDB::CreateEmptyDataMDB - error copying empty database ('" +
                                                      strTemplate + "', '" + strPath + "')!",
                                                  strPath));
    lua_pushinteger(L, 0);
    return 1;
}

// Every error is raised as it stands; the importer has written its details to the log before.
// @@luafnc: importTXT
// @@luaname: pathNameSrc;string;the delimited text file to import
// @@luaname: pathNameDest;string;the new database file, when no analysed data are connected;the text file's name with .Data.mdb, beside it
// @@luaname: tableName;string;name of the new table;the text file's name without its extension
// @@luaname: bTitleLine;boolean;the first line names the columns;true
// @@luaname: bAddIDColumn;boolean;add a numbering column ID_OV as the primary key;true, unless the file has a column ID_OV
// @@luaname: bDateMonthFirst;boolean;the date literals of the log line that shows a row the database refused put the month before the day. The file's dates are read day first whatever this says;false
// @@luaname: cColumnSeparator;string;the column separator (its first character);guessed from the first lines: comma, semicolon, tab or bar
// @@luaname: cThousandsSeparator;string;the thousands separator of numbers (its first character);none
// @@luaname: nSampleLines;integer;number of lines read to find the columns' types and the separator;200
// @@luaname: nRowLimitCount;integer;import at most this many rows;all rows
// @@luaname: bRowLimitRandom;boolean;with nRowLimitCount, take the rows at random rather than the first ones;false
// @@luaname: pathNameSrcMetadata;string;a metadata file that marks the multi-value columns;none
int COVLuaDB::ImportTXT(lua_State* L) {
    CLuaCallLogScope scope(L, std::string(kPath) + ".importTXT", kLevelCall);
    const bool bConnected = GetDataMiningDatabase().IsConnected();
    CheckParamsTable(L, -1, "COVLuaDB::ImportTXT");
    std::string strSource;
    if (!OVLuaTable::findKeyString(L, "pathNameSrc", strSource, OVLuaTable::CallerReports))
        RaiseScriptError(L, "COVLuaDB::importTXT - no source file name specified");

    CTxtImport importer;
    importer.SetMode(bConnected ? CTxtImport::kModeOpenDatabase : CTxtImport::kModeNewFile);
    importer.SetSourcePath(strSource);
    importer.MakeFileNames();

    std::string strText;
    bool bValue = false;
    int nValue = 0;
    char cValue = '\0';
    if (OVLuaTable::findKeyString(L, "pathNameDest", strText) && !bConnected)
        importer.SetDestination(strText);
    if (OVLuaTable::findKeyString(L, "tableName", strText))
        importer.SetTableName(strText);
    if (OVLuaTable::findKeyBool(L, "bTitleLine", bValue))
        importer.SetTitleLine(bValue);
    const bool bIDColumnGiven = OVLuaTable::findKeyBool(L, "bAddIDColumn", bValue);
    if (bIDColumnGiven)
        importer.SetAddIDColumn(bValue);
    if (OVLuaTable::findKeyBool(L, "bDateMonthFirst", bValue))
        importer.SetDateMonthFirst(bValue);
    if (FindKeyCharacter(L, "cColumnSeparator", cValue))
        importer.SetColumnSeparator(cValue);
    if (FindKeyCharacter(L, "cThousandsSeparator", cValue))
        importer.SetThousandsSeparator(std::string(1, cValue));
    if (OVLuaTable::findKeyLong(L, "nSampleLines", nValue))
        importer.SetSampleSize(nValue);
    if (OVLuaTable::findKeyLong(L, "nRowLimitCount", nValue))
        importer.SetRowLimit(nValue);
    if (OVLuaTable::findKeyBool(L, "bRowLimitRandom", bValue))
        importer.SetRandomRows(bValue);
    if (OVLuaTable::findKeyString(L, "pathNameSrcMetadata", strText))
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

int COVLuaDB::GetDSN(lua_State* L) {
    const CDBDataMiningDatabase& database = GetDataMiningDatabase();
    if (!database.IsOpen())
        RaiseScriptError(L, "OVLuaDB::GetDSN() - no database opened!");
    // A connection string without a database part is given whole: its password stays hidden, as in ov.mb.getDSN.
    const std::string strName = MaskPassword(database.GetDatabaseFileName());
    lua_pushlstring(L, strName.data(), strName.size());
    return 1;
}
