/*
 * Builds, stores, shows, evaluates and compares the Boolean conditions of a hypothesis: a literal
 * is a set of categories of one attribute, possibly negated, a part joins literals by AND or OR,
 * and a list of parts is joined by AND. Loading turns records into wrappers whose InitFromDB
 * attaches them to their owner; parts have to be loaded before literals, because a literal looks
 * for its part while it attaches. The same literal then sits in the list of its cedent and,
 * borrowed, in that of its part. Text, JSON, highlights, row tests and cards each descend from
 * list to part to literal. Cards returned by the CreateKarta methods belong to the caller, who has
 * to release them.
 */
#include "model/hypotheses/OVFTCedent.h"

#include "base/AppLog.h"
#include "base/Texts.h"
#include "kernel/KartaVlastnosti.h"
#include "model/OVAttribute.h"
#include "model/OVCategory.h"
#include "model/TagOVObjectMap.h"
#include "model/hypotheses/HypothesisHighlights.h"
#include "model/hypotheses/OVHypothesis.h"
#include "model/tasks/OVFTCedentSettings.h"
#include "model/tasks/OVTaskTop.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBCategory.h"
#include "persist/data/RecordTransaction.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "persist/tasks/DBFTLiteral.h"

namespace {

// The ID of the Boolean operation type that IsDisjunction takes as OR; every other type, and a
// missing one, is handled as AND.
constexpr long kDisjunction = 2;
constexpr char kNegation[] = "\xC2\xAC";

// The cedent type and action state of each of the nine cedents, in the order of the roles.
struct CedentPlace {
    // Both numbers are IDs of code table rows. The table is indexed by the numeric value of the
    // role, so its order has to stay in step with the role enumeration: role 6, for instance,
    // gives cedent type 7 with action state 3.
    long nCedentType;
    long nActionState;
};
constexpr CedentPlace kCedentPlaces[] = {
    {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 2}, {7, 3}, {8, 2}, {8, 3},
};

int CompareLongs(long nFirst, long nSecond) {
    return nFirst < nSecond ? -1 : (nFirst > nSecond ? 1 : 0);
}

// A missing row ranks as 0, which lets the comparisons go on without a null check of their own.
long OrdOf(const CDBObjectList* pRow) {
    return pRow != nullptr ? pRow->m_nOrd : 0;
}

// A missing action state counts as "NotSet".
long ActionStateOrd(const CDBActionStateType* pActionState) {
    return OrdOf(pActionState != nullptr ? pActionState : FindDBActionStateType(1));
}

// The card of a set of categories: the first card copied, the others joined by OR; null without a card.
CKartaVlastnosti* UnionOfCards(const CSortOVCategoryOrderArray& categories) {
    CKartaVlastnosti* pUnion = nullptr;
    for (int i = 0; i < categories.GetSize(); ++i) {
        const CKartaVlastnosti* pCard = categories.GetAt(i)->GetKarta();
        // One category without a card makes the whole union unusable, so the partial result is
        // released and null returned instead of a card that lacks some rows.
        if (pCard == nullptr) {
            CKartaVlastnosti::Release(pUnion);
            return nullptr;
        }
        if (pUnion == nullptr) {
            // The copy matters because Or here, and Not in the literal's CreateKarta, change the
            // card in place; working on the category's own card would corrupt it for every other
            // user.
            pUnion = CKartaVlastnosti::Create(pCard);
        } else {
            pUnion->Or(*pCard);
        }
    }
    return pUnion;
}

// Whether some literal of the list is the same as the literal.
bool HasSameLiteral(const CSortOVFTLiteralOrderArray& literals, const COVFTLiteral& literal) {
    for (int i = 0; i < literals.GetSize(); ++i) {
        if (literals.GetAt(i)->IsSameAs(literal)) {
            return true;
        }
    }
    return false;
}

// Whether some literal of the list is the same as or wider than the literal; bNarrower tells which held.
bool HasSameOrWiderLiteral(const CSortOVFTLiteralOrderArray& literals, const COVFTLiteral& literal, bool& bNarrower) {
    for (int i = 0; i < literals.GetSize(); ++i) {
        if (literal.IsSameAs(*literals.GetAt(i))) {
            return true;
        }
        if (literal.IsNarrowerThan(*literals.GetAt(i))) {
            bNarrower = true;
            return true;
        }
    }
    return false;
}

// The walk both comparisons share: every part of this list must find a partner in the other, matching or as
// the test accepts (which marks the result proper); true when all found one and some pair was proper.
template <class Proper>
bool EveryPartFindsPartner(const CSortOVFTCedentPartArray& list, const CSortOVFTCedentPartArray& other,
                           Proper isProper) {
    bool bProper = false;
    for (int i = 0; i < list.GetSize(); ++i) {
        const COVFTCedentPart& part = *list.GetAt(i);
        bool bFound = false;
        for (int j = 0; j < other.GetSize() && !bFound; ++j) {
            const COVFTCedentPart& candidate = *other.GetAt(j);
            // The exact match is tried first, so the test sees only pairs that differ. The
            // coefficient narrowing relies on this when it accepts a disjunction without checking
            // again that something changed.
            if (part.Matches(candidate)) {
                bFound = true;
            } else if (isProper(part, candidate)) {
                bFound = true;
                bProper = true;
            }
        }
        if (!bFound) {
            return false;
        }
    }
    // Reached when each part has a partner. If all of them were exact matches the result is still
    // false, so a list is never a proper extension or narrowing of an equal one.
    return bProper;
}

} // namespace

