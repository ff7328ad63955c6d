/*
 * Defines the four kinds of record that describe what a task searches for, with their columns,
 * owners, default values and rules for deleting and copying. Bags and partial cedents hang on a
 * task, while literals and classes of equivalence hang on a partial cedent, and a literal may also
 * stand in the list of one class. Questions about validity and ownership climb from a record to
 * its owner. Copying goes down the same chain: a partial cedent is stored first, then its classes,
 * then its literals, because a literal finds its new class by position among those already linked
 * to the target.
 */
#include "persist/tasks/DBFTCedentSettings.h"

#include "persist/DBObjectDatabase.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBCategory.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskSettingsOf.h"

#include <memory>

namespace {

// Keys under which the constructors below look up their default rows. The four values are equal,
// but each is used for a different code table, so they cannot stand in for one another.
constexpr long kConjunction = 1;
constexpr long kBasicLiteral = 1;
constexpr long kPositiveGace = 1;
constexpr long kSubsetCoefficient = 1;

// Each entry ties a column to the member that holds its value. A RefColumn also names the table
// whose record the pointer member refers to.
constexpr DBColumnDef kBagColumns[] = {
    RefColumn<"taTask">("TaskID", DBMember<&CDBFTCedentBagSettings::m_pTask>),
    RefColumn<"tsCedentType">("CedentTypeID", DBMember<&CDBFTCedentBagSettings::m_pCedentType>),
    {"MinLen", kDBKindInteger, DBMember<&CDBFTCedentBagSettings::m_nMinLen>},
    {"MaxLen", kDBKindInteger, DBMember<&CDBFTCedentBagSettings::m_nMaxLen>},
    {"Notice", kDBKindMemo, DBMember<&CDBFTCedentBagSettings::m_strNotice>},
};

constexpr DBColumnDef kCedentColumns[] = {
    RefColumn<"taTask">("TaskID", DBMember<&CDBFTCedentSettings::m_pTask>),
    RefColumn<"tsCedentType">("CedentTypeID", DBMember<&CDBFTCedentSettings::m_pCedentType>),
    {"Name", kDBKindText, DBMember<&CDBFTCedentSettings::m_strName>},
    {"MinLen", kDBKindInteger, DBMember<&CDBFTCedentSettings::m_nMinLen>},
    {"MaxLen", kDBKindInteger, DBMember<&CDBFTCedentSettings::m_nMaxLen>},
    RefColumn<"tsBoolOpType">("BoolOpTypeID", DBMember<&CDBFTCedentSettings::m_pBoolOpType>),
    {"SequenceOfLiteralsOnlyFlag", kDBKindBoolean, DBMember<&CDBFTCedentSettings::m_bSequenceOfLiteralsOnlyFlag>},
    {"LinkedCoefficientsFlag", kDBKindBoolean, DBMember<&CDBFTCedentSettings::m_bLinkedCoefficientsFlag>},
    {"Notice", kDBKindMemo, DBMember<&CDBFTCedentSettings::m_strNotice>},
};

// The two category columns refer to the same table, so only the column name and the member tell
// them apart; swapping the members would still compile.
constexpr DBColumnDef kLiteralColumns[] = {
    RefColumn<"tdCedentD">("CedentDID", DBMember<&CDBFTLiteralSettings::m_pCedentSettings>),
    RefColumn<"tmQuantity">("QuantityID", DBMember<&CDBFTLiteralSettings::m_pAttribute>),
    RefColumn<"tsLiteralType">("LiteralTypeID", DBMember<&CDBFTLiteralSettings::m_pLiteralType>),
    RefColumn<"tsGaceType">("GaceTypeID", DBMember<&CDBFTLiteralSettings::m_pGaceType>),
    RefColumn<"tdEquivalenceClass">("EquivalenceClassID", DBMember<&CDBFTLiteralSettings::m_pEquivalenceClass>),
    RefColumn<"tsCoefficientType">("CoefficientTypeID", DBMember<&CDBFTLiteralSettings::m_pCoefficientType>),
    {"MinLen", kDBKindInteger, DBMember<&CDBFTLiteralSettings::m_nMinLen>},
    {"MaxLen", kDBKindInteger, DBMember<&CDBFTLiteralSettings::m_nMaxLen>},
    {"HideCoefficient", kDBKindBoolean, DBMember<&CDBFTLiteralSettings::m_bHideCoefficient>},
    RefColumn<"tmCategory">("CategoryID", DBMember<&CDBFTLiteralSettings::m_pCategory>),
    RefColumn<"tmCategory">("CategoryVarAfterID", DBMember<&CDBFTLiteralSettings::m_pCategoryVarAfter>),
    {"Notice", kDBKindMemo, DBMember<&CDBFTLiteralSettings::m_strNotice>},
};

// Only the owner is listed, because the constructor hands the name to the CDBObjectName base.
constexpr DBColumnDef kEquivalenceClassColumns[] = {
    RefColumn<"tdCedentD">("CedentDID", DBMember<&CDBFTEquivalenceClass::m_pCedentSettings>),
};

// A missing task counts as invalid, so a record without an owner is invalid too.
bool IsValidTask(const CDBTask* pTask) {
    return pTask != nullptr && pTask->IsValid();
}

// Whether the owner of a setting belongs to the task or owner asked about; a null question is always yes.
template <class Owner> bool OwnerBelongsToTask(const Owner* pOwner, const CDBObject* pTask, bool bFlag) {
    // A setting without an owner answers yes to the null question only. The flag goes to the owner
    // unchanged.
    return pTask == nullptr || (pOwner != nullptr && pOwner->BelongsToTask(pTask, bFlag));
}
template <class Owner> bool OwnerBelongsToOwner(const Owner* pOwner, const CDBObject* pAsked) {
    return pAsked == nullptr || (pOwner != nullptr && pOwner->BelongsToOwner(pAsked));
}

// Returns false whether or not the message is shown, so a CanDelete can return the result
// directly.
bool Refuse(bool bShowMessage, RecordMessageRule rule, const char* pszMessage) {
    if (bShowMessage) {
        ShowRecordMessage(rule, pszMessage);
    }
    return false;
}

// Stores a copy (its table then owns it); one that cannot be stored was linked nowhere and is freed.
template <class Record> bool StoreCopy(Record* pCopy) {
    std::unique_ptr<Record> pOwned(pCopy);
    // A null copy is how a literal's CreateCopy reports a class it could not match, and it fails
    // here just like a refused insert. The early return lets the unique_ptr delete the copy.
    if (pOwned == nullptr || !pOwned->DBInsert()) {
        return false;
    }
    // Without the release the record would be deleted at the end of this function while its table
    // still holds it.
    pOwned.release();
    return true;
}

} // namespace

