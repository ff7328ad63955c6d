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
};

inline AppState g_AppState;