// ---- literals

int CSortOVFTLiteralOrderArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const auto* pFirst = static_cast<const COVFTLiteral*>(pElement);
    const auto* pSecond = static_cast<const COVFTLiteral*>(pSought);
    const COVFTLiteralSettings* pFirstSettings = pFirst->GetSettings();
    const COVFTLiteralSettings* pSecondSettings = pSecond->GetSettings();
    if (int nResult = CompareLongs(pFirstSettings->GetCedent()->GetOrder(), pSecondSettings->GetCedent()->GetOrder());
        nResult != 0) {
        return nResult;
    }
    if (int nResult = CompareLongs(pFirstSettings->GetOrder(), pSecondSettings->GetOrder()); nResult != 0) {
        return nResult;
    }
    return CompareLongs(pFirst->GetID(), pSecond->GetID());
}

COVFTLiteral::COVFTLiteral(COVFTCedent* pCedent, COVFTLiteralSettings* pSettings, CDBFTLiteral* pRecord)
    : CDBWrap(pRecord), m_pCedent(pCedent), m_pSettings(pSettings) {
    // The categories belong to the attribute, and the literal only points at them; an owning array
    // would delete them along with the literal.
    m_categories.SetOwning(false);
}

CDBFTLiteral* COVFTLiteral::GetRecord() const {
    return static_cast<CDBFTLiteral*>(m_pDBObject);
}

COVAttribute* COVFTLiteral::GetAttribute() const {
    return m_pSettings->GetAttribute();
}

bool COVFTLiteral::IsNegated() const {
    return GetRecord()->m_bNegation;
}

// Deletes the coefficient record of each category before the literal's own record. A category
// leaves the list only after its coefficient has been dealt with, so after a failure the list
// still holds those that remain to be done.
bool COVFTLiteral::Delete() {
    CSortDBChildArray<CDBFTCoefficient>& coefficients = GetRecord()->m_coefficients;
    while (m_categories.GetSize() > 0) {
        const CDBObject* pCategory = m_categories.GetAt(0)->GetDBObject();
        for (int i = 0; i < coefficients.GetSize(); ++i) {
            CDBFTCoefficient* pCoefficient = coefficients.GetAt(i);
            if (pCoefficient->m_pCategory == pCategory) {
                if (!pCoefficient->DBDelete()) {
                    return false;
                }
                CRecordTransaction::Dispose(pCoefficient);
                // The search stops right after the disposal, so neither the coefficient nor the
                // loop index is used once the record is gone.
                break;
            }
        }
        m_categories.RemoveAt(0);
    }
    return CDBWrap::Delete();
}

// A literal counts as valid as long as its cedent still lists it; Detach ends that.
bool COVFTLiteral::IsValid() const {
    return IsInModelArray(m_pCedent->GetLiterals(), this);
}

bool COVFTLiteral::GetParam(std::string& strText, std::string_view strName) {
    if (strName.empty() || CompareNoCase(strName, "Name") == 0) {
        strText = GetText();
        return true;
    }
    return CDBWrap::GetParam(strText, strName);
}

bool COVFTLiteral::GetArray(CExtObArray*& pArray, std::string_view strName) {
    CTagOVObjectArrayMap arrays("ZurExport.OVFTLiteralI.Array");
    // The map is local, but it registers the address of the member array, so a lookup leads to the
    // live list of categories.
    arrays.AddArray("Coefficient", &m_categories);
    return arrays.FindArray(strName, pArray);
}

bool COVFTLiteral::GetReferencedObjects(CExtObArray& objects) {
    if (!CDBWrap::GetReferencedObjects(objects)) {
        return false;
    }
    objects.Add(m_pSettings);
    return true;
}

// Enters the literal in its cedent and, outside generation, also in the part built from the same
// partial cedent settings. While the task is generating, or without a hypothesis, m_pPart is left
// as it was and no part is searched.
void COVFTLiteral::Attach() {
    m_pCedent->AddLiteral(this);
    COVHypothesis* pHypothesis = m_pCedent->GetHypothesis();
    if (pHypothesis == nullptr || pHypothesis->GetTask()->IsGenerating()) {
        CDBWrap::Attach();
        return;
    }
    CSortOVFTCedentPartOrderArray& parts = pHypothesis->GetPartList(m_pCedent->GetRole());
    for (int i = 0; i < parts.GetSize(); ++i) {
        // Parts are recognised by the settings they share with the literal, compared by pointer.
        // If the part has not been loaded yet nothing matches, and the literal stays out of the
        // part's text, cards and comparisons.
        if (parts.GetAt(i)->GetSettings() == m_pSettings->GetCedent()) {
            m_pPart = parts.GetAt(i);
            m_pPart->GetLiterals().AddSorted(this);
            break;
        }
    }
    CDBWrap::Attach();
}

