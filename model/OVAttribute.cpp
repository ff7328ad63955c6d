/*
 * Keeps an attribute, its categories and its X-category in step with their database records, and
 * computes what follows from them: names, SQL parts, overlaps and default properties. LoadAll
 * wraps the valid records, and InitFromDB then registers each attribute before it builds
 * categories and memberships. The constructors look up user, group and data column among objects
 * already wrapped, so those have to be loaded earlier. The column is reached through the virtual
 * GetDataColumn, which gives null in the base class, and the methods that ask for it handle that
 * null. Changes to the X-category, the item shift or the column clear the prepared state, while
 * the overlap answer depends on the record's change stamp.
 */
#include "model/OVAttribute.h"

#include "base/Diacritics.h"
#include "base/MessageBoxes.h"
#include "base/SharedSettings.h"
#include "base/Texts.h"
#include "model/CategoryRangeIndex.h"
#include "model/OVCategoryKinds.h"
#include "model/OVDataColumn.h"
#include "model/OVDataTable.h"
#include "model/OVMetabase.h"
#include "model/OVProgress.h"
#include "model/TagOVObjectMap.h"
#include "persist/DBMetabase.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/codes/DBValueSubType.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBCategory.h"
#include "persist/data/DBDataColumn.h"
#include "persist/data/DBDataTable.h"
#include "persist/DBCodeTableRow.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/DBUser.h"

#include <cctype>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// The kind of column that reads a field of the analysed table as it stands.
constexpr long kDatabaseField = 1;

// Identifiers of data character rows, used by the constructor for new attributes when it looks up
// the row with FindDBDataCharacterType.
enum EDataCharacter { CharacterNominal = 2, CharacterOrdinal = 3, CharacterCardinal = 4 };

// Finds the model's column for a record in two steps, first the wrapped table and then the column
// within it. Null comes back for a null record or when the table is not wrapped yet, so the tables
// must be loaded before the attributes.
COVDataColumn* ColumnWrapping(const CDBDataColumn* pRecord) {
    if (pRecord == nullptr) {
        return nullptr;
    }
    auto* pTable =
        static_cast<COVDataTable*>(FindWrapByDBObject(g_OVMetabase.GetDataTables(), pRecord->m_pDataTable));
    return pTable != nullptr ? pTable->FindColumnByRecord(pRecord) : nullptr;
}

// The category of the record's kind, or null for a kind the model does not build.
COVCategory* NewCategory(COVAttribute* pAttribute, CDBCategory* pRecord) {
    const CDBObject* pSubType = pRecord->m_pCategorySubType;
    // A record without a subtype is looked up as 0 instead of being dereferenced. LoadCategories
    // turns a null result into a failed load.
    switch (pSubType != nullptr ? pSubType->GetID() : 0) {
    case COVCategory::SubTypeEnumeration: return new COVCategoryEnum(pAttribute, pRecord);
    case COVCategory::SubTypeInterval: return new COVCategoryInterval(pAttribute, pRecord);
    default: return nullptr;
    }
}

// The words of generated names of date parts in Czech, replaced in this order.
constexpr std::pair<const char*, const char*> kCzechWords[] = {
    {"DayOfWeek", "DenTýdne"}, {"DayOfYear", "DenVRoce"}, {"DayOfRange", "DenRozpětí"}, {"WeekOfYear", "TýdenVRoce"},
    {"Day", "Den"},            {"Month", "Měsíc"},        {"Year", "Rok"},             {"Sec", "Sek"},
    {"Min", "Min"},            {"Hour", "Hodina"},        {"Quarter", "Čtvrtletí"},
};

// The values match the remainder that GetDefaultName takes of the language type, so their numbers
// must not be changed alone.
enum ELanguage { LanguageEnglish = 0, LanguageCzech = 1, LanguageCzechPlain = 2 };

// The letter cases of the text: bit 1 for a lower-case letter, bit 2 for an upper-case one (ASCII and the Czech
// letters with diacritics).
int LetterCases(std::string_view text) {
    // The bits add up over the text: "age" gives 1, "AGE" gives 2, "Age" gives 3, and "123" gives
    // 0. GetDefaultName recapitalises only on 1 or 2, so mixed names and names without letters
    // keep their form.
    int nCases = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The character functions are undefined for negative values other than EOF, which a plain
        // char above 127 may be, hence the unsigned type.
        const auto c = static_cast<unsigned char>(text[i]);
        if (const SDiacriticLetter* pLetter = DiacriticLetterAt(text, i)) {
            nCases |= pLetter->codePoint == pLetter->lowerCodePoint ? 1 : 2;
        } else if (std::islower(c)) {
            nCases |= 1;
        } else if (std::isupper(c)) {
            nCases |= 2;
        }
    }
    return nCases;
}