// Cedent bags.

std::span<const DBColumnDef> CDBFTCedentBagSettings::Columns() {
    return kBagColumns;
}

// Only the upper bound is set here; the lower one keeps the 0 of its member initializer. A
// default-constructed bag starts with 0 for both.
CDBFTCedentBagSettings::CDBFTCedentBagSettings(long nID, CDBTask* pTask, CDBCedentType* pCedentType)
    : CDBRecordOf(nID), m_pTask(pTask), m_pCedentType(pCedentType), m_nMaxLen(5), m_strNotice("-") {}

bool CDBFTCedentBagSettings::CanDelete(bool bShowMessage) {
    if (!CDBObject::CanDelete(bShowMessage)) {
        return false;
    }
    // Replacement of the settings is let through here. The exemption for a task that is being
    // deleted is left to the shared check below, which is given the task.
    if (m_pTask == nullptr || m_pTask->m_bSettingsReplacing) {
        return true;
    }
    return MayDeleteSettingsOfResults(m_pTask, bShowMessage, kCedentWithHypothesesRefusal);
}

bool CDBFTCedentBagSettings::IsValid() const {
    return IsValidTask(m_pTask);
}

std::string CDBFTCedentBagSettings::GetName() const {
    // A bag stores no name of its own and shows that of its cedent type, or an empty string
    // without one.
    return m_pCedentType != nullptr ? m_pCedentType->GetName() : std::string();
}

bool CDBFTCedentBagSettings::BelongsToTask(const CDBObject* pTask, bool bFlag) const {
    return OwnerBelongsToTask(m_pTask, pTask, bFlag);
}

bool CDBFTCedentBagSettings::BelongsToOwner(const CDBObject* pOwner) const {
    return OwnerBelongsToOwner(m_pTask, pOwner);
}

void CDBFTCedentBagSettings::AttachToOwner() {
    if (m_pTask != nullptr) {
        m_pTask->AddFTCedentBag(this);
    }
}

