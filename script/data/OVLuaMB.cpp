#include "script/data/OVLuaMB.h"

#include "base/Folders.h"
#include "base/Numbers.h"
#include "base/ProgressService.h"
#include "base/SharedSettings.h"
#include "base/TextFiles.h"
#include "base/Texts.h"
#include "base/WritableFiles.h"
#include "binding/AppDatabase.h"
#include "binding/LuaCallLogScope.h"
#include "binding/OVLuaOV.h"
#include "binding/OVLuaOVWrap.h"
#include "binding/OVLuaTable.h"
#include "binding/SortOVLuaOVWrapArray.h"
#include "import/pmml/ZurImport.h"
#include "model/OVMetabase.h"
#include "persist/DBFailure.h"
#include "persist/DBMetabase.h"
#include "persist/DBModule.h"
#include "persist/MetabaseMaintenance.h"
#include "persist/ODBCBase.h"
#include "persist/SqliteDatabaseFile.h"
#include "persist/TemplatePaths.h"
#include "platform/odbc/OdbcConnectionString.h"

#include <lua.h>

#include <algorithm>

namespace {

constexpr const char* kPath = "ov.metabase";
constexpr int kLevelCall = 4;
constexpr int kLevelInnerCall = 5;
constexpr int kLevelNote = 3;
// What the script should know, shown at the warnings' level.
constexpr int kLevelWarning = 1;

// A reason of the driver as the end of a one-line error.
std::string OnOneLine(std::string strReason) {
    std::replace(strReason.begin(), strReason.end(), '\n', ' ');
    return strReason;
}

// Why the metabase did not load: the last failure's reason; a database without the parameters table holds no
// metabase at all, which its driver's reason (a table that does not exist) would only hint at.
std::string LoadFailureReason(CDBMetabase& metabase, const std::string& strLastReason) {
    CExtStringArray tables;
    if (!metabase.IsOpen() || metabase.IsConnectionLost() || !metabase.LoadTablesArray(tables)) {
        return OnOneLine(strLastReason);
    }
    for (int i = 0; i < tables.GetSize(); ++i) {
        if (CompareNoCase(tables[i], "tpParamsDB") == 0) {
            return OnOneLine(strLastReason);
        }
    }
    return "The data source holds no metabase (no table tpParamsDB)" +
           (strLastReason.empty() ? std::string() : ": " + OnOneLine(strLastReason));
}

const COVLuaBind::SMethodRefType kMethods[] = {
    {"associateWithDataODBC", LuaMember(&COVLuaMB::AssociateWithDataODBC), kPath, "luaTable", nullptr, nullptr, nullptr,
     "Links an existing metabase, reachable through an ODBC data source, with analysed data, also reachable through "
     "one (dsnMetabase, dsnData)"},
    {"associateWithDataMDB", LuaMember(&COVLuaMB::AssociateWithDataMDB), kPath, "luaTable", nullptr, nullptr, nullptr,
     "Links an existing metabase file with an analysed-data file through the data sources 'OV dsnBase MB' and "
     "'OV dsnBase' (pathNameMetabase, pathNameData, dsnBase)"},
    {"createAndAssociateWithDataMDB", LuaMember(&COVLuaMB::CreateAndAssociateWithDataMDB), kPath, "luaTable", nullptr,
     nullptr, nullptr,
     "Creates a new metabase file from the empty template and links it with an analysed-data file "
     "(pathNameMetabase, pathNameData, dsnBase)"},
    {"open", LuaMember(&COVLuaMB::Open), kPath, "luaTable", nullptr, nullptr, nullptr,
     "Opens a metabase through the given ODBC data source name or connection string (dataSourceName)"},
    {"isOpen", LuaMember(&COVLuaMB::IsOpen), kPath, nullptr, nullptr, "boolean", nullptr,
     "Returns true when a metabase is open"},
    {"close", LuaMember(&COVLuaMB::Close), kPath, nullptr, nullptr, nullptr, nullptr,
     "Closes the metabase; every object obtained from it becomes invalid"},
    {"reload", LuaMember(&COVLuaMB::Reload), kPath, nullptr, nullptr, nullptr, nullptr, "Reloads the whole metabase"},
    {"reloadResults", LuaMember(&COVLuaMB::ReloadResults), kPath, nullptr, nullptr, nullptr, nullptr,
     "Partially reloads the metabase with results, to keep other objects, tasks and preprocessing, already used in "
     "the script"},
    {"updateMetadata", LuaMember(&COVLuaMB::UpdateMetadata), kPath, nullptr, nullptr, nullptr, nullptr,
     "Brings the data tables up to date with the analysed database (to be called after the analysed data were "
     "changed)"},
    {"markChanged", LuaMember(&COVLuaMB::MarkChanged), kPath, nullptr, nullptr, nullptr, nullptr,
     "Marks the metabase changed, so that other modules reload it when they are activated"},
    {"clearLocalDataCache", LuaMember(&COVLuaMB::ClearLocalDataCache), kPath, nullptr, nullptr, "boolean", nullptr,
     "Deletes the local data cache of the metabase completely; true when everything was removed"},
    {"backupMDB", LuaMember(&COVLuaMB::BackupMDB), kPath, "luaTable", nullptr, nullptr, nullptr,
     "Makes a backup copy of the metabase file (pathNameSrc, pathNameDest)"},
    {"restoreMDB", LuaMember(&COVLuaMB::RestoreMDB), kPath, "luaTable", nullptr, nullptr, nullptr,
     "Replaces the metabase file with a backup copy (pathNameSrc, pathNameDest)"},
    {"updateMostRecentlyUsedList", LuaMember(&COVLuaMB::UpdateMostRecentlyUsedList), kPath, nullptr, nullptr, nullptr,
     nullptr, "Puts the open metabase first in the list of recently used metabases"},
    {"setAutoSaveFlag", LuaMember(&COVLuaMB::SetAutoSaveFlag), kPath, "boolean", nullptr, nullptr, nullptr,
     "Sets whether objects are stored automatically after construction and after each change (true by default); "
     "returns the previous value"},
    {"importXML", LuaMember(&COVLuaMB::ImportXML), kPath, "luaTable", nullptr, nullptr, nullptr,
     "Imports preprocessing and task definitions from a PMML file (pathNameSrc, pathNameAlias, "
     "bCheckPrimaryKeyUnique). The file describes one data table of the metabase, which must have its primary key: "
     "<code>Header</code> with the extension <code>dataset</code> naming the table; <code>DataDictionary</code>, "
     "whose <code>DataField</code> elements name columns of the table; <code>TransformationDictionary</code>, "
     "whose <code>DerivedField</code> elements become attributes of their name, with a category per row of a "
     "<code>MapValues</code> (its <code>FieldColumnPair</code> names the column) or per bin of a "
     "<code>Discretize</code> (its <code>field</code> names the column), or categories made from the values by "
     "<code>AutoDiscretize</code>; a field of anything else, such as <code>Apply</code>, is passed over. Tasks are "
     "read from <code>AssociationModel</code> (4ft), <code>CFDelvoModel</code>, <code>ETreeModel</code> and "
     "<code>MClusterModel</code> elements written under a prefix bound to a namespace of their own (not the "
     "document's): the first of each kind; a model without such a prefix is passed over. In a model's "
     "<code>TaskSetting</code>: the extension <code>Orveda</code> (<code>TaskGroup</code>, "
     "<code>HypothesesCountMax</code>, <code>TaskNotice</code>); <code>InterestMeasureSetting</code> with the "
     "quantifiers; <code>BBASettings</code>, one <code>BBASetting</code> per literal's attribute "
     "(<code>FieldRef</code>) and <code>Coefficient</code> (<code>Type</code>, <code>MinimalLength</code>, "
     "<code>MaximalLength</code>, <code>Category</code>); <code>DBASettings</code>, in which each level is its own "
     "<code>DBASetting</code> found by its <code>id</code>: the cedent (named by <code>AntecedentSetting</code>, "
     "<code>ConsequentSetting</code> or <code>ConditionSetting</code>) refers by <code>BASettingRef</code> to its "
     "partial cedents, a partial cedent (type Conjunction or Disjunction) to its literals, a literal (type Literal, "
     "with <code>LiteralType</code> and <code>LiteralSign</code>) to its <code>BBASetting</code>. "
     "examples/loans.pmml is such a file, commented. The log names each model, field and derived column passed "
     "over, with the reason, and ends with the tasks, attributes and columns imported. An error names the element "
     "looked for and where: \"&lt;DBASetting&gt; tag '1' not found\" means that no <code>DBASetting</code> has "
     "the id 1 that a cedent element or a <code>BASettingRef</code> names, and the parentheses give the task, then "
     "the cedent and partial cedent whose reference it was; \"&lt;BBASetting&gt; tag ... not found\" likewise for "
     "a literal's reference. The first error ends the import and leaves the metabase as it was"},
    {"exportXML", LuaMember(&COVLuaMB::ExportXML), kPath, nullptr, nullptr, nullptr, nullptr,
     "Exports preprocessing, task definitions and/or results to a XML/PMML file using a given template"},
    {"getDSN", LuaMember(&COVLuaMB::GetDSN), kPath, nullptr, nullptr, "string", nullptr,
     "Returns the data source name of the open metabase, or its database when it was opened by a connection string"},
};

std::string CallName(const char* method) {
    return std::string(kPath) + "." + method;
}

// Backup and restore differ only in their texts.
struct SCopyTexts {
    const char* method;
    const char* openRefused;
    const char* table;
    const char* noSource;
    const char* noDestination;
    const char* failed; // source and destination
};

constexpr SCopyTexts kBackupTexts = {
    "backupMDB",
    "COVLuaMB::BackupMDB - backup is not allowed while the metabase is open! Call the ov.mb:close() first.",
    "COVLuaMB::BackupMDB",
    "COVLuaMB::BackupMDB - no source MDB file name specified",
    "COVLuaMB::BackupMDB - no destination file name specified",
    "COVLuaMB::BackupMDB - error copying MDB from '%s' to '%s'",
};

constexpr SCopyTexts kRestoreTexts = {
    "restoreMDB",
    "COVLuaMB::RestoreMDB - Restore is not allowed while the metabase is open! Call the ov.mb:close() first.",
    "COVLuaMB::RestoreMDB",
    "COVLuaMB::RestoreMDB - no source MDB file name specified",
    "COVLuaMB::RestoreMDB - no destination file name specified",
    "COVLuaMB::RestoreMDB - error restoring MDB from '%s' to '%s'",
};

// The format with its "%s" replaced by the values in turn; a "%s" inside a value (a path may hold one) stays.
std::string Fill(const char* format, const std::string& first, const std::string& second = {}) {
    std::string text(format);
    std::size_t from = 0;
    for (const std::string* value : {&first, &second}) {
        const std::size_t at = text.find("%s", from);
        if (at == std::string::npos)
            break;
        text.replace(at, 2, *value);
        from = at + value->size();
    }
    return text;
}

} // namespace

