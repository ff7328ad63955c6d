/*
 * Turns the raw arguments into options in two stages. Switches first regroups them into one string
 * per switch, whichever way they were split or quoted, and ParsePoolerCommandLine then matches
 * each string against the plain flags and after that the switches with a value. The first string
 * that matches nothing ends the parse with an error, and a connect option is required at the end.
 * A repeated switch overwrites its earlier value.
 */
#include "pooler/PoolerCommandLine.h"

#include "base/Texts.h"

#include <charconv>
#include <climits>

namespace {

// Splits at blanks outside double quotes, dropping the quotes; a token that does not start a switch belongs to
// the one before it (a value with blanks that reached us unquoted in one argument).
std::vector<std::string> Switches(const std::vector<std::string>& arguments) {
    std::vector<std::string> switches;
    for (const std::string& argument : arguments) {
        std::string token;
        // Quoting starts afresh with each argument, so an unclosed quote reaches no further than
        // the argument's end.
        bool bQuoted = false;
        bool bHasToken = false;
        const auto flush = [&] {
            if (!bHasToken) {
                return;
            }
            if (token.starts_with('/') || switches.empty()) {
                switches.push_back(token);
            } else {
                // An unquoted /DSN=my db is cut at the blank and joined again here, even when db
                // came as an argument of its own; a run of several blanks shrinks to one.
                switches.back() += " " + token;
            }
            token.clear();
            bHasToken = false;
        };
        for (char ch : argument) {
            if (ch == '"') {
                bQuoted = !bQuoted;
                // A quote marks a token even when nothing is inside, which an empty token string
                // could not show.
                bHasToken = true;
            } else if (ch == ' ' && !bQuoted) {
                flush();
            } else {
                token += ch;
                bHasToken = true;
            }
        }
        flush();
    }
    return switches;
}

bool ParseNumber(const std::string& text, long& nValue) {
    const char* pEnd = text.data() + text.size();
    auto [pStop, error] = std::from_chars(text.data(), pEnd, nValue);
    // The whole text must be a number: 12x stops early and fails, as do an empty text, a leading
    // blank or plus sign, and a value too large for a long.
    return error == std::errc() && pStop == pEnd;
}

// The value after the switch's name and its separator, when the switch has that name (in any case).
std::optional<std::string> ValueOf(const std::string& strSwitch, const char* pszName, char separator) {
    // The separator is part of the match, so /taskid:7 gives 7 for TaskID, while /TaskID=7 gives
    // no value.
    const std::string prefix = std::string("/") + pszName + separator;
    if (strSwitch.size() < prefix.size() || CompareNoCase(strSwitch.substr(0, prefix.size()), prefix) != 0) {
        return std::nullopt;
    }
    return strSwitch.substr(prefix.size());
}

} // namespace

std::optional<PoolerOptions> ParsePoolerCommandLine(const std::vector<std::string>& arguments, std::string& strError) {
    PoolerOptions options;
    struct Flag {
        const char* pszName;
        bool PoolerOptions::*pFlag;
    };
    static constexpr Flag kFlags[] = {{"/Quiet", &PoolerOptions::bQuiet},
                                      {"/NoProgress", &PoolerOptions::bNoProgress},
                                      {"/ActivityLog", &PoolerOptions::bActivityLog},
                                      {"/ShutdownOnIdle", &PoolerOptions::bShutdownOnIdle}};
    for (const std::string& strSwitch : Switches(arguments)) {
        bool bKnown = false;
        for (const Flag& flag : kFlags) {
            // A flag must match the whole switch, so /Quiet:1 is not taken for /Quiet and ends as
            // an error.
            if (CompareNoCase(strSwitch, flag.pszName) == 0) {
                options.*flag.pFlag = true;
                bKnown = true;
            }
        }
        if (bKnown) {
            continue;
        }
        long nNumber = 0;
        if (auto dsn = ValueOf(strSwitch, "DSN", '=')) {
            // Both connect options write the same field, so the last one given wins and sets how
            // the text is read.
            options.strConnect = *dsn;
            options.bConnectionString = false;
        } else if (auto connection = ValueOf(strSwitch, "ODBCConnectionString", '=')) {
            options.strConnect = *connection;
            options.bConnectionString = true;
        } else if (auto task = ValueOf(strSwitch, "TaskID", ':'); task && ParseNumber(*task, nNumber)) {
            // A known name with a bad number fails its condition and falls through the other
            // branches to the error, which is why the message says unknown or malformed.
            options.nTaskID = nNumber;
        } else if (auto delay = ValueOf(strSwitch, "ShutdownDelaySec", ':');
                   delay && ParseNumber(*delay, nNumber) && nNumber >= 0 && nNumber <= 3600) {
            options.nShutdownDelaySec = static_cast<int>(nNumber);
        } else if (auto timeout = ValueOf(strSwitch, "ODBCLoginTimeout", ':');
                   timeout && ParseNumber(*timeout, nNumber) && nNumber >= 0 && nNumber <= INT_MAX) {
            // The range was checked while the number was still a long, so the narrowing to int
            // loses nothing.
            options.nLoginTimeoutSec = static_cast<int>(nNumber);
        } else if (auto timeLog = ValueOf(strSwitch, "TimeLog", ':')) {
            options.strTimeLog = *timeLog;
        } else {
            strError = "Unknown or malformed switch '" + strSwitch + "'";
            return std::nullopt;
        }
    }
    // Also catches a connect switch given with an empty value, such as /DSN="".
    if (options.strConnect.empty()) {
        strError = "No metabase given (/DSN= or /ODBCConnectionString=)";
        return std::nullopt;
    }
    return options;
}
