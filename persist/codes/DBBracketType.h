#pragma once

// The border kinds of intervals: besides the common code-table columns each row stores the characters that
// open and close the written form of an interval whose border has this kind.

#include "persist/DBCodeTableRow.h"
#include "persist/codes/SortDBCodeTableArrayOf.h"

#include <string>

class CDBBracketType : public CDBCodeTableRow {
public:
    CDBBracketType();

    void DefineColumns(CDBColumnArray& columns) const override;

    std::string m_strLeftBracket;
    std::string m_strRightBracket;
};

// After a successful row-count test the load also brings the bracket texts up to date (compared without regard
// to case; both texts are rewritten when either differs).
class CSortDBBracketTypeArray : public CSortDBCodeTableArrayOf<CDBBracketType> {
public:
    CSortDBBracketTypeArray();

    bool AddDefaultRows() override;
};
