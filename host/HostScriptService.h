#pragma once

#include "binding/ScriptHostService.h"

// The script log's display over the host's progress window: each logged line is a finished level of the
// window, nested as the log is; the user break is the window's, and the running script is the one that
// start-up or the main dialog named.
class HostScriptService : public ScriptHostService {
public:
    void ShowLogLine(const std::string& strText) override;
    void ChangeLogNesting(int nSteps) override;
    bool IsUserBreak() override;
    std::string GetScriptPath() const override;
};

HostScriptService& GetHostScriptService();
