/*
 * Holds the common behaviour of a category, the texts that describe a list of categories, and the
 * numbering that orders them. A category wraps a record and belongs to an attribute, which lists
 * it either in its ordered array or as its X category. Changes to what a category covers clear the
 * attribute's prepared state, so that its bit strings are built anew. The list texts look up
 * positions in the ordered array to shorten neighbouring categories to a bound or a range. That
 * array is sorted by order number, so a number may change only while the category is detached.
 */
#include "model/OVCategory.h"

#include "base/HiliteSegments.h"
#include "base/Texts.h"
#include "model/OVAttribute.h"
#include "model/OVProgress.h"
#include "model/OVValue.h"
#include "persist/DBMetabase.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBCategory.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Maps a missing row to 0, so callers can compare identifiers without a null check of their own.
long RowID(const CDBObject* pRow) {
    return pRow != nullptr ? pRow->GetID() : 0;
}

// Restores the activity-log suppression as it was.
class ActivityLogSuppression {
public:
    ActivityLogSuppression() : m_bPrevious(g_bActivityLogSuppressed) { g_bActivityLogSuppressed = true; }
    ~ActivityLogSuppression() { g_bActivityLogSuppressed = m_bPrevious; }
    ActivityLogSuppression(const ActivityLogSuppression&) = delete;
    ActivityLogSuppression& operator=(const ActivityLogSuppression&) = delete;

private:
    bool m_bPrevious;
};

// A category name that reads as an interval: "(1;3>", "<2;4)", or "<7>" with only digits inside.
struct IntervalName {
    explicit IntervalName(const std::string& strName) : m_strName(strName) {
        const std::size_t nLength = strName.size();
        const std::size_t nSemicolons = std::count(strName.begin(), strName.end(), ';');
        m_nSemicolon = strName.find(';');
        // Three characters are the least that leave something between the brackets. With one ";"
        // the parts themselves are not examined, so "(a;b)" qualifies; without one, "<7>" does and
        // "(high)" does not; "<1;2;3>" fails for its second ";".
        m_bIntervalLike = nLength >= 3 && (strName.front() == '(' || strName.front() == '<') &&
                          (strName.back() == ')' || strName.back() == '>') &&
                          (nSemicolons == 1 || (nSemicolons == 0 && IsDigitsOnly(strName.substr(1, nLength - 2))));
    }

    // The asked parts of the name as the text of one segment: the brackets and, between them, the lower and
    // upper parts (joined by ";" when both are asked). A name without ";" has one inner part, written when
    // either is asked: the text from its second character up to its first ">".
    std::string Parts(bool bLeft, bool bLower, bool bUpper, bool bRight) const {
        std::string strText = bLeft ? m_strName.substr(0, 1) : std::string();
        if (m_nSemicolon == std::string::npos) {
            if (bLower || bUpper) {
                const std::size_t nEnd = m_strName.find('>');
                strText += nEnd == std::string::npos ? std::string() : m_strName.substr(1, nEnd - 1);
            }
        } else {
            if (bLower) {
                strText += m_strName.substr(1, m_nSemicolon - 1);
            }
            if (bLower && bUpper) {
                strText += ";";
            }
            if (bUpper) {
                strText += m_strName.substr(m_nSemicolon + 1, m_strName.size() - m_nSemicolon - 2);
            }
        }
        return strText + (bRight ? m_strName.substr(m_strName.size() - 1) : std::string());
    }

    // A reference and no copy: the name passed in has to outlive this object.
    const std::string& m_strName;
    std::size_t m_nSemicolon = std::string::npos;
    bool m_bIntervalLike = false;
};

} // namespace

COVCategory::COVCategory(COVAttribute* pAttribute, CDBCategory* pRecord)
    : CDBWrapName(pRecord), m_pAttribute(pAttribute) {}