// The letter in the case asked (ASCII and the Czech letters with diacritics); other characters stay.
std::string LetterInCase(std::string_view text, std::size_t nPos, bool bUpper, std::size_t& nLength) {
    // nLength reports how many bytes of the text the letter took, so that the caller can step over
    // a whole multi-byte letter.
    nLength = 1;
    if (const SDiacriticLetter* pLetter = DiacriticLetterAt(text, nPos)) {
        nLength = kDiacriticLetterBytes;
        // Both cases of a letter share one lowerCodePoint, so the counterpart is the table entry
        // with the same lowerCodePoint and the wanted case. If the table has no such entry, the
        // letter is returned as it was.
        for (const SDiacriticLetter& other : kDiacriticLetters) {
            const bool bOtherUpper = other.codePoint != other.lowerCodePoint;
            if (other.lowerCodePoint == pLetter->lowerCodePoint && bOtherUpper == bUpper) {
                return DiacriticLetterText(other);
            }
        }
        return std::string(text.substr(nPos, nLength));
    }
    const auto c = static_cast<unsigned char>(text[nPos]);
    return std::string(1, static_cast<char>(bUpper ? std::toupper(c) : std::tolower(c)));
}

// The first letter upper case, the rest lower case.
std::string Capitalised(std::string_view text) {
    std::string strResult;
    // The index moves by the bytes read and not by one, or the tail of a multi-byte letter would
    // be handled as a letter of its own. Only the letter at byte 0 goes to upper case: "AGE GROUP"
    // becomes "Age group".
    for (std::size_t i = 0; i < text.size();) {
        std::size_t nLength = 1;
        strResult += LetterInCase(text, i, i == 0, nLength);
        i += nLength;
    }
    return strResult;
}

} // namespace

// The user and the group come from the root's lists by their records. The group may be null, which
// Attach and Detach allow for.
COVAttribute::COVAttribute(CDBAttribute* pRecord)
    : CDBWrapName(pRecord),
      m_pUser(static_cast<COVUser*>(FindWrapByDBObject(g_OVMetabase.GetUsers(), pRecord->m_pUser))),
      m_pGroup(static_cast<COVAttributeGroup*>(
          FindWrapByDBObject(g_OVMetabase.GetAttributeGroups(), pRecord->m_pParentGroup))) {}

COVAttribute::~COVAttribute() {
    // The categories refer to the attribute while they go.
    m_categories.DeleteAll();
    // The X-category is not listed in m_categories, so DeleteAll does not reach it and it needs a
    // delete of its own.
    delete m_pXCategory;
}

bool COVAttribute::Insert() {
    if (!CDBWrapName::Insert()) {
        return false;
    }
    if (m_pXCategory != nullptr && !m_pXCategory->Insert()) {
        m_pXCategory->Delete();
        delete m_pXCategory;
        m_pXCategory = nullptr;
        return false;
    }
    // A file left by an attribute of the same identifier would hand out its cards.
    RemoveLocalDataCache();
    return true;
}

// Works from the dependents inwards: background knowledge, memberships, categories, X-category,
// and the attribute's own record last. The first refusal ends it with false, and the attribute
// then still exists to own what is left, but parts deleted before that point are not restored.
bool COVAttribute::Delete() {
    for (CSortOVBackgroundArray& background : m_background) {
        if (!DeleteLastFirst(background)) {
            return false;
        }
    }
    if (!DeleteLastFirst(m_memberships) || !DeleteLastFirst(m_categories)) {
        return false;
    }
    if (m_pXCategory != nullptr) {
        if (!m_pXCategory->Delete()) {
            return false;
        }
        delete m_pXCategory;
        // The destructor deletes this pointer too, so it must not keep the old address.
        m_pXCategory = nullptr;
    }
    RemoveLocalDataCache();
    return CDBWrapName::Delete();
}

bool COVAttribute::IsValid() const {
    return IsInModelArray(g_OVMetabase.GetAttributes(), this);
}

void COVAttribute::Attach() {
    AddToModelArray(g_OVMetabase.GetAttributes(), this);
    if (m_pGroup != nullptr) {
        m_pGroup->AddAttribute(this);
    }
}

