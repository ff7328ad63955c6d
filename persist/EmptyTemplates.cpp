#include "persist/EmptyTemplates.h"

#include "persist/DBMetabase.h"
#include "persist/MetabaseLoadOptions.h"
#include "persist/MetabaseTables.h"
#include "platform/odbc/OdbcConnectionString.h"

#include <filesystem>

namespace {

constexpr int kBusyTimeoutMilliseconds = 2000;

// Connects the database to a new file; false when the file already exists, so that nothing is overwritten.
bool ConnectNewFile(CDBDatabase& database, const std::string& strPath) {
    std::error_code error;
    if (std::filesystem::exists(strPath, error)) {
        return false;
    }
    const std::optional<std::string> connect =
        SqliteConnectionString(strPath, SqliteOpen::CreateIfMissing, kBusyTimeoutMilliseconds);
    if (!connect) {
        return false;
    }
    database.SetUseConnectionString(true);
    database.SetConnectionString(*connect);
    return database.DBInit();
}

} // namespace

bool CreateEmptyMetabaseFile(const std::string& strPath) {
    CDBMetabase metabase;
    CurrentMetabaseScope current(&metabase);
    if (!ConnectNewFile(metabase, strPath)) {
        return false;
    }
    // The load of a metabase with empty tables stores its parameter rows and the built-in rows of every table that
    // has some (code tables, the root attribute group, the default task group...), so that no program opening a
    // copy of the template writes one of them later, and two opening one copy at once cannot both write one.
    const SMetabaseLoadOptions saved = g_LoadOptions;
    SetEveryLoadOption(g_LoadOptions);
    const bool bMade = CreateMetabaseTables(metabase) && metabase.DBLoadData();
    g_LoadOptions = saved;
    metabase.UnloadData();
    metabase.DBDone();
    return bMade;
}

bool CreateEmptyDataFile(const std::string& strPath) {
    CDBDatabase database;
    if (!ConnectNewFile(database, strPath)) {
        return false;
    }
    // SQLite writes nothing to a new file until asked to; the switch to WAL mode when the connection opens gives it
    // its header. (A version stamp, PRAGMA user_version, would not do: the driver's step mode takes a PRAGMA for a
    // query and never runs one that writes the file.)
    database.DBDone();
    return true;
}
