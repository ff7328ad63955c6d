/*
 * Ties the characteristics of a case to their data columns, and each enumerated value to a typed
 * value that has a record of its own. Loading runs from the top down: a characteristic registers
 * itself and then loads its enumerated values, while an enumerated value builds its typed value
 * before it registers, because its list is sorted by that value. Storing or deleting an enumerated
 * value therefore touches two records, and the order matters: the typed value comes first on
 * insert and last on update and delete.
 */
#include "model/contravo/OVCTCharib.h"

#include "base/Texts.h"
#include "model/OVDataTable.h"
#include "model/OVValue.h"
#include "model/contravo/OVCTCase.h"
#include "persist/data/DBContravo.h"
#include "persist/data/DBDataColumn.h"
#include "persist/data/DBValue.h"

int CSortOVCTCharibEnumValueArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const COVValue* pFirst = static_cast<const COVCTCharibEnumValue*>(pElement)->GetValue();
    const COVValue* pSecond = static_cast<const COVCTCharibEnumValue*>(pSought)->GetValue();
    if (pFirst == nullptr || pSecond == nullptr) {
        // The flags subtract as 0 or 1: a missing value against a present one gives 0 - 1 = -1 and
        // sorts first, the reverse gives 1, and two missing ones give 0, which the array accepts
        // because it allows duplicates.
        return (pFirst != nullptr) - (pSecond != nullptr);
    }
    return CompareValues(*pFirst, *pSecond);
}

COVCTCharib::COVCTCharib(COVCTCase* pCase, CDBCTCharib* pRecord)
    : CDBWrap(pRecord), m_pCase(pCase), m_pDataColumn(FindDataColumnByRecord(pRecord->m_pDataColumn)),
      m_pLookupSource(FindDataColumnByRecord(pRecord->m_pLookupAttributeSrc)),
      m_pLookupDestination(FindDataColumnByRecord(pRecord->m_pLookupAttributeDest)) {}

bool COVCTCharib::Delete() {
    // The characteristic's own row goes only after all its enumerated values could be deleted.
    return DeleteLastFirst(m_enumValues) && CDBWrap::Delete();
}

bool COVCTCharib::IsValid() const {
    return IsInModelArray(m_pCase->GetCharibs(), this);
}

void COVCTCharib::Attach() {
    AddToModelArray(m_pCase->GetCharibs(), this);
}

void COVCTCharib::Detach() {
    RemoveFromModelArray(m_pCase->GetCharibs(), this);
}

bool COVCTCharib::InitFromDB() {
    Attach();
    return COVCTCharibEnumValue::LoadAllOfCharib(this);
}

CDBCTCharib* COVCTCharib::GetRecord() const {
    return static_cast<CDBCTCharib*>(GetDBObject());
}

bool COVCTCharib::LoadAllOfCase(COVCTCase* pCase) {
    return InitModelObjects<COVCTCharib>(pCase, pCase->GetRecord()->m_charibs, true);
}

int CSortOVCTCharibOrderArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const auto& first = *static_cast<const COVCTCharib*>(pElement);
    const auto& second = *static_cast<const COVCTCharib*>(pSought);
    return CompareByNumbers({{first.GetRecord()->m_nOrd, second.GetRecord()->m_nOrd}}, first, second);
}

COVCTCharibEnumValue::COVCTCharibEnumValue(COVCTCharib* pCharib, CDBCTCharibEnumValue* pRecord)
    : CDBWrap(pRecord), m_pCharib(pCharib) {}

// The new record points to the value's record while this object owns the value, so the two must be
// dropped together, as Insert does on failure. A null value is allowed and gives a record without
// one.
COVCTCharibEnumValue::COVCTCharibEnumValue(COVCTCharib* pCharib, COVValue* pValue)
    : CDBWrap(new CDBCTCharibEnumValue(CDBCTCharibEnumValue::NewID(), pCharib->GetRecord(),
                                       pValue != nullptr ? pValue->GetRecord() : nullptr)),
      m_pCharib(pCharib), m_pValue(pValue) {}

// Defined here, where COVValue is a complete type; the header only declares it, and
// std::unique_ptr needs the full type to destroy the value.
COVCTCharibEnumValue::~COVCTCharibEnumValue() = default;