void CDBFTCedentBagSettings::DetachFromOwner() {
    if (m_pTask != nullptr) {
        m_pTask->RemoveFTCedentBag(this);
    }
}

CDBFTCedentBagSettings* CDBFTCedentBagSettings::CreateCopy(CDBTask* pTask, CDBCedentType* pCedentType) const {
    // The constructor's default bounds and note are overwritten by the next lines. A new member of
    // the class has to be added here as well, or copies will silently keep its default.
    auto* pCopy = new CDBFTCedentBagSettings(NewID(), pTask, pCedentType);
    pCopy->m_nMinLen = m_nMinLen;
    pCopy->m_nMaxLen = m_nMaxLen;
    pCopy->m_strNotice = m_strNotice;
    return pCopy;
}

bool CDBFTCedentBagSettings::CopyArray(CDBTask* pTarget, const CDBTask*,
                                       const CSortDBChildArray<CDBFTCedentBagSettings>& source) {
    // The list must not be the target's own: storing a copy links it to the target, so the list
    // would grow while the loop walks it.
    for (int i = 0; i < source.GetSize(); ++i) {
        const CDBFTCedentBagSettings* pBag = source.GetAt(i);
        if (!StoreCopy(pBag->CreateCopy(pTarget, pBag->m_pCedentType))) {
            return false;
        }
    }
    return true;
}

// Partial cedents.

std::span<const DBColumnDef> CDBFTCedentSettings::Columns() {
    return kCedentColumns;
}

CDBFTCedentSettings::CDBFTCedentSettings(long nID, CDBTask* pTask, CDBCedentType* pCedentType,
                                         const std::string& strName, long nOrd)
    : CDBRecordOf(nID, nOrd), m_pTask(pTask), m_pCedentType(pCedentType), m_strName(strName), m_nMaxLen(5),
      m_pBoolOpType(FindDBBoolOpType(kConjunction)), m_strNotice("-") {}

bool CDBFTCedentSettings::CanDelete(bool bShowMessage) {
    if (!CDBObjectOrder::CanDelete(bShowMessage)) {
        return false;
    }
    // This test comes before both refusals, because a task that is going away or getting new
    // settings must be able to drop even its last partial cedent.
    if (m_pTask == nullptr || m_pTask->m_bBeingDeleted || m_pTask->m_bSettingsReplacing) {
        return true;
    }
    // Each cedent type is counted separately. Of two partial cedents of one type, one may go; the
    // one left then finds a size of 1 and is refused, however many the other types have.
    if (m_pTask->GetFTCedentSettingsArray(m_pCedentType).GetSize() == 1) {
        return RefuseSettingsDelete(bShowMessage, kLastCedentRefusal);
    }
    if (!m_pTask->GetHypotheses().IsEmpty()) {
        return RefuseSettingsDelete(bShowMessage, kCedentWithHypothesesRefusal);
    }
    return true;
}

bool CDBFTCedentSettings::IsValid() const {
    return IsValidTask(m_pTask);
}

bool CDBFTCedentSettings::BelongsToTask(const CDBObject* pTask, bool bFlag) const {
    return OwnerBelongsToTask(m_pTask, pTask, bFlag);
}

bool CDBFTCedentSettings::BelongsToOwner(const CDBObject* pOwner) const {
    return OwnerBelongsToOwner(m_pTask, pOwner);
}

// The task files partial cedents by cedent type, so attaching and detaching must see the same
// m_pCedentType. Changing it in between would make the removal look in the wrong list.
void CDBFTCedentSettings::AttachToOwner() {
    if (m_pTask != nullptr) {
        m_pTask->AddFTCedentSettings(this, m_pCedentType);
    }
}

void CDBFTCedentSettings::DetachFromOwner() {
    if (m_pTask != nullptr) {
        m_pTask->RemoveFTCedentSettings(this, m_pCedentType);
    }
}

void CDBFTCedentSettings::SetBoolOpType(CDBBoolOpType* pBoolOpType) {
    // Setting the same operator again leaves the task's lists undisturbed.
    if (pBoolOpType == m_pBoolOpType) {
        return;
    }
    DetachFromOwner();
    m_pBoolOpType = pBoolOpType;
    AttachToOwner();
}

