/*
 * Stores hypotheses and files their literals and cedents by role. The cedent type and action state
 * together give a role, the role picks one of the per-role lists, and a second list across all
 * roles is kept in step with it. A move to another task first stores the hypothesis under a new
 * ID, then hands the target to its valid cedents, which move their literals. Since lists are keyed
 * by ID, the record leaves them before its ID changes and rejoins afterwards.
 */
#include "persist/tasks/DBHypothesis.h"

#include "persist/DatabaseMode.h"
#include "persist/SortDBObjectArray.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBFTLiteral.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/ResultRows.h"

#include <vector>

namespace {

constexpr DBColumnDef kColumns[] = {
    RefColumn<"taTask">("TaskID", DBMember<&CDBHypothesis::m_pTask>),
    {"DBObjectValid", kDBKindBoolean, DBMember<&CDBHypothesis::m_bDBObjectValid>},
    {"FreqA", kDBKindInteger, DBMember<&CDBHypothesis::m_nFreqA>},
    {"FreqB", kDBKindInteger, DBMember<&CDBHypothesis::m_nFreqB>},
    {"FreqC", kDBKindInteger, DBMember<&CDBHypothesis::m_nFreqC>},
    {"FreqD", kDBKindInteger, DBMember<&CDBHypothesis::m_nFreqD>},
    {"Weight", kDBKindDouble, DBMember<&CDBHypothesis::m_dWeight>},
    {"wSavedCountUsed", kDBKindInteger, DBMember<&CDBHypothesis::m_nSavedCountUsed>},
};

constexpr DBColumnDef kExtColumns[] = {
    RefColumn<"taTask">("TaskID", DBMember<&CDBHypothesisExt::m_pTask>),
    {"JSONTxt", kDBKindMemo, DBMember<&CDBHypothesisExt::m_strJSONTxt>},
};

// Compared with the action state's ID; a null state or one with another ID selects the first role
// of a row.
constexpr long kAfterAction = 3;

// The roles of the cedent types 3 to 8; the variable parts have a second role after the action.
struct CedentTypeRole {
    long nCedentTypeID;
    HypothesisRole role;
    HypothesisRole roleAfter;
};

// A type without a row here, or no type at all, falls through to Antecedent in HypothesisRoleOf.
constexpr CedentTypeRole kCedentTypeRoles[] = {
    {3, HypothesisRole::Succedent, HypothesisRole::Succedent},
    {4, HypothesisRole::Condition, HypothesisRole::Condition},
    {5, HypothesisRole::FirstSet, HypothesisRole::FirstSet},
    {6, HypothesisRole::SecondSet, HypothesisRole::SecondSet},
    {7, HypothesisRole::AntecedentVarBefore, HypothesisRole::AntecedentVarAfter},
    {8, HypothesisRole::SuccedentVarBefore, HypothesisRole::SuccedentVarAfter},
};

// The enum value is used directly as an array index, so the per-role arrays need an element for
// every role.
std::size_t RoleIndex(const CDBCedentType* pCedentType, const CDBActionStateType* pActionState) {
    return static_cast<std::size_t>(HypothesisRoleOf(pCedentType, pActionState));
}

} // namespace

// Type 7 with state 3 gives AntecedentVarAfter, and with no state AntecedentVarBefore. Type 3
// gives Succedent in either case, because both its roles are equal.
HypothesisRole HypothesisRoleOf(const CDBCedentType* pCedentType, const CDBActionStateType* pActionState) {
    const long nCedentTypeID = pCedentType != nullptr ? pCedentType->GetID() : 0;
    const bool bAfter = pActionState != nullptr && pActionState->GetID() == kAfterAction;
    for (const CedentTypeRole& row : kCedentTypeRoles) {
        if (row.nCedentTypeID == nCedentTypeID) {
            return bAfter ? row.roleAfter : row.role;
        }
    }
    return HypothesisRole::Antecedent;
}

std::span<const DBColumnDef> CDBHypothesis::Columns() {
    return kColumns;
}

bool CDBHypothesis::CanDelete(bool bShowMessage) {
    if (!CDBObjectOrder::CanDelete(bShowMessage)) {
        return false;
    }
    // While row writes are suspended the check for uses is skipped, but the base class can still
    // refuse.
    if (g_bRowWritesSuspended) {
        return true;
    }
    return IsUnusedElseTell(*this, bShowMessage, RecordMessageRule::Boxed,
                            FormatRecordMessage("Hypothesis %d cannot be deleted because it is used!",
                                                static_cast<int>(GetID())));
}

bool CDBHypothesis::SetValid(int nValid) {
    if (!CDBObjectOrder::SetValid(nValid)) {
        return false;
    }
    // This member backs the DBObjectValid column, so it follows only once the base class has
    // accepted the change; a refusal leaves it untouched.
    m_bDBObjectValid = nValid != 0;
    return true;
}

bool CDBHypothesis::BelongsToTask(const CDBObject* pTask, bool) const {
    return pTask == nullptr || pTask == m_pTask;
}

void CDBHypothesis::AttachToOwner() {
    if (m_pTask != nullptr) {
        m_pTask->AddHypothesis(this);
    }
}

// The list is found through the current m_pTask, so this must run before that pointer is changed,
// as MoveToTask does.
void CDBHypothesis::DetachFromOwner() {
    if (m_pTask != nullptr) {
        m_pTask->RemoveHypothesis(this);
    }
}