void COVFTLiteral::Detach() {
    m_pCedent->RemoveLiteral(this);
    // The pointer is null for a literal that attached during generation or found no part, and then
    // only the cedent's list has to be cleared.
    if (m_pPart != nullptr) {
        RemoveFromModelArray(m_pPart->GetLiterals(), this);
    }
    CDBWrap::Detach();
}

// Attaches first and then translates the coefficient records into category objects of the
// attribute. A coefficient whose category is no longer among them is passed over without failing
// the load. Sorted insertion gives literals of one attribute the same category order, which
// IsSameAs depends on.
bool COVFTLiteral::InitFromDB() {
    Attach();
    const CSortDBChildArray<CDBFTCoefficient>& coefficients = GetRecord()->m_coefficients;
    const CSortOVCategoryOrderArray& attributeCategories = GetAttribute()->GetCategories();
    for (int i = 0; i < coefficients.GetSize(); ++i) {
        if (CDBWrap* pCategory = FindWrapByDBObject(attributeCategories, coefficients.GetAt(i)->m_pCategory)) {
            m_categories.AddSorted(pCategory);
        }
    }
    return true;
}

std::string COVFTLiteral::GetLiteralName() const {
    return GetAttribute()->GetLiteralNameFor(GetRecord()->m_nChildIndex);
}

void COVFTLiteral::FillCategorySet(COVCategoryArray& categories) const {
    for (int i = 0; i < m_categories.GetSize(); ++i) {
        categories.Add(m_categories.GetAt(i));
    }
}

// Puts together the negation sign, the name and the categories in brackets; the attribute can
// suppress the name and the literal settings the categories. A negated literal of attribute Age
// with category 20 reads as the sign followed by Age(20), or just the sign and (20) when the name
// is hidden.
std::string COVFTLiteral::GetText() const {
    std::string strText = IsNegated() ? kNegation : "";
    if (GetAttribute()->GetRecord()->m_bShowName) {
        strText += GetLiteralName();
    }
    if (!m_pSettings->GetRecord()->m_bHideCoefficient) {
        COVCategoryArray categories;
        FillCategorySet(categories);
        strText += "(" + categories.GetText() + ")";
    }
    return strText;
}

// The JSON form carries the name and the categories whatever the display settings say, so a reader
// of it gets the full literal.
std::string COVFTLiteral::GetJSONText() const {
    COVCategoryArray categories;
    FillCategorySet(categories);
    return "{\"Attribute\":\"" + EscapeJSON(GetLiteralName()) + "\",\"Negation\":" + (IsNegated() ? "1" : "0") +
           ",\"Categories\":[" + categories.GetJSON() + "]}";
}

// The two switches come from the caller rather than from the settings, because a part that
// shortens a run of literals needs the name and the categories separately. The object pointer is
// handed on unchanged with every piece.
void COVFTLiteral::AppendHighlights(CHypothesisHighlightArray& highlights, const void* pObject, bool bShowName,
                                    bool bHideCategories) const {
    if (IsNegated()) {
        highlights.AddPlain(pObject, kNegation);
    }
    if (bShowName) {
        highlights.AddName(pObject, GetLiteralName());
    }
    if (!bHideCategories) {
        highlights.AddPlain(pObject, "(");
        COVCategoryArray categories;
        FillCategorySet(categories);
        highlights.AddCategories(pObject, categories);
        highlights.AddPlain(pObject, ")");
    }
}

// The form for a literal shown on its own, with the same two display settings that GetText obeys.
void COVFTLiteral::AppendDefaultHighlights(CHypothesisHighlightArray& highlights, const void* pObject) const {
    AppendHighlights(highlights, pObject, GetAttribute()->GetRecord()->m_bShowName,
                     m_pSettings->GetRecord()->m_bHideCoefficient);
}

bool COVFTLiteral::IsSameAs(const COVFTLiteral& other) const {
    if (GetAttribute() != other.GetAttribute() || IsNegated() != other.IsNegated() ||
        m_categories.GetSize() != other.m_categories.GetSize()) {
        return false;
    }
    // Compares position by position and by pointer, which is enough because both lists are sorted
    // and take their categories from the same attribute.
    for (int i = 0; i < m_categories.GetSize(); ++i) {
        if (m_categories.GetAt(i) != other.m_categories.GetAt(i)) {
            return false;
        }
    }
    return true;
}

