/*
 * Ties a model object to its database record, keeping registration (Attach, Detach) in step with
 * the stored row. Insert registers after the row is written, while Delete unregisters first and
 * registers again if the row stays. Setters change the record in memory and collect a change text,
 * which Update clears once the row is written. Parameter lookups start at the object's own record
 * and move on through references.
 */
#include "model/DBWrap.h"

#include "base/ExtObArray.h"
#include "model/ObjectDestroyedHook.h"
#include "persist/ActivityLogOption.h"
#include "persist/DBObjectDatabase.h"
#include "persist/DBObjectName.h"
#include "persist/SortDBObjectArray.h"

#include <cstdio>

// The parts of derived classes are already destroyed when this body runs, so the hook can use the
// pointer as an identity but not reach the derived object through it.
CDBWrap::~CDBWrap() {
    if (ObjectDestroyedHook != nullptr) {
        ObjectDestroyedHook(this);
    }
}

int CDBWrap::GetID() const {
    return m_pDBObject != nullptr ? static_cast<int>(m_pDBObject->GetID()) : -1;
}

bool CDBWrap::Insert() {
    if (!m_pDBObject->DBInsert()) {
        return false;
    }
    Attach();
    return true;
}

bool CDBWrap::Update() {
    if (!m_pDBObject->DBUpdate()) {
        return false;
    }
    // The change marks are cleared before OnUpdate, so code running there sees the object as
    // unchanged.
    m_bChanged = false;
    m_strChangeText.clear();
    OnUpdate();
    return true;
}

bool CDBWrap::Delete() {
    Detach();
    // A record whose row is still stored is still linked in its table array: freeing it would leave the array
    // pointing at freed memory, and dropping the object would lose a row the metabase still has.
    if (!m_pDBObject->DBDelete()) {
        Attach();
        return false;
    }
    // Only the record goes here; the object itself remains for the caller to free, as
    // DeleteObjectArrayWithProgress does.
    ReleaseDBObject();
    return true;
}

bool CDBWrap::CanDelete(bool bReport) {
    return COVObject::CanDelete(bReport) && m_pDBObject->CanDelete(bReport);
}

bool CDBWrap::GetParam(std::string& strText, std::string_view strName) {
    CDBObject* pReferenced = nullptr;
    std::string strRest;
    if (m_pDBObject->GetColumnValue(strText, strName, pReferenced, strRest)) {
        return true;
    }
    // No value and no referenced record means the name leads nowhere; with a reference, the lookup
    // continues there with strRest.
    if (pReferenced == nullptr) {
        return false;
    }
    return GetReferencedParam(strText, strName, pReferenced, strRest);
}

int CDBWrap::GetDBObjectType() const {
    return m_pDBObject != nullptr ? m_pDBObject->GetDBObjectType() : 0;
}

bool CDBWrap::IsStored() const {
    const CDBObjectDatabase* pDatabase = m_pDBObject != nullptr ? m_pDBObject->GetDatabase() : nullptr;
    const CSortDBObjectArray* pTable = pDatabase != nullptr ? pDatabase->FindTableArray(m_pDBObject->TableNameSQL())
                                                            : nullptr;
    // The qualified call selects CExtObArray's own Find, whatever the sorted array declares under
    // that name.
    return pTable != nullptr && pTable->CExtObArray::Find(m_pDBObject) >= 0;
}

bool CDBWrap::InitFromDB() {
    Attach();
    return true;
}

// After a false answer the caller must not touch pObject, which may have been freed.
bool InitModelObject(CDBWrap* pObject) {
    if (pObject->InitFromDB()) {
        return true;
    }
    if (!pObject->IsValid()) {
        delete pObject;
    }
    return false;
}

bool DeleteUnwrappedRecord(CDBObject* pRecord) {
    if (!pRecord->DBDelete()) {
        return false;
    }
    delete pRecord;
    return true;
}

