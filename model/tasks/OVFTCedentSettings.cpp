/*
 * Holds the model side of a task's cedent settings on three levels: bags for a cedent type,
 * partial cedents, and literals on attributes. Each object wraps a stored record, and the setters
 * change the record along with any link the wrapper keeps, then report the change through
 * AddChangeParam. A bag reaches its cedents through the task, by cedent type, while a cedent holds
 * its own literals and equivalence classes. Loading a cedent brings in its classes and then its
 * literals; deletion goes from the bottom up. The effective lengths combine the limits of a bag
 * with those of its cedents.
 */
#include "model/tasks/OVFTCedentSettings.h"

#include "base/AutoGuards.h"
#include "base/OutputASCII.h"
#include "base/Texts.h"
#include "model/OVAttribute.h"
#include "model/OVCategory.h"
#include "model/OVDataTable.h"
#include "model/OVMetabase.h"
#include "model/OVTask.h"
#include "model/TagOVObjectMap.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBCategory.h"
#include "persist/data/RecordMessages.h"
#include "persist/data/RecordTransaction.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "persist/tasks/DBTask.h"

#include <algorithm>

namespace {

// These constants are compared with row IDs obtained through IDOf, so they have to match the IDs
// of the stored type rows.
constexpr long kDisjunction = 2;
constexpr long kNegativeGace = 2;
constexpr long kBothGace = 3;
// The range is inclusive at both ends: coefficient types 7, 8 and 9 are shown without a length
// range in GetLiteralText.
constexpr long kFirstBooleanCoefficient = 7;
constexpr long kLastBooleanCoefficient = 9;

// A missing row counts as ID 0, which equals none of the constants above, so an unset type falls
// into the default case of every test here.
long IDOf(const CDBObject* pRow) {
    return pRow != nullptr ? pRow->GetID() : 0;
}

// The dash is static because the function returns a reference, which has to outlive the call.
const std::string& NameOrDash(const CDBWrapName* pObject) {
    static const std::string dash = "-";
    return pObject != nullptr ? pObject->GetName() : dash;
}

// The cast is unchecked: the array must hold partial cedents of this class and nothing else.
COVFTCedentSettings* CedentAt(const CSortOVSettingsOrderArray& cedents, int nIndex) {
    return static_cast<COVFTCedentSettings*>(cedents.GetAt(nIndex));
}

// The attribute wrappers must already be in the metabase when literals are loaded, since the
// loading constructor looks its attribute up here.
COVAttribute* AttributeOf(const CDBAttribute* pRecord) {
    return static_cast<COVAttribute*>(FindWrapByDBObject(g_OVMetabase.GetAttributes(), pRecord));
}

// The attribute's category that wraps the record; none without an attribute.
COVCategory* CategoryOf(const COVAttribute* pAttribute, const CDBCategory* pRecord) {
    return pAttribute != nullptr ? static_cast<COVCategory*>(FindWrapByDBObject(pAttribute->GetCategories(), pRecord))
                                 : nullptr;
}

CDBCategory* RecordOf(const COVCategory* pCategory) {
    return pCategory != nullptr ? pCategory->GetRecord() : nullptr;
}

// The category of the same name in the attribute; none asked for gives none and success.
bool FindNamesake(const COVCategory* pCategory, const COVAttribute& attribute, COVCategory*& pFound) {
    // Cleared first, so a failed search leaves null in the output and not an earlier value.
    pFound = nullptr;
    if (pCategory == nullptr) {
        return true;
    }
    // The categories are in their order, not by name.
    const CSortOVCategoryOrderArray& categories = attribute.GetCategories();
    // Stops at the first match, and the comparison ignores case: "Yes" finds "YES".
    for (int i = 0; pFound == nullptr && i < categories.GetSize(); ++i) {
        if (CompareNoCase(categories.GetAt(i)->GetName(), pCategory->GetName()) == 0) {
            pFound = categories.GetAt(i);
        }
    }
    return pFound != nullptr;
}

} // namespace