COVLuaMB& COVLuaMB::Get() {
    static COVLuaMB instance;
    return instance;
}

// The page of the namespace names its alias, which has no page of its own.
COVLuaMB::COVLuaMB()
    : COVLuaOVNamespace(kPath,
                        "OV Metabase related functions. The same functions are reachable as <code>ov.mb</code>, "
                        "the shorter name the example scripts use.",
                        {}, kMethods) {}

bool COVLuaMB::IsOpened() {
    return GetMainMetabase().IsOpen();
}

void COVLuaMB::CheckOpened(lua_State* L) const {
    if (!IsOpened())
        RaiseError(L, "No metabase is opened - call ov.metabase.open() first");
}

void COVLuaMB::CheckNotOpened(lua_State* L) const {
    if (IsOpened())
        RaiseError(L, "A metabase is already opened - call ov.metabase.close() first");
}

std::string COVLuaMB::ReadRequiredText(lua_State* L, const char* key, const std::string& strMissing) const {
    std::string strValue;
    if (!OVLuaTable::findKeyString(L, key, strValue))
        RaiseError(L, strMissing);
    return strValue;
}

// What the failed load built goes with the connection, which the error closes: the namespace is closed again.
void COVLuaMB::RaiseLoadFailure(lua_State* L, const char* format, const std::string& strReason) const {
    const std::string strDSN = OpenedDSN();
    GetAppDatabase().CloseMetabase();
    RaiseError(L, Fill(format, strDSN) + (strReason.empty() ? std::string() : " " + strReason));
}