void CDBWrap::ReleaseDBObject() {
    if (m_pDBObject != nullptr && !m_pDBObject->SkipDBDelete()) {
        delete m_pDBObject;
    }
    // Forgotten even when the record is kept alive, so GetID answers -1 from here on and a second
    // call does nothing.
    m_pDBObject = nullptr;
}

bool CDBWrap::GetReferencedParam(std::string& strText, std::string_view strName, CDBObject* pReferenced,
                                 const std::string& strRest) {
    if (pReferenced == nullptr) {
        return false;
    }
    // Model objects are asked before bare records, so that a wrapper's own GetParam can answer
    // names that the record has no column for.
    CExtObArray objects;
    GetReferencedObjects(objects);
    for (int i = 0; i < objects.GetSize(); ++i) {
        auto* pWrap = dynamic_cast<CDBWrap*>(objects.GetAt(i));
        if (pWrap != nullptr && pWrap->GetDBObject() == pReferenced) {
            return pWrap->GetParam(strText, strRest);
        }
    }
    std::string strAsked = strRest;
    for (CDBObject* pRecord = pReferenced; pRecord != nullptr;) {
        CDBObject* pNext = nullptr;
        std::string strNextRest;
        if (pRecord->GetColumnValue(strText, strAsked, pNext, strNextRest)) {
            return true;
        }
        // The remaining name must shrink at each step, which ends the walk even when records refer
        // to each other in a circle. For "A.B.Name" the walk starts with "B.Name" (6 characters)
        // and goes on with "Name" (4).
        if (pNext == nullptr || strNextRest.size() >= strAsked.size()) {
            break;
        }
        pRecord = pNext;
        strAsked = std::move(strNextRest);
    }
    strText = "Unknown referenced OVObject - " + std::string(strName);
    return false;
}

void CDBWrap::AddChangeParam(std::string_view strName, std::string_view strValue) {
    // With the log off or suppressed, m_bChanged stays as it was too, so a false IsChanged does
    // not prove that the record matches its row.
    if (!g_bActivityLog || g_bActivityLogSuppressed) {
        return;
    }
    if (!m_strChangeText.empty()) {
        m_strChangeText += ';';
    }
    m_strChangeText.append(strName).append("=").append(strValue);
    m_bChanged = true;
}

void CDBWrap::AddChangeParamInt(std::string_view strName, long nValue) {
    AddChangeParam(strName, std::to_string(nValue));
}

void CDBWrap::AddChangeParamDouble(std::string_view strName, double dValue) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", 3, dValue);
    AddChangeParam(strName, text);
}

CDBWrapName::CDBWrapName(CDBObjectName* pDBObject) : CDBWrap(pDBObject) {}

CDBObjectName* CDBWrapName::GetDBObjectName() const {
    // The cast is unchecked: it relies on the constructor taking only a CDBObjectName. The name
    // and note methods also need a record, since they dereference the result.
    return static_cast<CDBObjectName*>(m_pDBObject);
}

const std::string& CDBWrapName::GetName() const {
    return GetDBObjectName()->m_strName;
}

const std::string& CDBWrapName::GetNote() const {
    return GetDBObjectName()->m_strNotice;
}

void CDBWrapName::SetNote(const std::string& strNote) {
    if (GetDBObjectName()->m_strNotice == strNote) {
        return;
    }
    GetDBObjectName()->m_strNotice = strNote;
    AddChangeParam("Notice", strNote);
}

bool CDBWrapName::Rename(const std::string& strName) {
    if (GetDBObjectName()->m_strName == strName) {
        return false;
    }
    // The object has to leave while it still bears the old name; changing the name in place would
    // break the order of the arrays sorted by it.
    Detach();
    GetDBObjectName()->SetName(strName);
    // Set directly instead of through AddChangeParam, so a rename counts as a change even while
    // the log is off.
    m_bChanged = true;
    Attach();
    return true;
}