CDBFTCedentSettings* CDBFTCedentSettings::CreateCopy(CDBTask* pTask, CDBCedentType* pCedentType, long nOrd) const {
    auto* pCopy = new CDBFTCedentSettings(NewID(), pTask, pCedentType, m_strName, nOrd);
    pCopy->m_nMinLen = m_nMinLen;
    pCopy->m_nMaxLen = m_nMaxLen;
    // The constructor has already chosen conjunction, so without this line a copy would lose any
    // other operator.
    pCopy->m_pBoolOpType = m_pBoolOpType;
    pCopy->m_bSequenceOfLiteralsOnlyFlag = m_bSequenceOfLiteralsOnlyFlag;
    pCopy->m_bLinkedCoefficientsFlag = m_bLinkedCoefficientsFlag;
    pCopy->m_strNotice = m_strNotice;
    return pCopy;
}

bool CDBFTCedentSettings::CopyArray(CDBTask* pTarget, const CDBTask*,
                                    const CSortDBChildArray<CDBFTCedentSettings>& source) {
    for (int i = 0; i < source.GetSize(); ++i) {
        const CDBFTCedentSettings* pCedent = source.GetAt(i);
        // The order number is carried over as it is. Moving results to another task later pairs
        // the partial cedents of both tasks by their position in the list.
        CDBFTCedentSettings* pCopy = pCedent->CreateCopy(pTarget, pCedent->m_pCedentType, pCedent->m_nOrd);
        // The order matters. The partial cedent must be stored before records that refer to it,
        // and the classes before the literals, which look their class up in the copy's list. If
        // StoreCopy fails it has deleted pCopy, and the short circuit keeps the later calls from
        // touching it.
        if (!StoreCopy(pCopy) || !CDBFTEquivalenceClass::CopyArray(pCopy, pCedent) ||
            !CDBFTLiteralSettings::CopyArray(pCopy, pCedent)) {
            return false;
        }
    }
    return true;
}

// Literals.

std::span<const DBColumnDef> CDBFTLiteralSettings::Columns() {
    return kLiteralColumns;
}

// Only fills members; the literal enters the lists of its partial cedent and is counted by the
// task when AttachToOwner runs.
CDBFTLiteralSettings::CDBFTLiteralSettings(long nID, CDBFTCedentSettings* pCedentSettings, CDBAttribute* pAttribute,
                                           long nOrd)
    : CDBRecordOf(nID, nOrd), m_pCedentSettings(pCedentSettings), m_pAttribute(pAttribute),
      m_pLiteralType(FindDBFTLiteralType(kBasicLiteral)), m_pGaceType(FindDBFTGaceType(kPositiveGace)),
      m_pCoefficientType(
          FindCodeRowAs<CDBFTCoefficientType>("tsCoefficientType", kSubsetCoefficient, g_pCurrentMetabase)), m_nMinLen(1), m_nMaxLen(1),
      m_strNotice("-") {}

// A literal stores no task of its own and reaches it through its partial cedent; callers must
// expect null when there is none.
CDBTask* CDBFTLiteralSettings::GetTask() const {
    return m_pCedentSettings != nullptr ? m_pCedentSettings->m_pTask : nullptr;
}

bool CDBFTLiteralSettings::CanDelete(bool bShowMessage) {
    if (!CDBObjectOrder::CanDelete(bShowMessage)) {
        return false;
    }
    return MayDeleteSettingsOfResults(GetTask(), bShowMessage, kLiteralWithHypothesesRefusal);
}

// A literal with no attribute can still be valid, but one whose attribute has become invalid is
// not.
bool CDBFTLiteralSettings::IsValid() const {
    return m_pCedentSettings != nullptr && m_pCedentSettings->IsValid() &&
           (m_pAttribute == nullptr || m_pAttribute->IsValid());
}

bool CDBFTLiteralSettings::BelongsToTask(const CDBObject* pTask, bool bFlag) const {
    return OwnerBelongsToTask(m_pCedentSettings, pTask, bFlag);
}

bool CDBFTLiteralSettings::BelongsToOwner(const CDBObject* pOwner) const {
    return OwnerBelongsToOwner(m_pCedentSettings, pOwner);
}

// Links the literal in three places: the partial cedent's list, the list of its class if it has
// one, and the task's record of attribute uses. Without a partial cedent none of them is touched.
// DetachFromOwner undoes exactly these steps, so a change to one method needs its counterpart in
// the other.
void CDBFTLiteralSettings::AttachToOwner() {
    if (m_pCedentSettings == nullptr) {
        return;
    }
    m_pCedentSettings->AddLiteral(this);
    if (m_pEquivalenceClass != nullptr) {
        m_pEquivalenceClass->AddLiteral(this);
    }
    if (CDBTask* pTask = GetTask()) {
        pTask->AddAttributeUse(m_pAttribute);
    }
}

