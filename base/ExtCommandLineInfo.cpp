/*
 * Collects command-line items as text and as a list, and splits switches from their values.
 */
#include "base/ExtCommandLineInfo.h"

#include "base/Texts.h"

void CExtCommandLineInfo::ParseParam(const std::string &param, bool, bool) {
    m_strCommandLine += param;
    m_strCommandLine += ' ';
    m_arrItems.Add(param);
}

bool CExtCommandLineInfo::TakeSwitchValue(std::string_view item, std::string_view prefix, std::string &value) {
    if (item.size() < prefix.size() || !TextStartsWithNoCase(item, prefix))
        return false;
    // An item equal to the prefix matches with an empty value.
    value.assign(item.substr(prefix.size()));
    return true;
}
