/*
 * Keeps the results found for a hypothesis on three levels, cedents with literals with
 * coefficients, and moves them from one task to another. A cedent comes into being when the first
 * literal of its partial cedent is attached, and goes when the last one is detached. A move starts
 * at the cedent and passes down to its literals and their coefficients. Cedents and literals
 * exchange their settings for those at the same position in the target task, and every moved
 * record gets a new ID, leaving the lists ordered by ID before the change and rejoining them after
 * it.
 */
#include "persist/tasks/DBFTLiteral.h"

#include "persist/DBObjectDatabase.h"
#include "persist/SortDBObjectArray.h"
#include "persist/data/DBCategory.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "persist/tasks/DBHypothesis.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/ResultRows.h"

#include <vector>

namespace {

constexpr DBColumnDef kCedentColumns[] = {
    RefColumn<"tiHypothesis">("HypothesisID", DBMember<&CDBFTCedent::m_pHypothesis>),
    RefColumn<"tsCedentType">("CedentTypeID", DBMember<&CDBFTCedent::m_pCedentType>),
    RefColumn<"tsActionStateType">("ActionStateTypeID", DBMember<&CDBFTCedent::m_pActionState>),
    RefColumn<"tdCedentD">("CedentDID", DBMember<&CDBFTCedent::m_pCedentSettings>),
    ResultTaskColumn<CDBFTCedent>(),
};

constexpr DBColumnDef kLiteralColumns[] = {
    RefColumn<"tiHypothesis">("HypothesisID", DBMember<&CDBFTLiteral::m_pHypothesis>),
    RefColumn<"tsCedentType">("CedentTypeID", DBMember<&CDBFTLiteral::m_pCedentType>),
    RefColumn<"tsActionStateType">("ActionStateTypeID", DBMember<&CDBFTLiteral::m_pActionState>),
    RefColumn<"tdLiteralD">("LiteralDID", DBMember<&CDBFTLiteral::m_pLiteralSettings>),
    {"ChildIndex", kDBKindInteger, DBMember<&CDBFTLiteral::m_nChildIndex>},
    {"Negation", kDBKindBoolean, DBMember<&CDBFTLiteral::m_bNegation>},
    ResultTaskColumn<CDBFTLiteral>(),
};

constexpr DBColumnDef kCoefficientColumns[] = {
    RefColumn<"tiLiteralI">("LiteralIID", DBMember<&CDBFTCoefficient::m_pLiteral>),
    RefColumn<"tmCategory">("CategoryID", DBMember<&CDBFTCoefficient::m_pCategory>),
    ResultTaskColumn<CDBFTCoefficient>(),
};

// Compares the task by identity. A record without a hypothesis has no task and so answers yes to
// the null question only.
bool IsTaskOf(const CDBObject* pTask, const CDBTask* pOwnTask) {
    return pTask == nullptr || pTask == pOwnTask;
}

// The next ID of the record's table, 1 without one.
long NextIDOfTable(const CDBObject& record) {
    const CSortDBObjectArray* pTable = FindRecordTable(record);
    return pTable != nullptr ? pTable->GetNewID() : 1;
}

// Does nothing for a missing table or a record that is not in it. The record itself survives, and
// callers go on to use or delete it.
void RemoveFromTable(CSortDBObjectArray* pTable, const CDBObject* pRecord) {
    if (const int nIndex = pTable != nullptr ? FindRecordIndex(*pTable, pRecord) : -1; nIndex >= 0) {
        pTable->RemoveAt(nIndex);
    }
}

// Moving a record takes it out of its list and puts it back under a new ID, which would upset a
// loop by index. With IDs 4 and 5, moving 4 to 9 leaves 5 and 9, so index 1 would give the moved
// record again and skip 5.
template <class Record> std::vector<Record*> Snapshot(const CSortDBChildArray<Record>& list) {
    std::vector<Record*> records;
    for (int i = 0; i < list.GetSize(); ++i) {
        records.push_back(list.GetAt(i));
    }
    return records;
}

// A coefficient's part of a move: its row under a new ID, whose TaskID the moved hypothesis gives.
bool MoveCoefficient(CDBFTCoefficient& coefficient) {
    CSortDBObjectArray* pTable = FindRecordTable(coefficient);
    const long nNewID = NextIDOfTable(coefficient);
    coefficient.DetachFromOwner();
    RemoveFromTable(pTable, &coefficient);
    // The result is kept until the end, so the coefficient returns to its literal and table even
    // when storing fails.
    const bool bMoved = StoreUnderNewID(coefficient, nNewID);
    coefficient.AttachToOwner();
    if (pTable != nullptr) {
        pTable->AddSorted(&coefficient);
    }
    return bMoved;
}

} // namespace

// Cedents.

std::span<const DBColumnDef> CDBFTCedent::Columns() {
    return kCedentColumns;
}

CDBTask* CDBFTCedent::GetTask() const {
    return m_pHypothesis != nullptr ? m_pHypothesis->m_pTask : nullptr;
}