// An order of -1 means "append": the array is sorted by order, so its last element has the highest
// number, and orders 0, 1, 4 give 5. With no categories yet, the -1 goes to the record unchanged.
COVCategory::COVCategory(COVAttribute* pAttribute, long nSubType, const std::string& strName, std::int32_t nOrder)
    : m_pAttribute(pAttribute) {
    const CSortOVCategoryOrderArray& categories = pAttribute->GetCategories();
    if (nOrder == -1 && categories.GetSize() > 0) {
        nOrder = categories.GetAt(categories.GetSize() - 1)->GetOrder() + 1;
    }
    m_pDBObject = new CDBCategory(CDBCategory::NewID(), pAttribute->GetRecord(),
                                  FindDBCategorySubTypeInDatabase(nSubType, &GetMainMetabase()), strName, nOrder);
}

// Copies the texts and flags into a record with a new identifier under the given attribute. The
// source's order is not taken over, since its place there says nothing about the target's list.
// The copy is neither attached nor stored here.
COVCategory::COVCategory(const COVCategory& source, COVAttribute* pAttribute) : m_pAttribute(pAttribute) {
    const CDBCategory& from = *source.GetRecord();
    auto* pRecord = new CDBCategory(CDBCategory::NewID(), pAttribute->GetRecord(), from.m_pCategorySubType,
                                    from.m_strName, -1);
    pRecord->m_strNotice = from.m_strNotice;
    pRecord->m_pBoolType = from.m_pBoolType;
    pRecord->m_bXCategory = from.m_bXCategory;
    pRecord->m_bIncludeNULL = from.m_bIncludeNULL;
    m_pDBObject = pRecord;
    Unprepare();
}

bool COVCategory::Insert() {
    if (!CDBWrapName::Insert()) {
        return false;
    }
    // Comes after the successful insert, so a refused one does not discard the attribute's
    // prepared state here.
    Unprepare();
    return true;
}

bool COVCategory::Delete() {
    // The dependents go first, and if one refuses, the category's own record is kept.
    return DeleteLastFirst(m_mutualDeps) && CDBWrapName::Delete();
}

// The X category is kept apart from the ordered list, so both places have to be checked.
bool COVCategory::IsValid() const {
    return m_pAttribute != nullptr &&
           (IsInModelArray(m_pAttribute->GetCategories(), this) || m_pAttribute->GetXCategory() == this);
}

void COVCategory::Attach() {
    m_pAttribute->AddCategory(this);
}

void COVCategory::Detach() {
    m_pAttribute->RemoveCategory(this);
}

// Names the category by position, not by its own name: order 3 of "Age" gives "Age.3".
std::string COVCategory::GetText() const {
    return m_pAttribute->GetName() + "." + std::to_string(GetOrder());
}

// The tests from here on answer for a category that holds no values of its own. NULL is the one
// thing it can still cover, which is why Overlaps and IsEmpty look at that flag alone.
bool COVCategory::ContainsValue(const COVValue&) const {
    return false;
}

bool COVCategory::ContainsLong(std::int32_t) const {
    return false;
}

bool COVCategory::ContainsDouble(double) const {
    return false;
}

bool COVCategory::ContainsBool(bool) const {
    return false;
}

bool COVCategory::ContainsString(std::string_view) const {
    return false;
}

// Categories of date columns hold their days as texts of eight digits.
bool COVCategory::ContainsDate(const SDate& date) const {
    return ContainsString(FormatDateKey(date));
}

bool COVCategory::OverlapsInterval(const COVInterval&) const {
    return false;
}

// True because there are no values here that could fail to fit the subtype.
bool COVCategory::AreValuesOfSubtype(long) const {
    return true;
}

bool COVCategory::HasNumericValue() const {
    return false;
}

double COVCategory::GetMeanValue() const {
    return 0.0;
}

bool COVCategory::Overlaps(const COVCategory& other) const {
    return IncludesNULL() && other.IncludesNULL();
}

