/*
 * Reads the shared settings from one table and keeps the recently used lists, all under the same
 * per-user key. Load walks the table once, each row naming its section, its value, the member that
 * receives it and the default. The list methods hold nothing in the object: each call reads or
 * writes the stored text, in which items are joined by a separator. AddRecentItem is a read, a
 * change and a write through the other two, so the limit and the item rules are kept in
 * SetRecentList. Callers share the object from GetOVDataParams, which holds its member defaults
 * until Load has run.
 */
#include "host/OVDataParams.h"

#include "base/RegistryProfile.h"
#include "base/Texts.h"

#include <algorithm>
#include <variant>

namespace {

constexpr const char *kCompanyKey = "Orveda";
constexpr const char *kCommonKey = "Orveda Common";
constexpr const char *kListSection = "General";
constexpr char kListSeparator = '|';
// Counts the items stored, not those looked at.
constexpr std::size_t kRecentListMax = 100;

CRegistryProfile CommonProfile() {
    return CRegistryProfile(CRegistryProfile::CurrentUserRoot(), kCompanyKey, kCommonKey);
}

// The setting types pair a pointer to a member of COVDataParams with its default; the type of the
// setting decides how the value is read.
struct STextSetting {
    std::string COVDataParams::*field;
    const char *defaultText;
    // The default is a path below the root folder of the system's files.
    bool underRootFolder;
};
struct SIntSetting {
    int COVDataParams::*field;
    int defaultValue;
};
struct SFlagSetting {
    bool COVDataParams::*field;
    bool defaultValue;
};
struct SDoubleSetting {
    double COVDataParams::*field;
    double defaultValue;
};

// A row holds exactly one of the setting types, so a new shared value needs a row here and a
// member, and no new code in Load.
struct SSettingRow {
    const char *section;
    const char *name;
    std::variant<STextSetting, SIntSetting, SFlagSetting, SDoubleSetting> setting;
};

// Every shared setting, in the order in which they are read.
const SSettingRow kSettings[] = {
    {"General", "ODBCDriverPreset", STextSetting{&COVDataParams::m_strODBCDriverPreset, "", false}},
    {"General", "ODBCLoginTimeout", SIntSetting{&COVDataParams::m_nODBCLoginTimeout, kDefaultODBCLoginTimeoutSeconds}},
    {"General", "DateFormat", SIntSetting{&COVDataParams::m_nDateFormat, 0}},
    {"General", "PlaySound", SFlagSetting{&COVDataParams::m_bPlaySound, true}},
    {"General", "LanguageType", SIntSetting{&COVDataParams::m_nLanguageType, 0}},
    {"General", "CheckNewVersionAvailable", SFlagSetting{&COVDataParams::m_bCheckNewVersionAvailable, true}},
    {"General", "LastCheckNewVersion", STextSetting{&COVDataParams::m_strLastCheckNewVersion, "", false}},
    {"General", "FileDialogVistaStyle", SFlagSetting{&COVDataParams::m_bFileDialogVistaStyle, true}},
    {"Prepro", "AttributeBitStringValueArrayThresholdMB",
     SIntSetting{&COVDataParams::m_nAttributeBitStringValueArrayThresholdMB, 100}},
    {"Prepro", "AttributeBitStringValueArrayFrequencyMax",
     SIntSetting{&COVDataParams::m_nAttributeBitStringValueArrayFrequencyMax, 20}},
    {"ZAZoro", "ZAZoroEnable", SFlagSetting{&COVDataParams::m_bZAZoroEnable, false}},
    {"ZAZoro", "DebugLogEnable", SFlagSetting{&COVDataParams::m_bDebugLogEnable, false}},
    {"ZAZoro", "ConfigPathName", STextSetting{&COVDataParams::m_strConfigPathName, "ZAZoro/grid.settings", true}},
    {"ZAZoro", "BinariesPath", STextSetting{&COVDataParams::m_strBinariesPath, "ZAZoro/Binaries", true}},
    {"ZAZoro", "DoreVovazuProcessCountMax", SIntSetting{&COVDataParams::m_nDoreVovazuProcessCountMax, 4}},
    {"ZAZoro", "SamePoolerThreadCountMax", SIntSetting{&COVDataParams::m_nSamePoolerThreadCountMax, 4}},
    {"General", "DialogFontCustomize", SFlagSetting{&COVDataParams::m_bDialogFontCustomize, true}},
    {"General", "DialogFontName", STextSetting{&COVDataParams::m_strDialogFontName, "MS Shell Dlg", false}},
    {"General", "DialogFontSizeMul", SDoubleSetting{&COVDataParams::m_dDialogFontSizeMul, 1.2}},
};

// Valid language types run from 0 to 2.
constexpr int kLanguageTypeCount = 3;

// Joins several lambdas into one visitor, so that std::visit picks the one for the type a row
// holds. A setting type without its lambda does not compile.
template <class... Visitors> struct Overloaded : Visitors... { using Visitors::operator()...; };

// Refuses the characters that GetRecentList takes for the end of an item; the two must change
// together.
bool IsStorableListItem(std::string_view item) {
    return !item.empty() && item.find_first_of("|\r\n") == std::string_view::npos;
}

} // namespace

