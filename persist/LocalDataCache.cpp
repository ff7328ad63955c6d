// The folder of a metabase's local data cache: the bit strings of its categories, kept between runs under the
// root folder's "LocalDataCache", in a folder named after the metabase's database file or data source.

#include "base/ClockSource.h"
#include "base/FilePaths.h"
#include "base/Folders.h"
#include "base/Texts.h"
#include "base/TimeLog.h"
#include "persist/DBMetabase.h"
#include "persist/DBModule.h"
#include "platform/odbc/OdbcConnectionString.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <unistd.h>

namespace {

// The database file of a connection string, upper-cased: the value of its DBQ= attribute, or of its Database=
// attribute when the driver is the embedded store's (for a server it names a database of that server only, which
// other servers may have too), or of its FILEDSN= attribute; empty when it has none.
std::string FileOfConnectionString(const std::string& strConnectionString) {
    const auto value = [&strConnectionString](std::string_view key) {
        return ToUpperAscii(FindConnectionAttribute(strConnectionString, key).value_or(std::string()));
    };
    if (!value("DBQ").empty()) {
        return value("DBQ");
    }
    if (value("DRIVER").find("SQLITE") != std::string::npos && !value("DATABASE").empty()) {
        return value("DATABASE");
    }
    return value("FILEDSN");
}

// A name for a metabase that has none: this process and the moment in milliseconds. Two names asked for within
// one millisecond take the next one, so that no two loads share a folder.
std::string GeneratedCacheName() {
    static unsigned s_nLastTicks = 0;
    auto nTicks = static_cast<unsigned>(GetClockTickMs());
    if (nTicks <= s_nLastTicks) {
        nTicks = s_nLastTicks + 1;
    }
    s_nLastTicks = nTicks;
    char text[64];
    std::snprintf(text, sizeof(text), "%x-%x", static_cast<unsigned>(getpid()), nTicks);
    return text;
}

} // namespace

std::string CDBMetabase::GetLocalDataCacheName() {
    std::string name;
    if (UsesConnectionString()) {
        name = FileOfConnectionString(GetConnectionString());
        std::replace(name.begin(), name.end(), '/', '_');
        std::replace(name.begin(), name.end(), '\\', '_');
        std::replace(name.begin(), name.end(), '.', '-');
    } else {
        // Only the data source's name: the attributes after it may hold a password.
        name = GetConnect().substr(0, GetConnect().find(';'));
    }
    // A name that would stand for this folder or the one above it is no name.
    if (name == "." || name == "..") {
        name.clear();
    }
    if (name.empty()) {
        if (m_strCacheName.empty()) {
            m_strCacheName = GeneratedCacheName();
        }
        name = m_strCacheName;
    }
    std::replace(name.begin(), name.end(), ' ', '_');
    MakeValidFileName(name);
    return name;
}

std::string CDBMetabase::GetLocalDataCachePath() {
    return GetProgramRootFolder() + "LocalDataCache/" + GetLocalDataCacheName();
}

bool CDBMetabase::RemoveLocalDataCache() {
    CTimeLogScope scope("CDBMetabase::RemoveLocalDataCache", true);
    const std::string path = GetLocalDataCachePath();
    if (!DeleteFolderFiles(path, "*.*")) {
        return false;
    }
    RemoveFolder(path);
    return true;
}
