#pragma once

// The program's entry: reads the command line and the settings, prepares the process-wide state,
// runs exactly one mode and answers the process's exit status (0 when the mode succeeded).

// The windows of an interactive run. The entry hands them to the application, which opens them when
// there is a display and otherwise runs the main mode's steps without a window.
class CAppWindows {
public:
    virtual ~CAppWindows() = default;
    // Connects to the display and installs the windowed user interface; false when there is none.
    virtual bool OpenDisplay(int argc, char** argv) = 0;
    // Runs the main dialog modally until it is closed; answers the exit status.
    virtual int RunMainDialog() = 0;
};

class COVExecApp {
public:
    explicit COVExecApp(CAppWindows* windows = nullptr) : m_pWindows(windows) {}
    int InitInstance(int argc, char** argv);

private:
    CAppWindows* m_pWindows;
};

// The module code that the model writes into the records it creates.
inline int RunningModuleCode = 0;