// Undoes Attach in reverse order. It uses the current m_pGroup, so the group pointer must not
// change while the attribute is attached.
void COVAttribute::Detach() {
    if (m_pGroup != nullptr) {
        m_pGroup->RemoveAttribute(this);
    }
    RemoveFromModelArray(g_OVMetabase.GetAttributes(), this);
}

// Categories come before memberships, and a failure in the categories skips the memberships
// altogether.
bool COVAttribute::InitFromDB() {
    Attach();
    return LoadCategories() && COVAttributeInGroup::LoadAll(this);
}

bool COVAttribute::LoadCategories() {
    const auto& records = GetRecord()->m_categories;
    for (int i = 0; i < records.GetSize(); ++i) {
        CDBCategory* pRecord = records.GetAt(i);
        // Records that are not valid are passed over without failing the load, unlike a record of
        // an unknown kind, which ends it.
        if (!pRecord->IsValid()) {
            continue;
        }
        COVCategory* pCategory = NewCategory(this, pRecord);
        if (pCategory == nullptr) {
            return false;
        }
        // The X-category goes into its own pointer and is initialised directly. The others are set
        // up through InitModelObject.
        if (pRecord->m_bXCategory) {
            // Held before its values load, so that a failed load frees it with the attribute.
            m_pXCategory = pCategory;
            if (!pCategory->InitFromDB()) {
                return false;
            }
        } else if (!InitModelObject(pCategory)) {
            return false;
        }
    }
    return true;
}

CDBAttribute* COVAttribute::GetRecord() const {
    // The cast holds because the constructor accepts nothing but a CDBAttribute record.
    return static_cast<CDBAttribute*>(GetDBObject());
}

COVDataTable* COVAttribute::GetDataTable() const {
    const COVDataColumn* pColumn = GetDataColumn();
    return pColumn != nullptr ? pColumn->GetDataTable() : nullptr;
}

CDBValueSubType* COVAttribute::GetValueSubType() const {
    const COVDataColumn* pColumn = GetDataColumn();
    return pColumn != nullptr ? pColumn->GetRecord()->m_pValueSubType : nullptr;
}

// An attribute with a cardinal subtype and no categories answers true, since no category
// contradicts it. CanShowCategoryRanges rules that case out beforehand by asking for three
// categories.
bool COVAttribute::HasNumericCategories() const {
    const CDBValueSubType* pSubType = GetValueSubType();
    if (pSubType == nullptr || !pSubType->m_bCardinal) {
        return false;
    }
    for (int i = 0; i < m_categories.GetSize(); ++i) {
        if (!m_categories.GetAt(i)->HasNumericValue()) {
            return false;
        }
    }
    return true;
}

// The tests run from the general to the particular: number of categories, numeric categories, then
// the kind of column and its value subtype. Date parts count as a scale at once, while columns
// that are neither date parts nor plain database fields are refused.
bool COVAttribute::CanShowCategoryRanges() const {
    if (m_categories.GetSize() < 3) {
        return false;
    }
    if (HasNumericCategories()) {
        return true;
    }
    const COVDataColumn* pColumn = GetDataColumn();
    if (pColumn == nullptr) {
        return false;
    }
    const CDBDataColumn& column = *pColumn->GetRecord();
    const long nKind = column.GetSubTypeID();
    if (nKind == DataColumnKind::DatePart) {
        return true;
    }
    if (nKind != kDatabaseField) {
        return false;
    }
    const long nValueSubType = column.m_pValueSubType != nullptr ? column.m_pValueSubType->GetID() : 0;
    if (nValueSubType == COVValue::SubTypeInteger) {
        // Integers need a spread as well as enough categories, since few codes rarely read as a
        // scale. With five categories, a column from 1 to 6 passes (6 - 1 = 5), but one from 1 to
        // 5 does not (5 - 1 = 4).
        return column.m_dValueMax - column.m_dValueMin >= 5 && m_categories.GetSize() >= 5;
    }
    return nValueSubType == COVValue::SubTypeFloat;
}

void COVAttribute::GetCategoriesWithMissing(COVCategoryArray& categories) const {
    // Without this the caller's array would delete the categories, which still belong to the
    // attribute.
    categories.SetOwning(false);
    for (int i = 0; i < m_categories.GetSize(); ++i) {
        categories.Add(m_categories.GetAt(i));
    }
    if (m_pXCategory != nullptr) {
        categories.Add(m_pXCategory);
    }
}

