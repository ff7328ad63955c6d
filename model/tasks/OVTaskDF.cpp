/*
 * Copies the task, sets two code-table parameters of its row and tells whether the second set is
 * the joined one. Both setters go through TakeRow, so a change is noted only when a different row
 * was put in.
 */
#include "model/tasks/OVTaskDF.h"

namespace {

constexpr long kJoinedSet = 2;

// Plain: false when the row is the same; else the field takes it.
bool TakeRow(CDBCodeTableRow*& pField, CDBCodeTableRow* pRow) {
    // Rows are compared by address, not by content.
    if (pField == pRow) {
        return false;
    }
    pField = pRow;
    return true;
}

} // namespace

COVTask* COVTaskDF::Clone() {
    return CloneAs([](CDBTask* pRecord) -> COVTask* { return new COVTaskDF(pRecord); });
}

void COVTaskDF::SetMissingsType(CDBMissingsType* pMissingsType) {
    // Without a parameter row nothing happens. A null argument is a value like others: it clears
    // the field and notes an empty text.
    if (GetProcedureRecord() != nullptr && TakeRow(GetProcedureRecord()->m_pMissingsType, pMissingsType)) {
        AddChangeParam("MissingsType", pMissingsType != nullptr ? pMissingsType->m_strShortName : std::string());
    }
}

void COVTaskDF::SetSDConstructionType(CDBSDConstructionType* pConstructionType) {
    if (GetProcedureRecord() != nullptr && TakeRow(GetProcedureRecord()->m_pSDConstructionType, pConstructionType)) {
        AddChangeParam("SDConstructionType",
                       pConstructionType != nullptr ? pConstructionType->m_strShortName : std::string());
    }
}

bool COVTaskDF::IsJoinedSetConstruction() const {
    const CDBTaskDF* pProcedure = GetProcedureRecord();
    return pProcedure != nullptr && pProcedure->m_pSDConstructionType != nullptr &&
           pProcedure->m_pSDConstructionType->GetID() == kJoinedSet;
}