// Narrower refers to the category sets, not to the rows: same attribute, same negation and a
// strictly smaller set contained in the other. With categories {20} against {20, 30} the result is
// true; with {20} against {20}, or {20, 40} against {20, 30, 50}, it is false.
bool COVFTLiteral::IsNarrowerThan(const COVFTLiteral& other) const {
    if (GetAttribute() != other.GetAttribute() || IsNegated() != other.IsNegated() ||
        m_categories.GetSize() >= other.m_categories.GetSize()) {
        return false;
    }
    for (int i = 0; i < m_categories.GetSize(); ++i) {
        if (!IsInModelArray(other.m_categories, m_categories.GetAt(i))) {
            return false;
        }
    }
    return true;
}

bool COVFTLiteral::Satisfies(int nRow) const {
    // The cards of the categories are read below, so the attribute has to have its bit strings
    // ready first; if that fails the row does not satisfy the literal, negated or not.
    if (!GetAttribute()->EnsureBitStrings()) {
        return false;
    }
    bool bIn = false;
    for (int i = 0; i < m_categories.GetSize() && !bIn; ++i) {
        const CKartaVlastnosti* pCard = m_categories.GetAt(i)->GetKarta();
        bIn = pCard != nullptr && pCard->Contains(nRow);
    }
    // Inequality of the two flags applies the negation: a row inside the categories gives true for
    // a plain literal and false for a negated one, and a row outside them the reverse.
    return bIn != IsNegated();
}

// Returns a new card that the caller releases, or null when there are no categories, the bit
// strings cannot be prepared or a category has no card. The negation is applied once to the
// finished union, since negating each category before the OR would give a different set of rows.
CKartaVlastnosti* COVFTLiteral::CreateKarta() const {
    if (m_categories.GetSize() == 0 || !GetAttribute()->EnsureBitStrings()) {
        return nullptr;
    }
    CKartaVlastnosti* pCard = UnionOfCards(m_categories);
    if (pCard != nullptr && IsNegated()) {
        pCard->Not();
    }
    return pCard;
}

// The position of the literal's first category in the attribute's full list, or -1 for a literal
// without categories.
int COVFTLiteral::GetCategoryIndex() const {
    if (m_categories.GetSize() == 0) {
        return -1;
    }
    return GetAttribute()->GetCategories().Find(m_categories.GetAt(0));
}

// ---- parts

COVFTCedentPart::COVFTCedentPart(COVHypothesis* pHypothesis, COVFTCedentSettings* pSettings, CDBFTCedent* pRecord)
    : CDBWrap(pRecord), m_pHypothesis(pHypothesis), m_pSettings(pSettings) {
    // The part shares its literals with the cedent, whose Delete destroys them, so an owning list
    // here would delete them twice.
    m_literals.SetOwning(false);
}

CDBFTCedent* COVFTCedentPart::GetRecord() const {
    return static_cast<CDBFTCedent*>(m_pDBObject);
}

COVTaskTop* COVFTCedentPart::GetTask() const {
    return m_pHypothesis->GetTask();
}

// Returns the first match in literal order, or null if no literal of the part uses the attribute.
COVFTLiteral* COVFTCedentPart::FindFTLiteralByAttribute(const COVAttribute* pAttribute) const {
    for (int i = 0; i < m_literals.GetSize(); ++i) {
        if (m_literals[i]->GetAttribute() == pAttribute) {
            return m_literals[i];
        }
    }
    return nullptr;
}

CDBBoolOpType* COVFTCedentPart::GetBoolOpType() const {
    return GetRecord()->GetBoolOpType();
}

bool COVFTCedentPart::IsDisjunction() const {
    const CDBBoolOpType* pBoolOp = GetBoolOpType();
    return pBoolOp != nullptr && pBoolOp->GetID() == kDisjunction;
}

// The role is worked out from the cedent type and action state of the record, and the part is
// valid while the hypothesis lists it under that role.
bool COVFTCedentPart::IsValid() const {
    const CDBFTCedent& record = *GetRecord();
    return IsInModelArray(m_pHypothesis->GetPartList(HypothesisRoleOf(record.m_pCedentType, record.m_pActionState)),
                          this);
}

bool COVFTCedentPart::GetParam(std::string& strText, std::string_view strName) {
    if (strName.empty() || CompareNoCase(strName, "Name") == 0) {
        strText = GetText();
        return true;
    }
    return CDBWrap::GetParam(strText, strName);
}

bool COVFTCedentPart::GetArray(CExtObArray*& pArray, std::string_view strName) {
    CTagOVObjectArrayMap arrays("ZurExport.OVFTCedentPar.Array");
    arrays.AddArray("LiteralI", &m_literals);
    return arrays.FindArray(strName, pArray);
}

void COVFTCedentPart::Attach() {
    m_pHypothesis->AddPart(this);
    CDBWrap::Attach();
}

void COVFTCedentPart::Detach() {
    m_pHypothesis->RemovePart(this);
    CDBWrap::Detach();
}

std::string COVFTCedentPart::GetText() const {
    const char* pszSeparator = IsDisjunction() ? " | " : " & ";
    std::string strText;
    for (int i = 0; i < m_literals.GetSize(); ++i) {
        strText += (i > 0 ? pszSeparator : "") + m_literals.GetAt(i)->GetText();
    }
    return strText;
}

