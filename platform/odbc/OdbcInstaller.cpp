/*
 * Reads and writes the data sources of the driver manager through its installer library. Names,
 * keys and values are checked here first, since they end up as sections and lines of an ini file
 * and are passed on as NUL-terminated strings. WriteUserDataSource finishes its checks before the
 * first write, switches the installer to the user's data sources, writes the section and then its
 * entries, and switches back. Failures of the installer calls that write are turned into an
 * OdbcDiagnostics by InstallerError.
 */
#include "platform/odbc/OdbcInstaller.h"

#include "platform/odbc/OdbcCalls.h"

#include <odbcinst.h>

#include <array>
#include <cstdlib>

namespace {

// The installer's own error records, numbered 1 to 8.
OdbcDiagnostics InstallerError(std::string_view what) {
    OdbcDiagnostics error;
    // The code of the first record becomes nativeError; the messages are joined by line breaks.
    // When no record gives a message, the name of the failed call stands in, so the text is not
    // left empty.
    for (WORD record = 1; record <= 8; ++record) {
        DWORD code = 0;
        std::array<char, 4096> message{};
        WORD length = 0;
        RETCODE rc = SQLInstallerError(record, &code, message.data(), static_cast<WORD>(message.size()), &length);
        if (rc == SQL_NO_DATA || !SQL_SUCCEEDED(rc)) {
            break;
        }
        if (record == 1) {
            error.nativeError = static_cast<int>(code);
        } else {
            error.text += '\n';
        }
        error.text += message.data();
    }
    if (error.text.empty()) {
        error.text = std::string(what) + " failed";
    }
    return error;
}

// The length 3 makes the NUL part of the set. A NUL inside a text would cut it short at c_str().
bool BreaksIniLine(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != text.npos;
}

} // namespace

bool IsValidDataSourceName(std::string_view name) {
    if (name.empty() || BreaksIniLine(name)) {
        return false;
    }
    // The view need not end in a NUL, so the installer gets a copy that does.
    return SQLValidDSN(std::string(name).c_str());
}

std::string ReadDataSourceValue(std::string_view name, std::string_view key) {
    if (!IsValidDataSourceName(name) || key.empty() || BreaksIniLine(key)) {
        return {};
    }
    // A path or a driver name; longer values are cut by the installer.
    std::array<char, 4096> value{};
    const int length = SQLGetPrivateProfileString(std::string(name).c_str(), std::string(key).c_str(), "", value.data(),
                                                  static_cast<int>(value.size()), "odbc.ini");
    return length > 0 ? std::string(value.data(), static_cast<std::size_t>(length)) : std::string();
}

std::string UserDataSourceFile() {
    // An empty ODBCINI counts as not set.
    if (const char* pszFile = std::getenv("ODBCINI"); pszFile != nullptr && *pszFile != '\0') {
        return pszFile;
    }
    const char* pszHome = std::getenv("HOME");
    return std::string(pszHome != nullptr ? pszHome : "") + "/.odbc.ini";
}

bool WriteUserDataSource(std::string_view name, std::string_view driver, const std::vector<OdbcAttribute>& attributes,
                         OdbcDiagnostics& error) {
    if (!IsValidDataSourceName(name)) {
        error = LayerError("'" + std::string(name) + "' is not a valid ODBC data source name");
        return false;
    }
    if (driver.empty() || BreaksIniLine(driver)) {
        error = LayerError("'" + std::string(driver) + "' is not a valid ODBC driver name");
        return false;
    }
    for (const OdbcAttribute& attribute : attributes) {
        if (attribute.key.empty() || BreaksIniLine(attribute.key) ||
            attribute.key.find_first_of("=[]") != std::string::npos || BreaksIniLine(attribute.value)) {
            error = LayerError("The attribute '" + attribute.key + "' cannot be written to a data source");
            return false;
        }
    }
    // The mode is process-wide in the installer; it goes back to its default whatever happens.
    SQLSetConfigMode(ODBC_USER_DSN);
    // From here on there is no early return, so the mode is set back on failure as well.
    std::string section = std::string(name);
    bool written = SQLWriteDSNToIni(section.c_str(), std::string(driver).c_str());
    if (!written) {
        error = InstallerError("SQLWriteDSNToIni");
    }
    // Stops at the first entry that fails; its error is read at once, before another installer
    // call can replace the records.
    for (auto attribute = attributes.begin(); written && attribute != attributes.end(); ++attribute) {
        written =
            SQLWritePrivateProfileString(section.c_str(), attribute->key.c_str(), attribute->value.c_str(), "odbc.ini");
        if (!written) {
            error = InstallerError("SQLWritePrivateProfileString");
        }
    }
    SQLSetConfigMode(ODBC_BOTH_DSN);
    return written;
}