void COVAttribute::AddCategory(COVCategory* pCategory) {
    if (!pCategory->IsXCategory()) {
        AddToModelArray(m_categories, pCategory);
    }
}

void COVAttribute::RemoveCategory(COVCategory* pCategory) {
    if (!pCategory->IsXCategory()) {
        RemoveFromModelArray(m_categories, pCategory);
    }
}

void COVAttribute::AddAttributeInGroup(COVAttributeInGroup* pMembership) {
    AddToModelArray(m_memberships, pMembership);
}

void COVAttribute::RemoveAttributeInGroup(COVAttributeInGroup* pMembership) {
    RemoveFromModelArray(m_memberships, pMembership);
}

bool COVAttribute::SetXCategory(COVCategory* pCategory, bool bStore) {
    return ReplaceXCategory(pCategory, bStore, bStore);
}

// The common body of the two public setters. Giving the present X-category again changes nothing,
// and a null category just clears the place. The attribute is updated before the new category is
// stored.
bool COVAttribute::ReplaceXCategory(COVCategory* pCategory, bool bDeleteOld, bool bInsertNew) {
    if (pCategory == m_pXCategory) {
        return true;
    }
    if (m_pXCategory != nullptr && bDeleteOld) {
        m_pXCategory->Delete();
        delete m_pXCategory;
        m_pXCategory = nullptr;
    }
    m_pXCategory = pCategory;
    Update();
    if (pCategory != nullptr) {
        if (!pCategory->IsXCategory()) {
            // A former ordinary category leaves the ordered list here. If it stayed,
            // AreCategoriesOverlapping would rank it twice and compare it with itself.
            RemoveFromModelArray(m_categories, pCategory);
        }
        pCategory->GetRecord()->m_bXCategory = true;
        if (bInsertNew) {
            if (!pCategory->Insert()) {
                pCategory->Delete();
                m_pXCategory = nullptr;
                return false;
            }
        } else {
            pCategory->Update();
        }
    }
    // The cards were built for the previous set of categories.
    SetPrepared(false);
    return true;
}

bool COVAttribute::MarkChanged() {
    // The stamp has to rise before the update, so that the record is stored with its new value.
    ++GetRecord()->m_nUpdateVer;
    const bool bStored = Update();
    // The cache file carries the stamp: cards that are still complete are written again under the new one.
    return SaveLocalDataCacheIfPrepared() && bStored;
}

bool COVAttribute::SetXCategoryFromScript(COVCategory* pCategory) {
    // The result can be dropped: with bInsertNew false, ReplaceXCategory has no path that returns
    // false.
    ReplaceXCategory(pCategory, true, false);
    return true;
}

bool COVAttribute::GetParam(std::string& strText, std::string_view strName) {
    if (CompareNoCase(strName, "DerivedFieldTransformation") == 0) {
        // Starting from true means that an attribute without categories answers "MapValues".
        bool bAllEnumerations = true;
        for (int i = 0; i < m_categories.GetSize(); ++i) {
            bAllEnumerations = bAllEnumerations && m_categories.GetAt(i)->GetSubTypeID() == COVCategory::SubTypeEnumeration;
        }
        strText = bAllEnumerations ? "MapValues" : "Discretize";
        return true;
    }
    if (CompareNoCase(strName, "IncludeNULLCategory") == 0) {
        strText.clear();
        // The loop ends once a name is found, so the first category in order wins. The X-category
        // is not asked.
        for (int i = 0; i < m_categories.GetSize() && strText.empty(); ++i) {
            if (m_categories.GetAt(i)->IncludesNULL()) {
                strText = m_categories.GetAt(i)->GetName();
            }
        }
        return true;
    }
    return CDBWrapName::GetParam(strText, strName);
}

bool COVAttribute::GetArray(CExtObArray*& pArray, std::string_view strName) {
    return FindExportArray("ZurExport.OVAttribute.Array", {{"Category", &m_categories}, {"AttributeInGroup", &m_memberships}},
                           strName, pArray);
}

