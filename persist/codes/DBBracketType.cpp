/*
 * Adds the two bracket texts to the common code-table row and keeps them in line with the built-in
 * texts. The array first runs the common default-row pass, then finds rows by ID and writes back
 * only those whose texts differ.
 */
#include "persist/codes/DBBracketType.h"

#include "base/Texts.h"
#include "persist/DBColumnDef.h"
#include "persist/codes/CodeRows.h"
#include "persist/codes/CodeTableCatalog.h"

namespace {

constexpr DBColumnDef kBracketColumns[] = {
    {"LeftBracket", kDBKindText, DBMember<&CDBBracketType::m_strLeftBracket>},
    {"RightBracket", kDBKindText, DBMember<&CDBBracketType::m_strRightBracket>},
};

} // namespace

CDBBracketType::CDBBracketType() : CDBCodeTableRow(CodeTable("tsBracketType")) {}

void CDBBracketType::DefineColumns(CDBColumnArray& columns) const {
    // The common columns go in first, and the bracket columns follow them.
    CDBCodeTableRow::DefineColumns(columns);
    AddColumnDefs(columns, kBracketColumns);
}

CSortDBBracketTypeArray::CSortDBBracketTypeArray() : CSortDBCodeTableArrayOf("tsBracketType") {}

bool CSortDBBracketTypeArray::AddDefaultRows() {
    if (!CSortDBCodeTableArray::AddDefaultRows()) {
        return false;
    }
    for (const BracketTextsDef& texts : CodeRows::BracketTexts) {
        auto* pRow = dynamic_cast<CDBBracketType*>(FindByID(texts.id));
        // The cast of a null result is null as well, so this one test covers an ID without a row.
        if (pRow == nullptr) {
            continue;
        }
        if (CompareNoCase(pRow->m_strLeftBracket, texts.leftBracket) != 0 ||
            CompareNoCase(pRow->m_strRightBracket, texts.rightBracket) != 0) {
            pRow->m_strLeftBracket = texts.leftBracket;
            pRow->m_strRightBracket = texts.rightBracket;
            pRow->DBUpdate();
        }
    }
    return true;
}