std::string COVFTCedentPart::GetJSONText() const {
    const CDBBoolOpType* pBoolOp = GetBoolOpType();
    std::string strLiterals;
    for (int i = 0; i < m_literals.GetSize(); ++i) {
        strLiterals += (i > 0 ? "," : "") + m_literals.GetAt(i)->GetJSONText();
    }
    return "{\"BoolOpType\":\"" + EscapeJSON(pBoolOp != nullptr ? pBoolOp->m_strKeyName : "") + "\",\"Literals\":[" +
           strLiterals + "]}";
}

void COVFTCedentPart::AppendHighlights(CHypothesisHighlightArray& highlights, const void* pObject) const {
    const char* pszSeparator = IsDisjunction() ? " | " : " & ";
    const CDBFTCedentSettings& settings = *m_pSettings->GetRecord();
    const int nCount = m_literals.GetSize();
    // Only the ends of the run are shown. With linked literals from Month3 to Month7 in a
    // conjunction this gives Month3 & ... & 7 followed by the categories in brackets: the common
    // start Month is dropped from the last name. Two literals are enough for this form.
    if (settings.m_bSequenceOfLiteralsOnlyFlag && settings.m_bLinkedCoefficientsFlag && nCount >= 2) {
        // A run of linked literals: the first name, "...", the end in which the last name differs and the common
        // categories once.
        const COVFTLiteral& first = *m_literals.GetAt(0);
        const COVFTLiteral& last = *m_literals.GetAt(nCount - 1);
        const bool bShowName = first.GetAttribute()->GetRecord()->m_bShowName;
        first.AppendHighlights(highlights, pObject, bShowName, true);
        highlights.AddPlain(pObject, pszSeparator);
        highlights.AddPlain(pObject, "...");
        highlights.AddPlain(pObject, pszSeparator);
        if (bShowName) {
            const std::string strFirst = first.GetLiteralName();
            const std::string strLast = last.GetLiteralName();
            std::size_t nCommon = 0;
            // Both bounds are needed because one name may be the start of the other; if the two
            // names are equal, the remainder is empty.
            while (nCommon < strFirst.size() && nCommon < strLast.size() && strFirst[nCommon] == strLast[nCommon]) {
                ++nCommon;
            }
            highlights.AddName(pObject, strLast.substr(nCommon));
        }
        last.AppendHighlights(highlights, pObject, false, false);
        return;
    }
    // Without linked coefficients the categories can differ, so both ends are written in full.
    // Three literals are the minimum, since with two there is nothing between them to leave out.
    if (settings.m_bSequenceOfLiteralsOnlyFlag && nCount >= 3) {
        m_literals.GetAt(0)->AppendDefaultHighlights(highlights, pObject);
        highlights.AddPlain(pObject, pszSeparator);
        highlights.AddPlain(pObject, "...");
        highlights.AddPlain(pObject, pszSeparator);
        m_literals.GetAt(nCount - 1)->AppendDefaultHighlights(highlights, pObject);
        return;
    }
    for (int i = 0; i < nCount; ++i) {
        if (i > 0) {
            highlights.AddPlain(pObject, pszSeparator);
        }
        m_literals.GetAt(i)->AppendDefaultHighlights(highlights, pObject);
    }
}

// Literals may stand in a different order: equal counts and the same operation are required, and
// then every literal here needs an equal one in the other part. The operations are compared by
// pointer, so two missing ones count as equal.
bool COVFTCedentPart::Matches(const COVFTCedentPart& other) const {
    if (m_literals.GetSize() != other.m_literals.GetSize() || GetBoolOpType() != other.GetBoolOpType()) {
        return false;
    }
    for (int i = 0; i < m_literals.GetSize(); ++i) {
        if (!HasSameLiteral(other.m_literals, *m_literals.GetAt(i))) {
            return false;
        }
    }
    return true;
}

bool COVFTCedentPart::Satisfies(int nRow) const {
    // Without this check an empty conjunction would fall through to the last line and accept every
    // row.
    if (m_literals.GetSize() == 0) {
        return false;
    }
    const bool bDisjunction = IsDisjunction();
    for (int i = 0; i < m_literals.GetSize(); ++i) {
        // One comparison serves both operations by stopping at the literal that decides. A
        // conjunction stops at the first false and returns false, a disjunction at the first true
        // and returns true; if no literal decides, the opposite value is returned.
        if (m_literals.GetAt(i)->Satisfies(nRow) == bDisjunction) {
            return bDisjunction;
        }
    }
    return !bDisjunction;
}

