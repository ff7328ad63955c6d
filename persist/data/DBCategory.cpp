/*
 * Maps categories, their enumeration values and their intervals to table columns, links the
 * records into their owners' child lists, and copies the categories of one attribute to another.
 * Validity is asked upwards: a value or an interval asks its category, which asks its attribute. A
 * copy runs downwards inside one transaction, the category first, then the value records and the
 * rows that name them, so a row goes in after the records it refers to. A category cannot be
 * deleted while it is in use or its attribute's use count is not zero.
 */
#include "persist/data/DBCategory.h"

#include "persist/DBObjectDatabase.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBValue.h"
#include "persist/data/RecordMessages.h"
#include "persist/data/RecordTransaction.h"

namespace {

constexpr long kNoBoolean = 1;
// IDs of the bracket types: with the sharp one the border value belongs to the interval, with the
// round one it does not.
constexpr long kSharp = 1;
constexpr long kRound = 2;

// CopyCategories sets the copied members one by one, so a column added here needs a line there as
// well if copies are to keep it.
constexpr DBColumnDef kCategoryColumns[] = {
    RefColumn<"tmQuantity">("QuantityID", DBMember<&CDBCategory::m_pAttribute>),
    RefColumn<"tsCategorySubType">("CategorySubTypeID", DBMember<&CDBCategory::m_pCategorySubType>),
    RefColumn<"tsBoolType">("BoolTypeID", DBMember<&CDBCategory::m_pBoolType>),
    {"XCategory", kDBKindBoolean, DBMember<&CDBCategory::m_bXCategory>},
    {"IncludeNULL", kDBKindBoolean, DBMember<&CDBCategory::m_bIncludeNULL>},
    {"Ord", kDBKindInteger, DBMember<&CDBCategory::m_nOrd>},
    {"wSavedCountUsed", kDBKindInteger, DBMember<&CDBCategory::m_nSavedCountUsed>},
};

constexpr DBColumnDef kEnumValueColumns[] = {
    RefColumn<"tmCategory">("CategoryID", DBMember<&CDBCategoryEnumValue::m_pCategory>),
    RefColumn<"tmValue">("ValueID", DBMember<&CDBCategoryEnumValue::m_pValue>),
};

constexpr DBColumnDef kIntervalColumns[] = {
    RefColumn<"tmCategory">("CategoryID", DBMember<&CDBInterval::m_pCategory>),
    RefColumn<"tmValue">("FromValueID", DBMember<&CDBInterval::m_pFromValue>),
    RefColumn<"tmValue">("ToValueID", DBMember<&CDBInterval::m_pToValue>),
    RefColumn<"tsBracketType">("LeftBracketTypeID", DBMember<&CDBInterval::m_pLeftBracketType>),
    RefColumn<"tsBracketType">("RightBracketTypeID", DBMember<&CDBInterval::m_pRightBracketType>),
};

// A copy of the value, stored; null for no value, and a failure when it cannot be stored.
bool StoreCopy(CRecordTransaction& copy, const CDBValue* pValue, CDBValue*& pCopy) {
    pCopy = pValue != nullptr ? copy.Insert(pValue->CreateCopy()) : nullptr;
    // A null copy alone could mean either case, so the answer separates them: true with null when
    // there was no value, false when the insert failed.
    return pValue == nullptr || pCopy != nullptr;
}

bool CopyEnumValues(CRecordTransaction& copy, CDBCategory& newCategory, const CDBCategory& source) {
    for (int i = 0; i < source.m_enumValues.GetSize(); ++i) {
        CDBValue* pValue = nullptr;
        // The value record goes in first because the new row refers to it; a row without a value
        // is still copied, with null.
        if (!StoreCopy(copy, source.m_enumValues.GetAt(i)->m_pValue, pValue) ||
            copy.Insert(new CDBCategoryEnumValue(CDBCategoryEnumValue::NewID(), &newCategory, pValue)) == nullptr) {
            return false;
        }
    }
    return true;
}

bool CopyIntervals(CRecordTransaction& copy, CDBCategory& newCategory, const CDBCategory& source) {
    for (int i = 0; i < source.m_intervals.GetSize(); ++i) {
        const CDBInterval& interval = *source.m_intervals.GetAt(i);
        CDBValue* pFrom = nullptr;
        CDBValue* pTo = nullptr;
        if (!StoreCopy(copy, interval.m_pFromValue, pFrom) || !StoreCopy(copy, interval.m_pToValue, pTo)) {
            return false;
        }
        auto* pCopy = new CDBInterval(CDBInterval::NewID(), &newCategory, pFrom, pTo);
        // The constructor has set a sharp left and a round right bracket. Without these two lines
        // a source interval that holds both 1 and 5 would be copied as one that holds 1 but not 5.
        pCopy->m_pLeftBracketType = interval.m_pLeftBracketType;
        pCopy->m_pRightBracketType = interval.m_pRightBracketType;
        if (copy.Insert(pCopy) == nullptr) {
            return false;
        }
    }
    return true;
}

} // namespace

std::span<const DBColumnDef> CDBCategory::Columns() {
    return kCategoryColumns;
}