bool CDBFTCedent::BelongsToTask(const CDBObject* pTask, bool) const {
    return IsTaskOf(pTask, GetTask());
}

// The hypothesis files cedents by type and action state, so both must stay unchanged until the
// cedent is detached.
void CDBFTCedent::AttachToOwner() {
    if (m_pHypothesis != nullptr) {
        m_pHypothesis->AddCedent(this, m_pCedentType, m_pActionState);
    }
}

void CDBFTCedent::DetachFromOwner() {
    if (m_pHypothesis != nullptr) {
        m_pHypothesis->RemoveCedent(this, m_pCedentType, m_pActionState);
    }
}

// Read from the settings each time, so a changed operator shows at once; null without settings.
CDBBoolOpType* CDBFTCedent::GetBoolOpType() const {
    return m_pCedentSettings != nullptr ? m_pCedentSettings->m_pBoolOpType : nullptr;
}

CDBFTCedent* CDBFTCedent::FindOrCreate(CSortDBChildArray<CDBFTCedent>& list, CDBHypothesis* pHypothesis,
                                       CDBFTCedentSettings* pCedentSettings, CDBActionStateType* pActionState) {
    for (int i = 0; i < list.GetSize(); ++i) {
        // The settings pointer alone identifies a cedent within the list. Null matches null, so
        // literals without settings share one cedent.
        if (list.GetAt(i)->m_pCedentSettings == pCedentSettings) {
            return list.GetAt(i);
        }
    }
    CDBObjectDatabase* pDatabase = pHypothesis->GetDatabase();
    CSortDBObjectArray* pTable = pDatabase != nullptr ? pDatabase->FindTableArray(kTableName) : nullptr;
    if (pTable == nullptr) {
        return nullptr;
    }
    auto* pCedent =
        new CDBFTCedent(pTable->GetNewID(), pHypothesis,
                        pCedentSettings != nullptr ? pCedentSettings->m_pCedentType : nullptr, pActionState,
                        pCedentSettings);
    // The new cedent is linked to the hypothesis and the table in memory; no insert is called for
    // it here.
    pCedent->SetDatabase(pDatabase);
    pCedent->AttachToOwner();
    pTable->AddSorted(pCedent);
    return pCedent;
}

// Takes the caller's pointer by reference, so that it is null after the delete and the literal
// keeps no link to a freed cedent.
void CDBFTCedent::RemoveIfEmpty(CDBFTCedent*& pLink) {
    if (pLink == nullptr || !pLink->m_literals.IsEmpty()) {
        return;
    }
    pLink->DetachFromOwner();
    RemoveFromTable(FindRecordTable(*pLink), pLink);
    delete pLink;
    pLink = nullptr;
}

bool CDBFTCedent::MoveToTask(CDBTask* pTarget, CDBTask* pSource) {
    CSortDBObjectArray* pTable = FindRecordTable(*this);
    if (pTable == nullptr || m_pCedentSettings == nullptr || pSource == nullptr) {
        return false;
    }
    const CDBCedentType* pCedentType = m_pCedentSettings->m_pCedentType;
    // Settings are paired by position within the cedent type: index 1 in the source becomes index
    // 1 in the target. The checks come before any change, so a failure here leaves the cedent as
    // it was. A failure in the literal loop below leaves the cedent and the earlier literals
    // moved.
    const int nIndex = FindRecordIndex(pSource->GetFTCedentSettingsArray(pCedentType), m_pCedentSettings);
    const auto& targetList = pTarget->GetFTCedentSettingsArray(pCedentType);
    // A target whose settings are shorter than the source's has no place for the partial cedent.
    if (nIndex < 0 || nIndex >= targetList.GetSize()) {
        return false;
    }
    // The literals look up their position in the old partial cedent, which could no longer be
    // reached through this cedent once its settings are replaced.
    const CDBFTCedentSettings* pOldCedentSettings = m_pCedentSettings;
    const long nNewID = pTable->GetNewID();
    DetachFromOwner();
    RemoveFromTable(pTable, this);
    SetID(nNewID);
    m_pCedentSettings = targetList.GetAt(nIndex);
    AttachToOwner();
    pTable->AddSorted(this);
    for (CDBFTLiteral* pLiteral : Snapshot(m_literals)) {
        if (pLiteral->IsValid() && !pLiteral->MoveToTask(pTarget, pSource, pOldCedentSettings)) {
            return false;
        }
    }
    return true;
}

// Literals.

std::span<const DBColumnDef> CDBFTLiteral::Columns() {
    return kLiteralColumns;
}

bool CDBFTLiteral::DBInsert() {
    // The ID is drawn at the moment of inserting and replaces whatever ID the literal was created
    // with.
    SetID(NextIDOfTable(*this));
    return CDBRecordOf::DBInsert();
}

CDBTask* CDBFTLiteral::GetTask() const {
    return m_pHypothesis != nullptr ? m_pHypothesis->m_pTask : nullptr;
}