// Cedent bags.

int CSortOVFTCedentBagSettingsArray::Compare(const CObject* pElement, const CObject* pSought) const {
    // Bags are sorted by the order number of their cedent type, a missing type counting as 0.
    // Orders 1 and 3 give -1, and 3 and 1 give 1. Equal orders are left to the base comparison.
    const CDBCedentType* pElementType = static_cast<const COVFTCedentBagSettings*>(pElement)->GetCedentType();
    const CDBCedentType* pSoughtType = static_cast<const COVFTCedentBagSettings*>(pSought)->GetCedentType();
    const long nElement = pElementType != nullptr ? pElementType->m_nOrd : 0;
    const long nSought = pSoughtType != nullptr ? pSoughtType->m_nOrd : 0;
    if (nElement != nSought) {
        return nElement < nSought ? -1 : 1;
    }
    return CSortDBWrapArray::Compare(pElement, pSought);
}

// Compares type records by address, so the caller must pass the same record object that the bag
// refers to. Passing null finds a bag without a type; no match gives null.
COVFTCedentBagSettings* CSortOVFTCedentBagSettingsArray::FindByCedentType(const CDBCedentType* pCedentType) const {
    for (int i = 0; i < GetSize(); ++i) {
        if (GetAt(i)->GetCedentType() == pCedentType) {
            return GetAt(i);
        }
    }
    return nullptr;
}

// The offset is added to the newly drawn ID: if NewID gives 40, an offset of 2 makes the record's
// ID 42.
COVFTCedentBagSettings::COVFTCedentBagSettings(COVTask* pTask, CDBCedentType* pCedentType, long nIDOffset)
    : CDBWrap(new CDBFTCedentBagSettings(CDBFTCedentBagSettings::NewID() + nIDOffset, pTask->GetRecord(), pCedentType)),
      m_pTask(pTask) {}

COVFTCedentBagSettings::COVFTCedentBagSettings(COVTask* pTask, CDBFTCedentBagSettings* pRecord)
    : CDBWrap(pRecord), m_pTask(pTask) {}

bool COVFTCedentBagSettings::Delete() {
    // The guard is created before the cedents are deleted and lives until the method returns, on
    // the failing path as well.
    const CAutoOnOff beingDeleted(&m_pTask->GetRecord()->m_bBeingDeleted);
    // The array belongs to the task, so this deletes the task's partial cedents of this bag's
    // type. If that fails, the bag itself stays.
    if (!DeleteObjectArray(GetCedentSettingsArray())) {
        return false;
    }
    return CDBWrap::Delete();
}

// Validity is membership: a bag counts as valid while the task's list of bags contains it.
bool COVFTCedentBagSettings::IsValid() const {
    return IsInModelArray(m_pTask->GetCedentBags(), this);
}

void COVFTCedentBagSettings::Attach() {
    m_pTask->AddCedentBag(this);
}

void COVFTCedentBagSettings::Detach() {
    m_pTask->RemoveCedentBag(this);
}

bool COVFTCedentBagSettings::GetParam(std::string& strText, std::string_view strName) {
    if (CompareNoCase(strName, "LiteralCount") == 0) {
        const CSortOVSettingsOrderArray& cedents = GetCedentSettingsArray();
        // Adds up the literals of all the bag's partial cedents: two cedents with 2 and 3 literals
        // give "5", and a bag without cedents gives "0".
        long nLiterals = 0;
        for (int i = 0; i < cedents.GetSize(); ++i) {
            nLiterals += CedentAt(cedents, i)->GetLiterals().GetSize();
        }
        strText = std::to_string(nLiterals);
        return true;
    }
    return CDBWrap::GetParam(strText, strName);
}