// Combines the literal cards by the part's operation into one card the caller owns. A single
// literal without a card makes the result null, and so does a part without literals.
CKartaVlastnosti* COVFTCedentPart::CreateKarta() const {
    CKartaVlastnosti* pCard = nullptr;
    const bool bDisjunction = IsDisjunction();
    for (int i = 0; i < m_literals.GetSize(); ++i) {
        CKartaVlastnosti* pLiteralCard = m_literals.GetAt(i)->CreateKarta();
        if (pLiteralCard == nullptr) {
            CKartaVlastnosti::Release(pCard);
            return nullptr;
        }
        if (pCard == nullptr) {
            // The first card is taken over as the running result and must not be released here;
            // the later ones are released once they have been merged in.
            pCard = pLiteralCard;
            continue;
        }
        if (bDisjunction) {
            pCard->Or(*pLiteralCard);
        } else {
            pCard->And(*pLiteralCard);
        }
        CKartaVlastnosti::Release(pLiteralCard);
    }
    return pCard;
}

// ---- lists of parts

bool CSortOVFTCedentPartArray::InBracketMode() const {
    int nWithLiterals = 0;
    bool bLongDisjunction = false;
    for (int i = 0; i < GetSize(); ++i) {
        const COVFTCedentPart& part = *GetAt(i);
        if (part.GetLiterals().GetSize() > 0) {
            ++nWithLiterals;
        }
        bLongDisjunction = bLongDisjunction || (part.GetLiterals().GetSize() > 1 && part.IsDisjunction());
    }
    return nWithLiterals > 1 && bLongDisjunction;
}

std::string CSortOVFTCedentPartArray::GetText() const {
    // The placeholder stands for a list without parts; parts that exist but have no literals are
    // skipped below and add nothing to the text.
    if (GetSize() == 0) {
        return "(empty)";
    }
    const bool bBrackets = InBracketMode();
    std::string strText;
    for (int i = 0; i < GetSize(); ++i) {
        const COVFTCedentPart& part = *GetAt(i);
        if (part.GetLiterals().GetSize() == 0) {
            continue;
        }
        if (!strText.empty()) {
            strText += " & ";
        }
        if (bBrackets && part.IsDisjunction() && part.GetLiterals().GetSize() > 1) {
            strText += "[" + part.GetText() + "]";
        } else {
            strText += part.GetText();
        }
    }
    return strText;
}

// Unlike the text, the JSON keeps parts without literals, each as an object with an empty list of
// literals.
std::string CSortOVFTCedentPartArray::GetJSONText() const {
    std::string strText = "[";
    for (int i = 0; i < GetSize(); ++i) {
        strText += (i > 0 ? "," : "") + GetAt(i)->GetJSONText();
    }
    return strText + "]";
}

// Follows the same rules for brackets and skipped parts as GetText, so both have to be changed
// together.
void CSortOVFTCedentPartArray::AppendHighlights(CHypothesisHighlightArray& highlights, const void* pObject) const {
    const bool bBrackets = InBracketMode();
    // The highlights go to a shared array that may already hold other entries, so a flag rather
    // than its size tells whether a separator is due.
    bool bFirst = true;
    for (int i = 0; i < GetSize(); ++i) {
        const COVFTCedentPart& part = *GetAt(i);
        if (part.GetLiterals().GetSize() == 0) {
            continue;
        }
        if (!bFirst) {
            highlights.AddPlain(pObject, " & ");
        }
        bFirst = false;
        const bool bBracket = bBrackets && part.IsDisjunction() && part.GetLiterals().GetSize() > 1;
        if (bBracket) {
            highlights.AddPlain(pObject, "[");
        }
        part.AppendHighlights(highlights, pObject);
        if (bBracket) {
            highlights.AddPlain(pObject, "]");
        }
    }
}

// The parts are joined by AND into a card the caller releases. Null comes back for a list without
// parts as well as when some part cannot supply a card.
CKartaVlastnosti* CSortOVFTCedentPartArray::CreateKarta() const {
    CKartaVlastnosti* pCard = nullptr;
    for (int i = 0; i < GetSize(); ++i) {
        CKartaVlastnosti* pPartCard = GetAt(i)->CreateKarta();
        if (pPartCard == nullptr) {
            CKartaVlastnosti::Release(pCard);
            return nullptr;
        }
        if (pCard == nullptr) {
            pCard = pPartCard;
            continue;
        }
        pCard->And(*pPartCard);
        CKartaVlastnosti::Release(pPartCard);
    }
    return pCard;
}

// A list without parts accepts every row, but a part without literals rejects every row and with
// it the whole list.
bool CSortOVFTCedentPartArray::Satisfies(int nRow) const {
    for (int i = 0; i < GetSize(); ++i) {
        if (!GetAt(i)->Satisfies(nRow)) {
            return false;
        }
    }
    return true;
}

// The order of the parts does not matter: the counts have to agree and each part of the other list
// has to match one here.
bool CSortOVFTCedentPartArray::IsEqualTo(const CSortOVFTCedentPartArray& other) const {
    if (GetSize() != other.GetSize()) {
        return false;
    }
    for (int i = 0; i < other.GetSize(); ++i) {
        bool bFound = false;
        for (int j = 0; j < GetSize() && !bFound; ++j) {
            bFound = other.GetAt(i)->Matches(*GetAt(j));
        }
        if (!bFound) {
            return false;
        }
    }
    return true;
}