std::string COVAttribute::GetDefaultName() const {
    const COVDataColumn* pColumn = GetDataColumn();
    if (pColumn == nullptr) {
        return "?";
    }
    std::string strName = pColumn->GetName();
    const int nLanguage = GetSharedSettings().GetLanguageType() % 3;
    if (nLanguage == LanguageCzech || nLanguage == LanguageCzechPlain) {
        // Longer words stand before their parts in the table. If "Day" were replaced first,
        // "DayOfWeek" would turn into "DenOfWeek" and its own entry would no longer match.
        for (const auto& [pszEnglish, pszCzech] : kCzechWords) {
            ReplaceAll(strName, pszEnglish, pszCzech);
            if (nLanguage == LanguageCzechPlain) {
                // This works on the whole name, so diacritics in the column's own name go as well
                // as those of the inserted words.
                RemoveDiacritics(strName);
            }
        }
    }
    if (strName.empty()) {
        return "?";
    }
    const int nCases = LetterCases(strName);
    if (nCases == 1 || nCases == 2) {
        strName = Capitalised(strName);
    }
    if (GetRecord() != nullptr && GetRecord()->m_nItemShift != 0) {
        // The longest suffix, "[t-2147483648]", takes 14 characters and the terminator, so 24
        // bytes are enough. The plus flag prints the sign of positive shifts as well.
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, "[t%+d]", static_cast<int>(GetRecord()->m_nItemShift));
        strName += suffix;
    }
    return strName;
}

bool COVAttribute::LoadDistinctValues(CSortOVValueArray& values, CLongArray& frequencies, bool bStop, bool& bLimit) {
    COVDataColumn* pColumn = GetDataColumn();
    if (pColumn == nullptr || pColumn->GetDataTable() == nullptr || !pColumn->GetDataTable()->IsPresent() ||
        !pColumn->IsReady()) {
        return false;
    }
    return pColumn->LoadDistinctValues(values, frequencies, bStop, COVDataColumn::kValueListMax, bLimit);
}

std::string COVAttribute::GetSQLFrom() const {
    const COVDataTable* pTable = GetDataTable();
    return pTable != nullptr ? pTable->GetFromList() : std::string();
}

std::string COVAttribute::GetSQLWhere() const {
    const COVDataTable* pTable = GetDataTable();
    return pTable != nullptr && pTable->HasRestriction() ? pTable->GetWhereClause() : std::string();
}

std::string COVAttribute::GetSQLOrderBy() const {
    const COVDataTable* pTable = GetDataTable();
    return pTable != nullptr ? pTable->GetPrimaryKeyList() : std::string();
}

std::string COVAttribute::GetLiteralNameFor(int) const {
    // The variant is ignored: every number gives the short name.
    return GetRecord()->m_strShortName;
}

void COVAttribute::SetAttributeGroup(COVAttributeGroup* pGroup) {
    if (pGroup == nullptr || pGroup == m_pGroup) {
        return;
    }
    // Detach must run while m_pGroup is still the old group, and Attach only after the new one is
    // set. Otherwise the old group would keep the attribute in its list.
    Detach();
    m_pGroup = pGroup;
    GetRecord()->m_pParentGroup = pGroup->GetRecord();
    Attach();
    AddChangeParam("AttributeGroup", pGroup->GetName());
}

void COVAttribute::SetItemShift(std::int32_t nItemShift) {
    if (GetRecord()->m_nItemShift == nItemShift) {
        return;
    }
    GetRecord()->m_nItemShift = nItemShift;
    // The cards and the cache file hold the rows of the old shift, and the file's stamp would still pass.
    SetPrepared(false);
    RemoveLocalDataCache();
    AddChangeParamInt("ItemShift", nItemShift);
}

void COVAttribute::SetShortName(const std::string& strShortName) {
    if (GetRecord()->m_strShortName == strShortName) {
        return;
    }
    GetRecord()->m_strShortName = strShortName;
    AddChangeParam("ShortName", strShortName);
}

void COVAttribute::SetShowName(bool bShowName) {
    if (GetRecord()->m_bShowName == bShowName) {
        return;
    }
    GetRecord()->m_bShowName = bShowName;
    AddChangeParamInt("ShowName", bShowName ? 1 : 0);
}

void COVAttribute::SetDataCharacterType(CDBCodeTableRow* pRow) {
    // A null row is ignored, so a code that was not found leaves the present type in place. Rows
    // are compared by address.
    if (pRow == nullptr || GetRecord()->m_pDataCharacterType == pRow) {
        return;
    }
    GetRecord()->m_pDataCharacterType = pRow;
    AddChangeParam("DBDataCharacterType", pRow->GetName());
}