bool COVFTCedentBagSettings::GetArray(CExtObArray*& pArray, std::string_view strName) {
    CTagOVObjectArrayMap arrays("ZurExport.OVFTCedentBagSettings.Array");
    // The address is that of the task's own array, not of a copy, so changes made through the
    // result reach the task.
    arrays.AddArray("FTCedentSettings", &GetCedentSettingsArray());
    return arrays.FindArray(strName, pArray);
}

CDBFTCedentBagSettings* COVFTCedentBagSettings::GetRecord() const {
    return static_cast<CDBFTCedentBagSettings*>(m_pDBObject);
}

CDBCedentType* COVFTCedentBagSettings::GetCedentType() const {
    return GetRecord()->m_pCedentType;
}

// The bag stores no list of its own. It asks the task with its cedent type, so whatever is added
// to or removed from the task's array shows here at once.
CSortOVSettingsOrderArray& COVFTCedentBagSettings::GetCedentSettingsArray() const {
    return m_pTask->GetCedentSettingsArray(GetCedentType());
}

// The bag can't be shorter than its cedents' minimum lengths together. With a bag minimum of 1 and
// cedent minimums of 1 and 2 the result is 3; with a bag minimum of 5 it is 5. Without cedents the
// bag's own minimum remains.
long COVFTCedentBagSettings::GetEffectiveMinLen() const {
    const CSortOVSettingsOrderArray& cedents = GetCedentSettingsArray();
    long nSum = 0;
    for (int i = 0; i < cedents.GetSize(); ++i) {
        nSum += CedentAt(cedents, i)->GetRecord()->m_nMinLen;
    }
    return std::max<long>(GetRecord()->m_nMinLen, nSum);
}

// Sums the cedents' effective maxima, not the stored ones, and caps the sum by the bag's maximum.
// With a bag maximum of 4, a cedent of maximum 3 with 5 literals gives 3 and one of maximum 5 with
// 2 literals gives 2; the sum 5 is cut to 4.
long COVFTCedentBagSettings::GetEffectiveMaxLen() const {
    const CSortOVSettingsOrderArray& cedents = GetCedentSettingsArray();
    long nSum = 0;
    for (int i = 0; i < cedents.GetSize(); ++i) {
        nSum += CedentAt(cedents, i)->GetEffectiveMaxLen();
    }
    return std::min<long>(GetRecord()->m_nMaxLen, nSum);
}

// Partial cedents.

COVFTCedentSettings::COVFTCedentSettings(COVTask* pTask, CDBCedentType* pCedentType, long nIDOffset,
                                         const std::string& strName, long nOrder)
    : COVSettingsOrder(new CDBFTCedentSettings(CDBFTCedentSettings::NewID() + nIDOffset, pTask->GetRecord(),
                                               pCedentType, strName,
                                               pTask->GetCedentSettingsArray(pCedentType).NewOrder(nOrder)),
                       &pTask->GetCedentSettingsArray(pCedentType)),
      m_pTask(pTask) {}

// The record's cedent type selects the task array this cedent is sorted in, so the type must be
// set in the record before the wrapper is built.
COVFTCedentSettings::COVFTCedentSettings(COVTask* pTask, CDBFTCedentSettings* pRecord)
    : COVSettingsOrder(pRecord, &pTask->GetCedentSettingsArray(pRecord->m_pCedentType)), m_pTask(pTask) {}

bool COVFTCedentSettings::Delete() {
    // Literals go before the equivalence classes because a literal keeps a pointer to its class. A
    // failure at either step returns before the cedent's own record is deleted.
    if (!DeleteObjectArray(m_literals)) {
        return false;
    }
    if (!DeleteObjectArray(m_equivalenceClasses)) {
        return false;
    }
    return COVSettingsOrder::Delete();
}

void COVFTCedentSettings::Attach() {
    m_pTask->AddCedentSettings(this);
}

void COVFTCedentSettings::Detach() {
    m_pTask->RemoveCedentSettings(this);
}