bool CSortOVFTCedentPartArray::IsProperLiteralExtensionOf(const CSortOVFTCedentPartArray& other) const {
    if (GetSize() == 0 || GetSize() < other.GetSize()) {
        return false;
    }
    // Only conjunctions can be extended. A part with A, B and C extends a candidate with A and B,
    // because it has more literals and contains both of the candidate's; a disjunction can still
    // pair up, but only by an exact match.
    return EveryPartFindsPartner(*this, other, [](const COVFTCedentPart& part, const COVFTCedentPart& candidate) {
        if (part.IsDisjunction() || candidate.IsDisjunction() ||
            candidate.GetLiterals().GetSize() >= part.GetLiterals().GetSize()) {
            return false;
        }
        for (int i = 0; i < candidate.GetLiterals().GetSize(); ++i) {
            if (!HasSameLiteral(part.GetLiterals(), *candidate.GetLiterals().GetAt(i))) {
                return false;
            }
        }
        return true;
    });
}

bool CSortOVFTCedentPartArray::IsProperCoefficientNarrowingOf(const CSortOVFTCedentPartArray& other) const {
    if (GetSize() == 0 || GetSize() != other.GetSize()) {
        return false;
    }
    return EveryPartFindsPartner(*this, other, [](const COVFTCedentPart& part, const COVFTCedentPart& candidate) {
        if (part.GetBoolOpType() != candidate.GetBoolOpType()) {
            return false;
        }
        const int nCount = part.GetLiterals().GetSize();
        const int nCandidateCount = candidate.GetLiterals().GetSize();
        // A disjunction may have fewer literals than the candidate, since dropping an alternative
        // narrows it: two literals against three pass here. In a conjunction the counts have to be
        // equal, so that only the coefficients can differ.
        if (part.IsDisjunction() ? nCandidateCount < nCount : nCandidateCount != nCount) {
            return false;
        }
        bool bNarrower = false;
        for (int i = 0; i < nCount; ++i) {
            if (!HasSameOrWiderLiteral(candidate.GetLiterals(), *part.GetLiterals().GetAt(i), bNarrower)) {
                return false;
            }
        }
        // A disjunction needs no narrower literal, because the pair is known not to match and
        // every literal here has an equal or wider one in the candidate. A conjunction has to show
        // at least one that is strictly narrower.
        return part.IsDisjunction() || bNarrower;
    });
}

// Adds each attribute once, in order of first appearance. The array is not emptied beforehand, so
// the result tells whether it holds anything at all, including what the caller had put in.
bool CSortOVFTCedentPartArray::CollectAttributes(CExtObArray& attributes) const {
    for (int i = 0; i < GetSize(); ++i) {
        const CSortOVFTLiteralOrderArray& literals = GetAt(i)->GetLiterals();
        for (int j = 0; j < literals.GetSize(); ++j) {
            COVAttribute* pAttribute = literals.GetAt(j)->GetAttribute();
            if (attributes.Find(pAttribute) < 0) {
                attributes.Add(pAttribute);
            }
        }
    }
    return attributes.GetSize() > 0;
}

int CSortOVFTCedentPartArray::GetLiteralCount() const {
    int nCount = 0;
    for (int i = 0; i < GetSize(); ++i) {
        nCount += GetAt(i)->GetLiterals().GetSize();
    }
    return nCount;
}

// Sorts by cedent type, action state and the order of the partial cedent settings, with the record
// ID as the last resort. Parts with a missing action state fall among those explicitly marked as
// not set.
int CSortOVFTCedentPartOrderArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const CDBFTCedent& first = *static_cast<const COVFTCedentPart*>(pElement)->GetRecord();
    const CDBFTCedent& second = *static_cast<const COVFTCedentPart*>(pSought)->GetRecord();
    if (int nResult = CompareLongs(OrdOf(first.m_pCedentType), OrdOf(second.m_pCedentType)); nResult != 0) {
        return nResult;
    }
    if (int nResult = CompareLongs(ActionStateOrd(first.m_pActionState), ActionStateOrd(second.m_pActionState));
        nResult != 0) {
        return nResult;
    }
    const long nFirstOrd = first.m_pCedentSettings != nullptr ? first.m_pCedentSettings->m_nOrd : 0;
    const long nSecondOrd = second.m_pCedentSettings != nullptr ? second.m_pCedentSettings->m_nOrd : 0;
    if (int nResult = CompareLongs(nFirstOrd, nSecondOrd); nResult != 0) {
        return nResult;
    }
    return CompareLongs(first.GetID(), second.GetID());
}

// ---- cedents

bool COVFTCedent::Delete() {
    // Works from the end of the list. The loop relies on a deleted literal being gone from
    // m_literals, which Detach takes care of, before its memory is freed; at the first failure the
    // remaining literals stay in place.
    while (m_literals.GetSize() > 0) {
        COVFTLiteral* pLiteral = m_literals.GetAt(m_literals.GetUpperBound());
        if (!pLiteral->Delete()) {
            return false;
        }
        delete pLiteral;
    }
    return COVObject::Delete();
}