void CDBFTLiteralSettings::DetachFromOwner() {
    if (m_pCedentSettings == nullptr) {
        return;
    }
    m_pCedentSettings->RemoveLiteral(this);
    if (m_pEquivalenceClass != nullptr) {
        m_pEquivalenceClass->RemoveLiteral(this);
    }
    // The task releases whatever attribute the member holds at this moment, so the member may be
    // changed only after detaching.
    if (CDBTask* pTask = GetTask()) {
        pTask->ReleaseAttributeUse(m_pAttribute);
    }
}

// The records whose use counts this literal adds to. Entries may be null, and one category can
// appear twice. The setters below adjust the same three references, so a new counted member needs
// both.
std::vector<CDBObject*> CDBFTLiteralSettings::CountedReferences() const {
    return {m_pAttribute, m_pCategory, m_pCategoryVarAfter};
}

void CDBFTLiteralSettings::SetAttribute(CDBAttribute* pAttribute) {
    if (pAttribute == m_pAttribute) {
        return;
    }
    // The old attribute's count is lowered and the literal detached while the member still points
    // to the old attribute. Only then is the new one assigned, linked and counted. Assigning
    // earlier would release a use of the new attribute and leave the old one counted.
    LowerUsedCounts({m_pAttribute});
    DetachFromOwner();
    m_pAttribute = pAttribute;
    AttachToOwner();
    RaiseUsedCounts({m_pAttribute});
}

void CDBFTLiteralSettings::SetCategory(CDBCategory* pCategory) {
    if (pCategory != m_pCategory) {
        // Categories play no part in the lists the literal joins, so moving the use count is
        // enough and no detaching is needed.
        MoveUsedCount(m_pCategory, pCategory);
        m_pCategory = pCategory;
    }
}

void CDBFTLiteralSettings::SetCategoryVarAfter(CDBCategory* pCategory) {
    if (pCategory != m_pCategoryVarAfter) {
        MoveUsedCount(m_pCategoryVarAfter, pCategory);
        m_pCategoryVarAfter = pCategory;
    }
}

// Moves the literal between class lists only, since its place in the partial cedent and the
// attribute use do not depend on the class. Null takes it out of its class.
void CDBFTLiteralSettings::SetEquivalenceClass(CDBFTEquivalenceClass* pClass) {
    if (pClass == m_pEquivalenceClass) {
        return;
    }
    if (m_pEquivalenceClass != nullptr) {
        m_pEquivalenceClass->RemoveLiteral(this);
    }
    m_pEquivalenceClass = pClass;
    if (m_pEquivalenceClass != nullptr) {
        m_pEquivalenceClass->AddLiteral(this);
    }
}

CDBFTLiteralSettings* CDBFTLiteralSettings::CreateCopy(CDBFTCedentSettings* pTarget) const {
    CDBFTEquivalenceClass* pClass = nullptr;
    if (m_pEquivalenceClass != nullptr) {
        // The class is matched by position. A class at index 2 maps to index 2 of the target if
        // that has three classes; with only two, 2 is out of range and the result is null. A class
        // that is not in the source's own list gives a negative index and the same result.
        const int nIndex =
            m_pCedentSettings != nullptr ? FindRecordIndex(m_pCedentSettings->m_equivalenceClasses, m_pEquivalenceClass)
                                         : -1;
        if (nIndex < 0 || nIndex >= pTarget->m_equivalenceClasses.GetSize()) {
            return nullptr;
        }
        pClass = pTarget->m_equivalenceClasses.GetAt(nIndex);
    }
    // Created only after the class has been found, so the early return above has nothing to free.
    auto* pCopy = new CDBFTLiteralSettings(NewID(), pTarget, m_pAttribute, m_nOrd);
    pCopy->m_pLiteralType = m_pLiteralType;
    pCopy->m_pGaceType = m_pGaceType;
    pCopy->m_pCoefficientType = m_pCoefficientType;
    pCopy->m_nMinLen = m_nMinLen;
    pCopy->m_nMaxLen = m_nMaxLen;
    pCopy->m_bHideCoefficient = m_bHideCoefficient;
    // Assigned directly instead of through the setters, so that a copy not yet stored changes no
    // use counts.
    pCopy->m_pCategory = m_pCategory;
    pCopy->m_pCategoryVarAfter = m_pCategoryVarAfter;
    pCopy->m_strNotice = m_strNotice;
    // SetEquivalenceClass would put the copy in the class's list at once; AttachToOwner does that
    // later, and a copy that is thrown away must not be left there.
    pCopy->m_pEquivalenceClass = pClass;
    return pCopy;
}