std::string COVLuaMB::OpenedDSN() {
    return MaskPassword(GetMainMetabase().GetDatabaseFileName());
}

// @@luafnc: associateWithDataODBC
// @@luaname: dsnMetabase;string;ODBC data source name of the metabase
// @@luaname: dsnData;string;ODBC data source name (or connection string) of the analysed data
int COVLuaMB::AssociateWithDataODBC(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("associateWithDataODBC"), kLevelCall);
    CheckNotOpened(L);
    CheckParamsTable(L, -1, "COVLuaMB::AssociateWithDataODBC");
    const std::string strMetabase = ReadRequiredText(
        L, "dsnMetabase", "COVLuaMB::AssociateWithDataODBC - no metabase ODBC Data Source Name specified");
    const std::string strData =
        ReadRequiredText(L, "dsnData", "COVLuaMB::AssociateWithDataODBC - no data ODBC Data Source Name specified");
    if (!UpdateODBCLinkInMetabase(strMetabase, strData))
        RaiseError(L, Fill("Error connecting metabase '%s' to analyzed data '%s'", MaskPassword(strMetabase),
                           MaskPassword(strData)));
    lua_pushinteger(L, 0);
    return 1;
}

// @@luafnc: associateWithDataMDB
// @@luaname: pathNameMetabase;string;path of the metabase file
// @@luaname: pathNameData;string;path of the analysed-data file
// @@luaname: dsnBase;string;base of the data source names: "Demo" gives "OV Demo" (data) and "OV Demo MB" (metabase)
int COVLuaMB::AssociateWithDataMDB(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("associateWithDataMDB"), kLevelCall);
    CheckNotOpened(L);
    CheckParamsTable(L, -1, "COVLuaMB::AssociateWithDataMDB");
    const std::string strMetabasePath =
        ReadRequiredText(L, "pathNameMetabase", "COVLuaMB::AssociateWithDataMDB - no MDB file with metabase specified");
    const std::string strDataPath =
        ReadRequiredText(L, "pathNameData", "COVLuaMB::AssociateWithDataMDB - no MDB file with data specified");
    const std::string strBase =
        ReadRequiredText(L, "dsnBase", "COVLuaMB::AssociateWithDataMDB - no ODBC Data Source Name specified");

    CLuaCallLogScope inner(L, CallName("*associateWithDataMDB"), kLevelInnerCall);
    CheckNotOpened(L);
    const std::string strDataDSN = "OV " + strBase;
    const std::string strMetabaseDSN = "OV " + strBase + " MB";
    // The names and the paths become attributes of the data-source file, which refuses what would break them:
    // both are checked before either is written, so a refused one changes nothing.
    const struct {
        const std::string& name;
        const std::string& path;
    } sources[] = {{strDataDSN, strDataPath}, {strMetabaseDSN, strMetabasePath}};
    for (const auto& source : sources)
        if (!ODBCBase::CheckMDBDataSource(source.name, source.path))
            RaiseError(L, Fill("Error creating ODBC DataSource '%s' for '%s'", source.name, source.path));
    for (const auto& source : sources)
        if (!ODBCBase::CreateMDBDataSource(ODBCBase::kODBCAddDSN, source.name, source.path))
            RaiseError(L, Fill("Error creating ODBC DataSource '%s' for '%s'", source.name, source.path));
    if (!UpdateODBCLinkInMetabase(strMetabaseDSN, strDataDSN))
        RaiseError(L, Fill("Error connecting metabase '%s' to analyzed data '%s'", strMetabaseDSN, strDataDSN));
    lua_pushinteger(L, 0);
    return 1;
}

