/*
 * Wraps the record of a class of equivalent literals and moves the wrapper into and out of the
 * class array of its partial cedent. It holds a plain pointer to that partial cedent, which must
 * therefore be there whenever a method runs.
 */
#include "model/tasks/OVFTEquivalenceClass.h"

#include "model/tasks/OVFTCedentSettings.h"
#include "persist/tasks/DBFTCedentSettings.h"

COVFTEquivalenceClass::COVFTEquivalenceClass(COVFTCedentSettings* pCedent, const std::string& strName)
    : CDBWrapName(new CDBFTEquivalenceClass(CDBFTEquivalenceClass::NewID(), strName, pCedent->GetRecord())),
      m_pCedent(pCedent) {}

COVFTEquivalenceClass::COVFTEquivalenceClass(COVFTCedentSettings* pCedent, CDBFTEquivalenceClass* pRecord)
    : CDBWrapName(pRecord), m_pCedent(pCedent) {}

CDBFTEquivalenceClass* COVFTEquivalenceClass::GetRecord() const {
    return static_cast<CDBFTEquivalenceClass*>(m_pDBObject);
}

// Membership in the array is the whole test, so a class that is built but not yet attached is not
// valid.
bool COVFTEquivalenceClass::IsValid() const {
    return IsInModelArray(m_pCedent->GetEquivalenceClasses(), this);
}

void COVFTEquivalenceClass::Attach() {
    AddToModelArray(m_pCedent->GetEquivalenceClasses(), this);
    CDBWrapName::Attach();
}

void COVFTEquivalenceClass::Detach() {
    RemoveFromModelArray(m_pCedent->GetEquivalenceClasses(), this);
    CDBWrapName::Detach();
}

bool LoadFTEquivalenceClasses(COVFTCedentSettings* pCedent) {
    return InitModelObjects<COVFTEquivalenceClass>(pCedent, pCedent->GetRecord()->m_equivalenceClasses);
}