bool CDBFTLiteralSettings::CopyArray(CDBFTCedentSettings* pTarget, const CDBFTCedentSettings* pSource) {
    for (int i = 0; i < pSource->m_literals.GetSize(); ++i) {
        // Needs the target's classes to be in place already; a literal whose class has no
        // counterpart ends the copying here.
        if (!StoreCopy(pSource->m_literals.GetAt(i)->CreateCopy(pTarget))) {
            return false;
        }
    }
    return true;
}

// Classes of equivalence.

std::span<const DBColumnDef> CDBFTEquivalenceClass::Columns() {
    return kEquivalenceClassColumns;
}

bool CDBFTEquivalenceClass::CanDelete(bool bShowMessage) {
    if (!CDBObjectName::CanDelete(bShowMessage)) {
        return false;
    }
    // Deleting a class that still has literals would leave their m_pEquivalenceClass pointing to a
    // deleted record, so they have to leave the class first.
    return m_literals.IsEmpty() || Refuse(bShowMessage, RecordMessageRule::BoxedEvenWhenQuiet,
                                          "Class of equivalence cannot be deleted because it is not empty!");
}

bool CDBFTEquivalenceClass::IsValid() const {
    return m_pCedentSettings != nullptr && m_pCedentSettings->IsValid();
}

bool CDBFTEquivalenceClass::BelongsToTask(const CDBObject* pTask, bool bFlag) const {
    return OwnerBelongsToTask(m_pCedentSettings, pTask, bFlag);
}

bool CDBFTEquivalenceClass::BelongsToOwner(const CDBObject* pOwner) const {
    return OwnerBelongsToOwner(m_pCedentSettings, pOwner);
}

void CDBFTEquivalenceClass::AttachToOwner() {
    if (m_pCedentSettings != nullptr) {
        m_pCedentSettings->AddEquivalenceClass(this);
    }
}

void CDBFTEquivalenceClass::DetachFromOwner() {
    if (m_pCedentSettings != nullptr) {
        m_pCedentSettings->RemoveEquivalenceClass(this);
    }
}

void CDBFTEquivalenceClass::AddLiteral(CDBFTLiteralSettings* pLiteral) {
    m_literals.AddSorted(pLiteral);
}

void CDBFTEquivalenceClass::RemoveLiteral(const CDBFTLiteralSettings* pLiteral) {
    // Searching first makes the removal of a literal that is not in the list do nothing.
    if (const int nIndex = FindRecordIndex(m_literals, pLiteral); nIndex >= 0) {
        m_literals.RemoveAt(nIndex);
    }
}

bool CDBFTEquivalenceClass::CopyArray(CDBFTCedentSettings* pTarget, const CDBFTCedentSettings* pSource) {
    for (int i = 0; i < pSource->m_equivalenceClasses.GetSize(); ++i) {
        // The new classes start without literals; each copied literal joins its class when it is
        // attached afterwards.
        if (!StoreCopy(new CDBFTEquivalenceClass(NewID(), pSource->m_equivalenceClasses.GetAt(i)->m_strName, pTarget))) {
            return false;
        }
    }
    return true;
}

// Reached from the class's AttachToOwner, which relies on the class's owner pointer being set
// already. Only the list changes here.
void CDBFTCedentSettings::AddEquivalenceClass(CDBFTEquivalenceClass* pClass) {
    m_equivalenceClasses.AddChild(pClass);
}

void CDBFTCedentSettings::RemoveEquivalenceClass(const CDBFTEquivalenceClass* pClass) {
    m_equivalenceClasses.RemoveChild(pClass);
}

// The literal's AttachToOwner calls this and also updates the class and the task. Calling it alone
// would leave those two out of step.
void CDBFTCedentSettings::AddLiteral(CDBFTLiteralSettings* pLiteral) {
    m_literals.AddChild(pLiteral);
}

void CDBFTCedentSettings::RemoveLiteral(const CDBFTLiteralSettings* pLiteral) {
    m_literals.RemoveChild(pLiteral);
}