bool COVFTCedent::GetArray(CExtObArray*& pArray, std::string_view strName) {
    CTagOVObjectArrayMap arrays("ZurExport.OVFTCedentI.Array");
    arrays.AddArray("LiteralI", &m_literals);
    return arrays.FindArray(strName, pArray);
}

// The role indexes the table of places directly, so it has to be one of the nine roles.
long COVFTCedent::GetCedentTypeID() const {
    return kCedentPlaces[static_cast<std::size_t>(m_role)].nCedentType;
}

long COVFTCedent::GetActionStateID() const {
    return kCedentPlaces[static_cast<std::size_t>(m_role)].nActionState;
}

void COVFTCedent::AddLiteral(COVFTLiteral* pLiteral) {
    AddToModelArray(m_literals, pLiteral);
}

void COVFTCedent::RemoveLiteral(const COVFTLiteral* pLiteral) {
    RemoveFromModelArray(m_literals, pLiteral);
}

// Several attributes can share a data column, so it is added only if absent; attributes without a
// column are skipped.
void COVFTCedent::CollectDataColumns(CSortObArray& columns) const {
    for (int i = 0; i < m_literals.GetSize(); ++i) {
        if (COVDataColumn* pColumn = m_literals.GetAt(i)->GetAttribute()->GetDataColumn()) {
            columns.AddIfAbsent(pColumn);
        }
    }
}

void COVFTCedent::CollectLiterals(CSortObArray& literals) const {
    for (int i = 0; i < m_literals.GetSize(); ++i) {
        literals.AddIfAbsent(m_literals.GetAt(i));
    }
}

namespace {

// The task's partial cedent that wraps the record, among those of its cedent type.
COVFTCedentSettings* FindCedentSettings(COVTask& task, const CDBFTCedentSettings* pRecord) {
    if (pRecord == nullptr) {
        return nullptr;
    }
    return static_cast<COVFTCedentSettings*>(
        FindWrapByDBObject(task.GetCedentSettingsArray(pRecord->m_pCedentType), pRecord));
}

// Goes in two steps, from the record to its partial cedent in the task and from there to the
// literal settings. A null at either step gives null, which the loader treats as missing settings.
COVFTLiteralSettings* FindLiteralSettings(COVTask& task, const CDBFTLiteralSettings* pRecord) {
    COVFTCedentSettings* pCedent = pRecord != nullptr ? FindCedentSettings(task, pRecord->m_pCedentSettings) : nullptr;
    return pCedent != nullptr ? static_cast<COVFTLiteralSettings*>(FindWrapByDBObject(pCedent->GetLiterals(), pRecord))
                              : nullptr;
}

void NoteMissingSettings(const char* pszWhat, long nID) {
    WriteAppLog(std::string("The settings of the stored ") + pszWhat + " " + std::to_string(nID) +
                " are gone; it is left out.");
}

} // namespace

// Literals whose settings or attribute are gone are logged and skipped, and the load still
// succeeds; only a failed initialisation returns false. Outside generation, LoadFTCedentParts has
// to have run for this role first, or the literals will find no part to join.
bool COVFTCedent::LoadLiterals() {
    const CSortDBChildArray<CDBFTLiteral>& records = m_pHypothesis->GetRecord()->GetLiteralArray(m_role);
    m_literals.ReserveMore(records.GetSize());
    for (int i = 0; i < records.GetSize(); ++i) {
        CDBFTLiteral* pRecord = records.GetAt(i);
        COVFTLiteralSettings* pSettings = FindLiteralSettings(*m_pHypothesis->GetTask(), pRecord->m_pLiteralSettings);
        if (pSettings == nullptr || pSettings->GetAttribute() == nullptr) {
            NoteMissingSettings("literal", pRecord->GetID());
            continue;
        }
        // Nothing is added to m_literals here, because the literal enters itself through the
        // cedent when its InitFromDB attaches it.
        if (!InitModelObject(new COVFTLiteral(this, pSettings, pRecord))) {
            return false;
        }
    }
    return true;
}

// Creates the parts of one role from the stored records, with the same tolerance for missing
// settings as LoadLiterals. A part that is left out here also leaves its literals without a part.
bool LoadFTCedentParts(COVHypothesis* pHypothesis, HypothesisRole role) {
    const CSortDBChildArray<CDBFTCedent>& records = pHypothesis->GetRecord()->GetCedentArray(role);
    pHypothesis->GetPartList(role).ReserveMore(records.GetSize());
    for (int i = 0; i < records.GetSize(); ++i) {
        CDBFTCedent* pRecord = records.GetAt(i);
        COVFTCedentSettings* pSettings = FindCedentSettings(*pHypothesis->GetTask(), pRecord->m_pCedentSettings);
        if (pSettings == nullptr) {
            NoteMissingSettings("cedent", pRecord->GetID());
            continue;
        }
        if (!InitModelObject(new COVFTCedentPart(pHypothesis, pSettings, pRecord))) {
            return false;
        }
    }
    return true;
}