// @@luafnc: createAndAssociateWithDataMDB
// @@luaname: pathNameMetabase;string;path of the new metabase file, made from the empty template
// @@luaname: pathNameData;string;path of the analysed-data file
// @@luaname: dsnBase;string;base of the data source names: "Demo" gives "OV Demo" (data) and "OV Demo MB" (metabase)
int COVLuaMB::CreateAndAssociateWithDataMDB(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("createAndAssociateWithDataMDB"), kLevelCall);
    CheckNotOpened(L);
    CheckParamsTable(L, -1, "COVLuaMB::AssociateWithDataMDB");
    CreateEmpty(L, ReadRequiredText(L, "pathNameMetabase",
                                    "COVLuaMB::CreateAndAssociateWithDataMDB - no MDB file with metabase specified"));
    return AssociateWithDataMDB(L);
}

void COVLuaMB::CreateEmpty(lua_State* L, const std::string& strPath) {
    CLuaCallLogScope scope(L, CallName("*createEmpty"), kLevelInnerCall);
    const std::string strTemplate = GetOVEmptyMDBPath();
    if (!FileExists(strTemplate))
        RaiseError(L, Fill("COVLuaMB::CreateEmpty - could not find the 'OVEmpty.mdb' file ('%s')!", strTemplate));
    if (!CopyFileData(strTemplate, strPath))
        RaiseError(L, WithNotWritableReason(Fill("COVLuaMB::CreateEmpty - could not create new metabase '%s' from '%s'",
                                                 strPath, strTemplate),
                                            strPath));
}

