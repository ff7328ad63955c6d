#include "persist/SqliteDatabaseFile.h"

#include "base/Texts.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcInstaller.h"

#include <optional>

std::string SqliteDatabaseFile(std::string_view connect) {
    std::string driver = FindConnectionAttribute(connect, "Driver").value_or(std::string());
    std::string file = FindConnectionAttribute(connect, "Database").value_or(std::string());
    if (const std::optional<std::string> dataSource = FindConnectionAttribute(connect, "DSN")) {
        if (driver.empty())
            driver = ReadDataSourceValue(*dataSource, "Driver");
        if (file.empty())
            file = ReadDataSourceValue(*dataSource, "Database");
    }
    // The driver's name in the driver list ("SQLite3") or the path of its library.
    return ToLowerAscii(driver).find("sqlite") != std::string::npos ? file : std::string();
}