bool COVFTCedentSettings::InitFromDB() {
    // The cedent joins the task's array before its children load. If the classes fail to load, the
    // literals are not tried.
    Attach();
    // The literals find their classes among the loaded ones.
    return LoadFTEquivalenceClasses(this) && LoadFTLiteralSettings(this);
}

bool COVFTCedentSettings::GetArray(CExtObArray*& pArray, std::string_view strName) {
    CTagOVObjectArrayMap arrays("ZurExport.OVFTCedentSettings.Array");
    arrays.AddArray("FTLiteralSettings", &m_literals);
    arrays.AddArray("FTEquivalenceClass", &m_equivalenceClasses);
    return arrays.FindArray(strName, pArray);
}

CDBFTCedentSettings* COVFTCedentSettings::GetRecord() const {
    return static_cast<CDBFTCedentSettings*>(m_pDBObject);
}

CDBCedentType* COVFTCedentSettings::GetCedentType() const {
    return GetRecord()->m_pCedentType;
}

const std::string& COVFTCedentSettings::GetName() const {
    return GetRecord()->m_strName;
}

COVFTLiteralSettings* COVFTCedentSettings::GetLiteralAt(int nIndex) const {
    return static_cast<COVFTLiteralSettings*>(m_literals.GetAt(nIndex));
}

void COVFTCedentSettings::SetBoolOpType(CDBBoolOpType* pBoolOpType) {
    if (GetRecord()->m_pBoolOpType == pBoolOpType) {
        return;
    }
    // The record is changed inside the callback given to ChangeKeyed, not before the call, so that
    // ChangeKeyed can act on both sides of the change. The change text is the short name, or empty
    // when the operator is cleared.
    ChangeKeyed([&] { GetRecord()->SetBoolOpType(pBoolOpType); });
    AddChangeParam("BoolOpType", pBoolOpType != nullptr ? pBoolOpType->m_strShortName : std::string());
}

// Returns true only when the name really changed; setting the same name reports nothing.
bool COVFTCedentSettings::SetCedentSettingsName(const std::string& strName) {
    if (GetRecord()->m_strName == strName) {
        return false;
    }
    GetRecord()->m_strName = strName;
    AddChangeParam("Name", strName);
    return true;
}

// A cedent without an operator type has ID 0 here and so is not a disjunction.
bool COVFTCedentSettings::IsDisjunction() const {
    return IDOf(GetRecord()->m_pBoolOpType) == kDisjunction;
}

// The smallest of three limits: the cedent's own maximum, the number of its literals and, when the
// type has a bag, the bag's maximum. A maximum of 5 with 3 literals and a bag maximum of 2 gives
// 2; a cedent without literals can't exceed 0.
long COVFTCedentSettings::GetEffectiveMaxLen() const {
    long nMaxLen = std::min<long>(GetRecord()->m_nMaxLen, m_literals.GetSize());
    if (const COVFTCedentBagSettings* pBag = m_pTask->GetFTCedentBagSettings(GetCedentType())) {
        nMaxLen = std::min<long>(nMaxLen, pBag->GetRecord()->m_nMaxLen);
    }
    return nMaxLen;
}

// Returns the first literal on the attribute in list order, although the same attribute may occur
// in several literals, which GetLiteralName numbers. Null finds a literal without an attribute.
COVFTLiteralSettings* COVFTCedentSettings::FindLiteralByAttribute(const COVAttribute* pAttribute) const {
    for (int i = 0; i < m_literals.GetSize(); ++i) {
        if (GetLiteralAt(i)->GetAttribute() == pAttribute) {
            return GetLiteralAt(i);
        }
    }
    return nullptr;
}

// Literals.

COVFTLiteralSettings::COVFTLiteralSettings(COVFTCedentSettings* pCedent, COVAttribute* pAttribute, long nOrder)
    : COVSettingsOrder(new CDBFTLiteralSettings(CDBFTLiteralSettings::NewID(), pCedent->GetRecord(),
                                                pAttribute != nullptr ? pAttribute->GetRecord() : nullptr,
                                                pCedent->GetLiterals().NewOrder(nOrder)),
                       &pCedent->GetLiterals()),
      m_pCedent(pCedent), m_pAttribute(pAttribute) {
    // The categories are borrowed from the attribute's list, so removing them from this one must
    // not delete them.
    m_categories.SetOwning(false);
    ComputeCategories();
}

