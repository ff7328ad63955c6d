/*
 * Scans a text for tags and swaps their names in place. After ReplaceTag the caller's position
 * still marks the start of the new name, so the search can go on from there.
 */
#include "model/zeq/ZeqTags.h"

namespace {

bool StartsAt(const std::string& strText, std::size_t nPos, const char* pszDelimiter) {
    return strText.compare(nPos, 2, pszDelimiter) == 0;
}

} // namespace

// In "a<#X#>" the position becomes 3 and the name "X". On false both may have changed.
bool FindNextTag(const std::string& strText, std::size_t& nPos, std::string& strName) {
    // A delimiter has two characters, so neither can start on the last one.
    const auto beforeLast = [&strText](std::size_t n) { return n + 1 < strText.size(); };
    while (beforeLast(nPos) && !StartsAt(strText, nPos, "<#")) {
        ++nPos;
    }
    if (!beforeLast(nPos)) {
        return false;
    }
    nPos += 2;
    strName.clear();
    for (std::size_t n = nPos; beforeLast(n); ++n) {
        if (StartsAt(strText, n, "#>")) {
            return true;
        }
        strName += strText[n];
    }
    return false;
}

void ReplaceTag(std::string& strText, std::size_t nPos, const std::string& strName, const std::string& strReplacement) {
    strText.replace(nPos, strName.size(), strReplacement);
}
