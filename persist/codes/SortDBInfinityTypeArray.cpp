/*
 * Fills the infinity table with its built-in rows, keeps a pointer to the one with ID 1 at hand,
 * and looks rows up by ID in whichever database the caller names.
 */
#include "persist/codes/SortDBInfinityTypeArray.h"

#include "persist/DBObjectDatabase.h"
#include "persist/codes/CodeTableCatalog.h"
#include "persist/codes/CodeTableData.h"

namespace {

constexpr long kFinite = 1;

} // namespace

CSortDBInfinityTypeArray::CSortDBInfinityTypeArray() : CSortDBCodeTableArray(CodeTable("tsInfinityType")) {}

bool CSortDBInfinityTypeArray::AddDefaultRows() {
    const bool bComplete = AddBuiltInRows(GetTable().rows);
    m_pFinite = dynamic_cast<CDBObjectList*>(FindByID(kFinite));
    return bComplete;
}

CDBCodeTableRow* FindDBInfinityTypeInDatabase(long nID, const CDBObjectDatabase* pDatabase) {
    const CSortDBObjectListArray* pArray =
        pDatabase != nullptr ? pDatabase->FindCodeTableArray("tsInfinityType") : nullptr;
    if (pArray == nullptr || pArray->IsEmpty()) {
        return nullptr;
    }
    // Position 0 is only a shortcut: when its ID differs, the search below still decides, so row
    // order affects speed and not the answer.
    if (CDBObjectList* pFirst = pArray->GetRowAt(0); pFirst->GetID() == nID) {
        return dynamic_cast<CDBCodeTableRow*>(pFirst);
    }
    return dynamic_cast<CDBCodeTableRow*>(pArray->FindByID(nID));
}
