#include "persist/ODBCBase.h"

#include "base/AppLog.h"
#include "base/FilePaths.h"
#include "base/MessageBoxes.h"
#include "base/QuietMode.h"
#include "base/SharedSettings.h"
#include "base/WritableFiles.h"
#include "persist/DBMessageText.h"
#include "persist/DBModule.h"
#include "platform/odbc/OdbcInstaller.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr std::string_view kSqliteDriver = "SQLite3";

// The installer's own code for a request it does not know.
constexpr int kInvalidRequestError = 5;

// Each would end or escape an attribute: of the attribute text ('|'), of a connection string that names the
// file (';', braces, '='), or of the data-source file's line (line breaks, NUL).
constexpr std::string_view kBreaksAttribute("|;{}=\r\n\0", 8);

void ReportInstallerFailure(const std::string& strMessage, int nErrorCode, std::string_view driver) {
    WriteAppLog("ODBCBase::CreateMDBDataSourceODBC - " + strMessage + " (" + std::to_string(nErrorCode) + ", " +
                std::string(driver) + ")");
}

void RefuseInput(const char* format, const std::string& strText) {
    if (!g_bQuietMode) {
        ShowErrorMessage(FillMessage(format, {strText}));
    }
}

} // namespace

namespace ODBCBase {

bool CreateMDBDataSourceODBC(int nRequest, const std::string& strAttributes, bool /*bRemoveFirst*/) {
    const std::string preset = GetSharedSettings().GetODBCDriverPreset();
    const std::string driver = preset.empty() ? std::string(kSqliteDriver) : preset;
    if (nRequest != kODBCAddDSN && nRequest != kODBCConfigDSN) {
        ReportInstallerFailure("Only user data sources can be added or configured", kInvalidRequestError, driver);
        return false;
    }
    std::string name;
    std::vector<OdbcAttribute> attributes;
    std::size_t pos = 0;
    for (std::size_t end = strAttributes.find('|'); end != std::string::npos;
         pos = end + 1, end = strAttributes.find('|', pos)) {
        const std::string attribute = strAttributes.substr(pos, end - pos);
        const std::size_t equals = attribute.find('=');
        const std::string key = attribute.substr(0, equals);
        const std::string value = equals == std::string::npos ? std::string() : attribute.substr(equals + 1);
        if (key == "DSN") {
            name = value;
        } else {
            attributes.push_back({key, value});
        }
    }
    // Writing a data source replaces the whole section of the name, which is what removing it first achieves.
    OdbcDiagnostics error;
    if (!WriteUserDataSource(name, driver, attributes, error)) {
        // The installer's words name nothing of a data-source file that refuses writes.
        ReportInstallerFailure(WithNotWritableReason(error.text, UserDataSourceFile()), error.nativeError, driver);
        return false;
    }
    return true;
}

bool CheckMDBDataSource(const std::string& strName, const std::string& strPath) {
    if (!IsValidDataSourceName(strName) || strName.find_first_of(kBreaksAttribute) != std::string::npos) {
        RefuseInput("'%s' is not a valid ODBC DataSourceName", strName);
        return false;
    }
    if (strPath.empty() || strPath.find_first_of(kBreaksAttribute) != std::string::npos) {
        RefuseInput("'%s' cannot be the database file of an ODBC data source", strPath);
        return false;
    }
    return true;
}

bool CreateMDBDataSource(int nRequest, const std::string& strName, const std::string& strPath) {
    if (!CheckMDBDataSource(strName, strPath)) {
        return false;
    }
    std::error_code failure;
    const std::filesystem::path current = std::filesystem::current_path(failure);
    const std::string base = failure ? GetProgramRootFolder() : AddTrailingBackslash(current.string());
    return CreateMDBDataSourceODBC(
        nRequest, "DSN=" + strName + "|Database=" + MakeFullPath(strPath, base) + "|NoCreat=1|StepAPI=1|", true);
}

} // namespace ODBCBase
