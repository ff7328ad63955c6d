#pragma once

#include "base/BaseArray.h"

#include <string>
#include <string_view>

// Arrays of texts: a plain one, and one kept in the case-insensitive order of texts and searched
// by bisection (the sorted names of a metabase, the column names of a dump header).

class CExtStringArray : public CBaseArray<std::string> {};

class CSortStringArray : public CBaseArray<std::string> {
public:
    bool AllowsDuplicates() const { return m_bDuplicates; }
    void SetAllowDuplicates(bool bDuplicates) { m_bDuplicates = bDuplicates; }

    // True and the index of an equal text (with duplicates the lowest one), or false and the index
    // at which the text keeps the order.
    bool FindPosition(std::string_view text, int &nIndex) const;
    // The new element's index, or -1 for a present text when duplicates are not allowed.
    int AddSorted(const std::string &text);
    // The index of an equal text, or -1.
    int Find(std::string_view text) const;

private:
    bool m_bDuplicates = false;
};
