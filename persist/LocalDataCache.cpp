// The folder of a metabase's local data cache: the bit strings of its categories, kept between runs under the
// root folder's "LocalDataCache", in a folder named after the metabase's database file or data source.

#include "base/FilePaths.h"
#include "base/Folders.h"
#include "base/TimeLog.h"
#include "persist/DBMetabase.h"
#include "persist/DBModule.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string_view>
#include <unistd.h>

namespace {

// The database file of a connection string, upper-cased: the value of its DBQ= part, or of its Database= part when
// the driver is the embedded store's (for a server that part names a database of that server only, which other
// servers may have too), or of its FILEDSN= part; empty when it has none.
std::string FileOfConnectionString(const std::string& strConnectionString) {
    std::string upper = strConnectionString;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    std::map<std::string, std::string, std::less<>> parts;
    for (std::size_t pos = 0; pos < upper.size();) {
        const std::size_t end = std::min(upper.find(';', pos), upper.size());
        std::string_view part = std::string_view(upper).substr(pos, end - pos);
        while (!part.empty() && part.front() == ' ') {
            part.remove_prefix(1);
        }
        const std::size_t equals = part.find('=');
        if (equals != std::string_view::npos) {
            parts.emplace(part.substr(0, equals), part.substr(equals + 1));
        }
        pos = end + 1;
    }
    const auto value = [&parts](std::string_view key) {
        const auto found = parts.find(key);
        return found != parts.end() ? found->second : std::string();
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
    unsigned nTicks = static_cast<unsigned>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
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
