#include "host/gui/QtAppWindows.h"

#include "base/QuietMode.h"
#include "base/Version.h"
#include "base/gui/QtUiBackend.h"
#include "host/HelpTopics.h"
#include "host/InterruptAsCancel.h"
#include "host/gui/GenerovaniInfoWindow.h"
#include "host/gui/OVExecDlg.h"

#include <QApplication>

#include <clocale>
#include <cstdlib>
#include <vector>

namespace {

bool HasEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

class CQtAppWindows : public CAppWindows {
public:
    CQtAppWindows();
    ~CQtAppWindows() override;

    bool OpenDisplay(int argc, char** argv) override;
    // The main dialog as the application's main window; in quiet mode a failed last run makes the
    // status non-zero.
    int RunMainDialog() override;

private:
    // The toolkit keeps the arguments for the life of its application object.
    int m_argc = 0;
    std::vector<char*> m_arguments;
    std::unique_ptr<QApplication> m_pApplication;
    QtUiBackend m_backend;
    // From the moment the display is open, so an interrupt during start-up is not lost.
    std::unique_ptr<CInterruptAsCancel> m_pInterrupts;
};

CQtAppWindows::CQtAppWindows() : m_backend(kApplicationTitle) {}

CQtAppWindows::~CQtAppWindows() {
    InstallUiBackend(nullptr);
    SetProgressWindowFactory(nullptr);
}

bool CQtAppWindows::OpenDisplay(int argc, char** argv) {
    // A platform that the user names explicitly (QT_QPA_PLATFORM) is used as it is; otherwise the
    // display of the session, with the offscreen platform as the sign that none could be opened.
    const bool platformNamed = HasEnvironment("QT_QPA_PLATFORM");
    if (!platformNamed && !HasEnvironment("DISPLAY") && !HasEnvironment("WAYLAND_DISPLAY"))
        return false;
    static char platformSwitch[] = "-platform";
    static char platformList[] = "xcb;offscreen";
    static char waylandPlatformList[] = "wayland;xcb;offscreen";
    m_arguments.assign(argv, argv + argc);
    if (!platformNamed) {
        m_arguments.push_back(platformSwitch);
        m_arguments.push_back(HasEnvironment("WAYLAND_DISPLAY") ? waylandPlatformList : platformList);
    }
    m_argc = static_cast<int>(m_arguments.size());
    m_arguments.push_back(nullptr);
    m_pApplication = std::make_unique<QApplication>(m_argc, m_arguments.data());
    if (!platformNamed && QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        m_pApplication.reset();
        return false;
    }
    // The toolkit sets the process locale from the environment; numbers stay in the "C" form.
    std::setlocale(LC_NUMERIC, "C");
    InstallUiBackend(&m_backend);
    m_backend.SetWindowHelp(ShowWindowHelp);
    InstallProgressWindowFactory();
    m_pInterrupts = std::make_unique<CInterruptAsCancel>();
    return true;
}

int CQtAppWindows::RunMainDialog() {
    // The dialog takes an interrupt of the process as a press of Cancel: it breaks a running script, or closes.
    COVExecDlg dialog;
    m_backend.SetMainWidget(&dialog);
    dialog.DoModal();
    m_backend.SetMainWidget(nullptr);
    return g_bQuietMode && dialog.LastRunFailed() ? 1 : 0;
}

} // namespace

std::unique_ptr<CAppWindows> CreateQtAppWindows() {
    return std::make_unique<CQtAppWindows>();
}
