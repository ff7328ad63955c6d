#pragma once

#include <cstdio>
#include <string>

// How the records of the metabase tell a user why they refuse something or why a load stops. Each message
// follows one of three rules, chosen per message; an unattended run never waits for a click.
enum class RecordMessageRule {
    // Written to the application log and shown in the error box unless the program runs quietly.
    LoggedAndBoxed,
    // Shown in the error box also when the program runs quietly; a quiet run writes it to the log instead.
    BoxedEvenWhenQuiet,
    // Shown in the error box unless the program runs quietly; never logged.
    Boxed,
};

void ShowRecordMessage(RecordMessageRule rule, const std::string& strText);

// A message of the records from its printf format: "%d" places take integers, "%s" places C strings.
template <class... Args> std::string FormatRecordMessage(const char* pszFormat, Args... args) {
    const int nLength = std::snprintf(nullptr, 0, pszFormat, args...);
    std::string text(nLength > 0 ? static_cast<std::size_t>(nLength) : 0, '\0');
    std::snprintf(text.data(), text.size() + 1, pszFormat, args...);
    return text;
}