void COVAttribute::SetActionType(CDBCodeTableRow* pRow) {
    if (pRow == nullptr || GetRecord()->m_pActionType == pRow) {
        return;
    }
    GetRecord()->m_pActionType = pRow;
    AddChangeParam("DBActionType", pRow->GetName());
}

void COVAttribute::AddBackground(EBackgroundList nList, CDBWrap* pObject) {
    AddToModelArray(m_background[nList], pObject);
}

void COVAttribute::RemoveBackground(EBackgroundList nList, CDBWrap* pObject) {
    RemoveFromModelArray(m_background[nList], pObject);
}

bool COVAttribute::AreCategoriesOverlapping() {
    const std::int32_t nStamp = GetRecord()->m_nUpdateVer;
    // As long as the stamp is unchanged, the kept answer is returned without a new search and
    // without repeating the message.
    if (m_nOverlapStamp == nStamp) {
        return m_bOverlapResult;
    }
    // The answer is set to true in advance, so the early return on the first overlap needs no
    // further bookkeeping. Only the way out below the loop changes it to false.
    m_bOverlapResult = true;
    m_nOverlapStamp = nStamp;
    const int nCount = m_categories.GetSize();
    COVProgress progress("Verifying that no categories overlap in '" + GetName() + "'", nCount, 100, 99);
    // The categories in order, then the X-category: each category is compared with those after it and then with
    // the X-category, as a walk over every pair would, but only with those whose ranges meet its own.
    std::vector<COVCategory*> ranked;
    for (int i = 0; i < nCount; ++i) {
        ranked.push_back(m_categories.GetAt(i));
    }
    if (m_pXCategory != nullptr) {
        ranked.push_back(m_pXCategory);
    }
    const CategoryRangeIndex index(ranked);
    for (int i = 0; i < nCount; ++i) {
        // A cancelled check answers that nothing overlaps, and keeps that answer like any other.
        if (progress.IsCancelled()) {
            break;
        }
        progress.Step();
        const COVCategory& first = *ranked[static_cast<std::size_t>(i)];
        for (const int j : index.CandidatesOverlapping(i)) {
            const COVCategory& second = *ranked[static_cast<std::size_t>(j)];
            // A pair with j below i was already compared when j was the outer category.
            if (j < i || !second.Overlaps(first)) {
                continue;
            }
            // The X-category was added last, so its rank is nCount. With four categories they rank
            // 0 to 3 and the X-category 4, and the outer loop never takes it as the first of a
            // pair.
            ReportErrorMessage(j == nCount ? "Category '" + first.GetName() + "' and x-category in '" + GetName() +
                                                 "' are nondisjunct!"
                                           : "Category '" + first.GetName() + "' and '" + second.GetName() +
                                                 "'  in '" + GetName() + "' are nondisjunct!");
            return true;
        }
    }
    m_bOverlapResult = false;
    return false;
}

bool COVAttribute::MakeCategoriesDisjoint(COVCategory* pNewCategory) {
    // The index advances only when the category stays. After a deletion the next category has
    // moved into the same place and would be skipped by a step.
    for (int i = 0; i < m_categories.GetSize();) {
        COVCategory* pCategory = m_categories.GetAt(i);
        if (pCategory == pNewCategory || !pCategory->Subtract(*pNewCategory)) {
            ++i;
        } else if (pCategory->CanDelete(true) && pCategory->Delete()) {
            delete pCategory;
        } else {
            ReportErrorMessage("Category '" + pCategory->GetName() + "' will stay empty.");
            ++i;
        }
    }
    // An X-category that lost all its values to the new category is removed, with its record,
    // through SetXCategory.
    if (m_pXCategory != nullptr && m_pXCategory != pNewCategory && m_pXCategory->Subtract(*pNewCategory) &&
        !SetXCategory(nullptr, true)) {
        return false;
    }
    m_categories.RenumberOrder();
    SetPrepared(false);
    return true;
}

double COVAttribute::GetRelativeCategoryPosition(int nIndex) const {
    const int nLast = m_categories.GetSize() - 1;
    // With five categories, index 2 gives 2 / 4 = 0.5, and the last index gives exactly 1.
    return nLast > 0 ? static_cast<double>(nIndex) / nLast : 0.0;
}