// @@luafnc: open
// @@luaname: dataSourceName;string;ODBC data source name of the metabase, or a whole connection string
int COVLuaMB::Open(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("open"), kLevelCall);
    CheckNotOpened(L);
    CheckParamsTable(L, -1, "COVLuaMB::Open");
    const std::string strName =
        ReadRequiredText(L, "dataSourceName", "COVLuaMB::Open - no ODBC Data Source Name specified");
    // An error closes the connections and leaves the model of the metabase it closed; that goes first.
    GetAppDatabase().CloseMetabase();
    CDBMetabase& metabase = GetMainMetabase();
    const bool bConnectionString = IsConnectionString(strName);
    // The SQLite driver would make a missing file anew, and the open then fails on an empty database that names
    // nothing of the mistake.
    const std::string strFile = bConnectionString ? SqliteDatabaseFile(strName) : std::string();
    if (!strFile.empty() && !FileExists(strFile))
        RaiseError(L, Fill("OVLuaMB::Open - the metabase file '%s' does not exist!", strFile));
    metabase.SetUseConnectionString(bConnectionString);
    metabase.SetConnectionString(bConnectionString ? strName : std::string());
    metabase.SetConnect(bConnectionString ? std::string() : strName);
    // The driver's reason follows, on the same line, so that the error alone says why.
    if (!metabase.DBInit()) {
        const std::string strReason = OnOneLine(metabase.GetOpenFailure());
        RaiseError(L, Fill("OVLuaMB::Open - DBInit error (%s)!", OpenedDSN()) +
                          (strReason.empty() ? std::string() : " " + strReason));
    }
    // Whatever the script makes in a metabase that may only be read is refused, and told only in the log.
    if (const std::string& strReadOnly = metabase.GetNotWritableReason(); !strReadOnly.empty())
        COVLuaOV::Get().Log(Fill("* Warning: the metabase (%s) can only be read: %s", OpenedDSN(), strReadOnly),
                            kLevelWarning);
    CDBFailureWatch failures;
    if (!GetAppDatabase().LoadMetabase())
        RaiseLoadFailure(L, "OVLuaMB::Open - DBLoadData error (%s)!",
                         LoadFailureReason(metabase, failures.GetLastReason()));
    lua_pushinteger(L, 0);
    return 1;
}