// Takes from this category what the other covers, changing and storing the record at once. The
// result is false in every case, so it does not tell whether anything changed.
bool COVCategory::Subtract(const COVCategory& other) {
    CDBCategory* pRecord = GetRecord();
    if (other.IncludesNULL()) {
        pRecord->m_bIncludeNULL = false;
        Unprepare();
        Update();
    }
    // For two truth values, removing one leaves the opposite: if the other stands for BoolTrue,
    // this one becomes BoolFalse. Any other or missing type leaves the record as it is.
    const long nOtherBool = RowID(other.GetRecord()->m_pBoolType);
    if (nOtherBool == BoolTrue || nOtherBool == BoolFalse) {
        pRecord->m_pBoolType = FindDBBoolType(nOtherBool == BoolTrue ? BoolFalse : BoolTrue);
        Update();
    }
    return false;
}

bool COVCategory::IsEmpty() const {
    return !IncludesNULL();
}

CDBCategory* COVCategory::GetRecord() const {
    return static_cast<CDBCategory*>(GetDBObject());
}

long COVCategory::GetSubTypeID() const {
    return RowID(GetRecord()->m_pCategorySubType);
}

std::int32_t COVCategory::GetOrder() const {
    return GetRecord()->m_nOrd;
}

bool COVCategory::IsXCategory() const {
    return GetRecord()->m_bXCategory;
}

bool COVCategory::IncludesNULL() const {
    return GetRecord()->m_bIncludeNULL;
}

void COVCategory::SetOrder(std::int32_t nOrder) {
    if (nOrder == GetOrder()) {
        return;
    }
    // The order is the sort key of the attribute's array. Changing it in place would leave the
    // category at a wrong position, where a sorted search could miss it, so it is taken out,
    // renumbered and put back. The new number stays in memory until someone calls Update, as
    // RenumberOrder does.
    Detach();
    GetRecord()->m_nOrd = nOrder;
    Attach();
    AddChangeParamInt("Order", nOrder);
}

// Changes the record in memory only; storing it with Update is left to the caller.
void COVCategory::SetIncludeNULL(bool bInclude) {
    GetRecord()->m_bIncludeNULL = bInclude;
    Unprepare();
}

// Moves the category between the ordered list and the attribute's X category place. On setting, it
// leaves the list and the place is emptied before the flag changes; it takes the place after the
// record is updated. On clearing, it returns to the list. Without an attribute, just the flag is
// changed and stored.
void COVCategory::SetXCategoryFlag(bool bFlag) {
    if (bFlag == IsXCategory()) {
        return;
    }
    if (m_pAttribute != nullptr && bFlag) {
        m_pAttribute->RemoveCategory(this);
        m_pAttribute->SetXCategory(nullptr, true);
    }
    GetRecord()->m_bXCategory = bFlag;
    Update();
    if (m_pAttribute == nullptr) {
        return;
    }
    if (bFlag) {
        m_pAttribute->SetXCategory(this, false);
    } else {
        m_pAttribute->AddCategory(this);
        // The place is emptied only if this category still holds it, so another that has taken it
        // over stays.
        if (m_pAttribute->GetXCategory() == this) {
            m_pAttribute->SetXCategory(nullptr, false);
        }
    }
    Unprepare();
}

std::string COVCategory::GetJSON() const {
    return "{\"Category\":\"" + EscapeJSON(GetName()) + "\"}";
}

// Registered objects are deleted by Delete ahead of the category, so whoever registers one must
// remove it again when it goes away earlier.
void COVCategory::AddMutualDep(CDBWrap* pMutualDep) {
    AddToModelArray(m_mutualDeps, pMutualDep);
}

void COVCategory::RemoveMutualDep(CDBWrap* pMutualDep) {
    RemoveFromModelArray(m_mutualDeps, pMutualDep);
}

// Const because the state belongs to the attribute, not to the category.
// COVAttributeArray::PrepareBitStrings skips prepared attributes, so without this call it would
// keep outdated bit strings.
void COVCategory::Unprepare() const {
    if (m_pAttribute != nullptr) {
        m_pAttribute->SetPrepared(false);
    }
}

