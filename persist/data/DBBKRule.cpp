/*
 * Maintains two trees of cedents, literals and coefficients that hang on mutual dependencies. In
 * the first, each tree starts at a rule, and its cedents and literals are made in memory: the
 * table loads build default ones from the rules, and attaching a literal or a coefficient makes
 * the parent it lacks. The cedent load walks the rule array and the literal load walks the cedent
 * array, so these arrays must be filled in that order. In the second tree, the MI classes, records
 * point straight to their parents and attaching only links them. Deleting a parent takes its
 * children along in both.
 */
#include "persist/data/DBBKRule.h"

#include "persist/DBObjectDatabase.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBCategory.h"
#include "persist/data/DBMutualDep.h"
#include "persist/data/RecordTransaction.h"

#include <memory>

namespace {

// IDs of rows in tsCedentType. A cedent of another type, or of none, is listed with the
// antecedents but gets no default literal.
constexpr long kAntecedent = 2;
constexpr long kSuccedent = 3;
constexpr long kCondition = 4;

using Rule = CDBBKFTAARule;
using Cedent = CDBBKFTAACedent;
using Literal = CDBBKFTAALiteral;
using Coefficient = CDBBKFTAACoefficient;

constexpr DBColumnDef kRuleColumns[] = {
    RefColumn<"tmQuantityMutualDep">("QuantityMutualDepID", DBMember<&Rule::m_pMutualDep>),
    {"Notice", kDBKindMemo, DBMember<&Rule::m_strNotice>},
};

constexpr DBColumnDef kCedentColumns[] = {
    RefColumn<"tbFTAtomicAssociationRule">("BKFTAARuleID", DBMember<&Cedent::m_pRule>),
    RefColumn<"tsCedentType">("CedentTypeID", DBMember<&Cedent::m_pCedentType>),
};

// The literal's attribute has no column: the constructor receives it, taken from a mutual
// dependency or from a coefficient's category.
constexpr DBColumnDef kLiteralColumns[] = {
    RefColumn<"tbFTAtomicAssociationRule">("BKFTAARuleID", DBMember<&Literal::m_pRule>),
    RefColumn<"tsCedentType">("CedentTypeID", DBMember<&Literal::m_pCedentType>),
};

// The rule has a different column name here than in the cedent and literal lists, though all three
// refer to the same table.
constexpr DBColumnDef kCoefficientColumns[] = {
    RefColumn<"tbFTAtomicAssociationRule">("FTAtomicAssociationRuleID", DBMember<&Coefficient::m_pRule>),
    RefColumn<"tsCedentType">("CedentTypeID", DBMember<&Coefficient::m_pCedentType>),
    RefColumn<"tmCategory">("CategoryID", DBMember<&Coefficient::m_pCategory>),
};

constexpr DBColumnDef kMICedentColumns[] = {
    RefColumn<"tmQuantityMutualDep">("MutualDepID", DBMember<&CDBBKMICedent::m_pMutualDep>),
    RefColumn<"tsCedentType">("CedentTypeID", DBMember<&CDBBKMICedent::m_pCedentType>),
};

constexpr DBColumnDef kMILiteralColumns[] = {
    RefColumn<"tiBKMICedent">("BKMICedentID", DBMember<&CDBBKMILiteral::m_pCedent>),
    RefColumn<"tmQuantity">("QuantityID", DBMember<&CDBBKMILiteral::m_pAttribute>),
};

constexpr DBColumnDef kMICoefficientColumns[] = {
    RefColumn<"tbBKMILiteral">("BKMILiteralID", DBMember<&CDBBKMICoefficient::m_pLiteral>),
    RefColumn<"tmCategory">("CategoryID", DBMember<&CDBBKMICoefficient::m_pCategory>),
};

// Without a type the result is 0, so two records that both lack one count as being of the same
// type.
long CedentTypeID(const CDBCedentType* pCedentType) {
    return pCedentType != nullptr ? pCedentType->GetID() : 0;
}

// Stores a record made in memory for another (a cedent for a literal, a literal for a coefficient) in the
// database of that other; null when it cannot be.
template <class Record> Record* StoreMadeRecord(std::unique_ptr<Record> pRecord, CDBObjectDatabase* pDatabase) {
    // The database is set before the insert, so that the record goes where the one it is made for
    // lives. After a failed insert the unique_ptr destroys the record; after a successful one it
    // must let go, because the caller keeps using the pointer.
    pRecord->SetDatabase(pDatabase);
    return pRecord->DBInsert() ? pRecord.release() : nullptr;
}

// The rule's first cedent of exactly the literal's type in the list for that type, made when there is none.
Cedent* FindOrCreateCedent(const Literal& literal) {
    // The literal must have a rule. GetCedentList puts unknown types among the antecedents, so a
    // list can mix types and each entry's own type is compared. A literal without a type (0)
    // searches the antecedent list, passes over a cedent of type 2 and gets a new cedent of type
    // 0, which belongs in that same list.
    const long nType = CedentTypeID(literal.m_pCedentType);
    CSortDBChildArray<Cedent>& cedents = literal.m_pRule->GetCedentList(nType);
    for (int i = 0; i < cedents.GetSize(); ++i) {
        if (CedentTypeID(cedents.GetAt(i)->m_pCedentType) == nType) {
            return cedents.GetAt(i);
        }
    }
    return StoreMadeRecord(std::make_unique<Cedent>(0, literal.m_pRule, literal.m_pCedentType), literal.GetDatabase());
}

// The rule's first literal of the coefficient's cedent type and of its category's attribute, made when there is
// none.
Literal* FindOrCreateLiteral(const Coefficient& coefficient) {
    // Rule and category must be set, which AttachToOwner checks before it calls. A literal made
    // here looks for its cedent when it is attached, so one coefficient can bring both missing
    // levels into being.
    const long nType = CedentTypeID(coefficient.m_pCedentType);
    CDBAttribute* pAttribute = coefficient.m_pCategory->m_pAttribute;
    const CSortDBChildArray<Literal>& literals = coefficient.m_pRule->m_literals;
    for (int i = 0; i < literals.GetSize(); ++i) {
        Literal* pLiteral = literals.GetAt(i);
        // Type and attribute must both match: two categories of one attribute share a literal
        // within a cedent type, but not across antecedent and succedent.
        if (CedentTypeID(pLiteral->m_pCedentType) == nType && pLiteral->m_pAttribute == pAttribute) {
            return pLiteral;
        }
    }
    return StoreMadeRecord(std::make_unique<Literal>(0, coefficient.m_pRule, coefficient.m_pCedentType, pAttribute),
                           coefficient.GetDatabase());
}

} // namespace

