#include "model/CategoryOfValue.h"

#include "model/OVAttribute.h"
#include "model/OVCategory.h"
#include "model/OVCategoryKinds.h"
#include "model/OVValue.h"

#include <bit>
#include <typeinfo>

namespace {

// Past this many distinct values the index is asked for each row of a new value without remembering the answer,
// unless the answer is an enumeration (see Remembers).
constexpr std::size_t kRememberedValuesMax = 1 << 16;

// Whether an answer joins the remembered ones. A value that falls in no category or in an interval may be new in
// every row of a column of measurements, so those stop at the bound; the values an enumeration takes are the
// column's spellings of the values it lists, which its definition bounds, and an attribute of many one-value
// categories would otherwise ask the index again for each row past the bound. Not so for real numbers and dates,
// which an enumeration takes within a tolerance: every measurement near a listed value would be new.
bool Remembers(std::size_t nRemembered, const COVCategory* pCategory, int nSubType) {
    const bool bTakenExactly = nSubType != COVValue::SubTypeFloat && nSubType != COVValue::SubTypeDateTime;
    return nRemembered < kRememberedValuesMax ||
           (bTakenExactly && dynamic_cast<const COVCategoryEnum*>(pCategory) != nullptr);
}

// The slot of a NULL or infinite value; -1 for a finite one.
int SpecialSlot(const COVValue& value) {
    if (value.IsNull()) {
        return 0;
    }
    switch (value.GetInfinityType()) {
    case COVValue::InfinityPlus:
        return 1;
    case COVValue::InfinityMinus:
        return 2;
    default:
        return -1;
    }
}

std::uint64_t NumberKey(const COVValue& value) {
    switch (value.GetSubTypeCode()) {
    case COVValue::SubTypeInteger:
        return static_cast<std::uint32_t>(value.GetLong());
    case COVValue::SubTypeBoolean:
        return value.GetBool() ? 1 : 0;
    default:
        return std::bit_cast<std::uint64_t>(value.GetFloat());
    }
}

// The X-category first, then the categories in order.
std::vector<COVCategory*> CategoriesInOrderAsked(const COVAttribute& attribute) {
    std::vector<COVCategory*> categories;
    if (COVCategory* pX = attribute.GetXCategory()) {
        categories.push_back(pX);
    }
    const auto& ordered = attribute.GetCategories();
    for (int i = 0; i < ordered.GetSize(); ++i) {
        categories.push_back(ordered.GetAt(i));
    }
    return categories;
}

// The first category in order that lists each whole number, when every category is an enumeration (of no other
// kind derived from it) whose values are all finite whole numbers; false, leaving nothing, when one is not.
bool ListWholeNumbers(const std::vector<COVCategory*>& categories,
                      std::unordered_map<std::int32_t, COVCategory*>& listed) {
    for (COVCategory* pCategory : categories) {
        if (typeid(*pCategory) != typeid(COVCategoryEnum)) {
            listed.clear();
            return false;
        }
        const CSortOVValueArray& values = static_cast<const COVCategoryEnum*>(pCategory)->GetValues();
        for (int i = 0; i < values.GetSize(); ++i) {
            const COVValue& value = *values.GetAt(i);
            if (SpecialSlot(value) >= 0 || value.GetSubTypeCode() != COVValue::SubTypeInteger) {
                listed.clear();
                return false;
            }
            listed.emplace(value.GetLong(), pCategory);
        }
    }
    return true;
}

} // namespace

CCategoryOfValue::CCategoryOfValue(const COVAttribute& attribute)
    : m_categories(CategoriesInOrderAsked(attribute)),
      m_bListsWholeNumbersOnly(ListWholeNumbers(m_categories, m_listed)) {}

COVCategory* CCategoryOfValue::Find(const COVValue& value) {
    const int nSlot = SpecialSlot(value);
    if (nSlot >= 0) {
        if (!m_bSpecialKnown[nSlot]) {
            m_special[nSlot] = Ask(value);
            m_bSpecialKnown[nSlot] = true;
        }
        return m_special[nSlot];
    }
    const int nSubType = value.GetSubTypeCode();
    if (m_nSubType == 0) {
        m_nSubType = nSubType;
    } else if (nSubType != m_nSubType) {
        return Ask(value);
    }
    if (m_bListsWholeNumbersOnly && nSubType == COVValue::SubTypeInteger) {
        const auto it = m_listed.find(value.GetLong());
        return it != m_listed.end() ? it->second : nullptr;
    }
    if (nSubType == COVValue::SubTypeString) {
        const std::string& strText = value.GetString();
        if (const auto it = m_texts.find(std::string_view(strText)); it != m_texts.end()) {
            return it->second;
        }
        COVCategory* pCategory = Ask(value);
        if (Remembers(m_texts.size(), pCategory, nSubType)) {
            m_texts.emplace(strText, pCategory);
        }
        return pCategory;
    }
    const std::uint64_t nKey = NumberKey(value);
    if (const auto it = m_numbers.find(nKey); it != m_numbers.end()) {
        return it->second;
    }
    COVCategory* pCategory = Ask(value);
    if (Remembers(m_numbers.size(), pCategory, nSubType)) {
        m_numbers.emplace(nKey, pCategory);
    }
    return pCategory;
}

COVCategory* CCategoryOfValue::Ask(const COVValue& value) {
    if (!m_index) {
        m_index.emplace(m_categories);
    }
    for (const int nCategory : m_index->CandidatesHolding(value)) {
        COVCategory* pCategory = m_categories[static_cast<std::size_t>(nCategory)];
        if (pCategory->ContainsValue(value)) {
            return pCategory;
        }
    }
    return nullptr;
}
