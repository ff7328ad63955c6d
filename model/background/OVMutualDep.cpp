/*
 * Ties a mutual dependency to its attributes, category and user, keeps its cedents and rules, and
 * generates the rules from the categories. Cedents and rules register themselves through the Add
 * and Remove methods, and the influence tests then search the cedent list of their kind.
 * GenerateBKFTAARules first inserts a rule, which gives it empty literals, and then fills these
 * with matching slices of both attributes' categories. The rules refer back to the dependency, so
 * they must be gone before it is.
 */
#include "model/background/OVMutualDep.h"

#include "model/OVAttribute.h"
#include "model/OVMetabase.h"
#include "model/OVUser.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBBKRule.h"
#include "persist/data/DBCategory.h"
#include "persist/data/DBMutualDep.h"
#include "persist/data/DBUser.h"

#include <algorithm>
#include <cmath>

namespace {

COVAttribute* AttributeWrapping(const CDBAttribute* pRecord) {
    return static_cast<COVAttribute*>(FindWrapByDBObject(g_OVMetabase.GetAttributes(), pRecord));
}

// Only the row attribute's categories are searched by the caller, and without that attribute there
// is no category either.
COVCategory* CategoryWrapping(const COVAttribute* pAttribute, const CDBCategory* pRecord) {
    return pAttribute != nullptr ? static_cast<COVCategory*>(FindWrapByDBObject(pAttribute->GetCategories(), pRecord))
                                 : nullptr;
}

COVUser* UserWrapping(const CDBUser* pRecord) {
    return static_cast<COVUser*>(FindWrapByDBObject(g_OVMetabase.GetUsers(), pRecord));
}

int CategoryCount(const COVAttribute* pAttribute) {
    return pAttribute != nullptr ? pAttribute->GetCategories().GetSize() : 0;
}

// The i-th of n slices of the categories into the literal: from the nearest position to i/n of the way, up to
// that of (i+1)/n (the last slice up to the end), at least one category.
void AddSlice(COVBKFTAALiteral* pLiteral, const CSortOVCategoryOrderArray& categories, int i, int n) {
    if (pLiteral == nullptr) {
        return;
    }
    // With 5 categories and n = 3 the steps round to 0, 2 and 3, so the slices are positions 0 to
    // 1, position 2, and positions 3 to 4. Both ends are rounded alike, so one slice begins where
    // the one before it ended.
    const int nCount = categories.GetSize();
    const auto nearest = [nCount, n](int nStep) {
        return static_cast<int>(std::lround(static_cast<double>(nStep) / n * nCount));
    };
    const int nLow = nearest(i);
    // The caller's n is at most the number of categories, so nLow is at most nCount - 1 and the
    // one category promised here exists.
    const int nHigh = std::max(i == n - 1 ? nCount : nearest(i + 1), nLow + 1);
    for (int k = nLow; k < nHigh; ++k) {
        pLiteral->AddCategory(categories.GetAt(k));
    }
}

// One admitting literal in any cedent is enough, and an empty list admits nothing. A literal
// without categories already admits every literal on its attribute that is not negated.
bool SomeLiteralAdmits(const CSortOVBKCedentOrderArray& cedents, const SCategoryLiteral& literal,
                       const CategoryRelationSwitches& switches) {
    for (int i = 0; i < cedents.GetSize(); ++i) {
        const CSortOVBKLiteralOrderArray& literals = cedents.GetAt(i)->GetLiterals();
        for (int j = 0; j < literals.GetSize(); ++j) {
            if (literals.GetAt(j)->Admits(literal, switches)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

// Both attributes must be given, as their records are read at once; the category may be null. The
// user is taken from the new record, which the base class holds by the time the members are set.
COVMutualDep::COVMutualDep(COVAttribute* pRowAttribute, COVAttribute* pColAttribute, COVCategory* pCategory,
                           const std::string& strName)
    : COVRootMember(new CDBMutualDep(CDBMutualDep::NewID(), pRowAttribute->GetRecord(), pColAttribute->GetRecord(),
                                     pCategory != nullptr ? pCategory->GetRecord() : nullptr, strName)),
      m_pRowAttribute(pRowAttribute), m_pColAttribute(pColAttribute), m_pCategory(pCategory),
      m_pUser(UserWrapping(GetRecord()->m_pUser)) {
    // These lists share their objects with an owner: m_cedents owns the cedents and the root's
    // array owns the rules.
    m_conditionedBy.SetOwning(false);
    m_notInfluencedBy.SetOwning(false);
    m_rules.SetOwning(false);
}

// The category is looked up through m_pRowAttribute, so that member must stay declared before
// m_pCategory: members are initialized in the order of their declaration.
COVMutualDep::COVMutualDep(CDBMutualDep* pRecord)
    : COVRootMember(pRecord), m_pRowAttribute(AttributeWrapping(pRecord->m_pRowAttribute)),
      m_pColAttribute(AttributeWrapping(pRecord->m_pColAttribute)),
      m_pCategory(CategoryWrapping(m_pRowAttribute, pRecord->m_pRowCategory)), m_pUser(UserWrapping(pRecord->m_pUser)) {
    m_conditionedBy.SetOwning(false);
    m_notInfluencedBy.SetOwning(false);
    m_rules.SetOwning(false);
}

bool COVMutualDep::Delete() {
    // The rules go first because their Detach calls back into this dependency. Each step runs only
    // if the one before succeeded, so the own row stays while a rule or cedent cannot be deleted.
    return DeleteLastFirst(m_rules) && DeleteObjectArray(m_cedents) && COVRootMember::Delete();
}

void COVMutualDep::Attach() {
    COVRootMember::Attach();
    // A loaded dependency may lack an attribute or the category, when the root holds no object for
    // the record's; it is then registered with the others only. Detach must test the same
    // pointers.
    if (m_pRowAttribute != nullptr) {
        m_pRowAttribute->AddBackground(COVAttribute::MutualDepsAsFirst, this);
    }
    if (m_pColAttribute != nullptr) {
        m_pColAttribute->AddBackground(COVAttribute::MutualDepsAsSecond, this);
    }
    if (m_pCategory != nullptr) {
        m_pCategory->AddMutualDep(this);
    }
}

void COVMutualDep::Detach() {
    if (m_pRowAttribute != nullptr) {
        m_pRowAttribute->RemoveBackground(COVAttribute::MutualDepsAsFirst, this);
    }
    if (m_pColAttribute != nullptr) {
        m_pColAttribute->RemoveBackground(COVAttribute::MutualDepsAsSecond, this);
    }
    if (m_pCategory != nullptr) {
        m_pCategory->RemoveMutualDep(this);
    }
    COVRootMember::Detach();
}

bool COVMutualDep::InitFromDB() {
    // Only the mutual-influence cedents are loaded here. The rules find their dependency in the
    // root by themselves, so it has to be attached before they are loaded.
    Attach();
    return InitModelObjects<COVBKMICedent>(this, GetRecord()->m_miCedents);
}

CDBMutualDep* COVMutualDep::GetRecord() const {
    return static_cast<CDBMutualDep*>(GetDBObject());
}

COVDataTable* COVMutualDep::GetDataTable() const {
    return m_pRowAttribute != nullptr ? m_pRowAttribute->GetDataTable() : nullptr;
}

void COVMutualDep::AddCedent(COVBKCedent* pCedent) {
    AddToModelArray(m_cedents, pCedent);
    // Any type other than 16 counts as "ConditionedBy". RemoveCedent must choose by the same test,
    // or a cedent would stay behind in one of the lists.
    AddToModelArray(pCedent->GetCedentTypeID() == NotInfluencedBy ? m_notInfluencedBy : m_conditionedBy, pCedent);
}

void COVMutualDep::RemoveCedent(const COVBKCedent* pCedent) {
    RemoveFromModelArray(m_cedents, pCedent);
    RemoveFromModelArray(pCedent->GetCedentTypeID() == NotInfluencedBy ? m_notInfluencedBy : m_conditionedBy, pCedent);
}

void COVMutualDep::AddRule(COVBKFTAARule* pRule) {
    AddToModelArray(m_rules, pRule);
}

void COVMutualDep::RemoveRule(const COVBKFTAARule* pRule) {
    RemoveFromModelArray(m_rules, pRule);
}

bool COVMutualDep::GenerateBKFTAARules(EDiagonal diagonal) {
    // The smaller count keeps every slice non-empty on both sides: 3 row and 5 column categories
    // give 3 rules. If either attribute is null or has no categories, no rule is made and the
    // result is still true. Rules from an earlier call are kept, so a second call adds to them.
    const int n = std::min(CategoryCount(m_pRowAttribute), CategoryCount(m_pColAttribute));
    for (int i = 0; i < n; ++i) {
        auto* pRule = new COVBKFTAARule(this);
        if (!pRule->Insert()) {
            // A rule whose own row was not stored is registered nowhere; one stored in part stays.
            if (!pRule->IsValid()) {
                pRule->ReleaseDBObject();
                delete pRule;
            }
            // A rule stored in part gets no slices, so any literals it has stay without
            // categories.
            continue;
        }
        // The literals are there because Insert made one on each attribute; they hold no
        // categories until now.
        AddSlice(pRule->FindLiteral(m_pRowAttribute, COVBKFTAARule::Antecedent), m_pRowAttribute->GetCategories(), i,
                 n);
        // With n = 3 the first diagonal pairs row slices 0, 1, 2 with column slices 0, 1, 2, and
        // the second with 2, 1, 0.
        const int nColSlice = diagonal == FirstDiagonal ? i : n - 1 - i;
        AddSlice(pRule->FindLiteral(m_pColAttribute, COVBKFTAARule::Succedent), m_pColAttribute->GetCategories(),
                 nColSlice, n);
    }
    return true;
}

bool COVMutualDep::IsConditionedBy(const SCategoryLiteral& literal, const CategoryRelationSwitches& switches) const {
    return SomeLiteralAdmits(m_conditionedBy, literal, switches);
}

bool COVMutualDep::IsNotInfluencedBy(const SCategoryLiteral& literal, const CategoryRelationSwitches& switches) const {
    return SomeLiteralAdmits(m_notInfluencedBy, literal, switches);
}

CSortObArray& COVMutualDep::RootArray() const {
    return g_OVMetabase.GetMutualDeps();
}
