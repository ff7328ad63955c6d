/*
 * Stores, loads and deletes a background rule with its cedents, and finds literals among them. A
 * new rule knows its dependency from the start; a loaded one has none until InitFromDB finds it,
 * and Attach, Detach and the influence tests use that pointer unchecked. Cedents come in through
 * AddCedent, which files each in the full list and in one role list, and the literal lookups read
 * the role lists. The influence tests are handed on to the dependency.
 */
#include "model/background/OVBKFTAARule.h"

#include "model/OVMetabase.h"
#include "model/background/OVMutualDep.h"
#include "persist/data/DBBKRule.h"
#include "persist/data/DBMutualDep.h"

COVBKFTAARule::COVBKFTAARule(COVMutualDep* pMutualDep)
    : CDBWrap(new CDBBKFTAARule(CDBBKFTAARule::NewID(), pMutualDep->GetRecord())), m_pMutualDep(pMutualDep) {
    // Each cedent also sits in a role list that owns it; owning it here as well would free it
    // twice.
    m_cedents.SetOwning(false);
}

COVBKFTAARule::COVBKFTAARule(CDBBKFTAARule* pRecord) : CDBWrap(pRecord), m_pMutualDep(nullptr) {
    m_cedents.SetOwning(false);
}

bool COVBKFTAARule::Insert() {
    if (!CDBWrap::Insert()) {
        return false;
    }
    COVBKFTAACedent* pRoles[3] = {};
    long nRole = Antecedent;
    for (COVBKFTAACedent*& pCedent : pRoles) {
        // The roles run 2, 3, 4, so pRoles[0] is the antecedent, pRoles[1] the succedent and
        // pRoles[2] the condition, which gets no literal below.
        pCedent = InsertOrFree(new COVBKFTAACedent(this, nRole++));
        if (pCedent == nullptr) {
            return false;
        }
    }
    // A literal's constructor reads the owner and the record of its cedent, so the cedents have to
    // exist by now.
    return InsertOrFree(new COVBKFTAALiteral(pRoles[0], m_pMutualDep->GetRowAttribute())) != nullptr &&
           InsertOrFree(new COVBKFTAALiteral(pRoles[1], m_pMutualDep->GetColAttribute())) != nullptr;
}

// A cedent that cannot be deleted stops the chain, and the rule's own row stays.
bool COVBKFTAARule::Delete() {
    return DeleteObjectArray(m_cedents) && CDBWrap::Delete();
}

void COVBKFTAARule::Attach() {
    AddToModelArray(g_OVMetabase.GetBKFTAARules(), this);
    m_pMutualDep->AddRule(this);
}

void COVBKFTAARule::Detach() {
    m_pMutualDep->RemoveRule(this);
    RemoveFromModelArray(g_OVMetabase.GetBKFTAARules(), this);
}

bool COVBKFTAARule::IsValid() const {
    return m_pMutualDep != nullptr && IsInModelArray(m_pMutualDep->GetRules(), this);
}

bool COVBKFTAARule::InitFromDB() {
    // The dependencies must be in the root before the rules are loaded. The null test has to come
    // before Attach, which registers the rule with the dependency.
    m_pMutualDep =
        static_cast<COVMutualDep*>(FindWrapByDBObject(g_OVMetabase.GetMutualDeps(), GetRecord()->m_pMutualDep));
    if (m_pMutualDep == nullptr) {
        return false;
    }
    Attach();
    return InitModelObjects<COVBKFTAACedent>(this, GetRecord()->m_cedents);
}

CDBBKFTAARule* COVBKFTAARule::GetRecord() const {
    return static_cast<CDBBKFTAARule*>(GetDBObject());
}

const CSortOVBKCedentOrderArray& COVBKFTAARule::GetRoleCedents(long nCedentTypeID) const {
    // The cast lets both versions share one switch; the result is const again, so callers cannot
    // change the list.
    return const_cast<COVBKFTAARule*>(this)->RoleCedents(nCedentTypeID);
}

CSortOVBKCedentOrderArray& COVBKFTAARule::RoleCedents(long nCedentTypeID) {
    switch (nCedentTypeID) {
    case Antecedent:
        return m_antecedents;
    case Succedent:
        return m_succedents;
    default:
        return m_conditions;
    }
}

void COVBKFTAARule::AddCedent(COVBKCedent* pCedent) {
    AddToModelArray(m_cedents, pCedent);
    AddToModelArray(RoleCedents(pCedent->GetCedentTypeID()), pCedent);
}

void COVBKFTAARule::RemoveCedent(const COVBKCedent* pCedent) {
    RemoveFromModelArray(m_cedents, pCedent);
    RemoveFromModelArray(RoleCedents(pCedent->GetCedentTypeID()), pCedent);
}

// The literals of a rule are all background-rule literals: its cedents make no others.
COVBKFTAALiteral* COVBKFTAARule::GetSingleLiteral(long nCedentTypeID) const {
    const CSortOVBKCedentOrderArray& cedents = GetRoleCedents(nCedentTypeID);
    // Right after Insert the antecedent role has one cedent with one literal, which is returned;
    // the condition role has one cedent with no literal, which gives null.
    if (cedents.GetSize() != 1 || cedents.GetAt(0)->GetLiterals().GetSize() != 1) {
        return nullptr;
    }
    return static_cast<COVBKFTAALiteral*>(cedents.GetAt(0)->GetLiterals().GetAt(0));
}

COVBKFTAALiteral* COVBKFTAARule::FindLiteral(const COVAttribute* pAttribute, long nCedentTypeID) const {
    const CSortOVBKCedentOrderArray& cedents = GetRoleCedents(nCedentTypeID);
    for (int i = 0; i < cedents.GetSize(); ++i) {
        if (COVBKLiteral* pLiteral = cedents.GetAt(i)->FindLiteral(pAttribute)) {
            return static_cast<COVBKFTAALiteral*>(pLiteral);
        }
    }
    return nullptr;
}

bool COVBKFTAARule::IsConditionedBy(const SCategoryLiteral& literal, const CategoryRelationSwitches& switches) const {
    return m_pMutualDep->IsConditionedBy(literal, switches);
}

bool COVBKFTAARule::IsNotInfluencedBy(const SCategoryLiteral& literal, const CategoryRelationSwitches& switches) const {
    return m_pMutualDep->IsNotInfluencedBy(literal, switches);
}