std::string COVCategoryArray::GetText() const {
    if (GetSize() == 0) {
        return {};
    }
    const COVAttribute* pAttribute = GetAt(0)->GetAttribute();
    const CSortOVCategoryOrderArray& all = pAttribute->GetCategories();
    const COVCategory* pFirst = GetAt(0);
    const COVCategory* pLast = GetAt(GetSize() - 1);
    // With the order A to E, the set A, B, C gives "<= C", C, D, E gives ">= C" and B, C, D gives
    // "B...D". Two neighbours or a set with gaps are listed by name. The whole order meets the
    // first test and gives "<= E".
    if (pAttribute->CanShowCategoryRanges() && IsContiguous(3)) {
        if (pFirst == all.GetAt(0)) {
            return "<= " + pLast->GetName();
        }
        if (pLast == all.GetAt(all.GetSize() - 1)) {
            return ">= " + pFirst->GetName();
        }
        return pFirst->GetName() + "..." + pLast->GetName();
    }
    std::string strText;
    for (int i = 0; i < GetSize(); ++i) {
        strText += (i > 0 ? ", " : "") + GetAt(i)->GetName();
    }
    return strText;
}

// Tries the shortest form first: a bound, then joined intervals, then a range of names, and last
// the full list. A form that does not apply writes no segments, so the next can start afresh. The
// object pointer is merely handed on to the segments.
void COVCategoryArray::AppendHiliteText(CHiliteSegmentArray& segments, const void* pObject) const {
    if (GetSize() == 0) {
        return;
    }
    const COVAttribute* pAttribute = GetAt(0)->GetAttribute();
    const CSortOVCategoryOrderArray& all = pAttribute->GetCategories();
    const IntervalName first(GetAt(0)->GetName());
    const IntervalName last(GetAt(GetSize() - 1)->GetName());
    // A set that reaches one end of the attribute's order is written as a bound at its other end: "<=5" for
    // one that starts the order, ">=4" for one that ends it.
    const auto writeBound = [&](const IntervalName& bound, const char* pszSymbol, bool bEquals, bool bUpper) {
        if (bound.m_bIntervalLike) {
            segments.AddSymbol(pObject, pszSymbol);
            if (bEquals) {
                segments.AddSymbol(pObject, "=");
            }
            segments.AddName(pObject, bound.Parts(false, !bUpper, bUpper, false));
            return true;
        }
        // A plain name has no limit to cut out, so the whole name is written with "<=" or ">=",
        // whatever bEquals says. A single plain category is refused here and ends up in the list
        // below.
        if (IsContiguous(2)) {
            segments.AddSymbol(pObject, std::string(pszSymbol) + "=");
            segments.AddName(pObject, bound.m_strName);
            return true;
        }
        return false;
    };
    if (pAttribute->CanShowCategoryRanges() && IsContiguous(1)) {
        // The bracket decides on the "=": in the order "<1;3)", "<3;5)", "<5;7>", the first two
        // give "<5" because ")" leaves 5 out, and the last two give ">=3" because "<" takes 3 in.
        if (GetAt(0) == all.GetAt(0) && writeBound(last, "<", last.m_strName.back() == '>', true)) {
            return;
        }
        if (GetAt(GetSize() - 1) == all.GetAt(all.GetSize() - 1) &&
            writeBound(first, ">", first.m_strName.front() == '<', false)) {
            return;
        }
    }
    if (IsContiguous(2)) {
        // Joins the start of the first with the end of the last: "(1;3>" and "(3;5>" become
        // "(1;5>", and "<7>" and "<8>" become "<7;8>".
        if (first.m_bIntervalLike && last.m_bIntervalLike) {
            segments.AddName(pObject, first.Parts(true, true, false, false));
            segments.AddSymbol(pObject, ";");
            segments.AddName(pObject, last.Parts(false, false, true, true));
            return;
        }
        if (IsContiguous(3)) {
            segments.AddName(pObject, first.m_strName);
            segments.AddSymbol(pObject, "..");
            segments.AddName(pObject, last.m_strName);
            return;
        }
    }
    for (int i = 0; i < GetSize(); ++i) {
        if (i > 0) {
            segments.AddSymbol(pObject, ",");
        }
        segments.AddName(pObject, GetAt(i)->GetName());
    }
}

