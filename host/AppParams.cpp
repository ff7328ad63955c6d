#include "host/AppParams.h"

#include "base/RegistryProfile.h"

namespace {

constexpr const char *kCompanyKey = "Orveda";
constexpr const char *kApplicationKey = "Orveda OVExec module";
constexpr const char *kSection = "AppParams";

// An editor that every Debian system has; it opens a file at a line with "+line file".
constexpr const char *kDefaultEditor = "/usr/bin/vi";
constexpr const char *kDefaultEditorParams = "+{n} {f}";

CRegistryProfile ApplicationProfile() {
    return CRegistryProfile(CRegistryProfile::CurrentUserRoot(), kCompanyKey, kApplicationKey);
}

} // namespace

void CAppParams::Load() {
    const CRegistryProfile profile = ApplicationProfile().ReadOnce();
    m_bOnErrorShowBox = profile.GetProfileInt(kSection, "OnErrorShowBox", 1) != 0;
    m_bOnErrorOpenFile = profile.GetProfileInt(kSection, "OnErrorOpenFile", 0) != 0;
    m_strEditorPathName = profile.GetProfileString(kSection, "EditorPathName", kDefaultEditor);
    m_strEditorParams = profile.GetProfileString(kSection, "EditorParams", kDefaultEditorParams);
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
