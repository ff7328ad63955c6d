#pragma once

#include "base/TickDoba.h"

#include <cstdint>
#include <string>

// The time log, switched on from the command line: the start and end of timed scopes (a metabase
// load, an import, a script run) indented by their nesting, each end with its elapsed time. While
// the log is off nothing is written, but scopes still keep the nesting level.

// The time-log name as start-up sets it; "_TimeLog.dat" until then. A new name also ends the silence that an
// unwritable time log imposed.
void SetTimeLogName(const std::string &name);
const std::string &GetTimeLogName();
void SetTimeLogOn(bool bOn);
bool IsTimeLogOn();
// The nesting of open scopes; never below 0.
int GetTimeLogLevel();

// As the application log's path, except that a name beginning with '.' is also used as it stands.
std::string GetTimeLogPathName();

// Appends the text to the file while the time log is on, making the file's folder when it is missing. A line
// that cannot be written is reported once in the application log, and the time log stays silent for the rest
// of the run.
void AppendTimeLogLine(const std::string &path, const std::string &text);
// "date time\t" followed by two blanks per nesting level and the text; an empty text gives an
// empty line.
void WriteTimeLogLine(const std::string &path, const std::string &text);
void WriteTimeLog(const std::string &text);
void WriteTimeLogEmptyLine();

// Writes "> name" ("> Start" without a name) and raises the nesting level.
void TimeLogStart(const std::string &name);
// Lowers the nesting level (not below 0) and writes ". name" ("End" without a name) with the
// stopwatch's last interval, so the end line stands under its start line.
void TimeLogEnd(const std::string &name, const CTickDoba &stopwatch);
// Writes "text - hh:mm:ss.mmm (t ms)" for the stopwatch's last interval t.
void TimeLogElapsed(const std::string &text, const CTickDoba &stopwatch);

struct SSplitMilliseconds {
    std::uint32_t hours = 0; // not limited to 24
    std::uint32_t minutes = 0;
    std::uint32_t seconds = 0;
    std::uint32_t milliseconds = 0;
};
SSplitMilliseconds SplitMilliseconds(std::uint32_t t);

// Times the scope it lives in. Named after the class and method it times ("CDBMetabase::Load");
// with bLog clear it neither writes nor changes the nesting.
class CTimeLogScope {
public:
    CTimeLogScope(std::string strName, bool bLog);
    ~CTimeLogScope();
    CTimeLogScope(const CTimeLogScope &) = delete;
    CTimeLogScope &operator=(const CTimeLogScope &) = delete;

private:
    std::string m_strName;
    CTickDoba m_stopwatch;
    bool m_bLog;
};