int COVLuaMB::IsOpen(lua_State* L) {
    lua_pushboolean(L, IsOpened());
    return 1;
}

int COVLuaMB::Close(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("close"), kLevelCall);
    // Wrappers first: they must never hold model objects that are being freed.
    COVLuaOVWrap::InvalidateAll();
    GetAppDatabase().CloseMetabase();
    g_OVMetabase.CloseDatabases();
    lua_pushinteger(L, 0);
    return 1;
}

// A failed load is an error (as for the results): going on would let the script work on an empty model as if it
// were the metabase.
int COVLuaMB::Reload(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("reloadData"), kLevelCall);
    CheckOpened(L);
    COVLuaOVWrap::WarnUnsavedAll(L, COVLuaOVWrap::GetLiveWraps());
    if (!GetAppDatabase().ReloadMetabase())
        RaiseLoadFailure(L, "OVLuaMB::Reload - DBLoadData error (%s)!");
    lua_pushinteger(L, 0);
    return 1;
}

int COVLuaMB::ReloadResults(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("reloadResults"), kLevelCall);
    CheckOpened(L);
    if (!GetAppDatabase().ReloadResults())
        RaiseLoadFailure(L, "OVLuaMB::ReloadResults - DBLoadData error (%s)!");
    lua_pushinteger(L, 0);
    return 1;
}

int COVLuaMB::UpdateMetadata(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("updateMetadata"), kLevelCall);
    CheckOpened(L);
    if (!GetAppDatabase().UpdateMetadata())
        RaiseError(L, Fill("OVLuaMB::UpdateMetadata - error (%s)!", OpenedDSN()));
    lua_pushinteger(L, 0);
    return 1;
}

int COVLuaMB::MarkChanged(lua_State*) {
    COVLuaOV::Get().Log(CallName("markChanged"), kLevelNote);
    SetLastMetaChangeNow();
    return 0;
}

int COVLuaMB::ClearLocalDataCache(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("clearLocalDataCache"), kLevelCall);
    CheckOpened(L);
    lua_pushboolean(L, g_OVMetabase.RemoveLocalDataCache());
    return 1;
}

namespace {

// Backup and restore: refused while a metabase is open, whichever file they copy.
int CopyMetabaseFile(COVLuaMB& mb, lua_State* L, const SCopyTexts& texts) {
    CLuaCallLogScope scope(L, CallName(texts.method), kLevelCall);
    if (COVLuaMB::IsOpened())
        mb.RaiseError(L, texts.openRefused);
    mb.CheckParamsTable(L, -1, texts.table);
    std::string strSource;
    std::string strDestination;
    if (!OVLuaTable::findKeyString(L, "pathNameSrc", strSource))
        mb.RaiseError(L, texts.noSource);
    if (!OVLuaTable::findKeyString(L, "pathNameDest", strDestination))
        mb.RaiseError(L, texts.noDestination);
    if (!CopyFileData(strSource, strDestination))
        mb.RaiseError(L, WithNotWritableReason(Fill(texts.failed, strSource, strDestination), strDestination));
    lua_pushinteger(L, 0);
    return 1;
}

} // namespace

