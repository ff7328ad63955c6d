#include "host/gui/QtAppWindows.h"

#include "base/QuietMode.h"
#include "host/InterruptAsCancel.h"
#include "host/Version.h"
#include "host/gui/GenerovaniInfoWindow.h"
#include "host/gui/OVExecDlg.h"

#include <QApplication>
#include <QTimer>

#include <clocale>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kInterruptPollMs = 200;

bool HasEnvironment(const char *name) {
    const char *value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

CQtAppWindows::CQtAppWindows() : m_backend(kApplicationTitle) {}

CQtAppWindows::~CQtAppWindows() {
    InstallUiBackend(nullptr);
    SetProgressWindowFactory(nullptr);
}

bool CQtAppWindows::OpenDisplay(int argc, char **argv) {
    // A platform that the user names explicitly (QT_QPA_PLATFORM) is used as it is; otherwise the
    // display of the session, with the offscreen platform as the sign that none could be opened.
    const bool platformNamed = HasEnvironment("QT_QPA_PLATFORM");
    if (!platformNamed && !HasEnvironment("DISPLAY") && !HasEnvironment("WAYLAND_DISPLAY"))
        return false;
    static char platformSwitch[] = "-platform";
    static char platformList[] = "xcb;offscreen";
    static char waylandPlatformList[] = "wayland;xcb;offscreen";
    static std::vector<char *> arguments;
    arguments.assign(argv, argv + argc);
    if (!platformNamed) {
        arguments.push_back(platformSwitch);
        arguments.push_back(HasEnvironment("WAYLAND_DISPLAY") ? waylandPlatformList : platformList);
    }
    m_argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    m_pApplication = std::make_unique<QApplication>(m_argc, arguments.data());
    if (!platformNamed && QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        m_pApplication.reset();
        return false;
    }
    // The toolkit sets the process locale from the environment; numbers stay in the "C" form.
    std::setlocale(LC_NUMERIC, "C");
    InstallUiBackend(&m_backend);
    InstallProgressWindowFactory();
    return true;
}

int CQtAppWindows::RunMainDialog() {
    CInterruptAsCancel interrupts;
    COVExecDlg dialog;
    m_backend.SetMainWidget(&dialog);
    // An interrupt of the process is a press of Cancel: it breaks a running script, or closes.
    QTimer interruptPoll;
    QObject::connect(&interruptPoll, &QTimer::timeout, [&dialog] {
        if (TakeInterruptRequest())
            dialog.OnCancel();
    });
    interruptPoll.start(kInterruptPollMs);
    dialog.DoModal();
    m_backend.SetMainWidget(nullptr);
    return g_bQuietMode && dialog.LastRunFailed() ? 1 : 0;
}