// The category lookups read m_pAttribute, and members are initialised in the order of their
// declaration, so m_pAttribute has to stay declared before both category members. The class is
// sought among those already loaded into the cedent. The category list is left to InitFromDB.
COVFTLiteralSettings::COVFTLiteralSettings(COVFTCedentSettings* pCedent, CDBFTLiteralSettings* pRecord)
    : COVSettingsOrder(pRecord, &pCedent->GetLiterals()), m_pCedent(pCedent),
      m_pAttribute(AttributeOf(pRecord->m_pAttribute)), m_pOneCategory(CategoryOf(m_pAttribute, pRecord->m_pCategory)),
      m_pOneCategoryVarAfter(CategoryOf(m_pAttribute, pRecord->m_pCategoryVarAfter)),
      m_pEquivalenceClass(static_cast<COVFTEquivalenceClass*>(
          FindWrapByDBObject(pCedent->GetEquivalenceClasses(), pRecord->m_pEquivalenceClass))) {
    m_categories.SetOwning(false);
}

void COVFTLiteralSettings::SetClassOfEquivalence(COVFTEquivalenceClass* pClass) {
    if (pClass == m_pEquivalenceClass) {
        return;
    }
    m_pEquivalenceClass = pClass;
    GetRecord()->SetEquivalenceClass(pClass != nullptr ? pClass->GetRecord() : nullptr);
    AddChangeParam("ClassOfEquivalence", pClass != nullptr ? pClass->GetName() : std::string("-"));
}

// Registers the attribute's use with the task, and Detach releases it. The two calls must see the
// same m_pAttribute, or the task's record of uses no longer balances.
void COVFTLiteralSettings::Attach() {
    COVSettingsOrder::Attach();
    GetTask()->AddAttributeUse(m_pAttribute);
}

void COVFTLiteralSettings::Detach() {
    COVSettingsOrder::Detach();
    GetTask()->ReleaseAttributeUse(m_pAttribute);
}

bool COVFTLiteralSettings::InitFromDB() {
    Attach();
    ComputeCategories();
    return true;
}

bool COVFTLiteralSettings::GetReferencedObjects(CExtObArray& objects) {
    COVSettingsOrder::GetReferencedObjects(objects);
    if (m_pAttribute != nullptr) {
        objects.Add(m_pAttribute);
    }
    return true;
}

bool COVFTLiteralSettings::GetParam(std::string& strText, std::string_view strName) {
    if (strName.empty() || CompareNoCase(strName, "Name") == 0) {
        strText = GetLiteralText();
        return true;
    }
    return COVSettingsOrder::GetParam(strText, strName);
}

CDBFTLiteralSettings* COVFTLiteralSettings::GetRecord() const {
    return static_cast<CDBFTLiteralSettings*>(m_pDBObject);
}

COVTask* COVFTLiteralSettings::GetTask() const {
    return m_pCedent->GetTask();
}

// The occurrence counts from 0 and the first one has no suffix: occurrence 0 gives "Sex", 1 gives
// "Sex#2". A negative result also gives the bare name.
std::string COVFTLiteralSettings::GetLiteralName() const {
    const std::string& strName = NameOrEmpty(m_pAttribute);
    const int nOccurrence = GetTask()->GetLiteralOccurrence(this);
    return nOccurrence <= 0 ? strName : strName + "#" + std::to_string(nOccurrence + 1);
}