// @@luafnc: backupMDB
// @@luaname: pathNameSrc;string;file to copy
// @@luaname: pathNameDest;string;file to write
int COVLuaMB::BackupMDB(lua_State* L) {
    return CopyMetabaseFile(*this, L, kBackupTexts);
}

// @@luafnc: restoreMDB
// @@luaname: pathNameSrc;string;file to copy
// @@luaname: pathNameDest;string;file to write
int COVLuaMB::RestoreMDB(lua_State* L) {
    return CopyMetabaseFile(*this, L, kRestoreTexts);
}

int COVLuaMB::UpdateMostRecentlyUsedList(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("updateMostRecentlyUsedList"), kLevelInnerCall);
    CheckOpened(L);
    const CDBMetabase& metabase = GetMainMetabase();
    if (!metabase.UsesConnectionString())
        GetSharedSettings().AddRecentItem(MaskPassword(metabase.GetConnect()), "RecentDSN");
    return 0;
}

// The flag is the value on the top of the stack: called with a colon and nothing else, that is the namespace
// table itself, which is true; called with a point and nothing, there is no value, which is false.
int COVLuaMB::SetAutoSaveFlag(lua_State* L) {
    const bool bAutoSave = lua_gettop(L) > 0 && lua_toboolean(L, -1);
    COVLuaOV::Get().Log(CallName("setAutoSave: ") + YesNoText(bAutoSave), kLevelNote);
    lua_pushboolean(L, COVLuaOVWrap::SetAutoSave(bAutoSave));
    return 1;
}

// @@luafnc: importXML
// @@luaname: pathNameSrc;string;file to import
// @@luaname: pathNameAlias;string;alias file applied to the text before it is parsed;ImEx/Template/OV.PMML.Alias.txt of the root folder
// @@luaname: bCheckPrimaryKeyUnique;boolean;whether the key values of the data table must be unique;true
int COVLuaMB::ImportXML(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("importXML"), kLevelCall);
    CheckOpened(L);
    CheckParamsTable(L, -1, "COVLuaMB::ImportXML");
    const std::string strSource =
        ReadRequiredText(L, "pathNameSrc", "COVLuaMB::ImportXML - no source file name specified");
    // Only an absent alias path takes the default file; a path given empty skips the alias step. The reading
    // leaves the text as it was for an absent key and empties it for an empty one.
    std::string strAlias = GetProgramRootFolder() + "ImEx/Template/OV.PMML.Alias.txt";
    OVLuaTable::findKeyString(L, "pathNameAlias", strAlias);
    bool bCheckPrimaryKeyUnique = true;
    OVLuaTable::findKeyBool(L, "bCheckPrimaryKeyUnique", bCheckPrimaryKeyUnique);
    // The error that ended the import goes with the script's error, so that a script that catches it can tell.
    std::string strLastError;
    {
        CProgressLevel progress("XML Import - " + strSource, 0);
        CZurImport importer;
        if (importer.ImportPMML(strSource, strAlias, true, bCheckPrimaryKeyUnique)) {
            progress.Step();
        } else {
            importer.ReportErrors();
            const CExtStringArray& errors = importer.GetErrors();
            strLastError = errors.GetSize() > 0 ? errors[errors.GetSize() - 1] : "no error recorded";
        }
    }
    if (!strLastError.empty())
        RaiseError(L, "COVLuaMB::ImportXML - error (" + strLastError + ")");
    lua_pushnumber(L, 0);
    return 1;
}

// No export format is defined, so the function refuses rather than do anything else under its name.
int COVLuaMB::ExportXML(lua_State* L) {
    CLuaCallLogScope scope(L, CallName("exportXML"), kLevelCall);
    RaiseError(L, "COVLuaMB::ExportXML - not implemented");
}

int COVLuaMB::GetDSN(lua_State* L) {
    CheckOpened(L);
    const std::string strDSN = OpenedDSN();
    lua_pushlstring(L, strDSN.data(), strDSN.size());
    return 1;
}
