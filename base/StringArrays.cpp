/*
 * Finds and inserts texts by bisection in CompareNoCase order, with AddSorted and Find both
 * resting on FindPosition.
 */
#include "base/StringArrays.h"

#include "base/Texts.h"

bool CSortStringArray::FindPosition(std::string_view text, int &nIndex) const {
    return FindSortedPosition(
        GetSize(), m_bDuplicates, [&](int i) { return CompareNoCase(m_items[static_cast<std::size_t>(i)], text); },
        nIndex);
}

int CSortStringArray::AddSorted(const std::string &text) {
    int nIndex = -1;
    if (FindPosition(text, nIndex) && !m_bDuplicates)
        return -1;
    // With duplicates allowed, nIndex is the lowest of the equal run, so the new text goes in
    // front of its equals.
    InsertAt(nIndex, text);
    return nIndex;
}

int CSortStringArray::Find(std::string_view text) const {
    int nIndex = -1;
    return FindPosition(text, nIndex) ? nIndex : -1;
}
