#include "persist/DBFailure.h"

#include "base/AppLog.h"
#include "base/MessageBoxes.h"
#include "base/QuietMode.h"

namespace {

// A detail of several lines keeps every line indented, so that only the message starts a log line unindented.
std::string DetailLine(const std::string& detail) {
    std::string line = "\n\t";
    for (char c : detail) {
        line += c;
        if (c == '\n') {
            line += '\t';
        }
    }
    return line;
}

// The innermost watch of this thread: a load on the main thread is not told of the failures of a worker's.
thread_local CDBFailureWatch* t_pWatch = nullptr;

} // namespace

std::string FormatDBFailure(const std::string& strMessage, const std::vector<std::string>& statements,
                            const std::string& strDriverText) {
    std::string text = strMessage;
    for (const std::string& statement : statements) {
        if (!statement.empty()) {
            text += DetailLine(statement);
        }
    }
    if (!strDriverText.empty()) {
        text += DetailLine(strDriverText);
    }
    return text;
}

void ReportDBFailure(const std::string& strMessage, const std::vector<std::string>& statements,
                     const std::string& strDriverText, bool bShowBox) {
    WriteAppLog(FormatDBFailure(strMessage, statements, strDriverText));
    if (t_pWatch != nullptr) {
        t_pWatch->m_strLastReason = strDriverText.empty() ? strMessage : strDriverText;
    }
    if (bShowBox && !g_bQuietMode) {
        ShowErrorMessage(strMessage);
    }
}

CDBFailureWatch::CDBFailureWatch() : m_pOuter(t_pWatch) {
    t_pWatch = this;
}

CDBFailureWatch::~CDBFailureWatch() {
    t_pWatch = m_pOuter;
}
