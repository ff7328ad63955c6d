#include "persist/MetabaseMaintenance.h"

#include "persist/DBFailure.h"
#include "persist/DBMessageText.h"
#include "persist/DBMetabase.h"
#include "persist/DBParams.h"
#include "persist/TemplatePaths.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcInstaller.h"
#include "platform/odbc/OdbcStatement.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

constexpr int kTemplateBusyTimeoutMilliseconds = 2000;
constexpr const char* kCannotOpenMetabase = "Cannot open metabase '%s'!";

// SQLite takes an empty or foreign file for a new database and writes its own header into it at the first
// statement, so a template is handed to the driver only when it already is an SQLite database: checking a
// template never creates one or changes what is there.
bool IsSqliteDatabaseFile(const std::string& path) {
    static constexpr char kHeader[] = "SQLite format 3";
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    char header[sizeof kHeader] = {};
    return file.read(header, sizeof header) && std::memcmp(header, kHeader, sizeof kHeader) == 0;
}

} // namespace

bool ConnectToEmptyMetabaseTemplate(CDBMetabase& metabase) {
    const std::optional<std::string> connect =
        SqliteConnectionString(GetOVEmptyMDBPath(), SqliteOpen::MustExist, kTemplateBusyTimeoutMilliseconds);
    if (!connect) {
        ReportDBFailure(FillMessage(kCannotOpenMetabase, {GetOVEmptyMDBPath()}), {}, {});
        return false;
    }
    if (!IsSqliteDatabaseFile(GetOVEmptyMDBPath())) {
        ReportDBFailure(FillMessage(kCannotOpenMetabase, {GetOVEmptyMDBPath()}), {},
                        "missing, or not an SQLite database file");
        return false;
    }
    metabase.SetUseConnectionString(true);
    metabase.SetConnectionString(*connect);
    return metabase.DBInit();
}

std::vector<std::string_view> TablesWithoutRecordClass(std::span<const std::string_view> order) {
    const CDBMetabase metabase;
    std::vector<std::string_view> missing;
    for (std::string_view table : order) {
        if (metabase.FindTableArray(table) == nullptr) {
            missing.push_back(table);
        }
    }
    return missing;
}

bool CheckRecordClassesOfSchema(std::span<const std::string_view> order) {
    const std::vector<std::string_view> missing = TablesWithoutRecordClass(order);
    for (std::string_view table : missing) {
        ReportDBFailure(FillMessage("The metabase table '%s' has no record class in this program!", {table}), {}, {});
    }
    return missing.empty();
}

bool CheckEmptyMetabaseTemplate() {
    const DateOrderScope dateOrder;
    CDBMetabase metabase;
    CurrentMetabaseScope current(&metabase);
    const bool bChecked = ConnectToEmptyMetabaseTemplate(metabase) && metabase.DBLoadData();
    metabase.UnloadData();
    metabase.DBDone();
    return bChecked;
}

bool UpdateODBCLinkInMetabase(const std::string& strMetabaseDSN, const std::string& strAnalysedDataDSN) {
    // What the script gave may be a whole connection string with its password.
    const std::string strShownDSN = MaskPassword(strMetabaseDSN);
    // Only a data source's name: attributes after it would open another database than the one whose cache goes.
    if (!IsValidDataSourceName(strMetabaseDSN)) {
        ReportDBFailure(FillMessage(kCannotOpenMetabase, {strShownDSN}), {}, {});
        return false;
    }
    CDBMetabase metabase;
    metabase.SetConnect(strMetabaseDSN);
    metabase.RemoveLocalDataCache();
    if (!metabase.DBInit()) {
        if (!metabase.IsOpenBrokenOff())
            ReportDBFailure(FillMessage(kCannotOpenMetabase, {strShownDSN}), {}, {});
        return false;
    }
    // The name goes in as a parameter: a data-source name is the user's text.
    const std::string sql = "UPDATE tpParamsDB SET strValue = ? WHERE Name = 'DSN'";
    OdbcStatement statement(metabase.GetConnection());
    const bool bUpdated = statement.prepare(sql) && statement.bindText(1, strAnalysedDataDSN) && statement.execute();
    if (!bUpdated) {
        metabase.ReportFailure(
            FillMessage("Error updating ODBC link to analysed data in metabase '%s'!", {strShownDSN}), {sql},
            statement.lastError().text);
    }
    metabase.DBDone();
    return bUpdated;
}
