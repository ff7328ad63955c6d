#pragma once

// The pooler's command line as the script host builds it: the metabase's connect option (/DSN="..." or
// /ODBCConnectionString="..."), /TaskID:n, /Quiet, /ShutdownDelaySec:n, /NoProgress, /ActivityLog, /TimeLog:path,
// /ShutdownOnIdle and /ODBCLoginTimeout:n (the launching program's login timeout in seconds, given when it is not
// the default). The switches may come one to an argument or all in one argument, and a quoted value may
// hold blanks.

#include "base/SharedSettings.h"

#include <optional>
#include <string>
#include <vector>

struct PoolerOptions {
    // The data source name (with any further attributes), or the whole connection string.
    std::string strConnect;
    bool bConnectionString = false;
    long nTaskID = -1;
    bool bQuiet = false;
    int nShutdownDelaySec = 0;
    bool bNoProgress = false;
    bool bActivityLog = false;
    std::string strTimeLog;
    bool bShutdownOnIdle = false;
    int nLoginTimeoutSec = kDefaultODBCLoginTimeoutSeconds;
};

// The options of the arguments (the program's name left out); no value when a switch is unknown or malformed,
// with the reason in strError.
std::optional<PoolerOptions> ParsePoolerCommandLine(const std::vector<std::string>& arguments, std::string& strError);