CDBCategory::CDBCategory(long nID, CDBAttribute* pAttribute, CDBCategorySubType* pCategorySubType,
                         const std::string& strName, long nOrd)
    : CDBRecordOf(nID, strName), m_pAttribute(pAttribute), m_pCategorySubType(pCategorySubType),
      m_pBoolType(FindDBBoolType(kNoBoolean)), m_nOrd(static_cast<std::int32_t>(nOrd)) {}

bool CDBCategory::IsValid() const {
    return m_pAttribute != nullptr && m_pAttribute->IsValid();
}

void CDBCategory::AttachToOwner() {
    if (m_pAttribute != nullptr) {
        m_pAttribute->m_categories.AddChild(this);
    }
}

// Uses the current m_pAttribute, so the link must not change between attaching and detaching, or
// the old attribute's list would keep the record.
void CDBCategory::DetachFromOwner() {
    if (m_pAttribute != nullptr) {
        m_pAttribute->m_categories.RemoveChild(this);
    }
}

bool CDBCategory::CanDelete(bool bShowMessage) {
    if (!CDBObjectName::CanDelete(bShowMessage)) {
        return false;
    }
    if (!IsUnusedElseTell(
            *this, bShowMessage, RecordMessageRule::Boxed,
            FormatRecordMessage("Category '%s' cannot be deleted because it is used!", m_strName.c_str()))) {
        return false;
    }
    // The attribute's count blocks its categories even when they are unused themselves: with 0
    // uses of the category and 3 of the attribute the answer is still false.
    if (m_pAttribute != nullptr && m_pAttribute->m_nSavedCountUsed != 0) {
        if (bShowMessage) {
            ShowRecordMessage(
                RecordMessageRule::BoxedEvenWhenQuiet,
                FormatRecordMessage("Category '%s' cannot be deleted because the quantity '%s' is already used!",
                                    m_strName.c_str(), m_pAttribute->m_strName.c_str()));
        }
        return false;
    }
    return true;
}

bool CSortDBCategoryArray::CopyCategories(CDBAttribute& newAttribute, const CDBAttribute& source) {
    // One transaction: on a failure no orphan value or half-copied category remains, in the store or in memory.
    CRecordTransaction copy(newAttribute.GetDatabase());
    for (int i = 0; i < source.m_categories.GetSize(); ++i) {
        const CDBCategory& category = *source.m_categories.GetAt(i);
        auto* pCopy = new CDBCategory(CDBCategory::NewID(), &newAttribute, category.m_pCategorySubType,
                                      category.m_strName, category.m_nOrd);
        // Replaces the constructor's defaults before the insert. The use count is not taken over
        // and starts at 0.
        pCopy->m_pBoolType = category.m_pBoolType;
        pCopy->m_bXCategory = category.m_bXCategory;
        pCopy->m_bIncludeNULL = category.m_bIncludeNULL;
        // The category goes in before its parts, which refer to it; the first failure leaves
        // without Commit, and that drops what was inserted so far.
        if (copy.Insert(pCopy) == nullptr || !CopyEnumValues(copy, *pCopy, category) ||
            !CopyIntervals(copy, *pCopy, category)) {
            return false;
        }
    }
    return copy.Commit("Error copying the categories!");
}

std::span<const DBColumnDef> CDBCategoryEnumValue::Columns() {
    return kEnumValueColumns;
}

CDBCategoryEnumValue::CDBCategoryEnumValue(long nID, CDBCategory* pCategory, CDBValue* pValue)
    : CDBRecordOf(nID), m_pCategory(pCategory), m_pValue(pValue) {}

bool CDBCategoryEnumValue::IsValid() const {
    return m_pCategory != nullptr && m_pCategory->IsValid();
}

void CDBCategoryEnumValue::AttachToOwner() {
    if (m_pCategory != nullptr) {
        m_pCategory->m_enumValues.AddChild(this);
    }
}

void CDBCategoryEnumValue::DetachFromOwner() {
    if (m_pCategory != nullptr) {
        m_pCategory->m_enumValues.RemoveChild(this);
    }
}

std::span<const DBColumnDef> CDBInterval::Columns() {
    return kIntervalColumns;
}

// The bracket types are looked up in the record's own database. By default an interval from 10 to
// 20 holds 10 but not 20, so one from 20 to 30 can follow it without sharing a value.
CDBInterval::CDBInterval(long nID, CDBCategory* pCategory, CDBValue* pFromValue, CDBValue* pToValue)
    : CDBRecordOf(nID), m_pCategory(pCategory), m_pFromValue(pFromValue), m_pToValue(pToValue),
      m_pLeftBracketType(FindDBBracketTypeInDatabase(kSharp, GetDatabase())),
      m_pRightBracketType(FindDBBracketTypeInDatabase(kRound, GetDatabase())) {}

// The borders are not asked: an interval without one or both border values is still valid with its
// category.
bool CDBInterval::IsValid() const {
    return m_pCategory != nullptr && m_pCategory->IsValid();
}

void CDBInterval::AttachToOwner() {
    if (m_pCategory != nullptr) {
        m_pCategory->m_intervals.AddChild(this);
    }
}

void CDBInterval::DetachFromOwner() {
    if (m_pCategory != nullptr) {
        m_pCategory->m_intervals.RemoveChild(this);
    }
}
