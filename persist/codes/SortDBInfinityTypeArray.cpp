#include "persist/codes/SortDBInfinityTypeArray.h"

#include "persist/DBObjectDatabase.h"
#include "persist/codes/CodeTableCatalog.h"
#include "persist/codes/CodeTableData.h"

namespace {

constexpr long kFinite = 1;

} // namespace

CSortDBInfinityTypeArray::CSortDBInfinityTypeArray() : CSortDBCodeTableArray(CodeTable("tsInfinityType")) {}

bool CSortDBInfinityTypeArray::AddDefaultRows() {
    const std::span<const CodeRowDef> rows = GetTable().rows;
    for (const CodeRowDef& row : rows) {
        CDBObjectList* pRow = AddOrUpdateRow(row.id, row.keyName, row.name, row.shortName, row.ord, row.notice);
        if (row.id == kFinite) {
            m_pFinite = pRow;
        }
    }
    return static_cast<std::size_t>(GetSize()) == rows.size();
}

CDBCodeTableRow* FindDBInfinityTypeInDatabase(long nID, const CDBObjectDatabase* pDatabase) {
    const CSortDBObjectListArray* pArray =
        pDatabase != nullptr ? pDatabase->FindCodeTableArray("tsInfinityType") : nullptr;
    if (pArray == nullptr || pArray->IsEmpty()) {
        return nullptr;
    }
    if (CDBObjectList* pFirst = pArray->GetRowAt(0); pFirst->GetID() == nID) {
        return dynamic_cast<CDBCodeTableRow*>(pFirst);
    }
    return dynamic_cast<CDBCodeTableRow*>(pArray->FindByID(nID));
}
