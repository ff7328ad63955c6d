#pragma once

#include <string>

// The application log: one line per reported error or event, stamped with the local date and time
// ("14.12.2026 07:05:00", a tab, the message). It is always on, and logging never stops the program: a
// line that cannot be written is dropped.

// Appends the text and "\n" to the file, creating the file, readable and writable by its owner alone,
// when absent. The file is open only for this call, so other processes may read or append between
// lines; while it cannot be opened the open is retried every 5 ms, 100 opens in all, before the line
// is dropped. False when the line was dropped or not written whole.
bool AppendLineToFile(const std::string &path, const std::string &text);

// AppendLineToFile to a log file, whose folder is created first when it is missing.
bool AppendLogFileLine(const std::string &path, const std::string &text);

// The application-log name as start-up sets it; "_AppLog.dat" until then. A new name also ends the
// silence that an unwritable log imposed.
void SetAppLogName(const std::string &name);
const std::string &GetAppLogName();
// The name when it is absolute (it begins with '/' or '\', or has a drive), otherwise the
// application folder followed by the name.
std::string GetAppLogPathName();

// The local date and time that begin a log line: "14.12.2026 07:05:00".
std::string FormatLogTimestamp();

// Appends "date time\ttext" to the file; an empty text gives an empty line without a stamp. False as
// AppendLineToFile answers.
bool AppendLogLine(const std::string &path, const std::string &text);
// The call the whole system logs with: AppendLogLine to the application log, whose folder is
// created first when it is missing. A line that cannot be written is said once on the terminal, and
// the log stays silent for the rest of the run.
void WriteAppLog(const std::string &text);
// An empty line, which sets one script run apart from the next.
void WriteAppLogEmptyLine();