// The text has one of four forms, tried in this order: no attribute, a change from one category to
// another, one category, and a coefficient type. A later category without a first one has no
// effect, and the coefficient form is used.
std::string COVFTLiteralSettings::GetLiteralText() const {
    if (m_pAttribute == nullptr) {
        return "?(*)";
    }
    const CDBFTLiteralSettings& record = *GetRecord();
    const std::string strName = GetLiteralName();
    // With both categories set, the gace type isn't shown: "Income( low -> high)".
    if (m_pOneCategory != nullptr && m_pOneCategoryVarAfter != nullptr) {
        return strName + "( " + m_pOneCategory->GetName() + " -> " + m_pOneCategoryVarAfter->GetName() + ")";
    }
    if (m_pOneCategory != nullptr) {
        // An unset gace type gives 0 and takes the default branch, which shows the plain category
        // name.
        switch (IDOf(record.m_pGaceType)) {
        // The negation sign is the one character of the 8-bit texts, here in its UTF-8 form.
        case kNegativeGace: return strName + "( \xC2\xAC" + m_pOneCategory->GetName() + ")";
        case kBothGace: return strName + "( ?" + m_pOneCategory->GetName() + ")";
        default: return strName + "( " + m_pOneCategory->GetName() + ")";
        }
    }
    const std::string strShort = record.m_pCoefficientType != nullptr ? record.m_pCoefficientType->m_strShortName : "";
    const long nCoefficient = IDOf(record.m_pCoefficientType);
    if (nCoefficient >= kFirstBooleanCoefficient && nCoefficient <= kLastBooleanCoefficient) {
        return strName + " (" + strShort + ")";
    }
    // With the short name "S" and lengths 1 to 3 the text is "Sex (S), 1 - 3"; for the types in
    // the range above it would end after the bracket.
    return strName + " (" + strShort + "), " + std::to_string(record.m_nMinLen) + " - " +
           std::to_string(record.m_nMaxLen);
}

void COVFTLiteralSettings::SetLiteralAttribute(COVAttribute* pAttribute) {
    if (m_pAttribute == pAttribute) {
        return;
    }
    // Record and wrapper change together inside the callback, so neither is seen with the new
    // attribute while the other has the old one once ChangeKeyed continues.
    ChangeKeyed([&] {
        GetRecord()->SetAttribute(pAttribute != nullptr ? pAttribute->GetRecord() : nullptr);
        m_pAttribute = pAttribute;
    });
    // The list depends on the attribute, so it is rebuilt after the change. The chosen categories
    // are not touched here; a caller that moves the literal to another attribute sets them too, as
    // RebindToDataTable does.
    ComputeCategories();
    AddChangeParam("Attribute", NameOrDash(pAttribute));
}

void COVFTLiteralSettings::SetOneCategory(COVCategory* pCategory) {
    SetCategoryLink(&COVFTLiteralSettings::m_pOneCategory, &CDBFTLiteralSettings::SetCategory, pCategory,
                    "OneCategory");
}

void COVFTLiteralSettings::SetOneCategoryVarAfter(COVCategory* pCategory) {
    SetCategoryLink(&COVFTLiteralSettings::m_pOneCategoryVarAfter, &CDBFTLiteralSettings::SetCategoryVarAfter,
                    pCategory, "OneCategoryVarAfter");
}

// One body serves both category links: the caller names the wrapper's member and the matching
// record setter, and these two must belong together. The member is assigned before
// ComputeCategories, which reads it.
void COVFTLiteralSettings::SetCategoryLink(COVCategory* COVFTLiteralSettings::*pLink,
                                           void (CDBFTLiteralSettings::*setRecord)(CDBCategory*),
                                           COVCategory* pCategory, std::string_view strChange) {
    if (this->*pLink == pCategory) {
        return;
    }
    (GetRecord()->*setRecord)(RecordOf(pCategory));
    this->*pLink = pCategory;
    ComputeCategories();
    AddChangeParam(strChange, NameOrDash(pCategory));
}

