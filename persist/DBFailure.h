#pragma once

#include <string>
#include <vector>

// How the persistence layer reports a failed database operation, one way everywhere: the application log gets
// the message, then a line of a TAB and each statement that was run, then a line of a TAB and the driver's
// text; the error box shows the message unless the program runs quietly.

// The log text: the message and the TAB lines, separated by line feeds. Empty statements and an empty driver
// text give no line.
std::string FormatDBFailure(const std::string& strMessage, const std::vector<std::string>& statements,
                            const std::string& strDriverText);

// Writes FormatDBFailure to the application log and, when bShowBox is set and the program is not quiet, shows
// the message in the error box.
void ReportDBFailure(const std::string& strMessage, const std::vector<std::string>& statements,
                     const std::string& strDriverText, bool bShowBox = true);
