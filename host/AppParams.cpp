#include "host/AppParams.h"

#include "base/RegistryProfile.h"
#include "base/Texts.h"
#include "platform/process/SpawnProcess.h"

#include <cstdlib>

namespace {

constexpr const char *kCompanyKey = "Orveda";
constexpr const char *kApplicationKey = "Orveda OVExec module";
constexpr const char *kSection = "AppParams";

struct SEditor {
    std::string program;
    std::string params;
};

// Editors that open a window of their own, tried in this order; each opens a file at a line. The editor is
// started from the main window, so a terminal editor would have no terminal to draw in.
constexpr struct {
    const char *program;
    const char *params;
} kWindowEditors[] = {
    {"gedit", "+{n} {f}"},
    {"kate", "--line {n} {f}"},
    {"gvim", "+{n} {f}"},
};

// The desktop's opener shows the file in whatever the user chose for it, without a line.
constexpr const char *kOpener = "xdg-open";
// How editors named by $VISUAL are told the line, as the tools that start them do.
constexpr const char *kVisualParams = "+{n} {f}";

// The user's own choice first: $VISUAL, whose words after the program go before the file; then an editor
// found on PATH; then the opener.
SEditor DefaultEditor() {
    const char *visual = std::getenv("VISUAL");
    const std::string_view command = visual != nullptr ? TrimChars(visual, " \t") : std::string_view();
    if (!command.empty()) {
        const std::size_t blank = command.find_first_of(" \t");
        if (blank == std::string_view::npos)
            return {std::string(command), kVisualParams};
        return {std::string(command.substr(0, blank)),
                std::string(TrimChars(command.substr(blank), " \t")) + " " + kVisualParams};
    }
    for (const auto &editor : kWindowEditors)
        if (IsProgramOnPath(editor.program))
            return {editor.program, editor.params};
    return {kOpener, "{f}"};
}

CRegistryProfile ApplicationProfile() {
    return CRegistryProfile(CRegistryProfile::CurrentUserRoot(), kCompanyKey, kApplicationKey);
}

} // namespace

void CAppParams::Load() {
    const CRegistryProfile profile = ApplicationProfile().ReadOnce();
    m_bOnErrorShowBox = profile.GetProfileInt(kSection, "OnErrorShowBox", 1) != 0;
    m_bOnErrorOpenFile = profile.GetProfileInt(kSection, "OnErrorOpenFile", 0) != 0;
    const SEditor editor = DefaultEditor();
    m_strEditorPathName = profile.GetProfileString(kSection, "EditorPathName", editor.program);
    m_strEditorParams = profile.GetProfileString(kSection, "EditorParams", editor.params);
}

bool CAppParams::Save() const {
    const CRegistryProfile profile = ApplicationProfile();
    // Every value is written even when an earlier one fails, so as much as possible is kept.
    bool saved = profile.WriteProfileInt(kSection, "OnErrorShowBox", m_bOnErrorShowBox ? 1 : 0);
    saved = profile.WriteProfileInt(kSection, "OnErrorOpenFile", m_bOnErrorOpenFile ? 1 : 0) && saved;
    saved = profile.WriteProfileString(kSection, "EditorPathName", m_strEditorPathName) && saved;
    saved = profile.WriteProfileString(kSection, "EditorParams", m_strEditorParams) && saved;
    return saved;
}

CAppParams &GetAppParams() {
    static CAppParams params;
    return params;
}
