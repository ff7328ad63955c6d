/*
 * Every read goes through ReadValue, which answers from the content captured by ReadOnce or else
 * opens the key afresh. The typed getters turn that text into a value or the default. Writes open
 * the key each time, and numbers are written through WriteProfileString.
 */
#include "base/RegistryProfile.h"

#include "base/Numbers.h"
#include "base/Texts.h"

#include <charconv>

namespace {

constexpr const char* kSoftwareKey = "Software";

} // namespace

std::filesystem::path CRegistryProfile::CurrentUserRoot() {
    return ConfigFileProfile::userConfigFolder();
}

CRegistryProfile::CRegistryProfile(std::filesystem::path root, std::string company, std::string application)
    : m_root(std::move(root)), m_company(std::move(company)), m_application(std::move(application)) {}

std::optional<ConfigFileProfile> CRegistryProfile::GetAppRegistryKey() const {
    return ConfigFileProfile::open(m_root, {kSoftwareKey, m_company, m_application});
}

CRegistryProfile CRegistryProfile::ReadOnce() const {
    CRegistryProfile profile = *this;
    const std::optional<ConfigFileProfile> key = GetAppRegistryKey();
    // The pointer is set even when the key could not be read, so the copy then answers with
    // defaults instead of trying the key again. Copies of the profile share this content, and
    // later writes do not show in it.
    profile.m_pReadContent =
        std::make_shared<const std::optional<ConfigDocument>>(key ? key->readDocument() : std::nullopt);
    return profile;
}

std::optional<std::string> CRegistryProfile::ReadValue(std::string_view section, std::string_view entry) const {
    // The outer pointer tells whether a capture was made, the inner optional whether it holds
    // anything.
    if (m_pReadContent)
        return *m_pReadContent ? ConfigFileProfile::valueIn(**m_pReadContent, section, entry) : std::nullopt;
    const std::optional<ConfigFileProfile> key = GetAppRegistryKey();
    return key ? key->readValue(section, entry) : std::nullopt;
}

int CRegistryProfile::GetProfileInt(std::string_view section, std::string_view entry, int defaultValue) const {
    const std::optional<std::string> text = ReadValue(section, entry);
    if (!text)
        return defaultValue;
    const std::string_view digits = TrimChars(*text, " \t");
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be consumed: "12abc" stops at the "a" and gives the default, as do an
    // empty text, a leading plus sign and 3000000000, which overflows.
    if (error != std::errc() || end != digits.data() + digits.size())
        return defaultValue;
    return value;
}

std::string CRegistryProfile::GetProfileString(std::string_view section, std::string_view entry,
                                               std::string_view defaultValue) const {
    std::optional<std::string> text = ReadValue(section, entry);
    return text ? std::move(*text) : std::string(defaultValue);
}

double CRegistryProfile::GetProfileDouble(std::string_view section, std::string_view entry, double defaultValue) const {
    std::string text = GetProfileString(section, entry, {});
    double value = 0.0;
    // An empty text would convert to 0, but here it means the value is not set.
    if (text.empty() || !TextToDouble(text, value))
        return defaultValue;
    return value;
}

bool CRegistryProfile::WriteProfileString(std::string_view section, std::optional<std::string_view> entry,
                                          std::optional<std::string_view> value) const {
    const std::optional<ConfigFileProfile> key = GetAppRegistryKey();
    if (!key)
        return false;
    // The entry is tested first, so without one the value is ignored and the whole section goes.
    // An empty value is still a value: it is stored, not deleted.
    if (!entry)
        return key->deleteSection(section);
    if (!value)
        return key->deleteValue(section, *entry);
    return key->writeValue(section, *entry, *value);
}

bool CRegistryProfile::WriteProfileInt(std::string_view section, std::string_view entry, int value) const {
    return WriteProfileString(section, entry, FormatLong(value));
}
