/*
 * Finds the file behind a SQLite connect text, and restores the owner's write permission on the
 * companion files next to a database.
 */
#include "persist/SqliteDatabaseFile.h"

#include "base/Texts.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcInstaller.h"

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

std::string SqliteDatabaseFile(std::string_view connect) {
    std::string driver = FindConnectionAttribute(connect, "Driver").value_or(std::string());
    std::string file = FindConnectionAttribute(connect, "Database").value_or(std::string());
    if (const std::optional<std::string> dataSource = FindConnectionAttribute(connect, "DSN")) {
        // The data source is asked only for what the text leaves out, so a Database= in the text
        // wins over the one stored under the DSN.
        if (driver.empty())
            driver = ReadDataSourceValue(*dataSource, "Driver");
        if (file.empty())
            file = ReadDataSourceValue(*dataSource, "Database");
    }
    // The driver's name in the driver list ("SQLite3") or the path of its library.
    return ToLowerAscii(driver).find("sqlite") != std::string::npos ? file : std::string();
}

void KeepCompanionFilesWritable(const std::string& file) {
    if (file.empty())
        return;
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string companion = file + suffix;
        struct stat info {};
        // A missing companion, another user's file or one already writable is left alone. The
        // other mode bits are kept: 0444 becomes 0644.
        if (::stat(companion.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
            (info.st_mode & S_IWUSR) == 0)
            ::chmod(companion.c_str(), (info.st_mode & 07777) | S_IWUSR);
    }
}