std::span<const DBColumnDef> CDBBKFTAARule::Columns() {
    return kRuleColumns;
}

CDBBKFTAARule::CDBBKFTAARule(long nID, CDBMutualDep* pMutualDep)
    : CDBRecordOf(nID), m_pMutualDep(pMutualDep), m_strNotice("-") {}

bool CDBBKFTAARule::DBInsert() {
    // The ID given to the constructor is replaced here, so the rule's final ID is known only once
    // the insert has run.
    SetID(NewIDInItsTable(*this));
    return CDBRecordOf::DBInsert();
}

bool CDBBKFTAARule::DBDelete() {
    // Literals go by way of their cedents, whose own delete names them. Coefficients are named
    // here as well, since one without a category belongs to no literal and would otherwise be left
    // behind.
    return DeleteWithChildren(
        *this, [this] { return CDBRecordOf::DBDelete(); }, m_cedents, m_coefficients);
}

void CDBBKFTAARule::AttachToOwner() {
    if (m_pMutualDep != nullptr) {
        m_pMutualDep->AddBKFTAARule(this);
    }
}

void CDBBKFTAARule::DetachFromOwner() {
    if (m_pMutualDep != nullptr) {
        m_pMutualDep->RemoveBKFTAARule(this);
    }
}

CSortDBChildArray<CDBBKFTAACedent>& CDBBKFTAARule::GetCedentList(long nCedentTypeID) {
    // Every ID leads to some list, and the same ID to the same one; attaching and detaching a
    // cedent rely on that to meet in one list.
    switch (nCedentTypeID) {
    case kSuccedent:
        return m_succedents;
    case kCondition:
        return m_conditions;
    default:
        return m_antecedents;
    }
}

std::span<const DBColumnDef> CDBBKFTAACedent::Columns() {
    return kCedentColumns;
}

CDBBKFTAACedent::CDBBKFTAACedent(long nID, CDBBKFTAARule* pRule, CDBCedentType* pCedentType)
    : CDBMemoryRecordOf(nID), m_pRule(pRule), m_pCedentType(pCedentType) {}

bool CDBBKFTAACedent::DBDelete() {
    return DeleteWithChildren(
        *this, [this] { return CDBMemoryRecordOf::DBDelete(); }, m_literals);
}