// True when a result of another kind hangs on the hypothesis; MoveToTask refuses those.
bool CDBHypothesis::HasDetail() const {
    return m_pHypothesisKL != nullptr || m_pHypothesisCF != nullptr || m_pHypothesisDK != nullptr ||
           m_pHypothesisDC != nullptr || m_pHypothesisDF != nullptr || m_pHypothesisAF != nullptr ||
           m_pHypothesisET != nullptr || m_pHypothesisMC != nullptr;
}

// Adding to or removing from the returned list directly would bypass m_literals; AddLiteral and
// RemoveLiteral change both.
CSortDBChildArray<CDBFTLiteral>& CDBHypothesis::GetLiteralArray(const CDBCedentType* pCedentType,
                                                                const CDBActionStateType* pActionState) {
    return m_roleLiterals[RoleIndex(pCedentType, pActionState)];
}

CSortDBChildArray<CDBFTCedent>& CDBHypothesis::GetCedentArray(const CDBCedentType* pCedentType,
                                                              const CDBActionStateType* pActionState) {
    return m_roleCedents[RoleIndex(pCedentType, pActionState)];
}

const CSortDBChildArray<CDBFTLiteral>& CDBHypothesis::GetLiteralArray(HypothesisRole role) const {
    return m_roleLiterals[static_cast<std::size_t>(role)];
}

const CSortDBChildArray<CDBFTCedent>& CDBHypothesis::GetCedentArray(HypothesisRole role) const {
    return m_roleCedents[static_cast<std::size_t>(role)];
}

void CDBHypothesis::AddLiteral(CDBFTLiteral* pLiteral, const CDBCedentType* pCedentType,
                               const CDBActionStateType* pActionState) {
    GetLiteralArray(pCedentType, pActionState).AddChild(pLiteral);
    m_literals.AddChild(pLiteral);
}

// The type and state must be those given to AddLiteral. Another pair that leads to a different
// role would search the wrong list and leave the literal in its old one.
void CDBHypothesis::RemoveLiteral(const CDBFTLiteral* pLiteral, const CDBCedentType* pCedentType,
                                  const CDBActionStateType* pActionState) {
    GetLiteralArray(pCedentType, pActionState).RemoveChild(pLiteral);
    m_literals.RemoveChild(pLiteral);
}

void CDBHypothesis::AddCedent(CDBFTCedent* pCedent, const CDBCedentType* pCedentType,
                              const CDBActionStateType* pActionState) {
    GetCedentArray(pCedentType, pActionState).AddChild(pCedent);
    m_cedents.AddChild(pCedent);
}

// The same rule holds for cedents: the pair must lead to the role under which the cedent was
// added.
void CDBHypothesis::RemoveCedent(const CDBFTCedent* pCedent, const CDBCedentType* pCedentType,
                                 const CDBActionStateType* pActionState) {
    GetCedentArray(pCedentType, pActionState).RemoveChild(pCedent);
    m_cedents.RemoveChild(pCedent);
}

bool CDBHypothesis::MoveToTask(CDBTask* pTarget, CDBTask* pSource) {
    // Only 4ft hypotheses move with their parts; any other is refused before anything changes.
    CSortDBObjectArray* pTable = FindRecordTable(*this);
    if (HasDetail() || pTarget == nullptr || pTable == nullptr) {
        return false;
    }
    const auto& targetHypotheses = pTarget->GetHypotheses();
    const long nOldID = GetID();
    const long nOldOrd = m_nOrd;
    CDBTask* pOldTask = m_pTask;
    const long nNewID = pTable->GetNewID();
    // Places the hypothesis after the target's last one: if that has order 12, this gets 13, and
    // in an empty task it gets 1.
    const long nNewOrd = targetHypotheses.IsEmpty() ? 1 : targetHypotheses.GetAt(targetHypotheses.GetUpperBound())->m_nOrd + 1;

    // The ID is the key of the lists the record is in: it leaves them first and comes back under the new one.
    DetachFromOwner();
    if (const int nIndex = FindRecordIndex(*pTable, this); nIndex >= 0) {
        pTable->RemoveAt(nIndex);
    }
    m_nOrd = static_cast<std::int32_t>(nNewOrd);
    m_pTask = pTarget;
    // The order and task are set beforehand so that the row stored under the new ID already
    // carries them.
    const bool bMoved = StoreUnderNewID(*this, nNewID);
    // The ID is tested rather than bMoved: if the call fails after the ID has changed, the
    // hypothesis keeps the target task and its new order.
    if (GetID() == nOldID) {
        // Nothing was stored under the new ID: the hypothesis stays where it was.
        m_nOrd = static_cast<std::int32_t>(nOldOrd);
        m_pTask = pOldTask;
    }
    // Reached on success and failure alike, so the record is back in its lists in both cases. It
    // has to follow the restoring above, because m_pTask decides which task it joins.
    AttachToOwner();
    pTable->AddSorted(this);
    if (!bMoved) {
        return false;
    }
    // The pointers are copied first because each cedent takes a new ID as it moves, and m_cedents
    // may change while they do.
    std::vector<CDBFTCedent*> cedents;
    for (int i = 0; i < m_cedents.GetSize(); ++i) {
        cedents.push_back(m_cedents.GetAt(i));
    }
    for (CDBFTCedent* pCedent : cedents) {
        // An invalid cedent is passed over without failing the move. The first valid one that
        // cannot move ends it, with the hypothesis and the cedents before it already in the target
        // task.
        if (pCedent->IsValid() && !pCedent->MoveToTask(pTarget, pSource)) {
            return false;
        }
    }
    return true;
}

std::span<const DBColumnDef> CDBHypothesisExt::Columns() {
    return kExtColumns;
}