// The wrapper keeps no copy of the type, so GetLiteralText reads the new one from the record at
// its next call.
void COVFTLiteralSettings::SetCoefficientType(CDBFTCoefficientType* pCoefficientType) {
    if (GetRecord()->m_pCoefficientType == pCoefficientType) {
        return;
    }
    GetRecord()->m_pCoefficientType = pCoefficientType;
    AddChangeParam("CoefficientType", pCoefficientType != nullptr ? pCoefficientType->m_strShortName : std::string());
}

// Moves the literal to the attribute of the same name in another data table. All lookups come
// before the first setter, so a missing attribute or category is reported in the output and leaves
// the literal unchanged.
bool COVFTLiteralSettings::RebindToDataTable(const COVDataTable* pDataTable, COutputASCII& output) {
    const std::string& strAttribute = NameOrEmpty(m_pAttribute);
    const std::string& strTable = NameOrEmpty(pDataTable);
    COVAttribute* pAttribute = g_OVMetabase.GetAttributes().FindAttribute(strAttribute, pDataTable);
    if (pAttribute == nullptr) {
        output.AddIndentedLine(FormatRecordMessage("Attribute '%s' not found in matrix '%s'!", strAttribute.c_str(),
                                                   strTable.c_str()),
                               2);
        return false;
    }
    COVCategory* pOneCategory = nullptr;
    COVCategory* pVarAfter = nullptr;
    // Each pair joins a current category with the place for its namesake. An unset category
    // succeeds with null, so pCategory is not null where the message reads its name.
    for (const auto& [pCategory, ppFound] : {std::pair{m_pOneCategory, &pOneCategory},
                                             std::pair{m_pOneCategoryVarAfter, &pVarAfter}}) {
        if (!FindNamesake(pCategory, *pAttribute, *ppFound)) {
            output.AddIndentedLine(FormatRecordMessage("No category '%s' found in attribute '%s' in matrix '%s'!",
                                                       pCategory->GetName().c_str(), strAttribute.c_str(),
                                                       strTable.c_str()),
                                   2);
            return false;
        }
    }
    // The setters run only after both namesakes are known; each rebuilds the category list if its
    // value changes, so the list is right after the last one. Update's result decides the return
    // value.
    SetLiteralAttribute(pAttribute);
    SetOneCategory(pOneCategory);
    SetOneCategoryVarAfter(pVarAfter);
    return Update();
}

// The first category decides the form: alone it gives 1 entry, with a later category 2, in that
// order. Without it the attribute's categories are all listed, say 3 for an attribute with 3, and
// a later category is ignored. With neither a category nor an attribute the list stays empty.
void COVFTLiteralSettings::ComputeCategories() {
    m_categories.RemoveAll();
    if (m_pOneCategory != nullptr) {
        m_categories.Add(m_pOneCategory);
        if (m_pOneCategoryVarAfter != nullptr) {
            m_categories.Add(m_pOneCategoryVarAfter);
        }
    } else if (m_pAttribute != nullptr) {
        const CSortOVCategoryOrderArray& categories = m_pAttribute->GetCategories();
        for (int i = 0; i < categories.GetSize(); ++i) {
            m_categories.Add(categories.GetAt(i));
        }
    }
}

// Loaders.

bool LoadFTCedentBagSettings(COVTask* pTask) {
    // The records come from the task's own record, whereas LoadFTCedentSettings takes the list its
    // caller passes.
    return InitModelObjects<COVFTCedentBagSettings>(pTask, pTask->GetRecord()->GetFTCedentBags());
}

bool LoadFTCedentSettings(COVTask* pTask, const CSortDBChildArray<CDBFTCedentSettings>& records) {
    return InitModelObjects<COVFTCedentSettings>(pTask, records);
}

// Needs the cedent's equivalence classes in place, because the literal's constructor resolves its
// class from the cedent's array; COVFTCedentSettings::InitFromDB keeps that order.
bool LoadFTLiteralSettings(COVFTCedentSettings* pCedent) {
    return InitModelObjects<COVFTLiteralSettings>(pCedent, pCedent->GetRecord()->m_literals);
}
