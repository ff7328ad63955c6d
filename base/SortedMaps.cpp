/*
 * Keeps texts and longs findable in both directions: each half is a sorted key array with a
 * parallel value array, and an entry goes into both at the index the search gave.
 */
#include "base/SortedMaps.h"

long CPtrLongMap::Lookup(std::uintptr_t key) const {
    long nValue = 0;
    // The base lookup does not test the ready flag, so it is tested here.
    if (!IsReady() || !CSortedKeyMap::Lookup(key, nValue))
        return 0;
    return nValue;
}

void CTextLongReverseMap::SetAt(const std::string &text, long nValue) {
    int nIndex = -1;
    if (m_texts.FindPosition(text, nIndex))
        return;
    m_texts.InsertAt(nIndex, text);
    m_textValues.InsertAt(nIndex, nValue);
    // After ("a", 5) and ("b", 5) both texts give 5, but 5 gives "a".
    if (!m_longs.FindPosition(nValue, nIndex)) {
        m_longs.InsertAt(nIndex, nValue);
        m_longTexts.InsertAt(nIndex, text);
    }
}

bool CTextLongReverseMap::Lookup(std::string_view text, long &nValue) const {
    int nIndex = -1;
    if (!m_texts.FindPosition(text, nIndex))
        return false;
    nValue = m_textValues[nIndex];
    return true;
}

bool CTextLongReverseMap::Lookup(long nKey, std::string &text) const {
    int nIndex = -1;
    if (!m_longs.FindPosition(nKey, nIndex))
        return false;
    text = m_longTexts[nIndex];
    return true;
}

void CTextLongReverseMap::RemoveAll() {
    m_texts = CSortStringArray();
    m_textValues = CLongArray();
    m_longs = CLongArray();
    m_longTexts = CExtStringArray();
    m_bReady = false;
}
