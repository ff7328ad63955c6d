/*
 * Keeps a background literal's categories in step with their coefficient rows and decides whether
 * a hypothesis's literal fits it. AddCategory stores a row and then takes the category, InitFromDB
 * rebuilds the list from the record's coefficients, and Delete removes row and category together.
 * Admits is the entry to the test: it checks attribute and sign, then Matches tries the
 * switched-on relations and Relates compares the two category sets. The template bodies serve both
 * record kinds, with the NewCoefficient overloads covering their difference.
 */
#include "model/background/OVBKLiteral.h"

#include "model/OVAttribute.h"
#include "model/OVMetabase.h"
#include "model/background/OVBKCedent.h"
#include "model/background/OVBKFTAARule.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBBKRule.h"
#include "persist/data/DBCategory.h"
#include "persist/data/RecordTransaction.h"

namespace {

COVAttribute* AttributeWrapping(const CDBAttribute* pRecord) {
    return static_cast<COVAttribute*>(FindWrapByDBObject(g_OVMetabase.GetAttributes(), pRecord));
}

CDBBKMILiteral* NewMILiteralRecord(CDBBKMICedent* pCedent, CDBAttribute* pAttribute) {
    auto* pRecord = new CDBBKMILiteral;
    pRecord->SetID(CDBBKMILiteral::NewID());
    pRecord->m_pCedent = pCedent;
    pRecord->m_pAttribute = pAttribute;
    return pRecord;
}

// The coefficient row that records a category of the literal.
CDBBKFTAACoefficient* NewCoefficient(const CDBBKFTAALiteral& literal, CDBCategory* pCategory) {
    // The row names the rule and the cedent type, not the literal, so the literal it belongs to
    // follows only from these and the category's attribute.
    return new CDBBKFTAACoefficient(CDBBKFTAACoefficient::NewID(), literal.m_pRule, literal.m_pCedentType, pCategory);
}

// This kind points straight at its literal. AddCategory gets the right overload from the type of
// its record.
CDBBKMICoefficient* NewCoefficient(CDBBKMILiteral& literal, CDBCategory* pCategory) {
    auto* pCoefficient = new CDBBKMICoefficient;
    pCoefficient->SetID(CDBBKMICoefficient::NewID());
    pCoefficient->m_pLiteral = &literal;
    pCoefficient->m_pCategory = pCategory;
    return pCoefficient;
}

// Relates needs this for the opposite direction, how many of S lie in T, since HasCategory only
// answers for T in S.
int CountContained(const CSortOVCategoryOrderArray& categories, const CSortOVCategoryOrderArray& in) {
    int nCount = 0;
    for (int i = 0; i < categories.GetSize(); ++i) {
        nCount += IsInModelArray(in, categories.GetAt(i)) ? 1 : 0;
    }
    return nCount;
}

} // namespace

COVBKLiteral::COVBKLiteral(COVBKCedent* pCedent, CDBObject* pRecord, COVAttribute* pAttribute)
    : CDBWrap(pRecord), m_pCedent(pCedent), m_pAttribute(pAttribute) {
    m_categories.SetOwning(false);
}

void COVBKLiteral::Attach() {
    // The cedent is used unchecked here, in Detach and in IsValid, so a literal needs a living
    // cedent as long as any of these may be called.
    m_pCedent->AddLiteral(this);
}

void COVBKLiteral::Detach() {
    m_pCedent->RemoveLiteral(this);
}

bool COVBKLiteral::IsValid() const {
    return IsInModelArray(m_pCedent->GetLiterals(), this);
}

bool COVBKLiteral::HasCategory(const COVCategory* pCategory) const {
    return pCategory != nullptr && pCategory->GetAttribute() == m_pAttribute && IsInModelArray(m_categories, pCategory);
}

// The relations are not exclusive. With S = {a, b, c}, T = {b, c} is narrower; T = {a, b, c} is
// equal and narrower too; T = {a, b, c, d} is wider and also overlapping, as d is not in S; T =
// {c, d} only overlaps. An empty T is disjoint from any S, and equal as well if S is empty.
bool COVBKLiteral::Relates(ECategoryRelation relation, const CSortOVCategoryOrderArray& categories) const {
    int nTInS = 0;
    for (int i = 0; i < categories.GetSize(); ++i) {
        nTInS += HasCategory(categories.GetAt(i)) ? 1 : 0;
    }
    const int nT = categories.GetSize();
    const int nS = m_categories.GetSize();
    const bool bSomeTNotInS = nTInS < nT;
    switch (relation) {
    case RelationEqual:
        return nT == nS && !bSomeTNotInS;
    case RelationNarrower:
        // Without the test for an empty T, a literal with no categories would count as narrower
        // than every S.
        return nT > 0 && nT <= nS && !bSomeTNotInS;
    case RelationWider:
        return nS < nT && CountContained(m_categories, categories) == nS && bSomeTNotInS;
    case RelationOverlapping:
        return CountContained(m_categories, categories) > 0 && bSomeTNotInS;
    case RelationDisjoint:
        return nTInS == 0;
    default:
        return false;
    }
}

