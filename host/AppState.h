#pragma once

#include <string>
#include <vector>

// What start-up takes over from the command line for the rest of the run.
struct AppState {
    std::string scriptPath;
    bool noScriptStartAuto = false;
    bool documentationMode = false;
    std::vector<std::string> scriptParamNames;
    std::vector<std::string> scriptParamValues;
    // A display is open, so boxes and programs with windows can be shown.
    bool windowed = false;
};

inline AppState g_AppState;