bool COVAttribute::LoadAll() {
    const CSortDBAttributeArray* pTable = GetMainMetabase().GetTable<CSortDBAttributeArray>();
    // A missing record table counts as nothing to load and gives true.
    for (int i = 0; pTable != nullptr && i < pTable->GetSize(); ++i) {
        if (pTable->GetAt(i)->IsValid() && !InitModelObject(new COVAttributeColumn(pTable->GetAt(i)))) {
            return false;
        }
    }
    return true;
}

COVAttributeColumn::COVAttributeColumn(CDBAttribute* pRecord)
    : COVAttribute(pRecord), m_pDataColumn(ColumnWrapping(pRecord->m_pDataColumn)) {}

COVAttributeColumn::COVAttributeColumn(COVDataColumn* pColumn, const std::string& strName, COVAttributeGroup* pGroup)
    : COVAttribute(new CDBAttribute(CDBAttribute::NewID(), strName, pColumn->GetRecord(),
                                    pGroup != nullptr ? pGroup->GetRecord() : nullptr)),
      m_pDataColumn(pColumn) {
    // The group is taken as given, so it does not depend on the base constructor finding it in the
    // root's list.
    m_pGroup = pGroup;
    const CDBValueSubType* pSubType = pColumn->GetRecord()->m_pValueSubType;
    const long nSubType = pSubType != nullptr ? pSubType->GetID() : 0;
    // Integers and booleans become ordinal and floats cardinal. Everything else is nominal,
    // including a column without a value subtype.
    const long nCharacter = nSubType == COVValue::SubTypeInteger || nSubType == COVValue::SubTypeBoolean
                                ? CharacterOrdinal
                                : (nSubType == COVValue::SubTypeFloat ? CharacterCardinal : CharacterNominal);
    SetDataCharacterType(FindDBDataCharacterType(nCharacter));
}

COVAttributeColumn::COVAttributeColumn(COVDataColumn* pColumn, COVAttributeGroup* pGroup)
    : COVAttributeColumn(pColumn, "?", pGroup) {
    const std::string strName =
        g_OVMetabase.GetAttributes().MakeUniqueName(GetDefaultName(), pColumn->GetDataTable());
    GetRecord()->m_strName = strName;
    GetRecord()->m_strShortName = strName;
}

// Copies on the record level first: the attribute's record is inserted, then its categories are
// copied, and only then is the result wrapped and loaded like any stored attribute. The caller
// must be ready for null.
COVAttribute* COVAttributeColumn::Clone() const {
    CDBAttribute* pCopy = GetRecord()->CreateCopy();
    if (!pCopy->DBInsert()) {
        pCopy->DBDelete();
        delete pCopy;
        return nullptr;
    }
    // A copy without its categories would be a different attribute: it is taken out again.
    if (!pCopy->CopyCategoriesFrom(*GetRecord())) {
        pCopy->DBDelete();
        delete pCopy;
        return nullptr;
    }
    auto* pClone = new COVAttributeColumn(pCopy);
    if (!InitModelObject(pClone)) {
        return nullptr;
    }
    // Copies of complete cards spare the clone a pass over the data.
    if (IsPrepared()) {
        pClone->CopyKartaKategorie(*this);
    }
    return pClone;
}

bool COVAttributeColumn::RelinkDataColumn(COVDataTable* pTable) {
    if (pTable == nullptr || m_pDataColumn == nullptr) {
        return false;
    }
    COVDataColumn* pColumn =
        pTable->GetColumns().FindByNameAndDatePart(m_pDataColumn->GetName(), m_pDataColumn->GetDatePart());
    // The value subtype must be the very same row, because the existing categories hold values of
    // that type.
    if (pColumn == nullptr || pColumn->GetRecord()->m_pValueSubType != GetValueSubType()) {
        return false;
    }
    if (pColumn != m_pDataColumn) {
        // The attribute counts as a use of its column.
        MoveUsedCount(m_pDataColumn->GetRecord(), pColumn->GetRecord());
        m_pDataColumn = pColumn;
        // The wrapper's pointer and the record's pointer change together. GetDataColumn reads the
        // first, and the second is what a later load uses to find the column.
        GetRecord()->m_pDataColumn = pColumn->GetRecord();
        SetPrepared(false);
    }
    Update();
    return true;
}

bool COVAttributeColumn::GetReferencedObjects(CExtObArray& objects) {
    // The base adds its own objects first, and the column is then appended to the same array.
    COVAttribute::GetReferencedObjects(objects);
    if (m_pDataColumn != nullptr) {
        objects.Add(m_pDataColumn);
    }
    return true;
}
