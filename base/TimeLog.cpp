#include "base/TimeLog.h"

#include "base/AppLog.h"
#include "base/ApplicationFolder.h"
#include "base/FilePaths.h"

#include <cstdio>
#include <exception>
#include <utility>

namespace {

std::string g_strTimeLogName = "_TimeLog.dat";
bool g_bTimeLogOn = false;
int g_nTimeLogLevel = 0;
// Set when a line could not be written: every later line would wait out the open's retries again, so the time
// log stays silent until it is given another name.
bool g_bTimeLogUnwritable = false;

bool IsAbsoluteTimeLogName(const std::string& name) {
    // Unlike the application log's, a name beginning with '.' ("../x", ".x") is also taken as it stands.
    return (!name.empty() && name[0] == '.') || !IsRelativePath(name);
}

} // namespace

void SetTimeLogName(const std::string& name) {
    g_strTimeLogName = name;
    g_bTimeLogUnwritable = false;
}

const std::string& GetTimeLogName() {
    return g_strTimeLogName;
}

void SetTimeLogOn(bool bOn) {
    g_bTimeLogOn = bOn;
}

bool IsTimeLogOn() {
    return g_bTimeLogOn;
}

int GetTimeLogLevel() {
    return g_nTimeLogLevel;
}

std::string GetTimeLogPathName() {
    if (IsAbsoluteTimeLogName(g_strTimeLogName))
        return g_strTimeLogName;
    return GetApplicationFolder() + g_strTimeLogName;
}

void AppendTimeLogLine(const std::string& path, const std::string& text) {
    if (!g_bTimeLogOn || g_bTimeLogUnwritable)
        return;
    if (!AppendLogFileLine(path, text)) {
        g_bTimeLogUnwritable = true;
        WriteAppLog("The time log '" + path + "' cannot be written; nothing more is timed in this run");
    }
}

void WriteTimeLogLine(const std::string& path, const std::string& text) {
    if (!g_bTimeLogOn)
        return;
    if (text.empty()) {
        AppendTimeLogLine(path, text);
        return;
    }
    const std::string indent(static_cast<std::size_t>(2 * g_nTimeLogLevel), ' ');
    AppendTimeLogLine(path, FormatLogTimestamp() + "\t" + indent + text);
}

void WriteTimeLog(const std::string& text) {
    WriteTimeLogLine(GetTimeLogPathName(), text);
}

void WriteTimeLogEmptyLine() {
    WriteTimeLog(std::string());
}

void TimeLogStart(const std::string& name) {
    WriteTimeLog("> " + (name.empty() ? std::string("Start") : name));
    ++g_nTimeLogLevel;
}

void TimeLogEnd(const std::string& name, const CTickDoba& stopwatch) {
    if (g_nTimeLogLevel > 0)
        --g_nTimeLogLevel;
    TimeLogElapsed(". " + (name.empty() ? std::string("End") : name), stopwatch);
}

void TimeLogElapsed(const std::string& text, const CTickDoba& stopwatch) {
    if (!g_bTimeLogOn)
        return;
    const std::uint32_t t = stopwatch.GetLastInterval();
    const SSplitMilliseconds parts = SplitMilliseconds(t);
    char elapsed[64];
    std::snprintf(elapsed, sizeof elapsed, " - %02u:%02u:%02u.%03u (%u ms)", parts.hours, parts.minutes, parts.seconds,
                  parts.milliseconds, t);
    WriteTimeLog(text + elapsed);
}

SSplitMilliseconds SplitMilliseconds(std::uint32_t t) {
    SSplitMilliseconds parts;
    parts.hours = t / 3600000;
    parts.minutes = (t / 1000 % 3600) / 60;
    parts.seconds = t / 1000 % 60;
    parts.milliseconds = t % 1000;
    return parts;
}

CTimeLogScope::CTimeLogScope(std::string strName, bool bLog) : m_strName(std::move(strName)), m_bLog(bLog) {
    if (m_bLog)
        TimeLogStart(m_strName);
}

CTimeLogScope::~CTimeLogScope() {
    m_stopwatch.Stop();
    if (!m_bLog)
        return;
    // The scope may end as memory that ran out unwinds it, and its line needs memory: an exception out of a
    // destructor then would end the program. The line is left out instead.
    try {
        TimeLogEnd(m_strName, m_stopwatch);
    } catch (const std::exception&) {
    }
}
