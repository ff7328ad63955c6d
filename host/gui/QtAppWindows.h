#pragma once

#include "base/gui/QtUiBackend.h"
#include "host/OVExecApp.h"

#include <memory>

class QApplication;

// The windows of an interactive run on a display: the toolkit's application object, the windowed
// user interface and the main dialog. Without a display (or when the toolkit cannot reach one) the
// program stays headless.
class CQtAppWindows : public CAppWindows {
public:
    CQtAppWindows();
    ~CQtAppWindows() override;

    bool OpenDisplay(int argc, char **argv) override;
    // The main dialog as the application's main window; in quiet mode a failed last run makes the
    // status non-zero.
    int RunMainDialog() override;

private:
    int m_argc = 0;
    std::unique_ptr<QApplication> m_pApplication;
    QtUiBackend m_backend;
};
