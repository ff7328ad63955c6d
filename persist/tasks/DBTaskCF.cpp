/*
 * Copies one task's settings to another for two kinds of task row; since && short-circuits, the
 * quantifiers are copied only once the cedent copy has returned true.
 */
#include "persist/tasks/DBTaskCF.h"

#include "persist/tasks/DBCFSettings.h"

bool CDBTaskCF::CopySettings(const CDBTask& source) const {
    const CDBTaskCF* pSource = source.m_pTaskCF;
    return pSource != nullptr && CDBCFCedentSettings::CopyArray(m_pTask, pSource->m_cedents) &&
           CDBCFQuantifierSettings::CopyArray(m_pTask, pSource->m_quantifiers);
}

bool CDBTaskDC::CopySettings(const CDBTask& source) const {
    const CDBTaskDC* pSource = source.m_pTaskDC;
    return pSource != nullptr && CDBCFCedentSettings::CopyArray(m_pTask, pSource->m_cedents) &&
           CDBDCQuantifierSettings::CopyArray(m_pTask, pSource->m_quantifiers);
}
