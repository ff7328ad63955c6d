#pragma once

#include "base/AppLog.h"
#include "base/UiBackend.h"
#include "tests/base/TempFolder.h"

#include <string>
#include <vector>

// What the persistence layer reported while a test ran: the application log, written to a temporary file,
// and the texts of the message boxes it showed.
class ReportCapture : public HeadlessUiBackend {
public:
    ReportCapture() {
        SetAppLogName(m_folder.Path("app.log"));
        InstallUiBackend(this);
    }
    ~ReportCapture() override {
        InstallUiBackend(nullptr);
        SetAppLogName("_AppLog.dat");
    }
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;

    int ShowMessageBox(const std::string& text, MessageIcon, MessageButtons) override {
        m_boxes.push_back(text);
        return IDOK;
    }

    // The log without the date and time that begin each entry; detail lines keep their leading TAB.
    std::string Log() const {
        std::string log;
        const std::string content = m_folder.ReadFile("app.log");
        std::size_t pos = 0;
        while (pos < content.size()) {
            std::size_t end = content.find('\n', pos);
            end = end == std::string::npos ? content.size() : end;
            std::string line = content.substr(pos, end - pos);
            if (!line.empty() && line.front() != '\t') {
                line.erase(0, line.find('\t') + 1);
            }
            log += line + "\n";
            pos = end + 1;
        }
        return log;
    }

    const std::vector<std::string>& Boxes() const { return m_boxes; }

    void Clear() {
        m_folder.WriteFile("app.log", "");
        m_boxes.clear();
    }

private:
    TempFolder m_folder;
    std::vector<std::string> m_boxes;
};
