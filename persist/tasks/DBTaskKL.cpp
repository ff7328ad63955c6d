/*
 * Sorts cedents into row and column lists by their type, and copies them with the quantifiers for
 * two kinds of task row that share the same list structure.
 */
#include "persist/tasks/DBTaskKL.h"

#include "persist/tasks/DBKLSettings.h"

namespace {

constexpr long kSuccedent = 3;
constexpr long kKLAttributeCol = 11;

} // namespace

// A null type counts as ID 0 and falls to the rows; only IDs 3 and 11 select the columns.
CSortDBChildArray<CDBKLCedentSettings>& CKLCedentLists::GetCedentArray(const CDBCedentType* pCedentType) {
    const long nType = pCedentType != nullptr ? pCedentType->GetID() : 0;
    return nType == kSuccedent || nType == kKLAttributeCol ? m_colCedents : m_rowCedents;
}

// The column cedents are not attempted once a row cedent copy has failed.
bool CKLCedentLists::CopyTo(CDBTask* pTask) const {
    return CDBKLCedentSettings::CopyArray(pTask, m_rowCedents) && CDBKLCedentSettings::CopyArray(pTask, m_colCedents);
}

bool CDBTaskKL::CopySettings(const CDBTask& source) const {
    const CDBTaskKL* pSource = source.m_pTaskKL;
    return pSource != nullptr && pSource->m_cedents.CopyTo(m_pTask) &&
           CDBKLQuantifierSettings::CopyArray(m_pTask, pSource->m_quantifiers);
}

bool CDBTaskDK::CopySettings(const CDBTask& source) const {
    const CDBTaskDK* pSource = source.m_pTaskDK;
    return pSource != nullptr && pSource->m_cedents.CopyTo(m_pTask) &&
           CDBDKQuantifierSettings::CopyArray(m_pTask, pSource->m_quantifiers);
}