void CDBBKFTAACedent::AttachToOwner() {
    if (m_pRule != nullptr) {
        m_pRule->m_cedents.AddChild(this);
        // The type chooses the list now and again on detach, so it must not change in between. A
        // cedent attached as type 3 and then changed to 4 would be sought among the conditions and
        // stay among the succedents.
        m_pRule->GetCedentList(CedentTypeID(m_pCedentType)).AddChild(this);
    }
}

void CDBBKFTAACedent::DetachFromOwner() {
    if (m_pRule != nullptr) {
        m_pRule->m_cedents.RemoveChild(this);
        m_pRule->GetCedentList(CedentTypeID(m_pCedentType)).RemoveChild(this);
    }
}

bool CSortDBBKFTAACedentArray::DBLoadTable() {
    const CDBObjectDatabase* pDatabase = GetDatabase();
    // Nothing is read from the database here: the cedents are derived from the rules already in
    // memory, and a rule added later gets none from this load.
    const CSortDBBKFTAARuleArray* pRules =
        pDatabase != nullptr ? pDatabase->GetTable<CSortDBBKFTAARuleArray>() : nullptr;
    return pRules != nullptr && BuildRuleCedents(*pRules);
}

bool CSortDBBKFTAACedentArray::BuildRuleCedents(const CSortDBBKFTAARuleArray& rules) {
    for (int i = 0; i < rules.GetSize(); ++i) {
        // Two rules lead to six cedents, three for each rule in the order 2, 3, 4.
        for (long nType : {kAntecedent, kSuccedent, kCondition}) {
            StoreMadeRecord(std::make_unique<Cedent>(
                                0, rules.GetAt(i), FindCodeRowAs<CDBCedentType>("tsCedentType", nType, GetDatabase())),
                            GetDatabase());
        }
    }
    return true;
}

std::span<const DBColumnDef> CDBBKFTAALiteral::Columns() {
    return kLiteralColumns;
}

CDBBKFTAALiteral::CDBBKFTAALiteral(long nID, CDBBKFTAARule* pRule, CDBCedentType* pCedentType, CDBAttribute* pAttribute)
    : CDBMemoryRecordOf(nID), m_pRule(pRule), m_pCedentType(pCedentType), m_pAttribute(pAttribute) {}

bool CDBBKFTAALiteral::DBDelete() {
    return DeleteWithChildren(
        *this, [this] { return CDBMemoryRecordOf::DBDelete(); }, m_coefficients);
}

void CDBBKFTAALiteral::AttachToOwner() {
    // Cedents are found through the rule, so a literal without one stays unlinked altogether.
    if (m_pRule == nullptr) {
        return;
    }
    m_pRule->m_literals.AddChild(this);
    // The cedent is remembered, so that detaching takes the literal out of the list it was put in
    // without another search.
    m_pCedent = FindOrCreateCedent(*this);
    if (m_pCedent != nullptr) {
        m_pCedent->m_literals.AddChild(this);
    }
}

void CDBBKFTAALiteral::DetachFromOwner() {
    if (m_pRule != nullptr) {
        m_pRule->m_literals.RemoveChild(this);
    }
    if (m_pCedent != nullptr) {
        m_pCedent->m_literals.RemoveChild(this);
    }
}

bool CSortDBBKFTAALiteralArray::DBLoadTable() {
    const CDBObjectDatabase* pDatabase = GetDatabase();
    // The cedents must be in their array by now, as only those found there receive a default
    // literal.
    const CSortDBBKFTAACedentArray* pCedents =
        pDatabase != nullptr ? pDatabase->GetTable<CSortDBBKFTAACedentArray>() : nullptr;
    return pCedents != nullptr && BuildCedentLiterals(*pCedents);
}

bool CSortDBBKFTAALiteralArray::BuildCedentLiterals(const CSortDBBKFTAACedentArray& cedents) {
    for (int i = 0; i < cedents.GetSize(); ++i) {
        const Cedent& cedent = *cedents.GetAt(i);
        const long nType = CedentTypeID(cedent.m_pCedentType);
        const CDBMutualDep* pMutualDep = cedent.m_pRule != nullptr ? cedent.m_pRule->m_pMutualDep : nullptr;
        // A mutual dependency names two attributes, so a condition gets no default literal. With
        // row attribute A and column attribute B, the cedent of type 2 gets a literal on A, the
        // one of type 3 a literal on B and the one of type 4 none.
        if ((nType != kAntecedent && nType != kSuccedent) || pMutualDep == nullptr) {
            continue;
        }
        CDBAttribute* pAttribute = nType == kAntecedent ? pMutualDep->m_pRowAttribute : pMutualDep->m_pColAttribute;
        if (pAttribute != nullptr) {
            // The new literal is given the rule and the type, not the cedent: on attaching it
            // searches the rule's list for the first cedent of that type.
            StoreMadeRecord(std::make_unique<Literal>(0, cedent.m_pRule, cedent.m_pCedentType, pAttribute),
                            GetDatabase());
        }
    }
    return true;
}

