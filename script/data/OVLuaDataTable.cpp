/*
 * Lets a Lua script work on one data table of the model. Two static tables tie script names to the
 * members here, and the base class machinery gets them through OwnProperties and OwnMethods. A
 * member takes its arguments from the Lua stack, acts on the model table attached by the
 * constructor, and returns the number of results it pushed, or raises a script error. Columns go
 * out wrapped as COVLuaDataColumn, whether listed, looked up or newly derived from an imported
 * text file. A script has to run init before it can read the row count or find columns.
 */
#include "script/data/OVLuaDataTable.h"

#include "binding/OVLuaMembers.h"
#include "binding/OVLuaOV.h"
#include "binding/OVLuaTable.h"
#include "binding/RaiseScriptError.h"
#include "import/text/TxtImport.h"
#include "import/text/TxtImportMCFields.h"
#include "model/OVAttribute.h"
#include "model/OVDataColumn.h"
#include "model/OVDataTable.h"
#include "model/OVMetabase.h"
#include "persist/data/DBDataTable.h"
#include "script/data/OVLuaDataColumn.h"
#include "script/data/OVLuaLookup.h"

#include <lua.h>

namespace {

constexpr const char* kClass = COVLuaDataTable::kClassName;
// Log levels of the two messages of LogColumnNotFound: 1 when the table has no columns yet, 2 when
// it has them but none matches.
constexpr int kLevelNotInitialised = 1;
constexpr int kLevelColumnNotFound = 2;

// A column not found by its name, which the error that follows cannot explain: the log says why, a table not
// initialised yet (it has no columns then) or the names the table has. The prefix names the method.
void LogColumnNotFound(const COVDataTable& table, const std::string& strPrefix) {
    // Tested first, because the list of names built below would be empty for such a table and
    // would explain nothing.
    if (!table.IsInitialised()) {
        COVLuaOV::Get().Log(strPrefix + "table '" + table.GetName() +
                                "' is not initialized: it has no columns until init() loads them",
                            kLevelNotInitialised);
        return;
    }
    std::string strNames;
    // The separator goes before each name except the first, so columns A, B and C give "A, B, C"
    // and a single column gives just its name.
    for (int i = 0; i < table.GetColumns().GetSize(); ++i)
        strNames += (i > 0 ? ", " : "") + table.GetColumns()[i]->GetName();
    COVLuaOV::Get().Log(strPrefix + "no such column in table '" + table.GetName() + "'; its columns: " + strNames,
                        kLevelColumnNotFound);
}
// A named array, because SetBool takes the property name as a template argument and C++ does not
// accept a string literal there.
constexpr char kLocalDataCache[] = "LocalDataCache";

// Shared by the three sub-type methods, which differ only in the part of the row they ask GetCode
// for. The unchecked cast holds as long as this function is bound only to wrappers of
// COVDataTable.
const CDBObjectList* SubTypeRow(const CDBWrap& table) {
    return static_cast<const COVDataTable&>(table).GetRecord()->m_pMatrixSubType;
}

using W = COVLuaDataTable;
using Wrap = COVLuaOVWrap;

// The third field of a row is the setter, and a null there leaves the property without one: only
// LocalDataCacheFlag can be assigned. RecordCount and RowCount share one getter, so they cannot
// differ.
const COVLuaBind::SPropertyRefType kProperties[] = {
    {"RecordCount", LuaMember(&W::GetRecordCount), nullptr, kClass, "integer",
     "Number of rows of the table (the table must be initialized)"},
    {"RowCount", LuaMember(&W::GetRecordCount), nullptr, kClass, "integer", "The same as RecordCount"},
    {"DataColumnCount", LuaMember(&W::GetDataColumnCount), nullptr, kClass, "integer", "Number of data columns"},
    {"LocalDataCacheFlag", LuaMember(&W::IsLocalDataCacheFlag),
     LuaMember(&Wrap::SetBool<&COVDataTable::SetLocalDataCache, kLocalDataCache>), kClass, "boolean",
     "Whether the bit-strings of the categorized attributes of this table are kept in the local data cache"},
};

// The get, set and is methods that mirror a property bind the same members as its row above, so a
// change to a member changes both ways of reaching it. Keep the two tables in step when a property
// is added.
const COVLuaBind::SMethodRefType kMethods[] = {
    {"init", LuaMember(&W::Init), kClass, nullptr, nullptr, nullptr, nullptr,
     "Computes the number of rows and the column statistics; an error stops the script"},
    {"prepareDataColumnArray", LuaMember(&W::PrepareDataColumnArray), kClass, nullptr, nullptr, "luaTable", nullptr,
     "Returns an array of all data columns of this table"},
    {"findDataColumn", LuaMember(&W::FindDataColumn), kClass, "luaTable", nullptr, "DataColumn", "or nil",
     "Looks up a data column by one unique property (nID, name)"},
    {"unpackMultiColumnFields", LuaMember(&W::UnpackMultiColumnFields), kClass, "luaTable", nullptr, "luaTable",
     nullptr,
     "Creates derived columns for the items of multi-value columns (for data sets with more than 255 columns): "
     "pathNameSrc and pathNameSrcMetadata name the text file and the metadata file that ov.data.importTXT imported, "
     "whose line 4 names the multi-value column of each field"},
    {"checkPrimaryKey", LuaMember(&W::CheckPrimaryKey), kClass, nullptr, nullptr, "boolean", nullptr,
     "Returns true when the primary key is properly set and unique"},
    {"markPrimaryKey", LuaMember(&W::MarkPrimaryKey), kClass, "luaTable", nullptr, nullptr, nullptr,
     "Makes one column the whole primary key of the table (pDataColumn or columnName)"},
    {"clearLocalDataCache", LuaMember(&W::ClearLocalDataCache), kClass, nullptr, nullptr, "boolean", nullptr,
     "Deletes the cache files of all attributes of the table; true when all were removed"},
    {"getDataTableSubTypeCode", LuaMember(&Wrap::GetCode<&SubTypeRow, Wrap::CodeID>), kClass, nullptr, nullptr,
     "integer", nullptr, "Returns the code of the sub-type of the table"},
    {"getDataTableSubTypeName", LuaMember(&Wrap::GetCode<&SubTypeRow, Wrap::CodeName>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the name of the sub-type of the table"},
    {"getDataTableSubTypeKey", LuaMember(&Wrap::GetCode<&SubTypeRow, Wrap::CodeKey>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the unique key of the sub-type of the table"},
    {"isInitialized", LuaMember(&W::IsInitialized), kClass, nullptr, nullptr, "boolean", nullptr,
     "True when categorized attributes can be created over the table"},
    {"isReady", LuaMember(&W::IsReady), kClass, nullptr, nullptr, "boolean", nullptr,
     "True when the table exists in the analysed database"},
    {"isPrimaryKeyDefined", LuaMember(&W::IsPrimaryKeyDefined), kClass, nullptr, nullptr, "boolean", nullptr,
     "True when the primary key is one column"},
    {"getRecordCount", LuaMember(&W::GetRecordCount), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#RecordCount\">RecordCount</a> property"},
    {"getRowCount", LuaMember(&W::GetRecordCount), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#RowCount\">RowCount</a> property"},
    {"getDataColumnCount", LuaMember(&W::GetDataColumnCount), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#DataColumnCount\">DataColumnCount</a> property"},
    {"isLocalDataCacheFlag", LuaMember(&W::IsLocalDataCacheFlag), kClass, nullptr, nullptr, "boolean", nullptr,
     "Returns the value of <a href=\"#LocalDataCacheFlag\">LocalDataCacheFlag</a> property"},
    {"setLocalDataCacheFlag", LuaMember(&Wrap::SetBool<&COVDataTable::SetLocalDataCache, kLocalDataCache>), kClass,
     "boolean", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#LocalDataCacheFlag\">LocalDataCacheFlag</a> property"},
};

} // namespace

// The span refers to a static array, so it stays valid after the call and no rows are copied.
std::span<const COVLuaBind::SPropertyRefType> COVLuaDataTable::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaDataTable::OwnMethods() {
    return kMethods;
}

// Wraps a table that already exists in the model and creates none. The name is locked because
// scripts may not rename a data table.
COVLuaDataTable::COVLuaDataTable(lua_State* L, COVDataTable* pTable) : COVLuaOVWrapName(L) {
    Attach(pTable);
    SetNameReadOnly(true);
}

// The cast is unchecked and relies on the constructor, which attaches nothing but a COVDataTable.
COVDataTable* COVLuaDataTable::GetTable() const {
    return static_cast<COVDataTable*>(m_pObject);
}

int COVLuaDataTable::Init(lua_State* L) {
    CWrapMethodCall call(L, *this, "init", kLevelCallChange);
    // Failure is raised and not returned, so a script that gets past init can count on the
    // statistics being there.
    if (!GetTable()->Init(true, false))
        RaiseError(L, "Initialization error");
    return 0;
}

int COVLuaDataTable::PrepareDataColumnArray(lua_State* L) {
    CWrapMethodCall call(L, *this, "prepareDataColumnArray", kLevelCallLookup);
    return PushObjectArray<COVLuaDataColumn>(*this, L, GetTable()->GetColumns());
}

// @@luafnc: findDataColumn
// @@luaname: nID;integer;identifier of the column, tried first;none: name decides
// @@luaname: name;string;name of the column (without regard to case);none: nID decides
int COVLuaDataTable::FindDataColumn(lua_State* L) {
    CWrapMethodCall call(L, *this, "findDataColumn", kLevelCallLookup);
    CheckParamsTable(L, -1, "COVLuaDataTable::FindDataColumn");
    // The nID is tried before the name, so a call that gives both is decided by the nID when it
    // matches.
    COVDataColumn* pColumn = FindByIDOrName(L, GetTable()->GetColumns());
    if (!pColumn) {
        LogColumnNotFound(*GetTable(), "COVLuaDataTable::FindDataColumn - ");
        // No result is pushed, which a script sees as nil when it assigns the call; the reason is
        // in the log only.
        return 0;
    }
    OVLuaClass<COVLuaDataColumn>::Push(L, pColumn);
    return 1;
}

// @@luafnc: unpackMultiColumnFields
// @@luaname: pathNameSrc;string;the text file the table was imported from
// @@luaname: cColumnSeparator;string;the column separator (its first character);guessed from the first lines: comma, semicolon, tab or bar
// @@luaname: pathNameSrcMetadata;string;the metadata file that marks the multi-value columns;none
int COVLuaDataTable::UnpackMultiColumnFields(lua_State* L) {
    // The steps depend on each other: the paths and the separator are set, a sample is read, then
    // the metadata, then the columns are matched. The table gets its derived columns only after
    // all of these have succeeded, and the first step that fails stops the script.
    CheckValid(L);
    CLuaCallLogScope scope(L, "unpackMultiColumnFields", kLevelCallChange);
    CheckParamsTable(L, -1, "COVLuaDataTable::unpackMultiColumnFields");
    std::string strSource;
    if (!OVLuaTable::findKeyString(L, "pathNameSrc", strSource, OVLuaTable::CallerReports))
        RaiseScriptError(L, "COVLuaDataTable::unpackMultiColumnFields - no source file name specified");
    CTxtImport importer;
    importer.SetMode(CTxtImport::kModeOpenDatabase);
    importer.SetSourcePath(strSource);
    // Comes after the source path is set and before the script's own metadata path, so that a path
    // given by the script is set last.
    importer.MakeFileNames();
    char cSeparator = '\0';
    // The separator is handed over only when the key is found, so the zero start value does not
    // stand in for a missing one.
    if (FindKeyCharacter(L, "cColumnSeparator", cSeparator))
        importer.SetColumnSeparator(cSeparator);
    std::string strMetadata;
    if (OVLuaTable::findKeyString(L, "pathNameSrcMetadata", strMetadata))
        importer.SetMetadataPath(strMetadata);
    if (!importer.ReadSample())
        RaiseScriptError(L, "COVLuaDataTable::unpackMultiColumnFields - error reading data sample");
    // An absent key leaves strMetadata empty, and an empty text counts the same: both skip the
    // reading. Once a file is named, failing to read it is an error.
    if (!strMetadata.empty() && !importer.ReadMetadata())
        RaiseScriptError(L, "COVLuaDataTable::unpackMultiColumnFields - error reading metadata");
    if (!importer.PrepareColumns())
        RaiseScriptError(L, "COVLuaDataTable::unpackMultiColumnFields - error looking up data columns");
    // Collects just the columns made by this call, which are what the script gets back, not the
    // full column list of the table.
    COVDataColumnArray created;
    if (!GetTable()->CreateMCFields(DescribeMCFields(importer), created))
        RaiseScriptError(L, "COVLuaDataTable::unpackMultiColumnFields - error adding derived columns");
    // A column whose items cannot be read is no column to mine: the script must not take it for one.
    for (int i = 0; i < created.GetSize(); ++i) {
        // One unreadable column is enough to raise the error, so a returned array holds only
        // columns whose statistics were loaded.
        if (!created[i]->LoadStatInfo())
            RaiseScriptError(L, "COVLuaDataTable::unpackMultiColumnFields - error reading derived column '" +
                                    created[i]->GetName() + "'");
    }
    return PushObjectArray<COVLuaDataColumn>(*this, L, created);
}

int COVLuaDataTable::CheckPrimaryKey(lua_State* L) {
    CWrapMethodCall call(L, *this, "checkPrimaryKey", kLevelCallChange);
    // A missing or non-unique key is an ordinary answer, false, and raises no error.
    lua_pushboolean(L, GetTable()->CheckPrimaryKey());
    return 1;
}

// @@luafnc: markPrimaryKey
// @@luaname: pDataColumn;DataColumn;the column to become the primary key, tried first;none: columnName decides
// @@luaname: columnName;string;name of the column (without regard to case);none: pDataColumn decides
int COVLuaDataTable::MarkPrimaryKey(lua_State* L) {
    CWrapMethodCall call(L, *this, "markPrimaryKey", kLevelCallLookup);
    CheckParamsTable(L, -1, "COVLuaDataTable::MarkPrimaryKey");
    COVDataTable* pTable = GetTable();
    COVDataColumn* pColumn = nullptr;
    COVLuaDataColumn* pWrap = nullptr;
    // A missing key or an empty wrapper is no error yet; the column name is tried next.
    if (OVLuaTable::findKeyPtr(L, "pDataColumn", pWrap) && pWrap)
        pColumn = pWrap->GetColumn();
    std::string strName;
    // The name counts only when no column object was given: with pDataColumn for A and columnName
    // "B", column A is taken and "B" is not even looked up.
    if (!pColumn && OVLuaTable::findKeyString(L, "columnName", strName)) {
        // The search covers this table's columns only, so the owner test below matters for a
        // column passed as an object.
        pColumn = static_cast<COVDataColumn*>(pTable->GetColumns().FindName(strName));
        if (!pColumn)
            LogColumnNotFound(*pTable, "COVLuaDataTable::SetPrimaryKey - ");
    }
    // A column of another table would leave this table's rows in no defined order.
    if (!pColumn || pColumn->GetDataTable() != pTable)
        RaiseError(L, "COVLuaDataTable::SetPrimaryKey - column not found");
    // Reading pColumn here relies on RaiseError not returning; otherwise a column that was not
    // found would be used as a null pointer.
    if (pColumn->IsDerived())
        RaiseError(L, "COVLuaDataTable::SetPrimaryKey - could not set the primary key to virtual column '" +
                          pColumn->GetName() + "'");
    // The only step that changes the table. It comes after all the checks, so a refused call
    // leaves the old key in place.
    pTable->SetPrimaryKeyColumn(pColumn);
    return 0;
}

int COVLuaDataTable::ClearLocalDataCache(lua_State* L) {
    CWrapMethodCall call(L, *this, "clearLocalDataCache", kLevelCallChange);
    // Files that could not be removed show up as false, not as an error, so a script that cares
    // must test the result.
    lua_pushboolean(L, GetTable()->RemoveLocalDataCache());
    return 1;
}

int COVLuaDataTable::IsInitialized(lua_State* L) {
    CheckValid(L);
    // Lets a script test the state first, since reading the row count of an uninitialised table
    // raises an error.
    lua_pushboolean(L, GetTable()->IsInitialised());
    return 1;
}

int COVLuaDataTable::IsReady(lua_State* L) {
    CheckValid(L);
    // A separate question from IsInitialized: this one is about the table being present in the
    // analysed database, and it can be asked before init.
    lua_pushboolean(L, GetTable()->IsPresent());
    return 1;
}

int COVLuaDataTable::IsPrimaryKeyDefined(lua_State* L) {
    CheckValid(L);
    // Exactly one column is meant: no key and a key of two columns both give false. Whether the
    // values are unique is for CheckPrimaryKey to tell.
    lua_pushboolean(L, GetTable()->GetPrimaryKey().GetSize() == 1);
    return 1;
}

int COVLuaDataTable::GetRecordCount(lua_State* L) {
    CheckValid(L);
    // Raised instead of answering 0, which a script could not tell from a table that really has no
    // rows.
    if (!GetTable()->IsInitialised())
        RaiseError(L, "COVLuaDataTable::GetRecordCount - not initialized");
    lua_pushinteger(L, GetTable()->GetRecordCount());
    return 1;
}

int COVLuaDataTable::GetDataColumnCount(lua_State* L) {
    CheckValid(L);
    // Needs no initialised table, unlike the row count: before init there are no columns and the
    // answer is 0.
    lua_pushinteger(L, GetTable()->GetColumns().GetSize());
    return 1;
}

int COVLuaDataTable::IsLocalDataCacheFlag(lua_State* L) {
    CheckValid(L);
    lua_pushboolean(L, GetTable()->GetRecord()->m_bLocalDataCache);
    return 1;
}
