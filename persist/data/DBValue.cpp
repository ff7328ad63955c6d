/*
 * Binds a typed value to its stored columns and creates, copies and stores such values. A value
 * made from a subtype joins that subtype's database and starts as finite; it gets its real ID only
 * when it is inserted.
 */
#include "persist/data/DBValue.h"

#include "persist/DBObjectDatabase.h"
#include "persist/codes/SortDBInfinityTypeArray.h"

namespace {

constexpr long kFinite = 1;

constexpr DBColumnDef kColumns[] = {
    RefColumn<"tsValueSubType">("ValueSubTypeID", DBMember<&CDBValue::m_pValueSubType>),
    {"ValueLong", kDBKindInteger, DBMember<&CDBValue::m_nValueLong>},
    {"ValueFloat", kDBKindDouble, DBMember<&CDBValue::m_dValueFloat>},
    {"ValueString", kDBKindText, DBMember<&CDBValue::m_strValueString>},
    {"ValueBool", kDBKindBoolean, DBMember<&CDBValue::m_bValueBool>},
    RefColumn<"tsInfinityType">("InfinityTypeID", DBMember<&CDBValue::m_pInfinityType>),
    {"IsNULLValue", kDBKindBoolean, DBMember<&CDBValue::m_bIsNULLValue>},
};

} // namespace

std::span<const DBColumnDef> CDBValue::Columns() {
    return kColumns;
}

CDBValue::CDBValue(CDBValueSubType* pValueSubType) : CDBRecordOf(-1), m_pValueSubType(pValueSubType) {
    if (pValueSubType != nullptr) {
        // Has to come before the infinity lookup below, which searches this database for the
        // finite row.
        SetDatabase(pValueSubType->GetDatabase());
    }
    m_pInfinityType = FindDBInfinityTypeInDatabase(kFinite, GetDatabase());
}

CDBValue* CDBValue::CreateCopy() const {
    auto* pCopy = new CDBValue(m_pValueSubType);
    pCopy->m_nValueLong = m_nValueLong;
    pCopy->m_dValueFloat = m_dValueFloat;
    pCopy->m_strValueString = m_strValueString;
    pCopy->m_bValueBool = m_bValueBool;
    // Replaces the finite default set by the constructor, so an infinite value stays infinite in
    // the copy.
    pCopy->m_pInfinityType = m_pInfinityType;
    pCopy->m_bIsNULLValue = m_bIsNULLValue;
    return pCopy;
}

bool CDBValue::DBInsert() {
    const CSortDBObjectArray* pValues = FindRecordTable(*this);
    // Without a table to ask for a new ID, the value gets 1.
    SetID(pValues != nullptr ? pValues->GetNewID() : 1);
    return CDBRecordOf::DBInsert();
}
