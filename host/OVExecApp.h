#pragma once

// The program's entry: reads the command line and the settings, prepares the process-wide state,
// runs exactly one mode and answers the process's exit status (0 when the mode succeeded).
class COVExecApp {
public:
    int InitInstance(int argc, const char* const* argv);
};

// The module code that the model writes into the records it creates.
inline int RunningModuleCode = 0;