// The objects are joined by commas without enclosing brackets, which the caller has to add to get
// a JSON array.
std::string COVCategoryArray::GetJSON() const {
    std::string strText;
    for (int i = 0; i < GetSize(); ++i) {
        strText += (i > 0 ? "," : "") + GetAt(i)->GetJSON();
    }
    return strText;
}

// A single category passes without a look at the order; with more, each must be found there and
// lie one position from the one before. Steps in either direction count, so positions 4, 3, 2 pass
// as well as 2, 3, 4, while 2, 4 fails.
bool COVCategoryArray::IsContiguous(int nMinimum) const {
    if (GetSize() < nMinimum) {
        return false;
    }
    if (GetSize() == 1) {
        return true;
    }
    const CSortOVCategoryOrderArray& all = GetAt(0)->GetAttribute()->GetCategories();
    int nPrevious = all.Find(GetAt(0));
    for (int i = 1; i < GetSize(); ++i) {
        const int nPosition = all.Find(GetAt(i));
        if (nPrevious < 0 || nPosition < 0 || std::abs(nPosition - nPrevious) != 1) {
            return false;
        }
        nPrevious = nPosition;
    }
    return true;
}

// If several categories contain the value, the first in array order wins; null means that none
// does.
COVCategory* COVCategoryArray::FindContaining(const COVValue& value) const {
    for (int i = 0; i < GetSize(); ++i) {
        if (GetAt(i)->ContainsValue(value)) {
            return GetAt(i);
        }
    }
    return nullptr;
}

int CSortOVCategoryOrderArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const auto* pFirst = static_cast<const COVCategory*>(pElement);
    const auto* pSecond = static_cast<const COVCategory*>(pSought);
    if (pFirst->GetOrder() != pSecond->GetOrder()) {
        return pFirst->GetOrder() < pSecond->GetOrder() ? -1 : 1;
    }
    // Equal order numbers can occur, so the base comparison settles ties and keeps the sort order
    // definite.
    return CSortDBWrapArray::Compare(pElement, pSought);
}

// Gives the categories the numbers 0, 1, 2 and so on, first in memory, then in storage. Orders 0,
// 2, 2, 5 become 0, 1, 2, 3, and just the second and fourth are stored, since the third already
// has its number.
bool CSortOVCategoryOrderArray::RenumberOrder() {
    ActivityLogSuppression suppression;
    std::vector<COVCategory*> changed;
    // Numbered in the order as it stood: renumbering one category may move categories of equal numbers past it.
    std::vector<COVCategory*> ordered;
    for (int i = 0; i < GetSize(); ++i) {
        ordered.push_back(GetAt(i));
    }
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        if (ordered[i]->GetOrder() != static_cast<std::int32_t>(i)) {
            ordered[i]->SetOrder(static_cast<std::int32_t>(i));
            changed.push_back(ordered[i]);
        }
    }
    // A cancel stops the storing: the categories not stored yet keep their new numbers in memory only.
    const int nChanged = static_cast<int>(changed.size());
    COVProgress progress("Updating category order", nChanged, 0, 100);
    bool bStored = true;
    for (COVCategory* pCategory : changed) {
        if (progress.IsCancelled()) {
            return false;
        }
        // Update stands on the left of && so that it still runs after an earlier failure; one
        // failure makes the result false without stopping the rest.
        bStored = pCategory->Update() && bStored;
        progress.Step();
    }
    return bStored;
}

std::string EscapeJSON(std::string_view text) {
    std::string strEscaped;
    for (const char c : text) {
        switch (c) {
        case '"': strEscaped += "\\\""; break;
        case '\\': strEscaped += "\\\\"; break;
        case '\n': strEscaped += "\\n"; break;
        case '\r': strEscaped += "\\r"; break;
        case '\t': strEscaped += "\\t"; break;
        case '\b': strEscaped += "\\b"; break;
        case '\f': strEscaped += "\\f"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
                strEscaped += buffer;
            } else {
                strEscaped += c;
            }
        }
    }
    return strEscaped;
}