bool COVCTCharibEnumValue::Insert() {
    // The value is stored first because the enumerated value's row refers to its record.
    if (m_pValue != nullptr && !m_pValue->Insert()) {
        // The value frees its record, which was never stored.
        m_pValue.reset();
        // Cleared along with the value, or the record would point to freed memory.
        GetRecord()->m_pValue = nullptr;
        return false;
    }
    return CDBWrap::Insert();
}

bool COVCTCharibEnumValue::Update() {
    if (!CDBWrap::Update()) {
        return false;
    }
    if (m_pValue != nullptr) {
        m_pValue->Update();
    }
    return true;
}

bool COVCTCharibEnumValue::Delete() {
    // The row that refers to the value goes first; if it is refused, the value is left untouched.
    if (!CDBWrap::Delete()) {
        return false;
    }
    if (m_pValue != nullptr) {
        m_pValue->Delete();
        m_pValue.reset();
    }
    return true;
}

bool COVCTCharibEnumValue::IsValid() const {
    return IsInModelArray(m_pCharib->GetEnumValues(), this);
}

void COVCTCharibEnumValue::Attach() {
    AddToModelArray(m_pCharib->GetEnumValues(), this);
}

void COVCTCharibEnumValue::Detach() {
    RemoveFromModelArray(m_pCharib->GetEnumValues(), this);
}

bool COVCTCharibEnumValue::InitFromDB() {
    if (CDBValue* pValueRecord = GetRecord()->m_pValue) {
        m_pValue.reset(CreateValueFromRecord(pValueRecord));
        // Returning before Attach keeps an enumerated value whose typed value could not be read
        // out of the characteristic's list.
        if (m_pValue == nullptr || !m_pValue->InitFromDB()) {
            return false;
        }
    }
    // Attached last because the list's Compare reads the typed value; any earlier, the object
    // would be placed as one without a value.
    Attach();
    return true;
}

bool COVCTCharibEnumValue::GetParam(std::string& strText, std::string_view strName) {
    if (strName.empty() || strName == "Name") {
        strText = GetValueText();
        return true;
    }
    constexpr std::string_view kValuePrefix = "Value";
    // The prefix is matched without regard to case, whereas "Name" above must match exactly.
    // Without a typed value, such names fall through to the record's columns.
    if (m_pValue != nullptr && strName.size() >= kValuePrefix.size() &&
        CompareNoCase(strName.substr(0, kValuePrefix.size()), kValuePrefix) == 0) {
        // For "Value.Name" the rest starts at min(10, 6) = 6, which passes on "Name". For "Value"
        // alone it is min(5, 6) = 5, an empty name; without the limit, substr would throw there.
        // The character skipped is not checked.
        const std::size_t nRest = std::min(strName.size(), kValuePrefix.size() + 1);
        return m_pValue->GetParam(strText, strName.substr(nRest));
    }
    return CDBWrap::GetParam(strText, strName);
}

CDBCTCharibEnumValue* COVCTCharibEnumValue::GetRecord() const {
    return static_cast<CDBCTCharibEnumValue*>(GetDBObject());
}

std::string COVCTCharibEnumValue::GetValueText() const {
    // The random flag wins even when a typed value is present.
    if (GetRecord()->m_bRandomValue) {
        return "random";
    }
    if (m_pValue == nullptr) {
        return std::string();
    }
    if (const auto* pDate = dynamic_cast<const COVValueDBDate*>(m_pValue.get())) {
        return pDate->GetDate().Format();
    }
    return m_pValue->GetText();
}

COVCTCharibEnumValue* COVCTCharibEnumValue::Clone(COVCTCharib* pCharib) const {
    // Only the typed value is copied, so the clone of a random value is not random itself. The
    // caller receives an object that is in no list yet.
    return new COVCTCharibEnumValue(pCharib, m_pValue != nullptr ? CreateValueCopy(*m_pValue) : nullptr);
}

bool COVCTCharibEnumValue::LoadAllOfCharib(COVCTCharib* pCharib) {
    return InitModelObjects<COVCTCharibEnumValue>(pCharib, pCharib->GetRecord()->m_enumValues);
}