bool COVBKLiteral::Matches(const CSortOVCategoryOrderArray& categories,
                           const CategoryRelationSwitches& switches) const {
    // The enumerators serve as indexes into the switches, so their order and that of the flags
    // must stay the same. With all flags 0 nothing matches.
    for (int nRelation = 0; nRelation < kCategoryRelationCount; ++nRelation) {
        if (switches[nRelation] != 0 && Relates(static_cast<ECategoryRelation>(nRelation), categories)) {
            return true;
        }
    }
    return false;
}

bool COVBKLiteral::Admits(const SCategoryLiteral& literal, const CategoryRelationSwitches& switches) const {
    // A background literal without categories stands for its whole attribute: it admits each
    // literal on it that is not negated, whatever the switches say.
    return literal.pAttribute == m_pAttribute && !literal.bNegated &&
           (m_categories.GetSize() == 0 || Matches(literal.categories, switches));
}

// The attribute is looked up in the root, so the attributes have to be loaded first. A failed
// lookup leaves it null, which InitFromDB allows for.
template <class Record>
COVBKLiteralOf<Record>::COVBKLiteralOf(COVBKCedent* pCedent, Record* pRecord)
    : COVBKLiteral(pCedent, pRecord, AttributeWrapping(pRecord->m_pAttribute)) {}

template <class Record> bool COVBKLiteralOf<Record>::Delete() {
    while (m_categories.GetSize() > 0) {
        const COVCategory* pCategory = m_categories.GetAt(0);
        // A category without a coefficient has no row to delete and is just dropped from the list.
        if (auto* pCoefficient = GetRecord()->m_coefficients.FindByCategory(pCategory->GetRecord())) {
            if (!pCoefficient->DBDelete()) {
                return false;
            }
            CRecordTransaction::Dispose(pCoefficient);
        }
        // The category leaves the list only once its row is gone, so after a failure the list
        // still starts with the one that failed and a further call resumes there.
        m_categories.RemoveAt(0);
    }
    return COVBKLiteral::Delete();
}

template <class Record> bool COVBKLiteralOf<Record>::InitFromDB() {
    Attach();
    // With no attribute there are no categories to choose from; the literal stays registered, with
    // an empty list, and loading goes on.
    if (m_pAttribute == nullptr) {
        return true;
    }
    const auto& coefficients = GetRecord()->m_coefficients;
    for (int i = 0; i < coefficients.GetSize(); ++i) {
        // A coefficient whose category is not among the attribute's is passed over.
        if (CDBWrap* pCategory =
                FindWrapByDBObject(m_pAttribute->GetCategories(), coefficients.GetAt(i)->m_pCategory)) {
            AddToModelArray(m_categories, pCategory);
        }
    }
    return true;
}

template <class Record> bool COVBKLiteralOf<Record>::AddCategory(COVCategory* pCategory) {
    // A category of another attribute would hang its row under another literal, where this literal's delete
    // does not look; a second row for a category held already would outlive that delete as well.
    if (pCategory == nullptr || pCategory->GetAttribute() != m_pAttribute) {
        return false;
    }
    if (IsInModelArray(m_categories, pCategory)) {
        return true;
    }
    auto* pCoefficient = NewCoefficient(*GetRecord(), pCategory->GetRecord());
    // The row is stored before the category is taken, so a failure leaves the list as it was and
    // only the new coefficient has to be freed.
    if (!pCoefficient->DBInsert()) {
        delete pCoefficient;
        return false;
    }
    AddToModelArray(m_categories, pCategory);
    return true;
}

// The member bodies are defined here and not in the header, so each record kind must be
// instantiated here; a further kind needs its own line and a NewCoefficient overload.
template class COVBKLiteralOf<CDBBKFTAALiteral>;
template class COVBKLiteralOf<CDBBKMILiteral>;

// The cedent must really be a COVBKFTAACedent, as the casts are unchecked, and must have an owner,
// whose record goes into the new one.
COVBKFTAALiteral::COVBKFTAALiteral(COVBKCedent* pCedent, COVAttribute* pAttribute)
    : COVBKLiteralOf(pCedent,
                     new CDBBKFTAALiteral(0, static_cast<COVBKFTAACedent*>(pCedent)->GetOwner()->GetRecord(),
                                          static_cast<COVBKFTAACedent*>(pCedent)->GetRecord()->m_pCedentType,
                                          pAttribute->GetRecord()),
                     pAttribute) {}

void COVBKFTAALiteral::ReleaseDBObject() {
    // Nothing keeps a record that lives in memory only once it left its table.
    delete GetDBObject();
    // Cleared so that the wrap does not keep a pointer to the freed record.
    m_pDBObject = nullptr;
}

COVBKMILiteral::COVBKMILiteral(COVBKMICedent* pCedent, COVAttribute* pAttribute)
    : COVBKLiteralOf(pCedent, NewMILiteralRecord(pCedent->GetRecord(), pAttribute->GetRecord()), pAttribute) {}

int CSortOVBKLiteralOrderArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const auto& first = *static_cast<const COVBKLiteral*>(pElement);
    const auto& second = *static_cast<const COVBKLiteral*>(pSought);
    const CSortOVAttributeNameArray& attributes = g_OVMetabase.GetAttributes();
    // The positions are looked up anew at each comparison, not stored, so the order of a literal
    // list depends on the current order of the root's attributes.
    return CompareByNumbers(
        {{attributes.CExtObArray::Find(first.GetAttribute()), attributes.CExtObArray::Find(second.GetAttribute())}},
        first, second);
}