std::span<const DBColumnDef> CDBBKFTAACoefficient::Columns() {
    return kCoefficientColumns;
}

CDBBKFTAACoefficient::CDBBKFTAACoefficient(long nID, CDBBKFTAARule* pRule, CDBCedentType* pCedentType,
                                           CDBCategory* pCategory)
    : CDBRecordOf(nID), m_pRule(pRule), m_pCedentType(pCedentType), m_pCategory(pCategory) {}

void CDBBKFTAACoefficient::AttachToOwner() {
    if (m_pRule == nullptr) {
        return;
    }
    m_pRule->m_coefficients.AddChild(this);
    // The attribute that selects the literal comes from the category, so without a category the
    // coefficient is listed with the rule alone.
    if (m_pCategory == nullptr) {
        return;
    }
    m_pLiteral = FindOrCreateLiteral(*this);
    if (m_pLiteral != nullptr) {
        m_pLiteral->m_coefficients.AddChild(this);
    }
}

void CDBBKFTAACoefficient::DetachFromOwner() {
    if (m_pRule != nullptr) {
        m_pRule->m_coefficients.RemoveChild(this);
    }
    if (m_pLiteral != nullptr) {
        m_pLiteral->m_coefficients.RemoveChild(this);
        // Cleared so that a second detach does not reach for a literal already left. The literal
        // itself remains, even if this was its last coefficient.
        m_pLiteral = nullptr;
    }
}

// The entry is null for a coefficient without a category.
std::vector<CDBObject*> CDBBKFTAACoefficient::CountedReferences() const {
    return {m_pCategory};
}

std::span<const DBColumnDef> CDBBKMICedent::Columns() {
    return kMICedentColumns;
}

// The delete descends one level at a time: the cedent names its literals, and each literal names
// its coefficients in its own DBDelete.
bool CDBBKMICedent::DBDelete() {
    return DeleteWithChildren(
        *this, [this] { return CDBRecordOf::DBDelete(); }, m_literals);
}

void CDBBKMICedent::AttachToOwner() {
    if (m_pMutualDep != nullptr) {
        m_pMutualDep->AddBKMICedent(this);
    }
}

void CDBBKMICedent::DetachFromOwner() {
    if (m_pMutualDep != nullptr) {
        m_pMutualDep->RemoveBKMICedent(this);
    }
}

std::span<const DBColumnDef> CDBBKMILiteral::Columns() {
    return kMILiteralColumns;
}

bool CDBBKMILiteral::DBDelete() {
    return DeleteWithChildren(
        *this, [this] { return CDBRecordOf::DBDelete(); }, m_coefficients);
}

// No cedent is sought or made here, unlike for a rule's literal: without a cedent pointer the
// literal joins no list.
void CDBBKMILiteral::AttachToOwner() {
    if (m_pCedent != nullptr) {
        m_pCedent->m_literals.AddChild(this);
    }
}

void CDBBKMILiteral::DetachFromOwner() {
    if (m_pCedent != nullptr) {
        m_pCedent->m_literals.RemoveChild(this);
    }
}

std::vector<CDBObject*> CDBBKMILiteral::CountedReferences() const {
    return {m_pAttribute};
}

std::span<const DBColumnDef> CDBBKMICoefficient::Columns() {
    return kMICoefficientColumns;
}

// The parent literal has to be set beforehand; a coefficient without one is skipped and is not
// deleted along with any literal.
void CDBBKMICoefficient::AttachToOwner() {
    if (m_pLiteral != nullptr) {
        m_pLiteral->m_coefficients.AddChild(this);
    }
}

void CDBBKMICoefficient::DetachFromOwner() {
    if (m_pLiteral != nullptr) {
        m_pLiteral->m_coefficients.RemoveChild(this);
    }
}

// As with a rule's coefficient, the category is the one reference listed, and it can be null.
std::vector<CDBObject*> CDBBKMICoefficient::CountedReferences() const {
    return {m_pCategory};
}
