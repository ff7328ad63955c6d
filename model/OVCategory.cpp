#include "model/OVCategory.h"

#include "model/OVAttribute.h"
#include "model/OVValue.h"
#include "persist/DBMetabase.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBCategory.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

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

} // namespace

COVCategory::COVCategory(COVAttribute* pAttribute, CDBCategory* pRecord)
    : CDBWrapName(pRecord), m_pAttribute(pAttribute) {}

COVCategory::COVCategory(COVAttribute* pAttribute, long nSubType, const std::string& strName, std::int32_t nOrder)
    : m_pAttribute(pAttribute) {
    const CSortOVCategoryOrderArray& categories = pAttribute->GetCategories();
    if (nOrder == -1 && categories.GetSize() > 0) {
        nOrder = categories.GetAt(categories.GetSize() - 1)->GetOrder() + 1;
    }
    m_pDBObject = new CDBCategory(CDBCategory::NewID(), pAttribute->GetRecord(),
                                  FindDBCategorySubTypeInDatabase(nSubType, &GetMainMetabase()), strName, nOrder);
}

bool COVCategory::Insert() {
    if (!CDBWrapName::Insert()) {
        return false;
    }
    Unprepare();
    return true;
}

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

std::string COVCategory::GetText() const {
    return m_pAttribute->GetName() + "." + std::to_string(GetOrder());
}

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

bool COVCategory::Subtract(const COVCategory& other) {
    CDBCategory* pRecord = GetRecord();
    if (other.IncludesNULL()) {
        pRecord->m_bIncludeNULL = false;
        Unprepare();
        Update();
    }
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
    Detach();
    GetRecord()->m_nOrd = nOrder;
    Attach();
    AddChangeParamInt("Order", nOrder);
}

void COVCategory::SetIncludeNULL(bool bInclude) {
    GetRecord()->m_bIncludeNULL = bInclude;
    Unprepare();
}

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
        if (m_pAttribute->GetXCategory() == this) {
            m_pAttribute->SetXCategory(nullptr, false);
        }
    }
    Unprepare();
}

std::string COVCategory::GetJSON() const {
    return "{\"Category\":\"" + EscapeJSON(GetName()) + "\"}";
}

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

std::string COVCategoryArray::GetJSON() const {
    std::string strText;
    for (int i = 0; i < GetSize(); ++i) {
        strText += (i > 0 ? "," : "") + GetAt(i)->GetJSON();
    }
    return strText;
}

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
    return CSortDBWrapArray::Compare(pElement, pSought);
}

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
    bool bStored = true;
    for (COVCategory* pCategory : changed) {
        bStored = pCategory->Update() && bStored;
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