// Fills every member named in the table, then corrects the two values that have a limited range.
// Code that copies settings elsewhere has to run after it.
void COVDataParams::Load(const std::string &rootFolder) {
    const CRegistryProfile profile = CommonProfile().ReadOnce();
    std::string root = rootFolder;
    // The defaults are appended directly, so "/data" must become "/data/" to give
    // "/data/ZAZoro/Binaries". An empty root is left empty, which makes those defaults relative
    // paths.
    if (!root.empty() && root.back() != '/')
        root += '/';
    for (const SSettingRow &row : kSettings) {
        std::visit(Overloaded{
                       [&](const STextSetting &s) {
                           const std::string defaultText = s.underRootFolder ? root + s.defaultText : s.defaultText;
                           this->*s.field = profile.GetProfileString(row.section, row.name, defaultText);
                       },
                       [&](const SIntSetting &s) {
                           this->*s.field = profile.GetProfileInt(row.section, row.name, s.defaultValue);
                       },
                       [&](const SFlagSetting &s) {
                           // Flags are stored as integers; any value other than 0 is true.
                           this->*s.field = profile.GetProfileInt(row.section, row.name, s.defaultValue ? 1 : 0) != 0;
                       },
                       [&](const SDoubleSetting &s) {
                           this->*s.field = profile.GetProfileDouble(row.section, row.name, s.defaultValue);
                       },
                   },
                   row.setting);
    }
    // A stored 3 or -1 falls back to 0.
    if (m_nLanguageType < 0 || m_nLanguageType >= kLanguageTypeCount)
        m_nLanguageType = 0;
    // Only a negative timeout is replaced; a stored 0 is kept.
    if (m_nODBCLoginTimeout < 0)
        m_nODBCLoginTimeout = kDefaultODBCLoginTimeoutSeconds;
}

std::vector<std::string> COVDataParams::GetRecentList(std::string_view valueName) const {
    const std::string text = CommonProfile().GetProfileString(kListSection, valueName, {});
    // A list edited by hand may have its items on lines of their own.
    std::string joined;
    // The joined text is never longer than the stored one, since each character is copied,
    // replaced by one separator or dropped.
    joined.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops the first half of a CR LF pair, so that it counts as one separator. As two, it
        // would leave an empty item between the lines and end the list there.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        joined += (text[i] == '\r' || text[i] == '\n') ? kListSeparator : text[i];
    }
    std::vector<std::string> items;
    std::string_view rest = joined;
    for (;;) {
        const std::size_t end = rest.find(kListSeparator);
        // Without a further separator, end is npos and the item is the whole rest.
        const std::string_view item = rest.substr(0, end);
        // Stops at the first empty item: "a|b||c" gives a and b, and a text that is empty or
        // begins with a separator gives an empty list.
        if (item.empty())
            break;
        items.emplace_back(item);
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return items;
}

bool COVDataParams::SetRecentList(const std::vector<std::string> &list, std::string_view valueName) const {
    std::string text;
    std::size_t count = 0;
    for (const std::string &item : list) {
        if (count == kRecentListMax)
            break;
        if (!IsStorableListItem(item))
            continue;
        // The separator goes before every stored item but the first, so skipped items leave no
        // empty place in the text.
        if (count++ > 0)
            text += kListSeparator;
        text += item;
    }
    return CommonProfile().WriteProfileString(kListSection, valueName, text);
}

bool COVDataParams::AddRecentItem(std::string_view item, std::string_view valueName) const {
    if (!IsStorableListItem(item))
        return false;
    std::vector<std::string> list = GetRecentList(valueName);
    // Compares without regard to case, so choosing "Report.lua" after "report.lua" replaces the
    // old spelling with the new one.
    const auto same =
        std::find_if(list.begin(), list.end(), [&](const std::string &old) { return CompareNoCase(old, item) == 0; });
    if (same != list.end())
        list.erase(same);
    // A full list now has 101 items; SetRecentList drops the last, which is the oldest.
    list.insert(list.begin(), std::string(item));
    return SetRecentList(list, valueName);
}

// The object is created at the first call and lives until the program ends, so references to it
// may be kept.
COVDataParams &GetOVDataParams() {
    static COVDataParams params;
    return params;
}