bool CDBFTLiteral::BelongsToTask(const CDBObject* pTask, bool) const {
    return IsTaskOf(pTask, GetTask());
}

void CDBFTLiteral::AttachToOwner() {
    if (m_pHypothesis == nullptr) {
        return;
    }
    m_pHypothesis->AddLiteral(this, m_pCedentType, m_pActionState);
    // The literal finds its cedent through its settings, creating it if this is the first literal
    // of that partial cedent. The result is null when the cedent table cannot be found.
    m_pCedent = CDBFTCedent::FindOrCreate(m_pHypothesis->GetCedentArray(m_pCedentType, m_pActionState), m_pHypothesis,
                                          m_pLiteralSettings != nullptr ? m_pLiteralSettings->m_pCedentSettings
                                                                        : nullptr,
                                          m_pActionState);
    if (m_pCedent != nullptr) {
        m_pCedent->m_literals.AddChild(this);
    }
}

void CDBFTLiteral::DetachFromOwner() {
    if (m_pHypothesis != nullptr) {
        m_pHypothesis->RemoveLiteral(this, m_pCedentType, m_pActionState);
    }
    if (m_pCedent != nullptr) {
        m_pCedent->m_literals.RemoveChild(this);
        // Must follow the removal above, because the cedent is deleted only once its list is
        // empty.
        CDBFTCedent::RemoveIfEmpty(m_pCedent);
    }
}

bool CDBFTLiteral::MoveToTask(CDBTask*, CDBTask*, const CDBFTCedentSettings* pOldCedentSettings) {
    CSortDBObjectArray* pTable = FindRecordTable(*this);
    if (pTable == nullptr || pOldCedentSettings == nullptr || m_pHypothesis == nullptr || m_pCedent == nullptr ||
        m_pCedent->m_pCedentSettings == nullptr) {
        return false;
    }
    const int nIndex = FindRecordIndex(pOldCedentSettings->m_literals, m_pLiteralSettings);
    // The cedent was moved first, so its settings are already those of the target, while the
    // literal still points to the old ones.
    const auto& targetList = m_pCedent->m_pCedentSettings->m_literals;
    if (nIndex < 0 || nIndex >= targetList.GetSize()) {
        return false;
    }
    CDBFTLiteralSettings* pOldSettings = m_pLiteralSettings;
    const long nOldID = GetID();
    const long nNewID = pTable->GetNewID();
    // The ID is the key of the header's and the cedent's lists: the literal leaves them around the change.
    m_pHypothesis->RemoveLiteral(this, m_pCedentType, m_pActionState);
    // DetachFromOwner would not do here: for the only literal of a cedent it would delete the
    // cedent, which is itself being moved and is used again below.
    m_pCedent->m_literals.RemoveChild(this);
    RemoveFromTable(pTable, this);
    m_pLiteralSettings = targetList.GetAt(nIndex);
    const bool bMoved = StoreUnderNewID(*this, nNewID);
    // An ID that has not changed means the literal still stands for its old row, so it gets its
    // old settings back. If storing fails after the ID has changed, the new settings stay.
    if (GetID() == nOldID) {
        m_pLiteralSettings = pOldSettings;
    }
    m_pHypothesis->AddLiteral(this, m_pCedentType, m_pActionState);
    m_pCedent->m_literals.AddChild(this);
    pTable->AddSorted(this);
    // Tested only after the literal is back in its lists, so a failure does not leave it unlinked.
    // Its coefficients are then not moved.
    if (!bMoved) {
        return false;
    }
    for (CDBFTCoefficient* pCoefficient : Snapshot(m_coefficients)) {
        if (pCoefficient->IsValid() && !MoveCoefficient(*pCoefficient)) {
            return false;
        }
    }
    return true;
}

// Coefficients.

std::span<const DBColumnDef> CDBFTCoefficient::Columns() {
    return kCoefficientColumns;
}

bool CDBFTCoefficient::DBInsert() {
    // As with literals, the ID is drawn from the table only when the coefficient is inserted.
    SetID(NextIDOfTable(*this));
    return CDBRecordOf::DBInsert();
}

// The task is reached through the literal and its hypothesis; a gap at either step gives null.
CDBTask* CDBFTCoefficient::GetTask() const {
    return m_pLiteral != nullptr ? m_pLiteral->GetTask() : nullptr;
}

bool CDBFTCoefficient::BelongsToTask(const CDBObject* pTask, bool) const {
    return IsTaskOf(pTask, GetTask());
}

// The literal's list is the only one joined here, so MoveCoefficient can detach and attach freely
// without affecting the cedent.
void CDBFTCoefficient::AttachToOwner() {
    if (m_pLiteral != nullptr) {
        m_pLiteral->m_coefficients.AddChild(this);
    }
}

void CDBFTCoefficient::DetachFromOwner() {
    if (m_pLiteral != nullptr) {
        m_pLiteral->m_coefficients.RemoveChild(this);
    }
}
