#pragma once

#include <string>

// What the script log and the call scopes need from the application that runs the scripts: a progress
// display that shows every logged line and nests it as the log does, the user's break of the run, and which
// script runs. The host implements it over its progress window and installs it before a run; until it does,
// nothing is shown, no break is ever reported and no script is known.
class ScriptHostService {
public:
    virtual ~ScriptHostService() = default;
    // Shows a line of the script log in the progress display.
    virtual void ShowLogLine(const std::string& strText) = 0;
    // Moves the nesting of the lines shown next by the given number of steps (negative: back out).
    virtual void ChangeLogNesting(int nSteps) = 0;
    // Whether the user broke the run; keeps the interface responsive.
    virtual bool IsUserBreak() = 0;
    // The path of the running script file as the run was started with it; empty when none runs.
    virtual std::string GetScriptPath() const = 0;
};

// Makes the service the process's; the caller keeps it alive while it is installed. Null puts back the one
// that shows nothing.
void InstallScriptHostService(ScriptHostService* pService);
ScriptHostService& GetScriptHostService();
