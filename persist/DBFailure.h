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

// While alive, keeps the reason of the last failure that ReportDBFailure reports on this thread: the driver's text,
// else the message; so that an operation made of many database steps can say why it failed in its own error. An
// inner watch hides the failures it sees from an outer one.
class CDBFailureWatch {
public:
    CDBFailureWatch();
    ~CDBFailureWatch();
    CDBFailureWatch(const CDBFailureWatch&) = delete;
    CDBFailureWatch& operator=(const CDBFailureWatch&) = delete;

    // Empty when no failure was reported since the watch began.
    const std::string& GetLastReason() const { return m_strLastReason; }

private:
    friend void ReportDBFailure(const std::string&, const std::vector<std::string>&, const std::string&, bool);
    CDBFailureWatch* m_pOuter;
    std::string m_strLastReason;
};
