/*
 * Core code reaches the user interface through one process-wide pointer. It starts at a headless
 * object and goes back to it when null is installed, so GetUiBackend can hand out a reference
 * without a check.
 */
#include "base/UiBackend.h"

#include "base/AppLog.h"

namespace {

HeadlessUiBackend g_headlessBackend;
UiBackend *g_pBackend = &g_headlessBackend;

} // namespace

void InstallUiBackend(UiBackend *backend) {
    g_pBackend = backend != nullptr ? backend : &g_headlessBackend;
}

UiBackend &GetUiBackend() {
    return *g_pBackend;
}

int HeadlessUiBackend::ShowMessageBox(const std::string &text, MessageIcon, MessageButtons buttons) {
    WriteAppLog(text);
    return buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel ? IDOK : IDYES;
}

void HeadlessUiBackend::GetIconTitleFont(std::string &face, int &points) {
    // The size that leaves the dialog-font factor as the settings give it.
    face.clear();
    points = 9;
}
