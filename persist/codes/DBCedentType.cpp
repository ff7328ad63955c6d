/*
 * Classifies cedent roles by comparing their IDs with fixed numbers, without reading a row.
 */
#include "persist/codes/DBCedentType.h"

#include "persist/codes/CodeTableCatalog.h"

namespace {

constexpr long kAntecedent = 2;
constexpr long kSuccedentVar = 8;
constexpr long kKLAttributeRow = 10;
constexpr long kKLAttributeCol = 11;

} // namespace

CDBCedentType::CDBCedentType() : CDBCodeTableRow(CodeTable("tsCedentType")) {}

bool CDBCedentType::IsBooleanCedentType(long nCedentTypeID) {
    // The range includes both ends and relies on the Boolean roles having adjoining IDs: 2 and 8
    // pass, 9 does not.
    return nCedentTypeID >= kAntecedent && nCedentTypeID <= kSuccedentVar;
}

bool CDBCedentType::IsKLAttributeCedentType(long nCedentTypeID) {
    return nCedentTypeID == kKLAttributeRow || nCedentTypeID == kKLAttributeCol;
}

CSortDBCedentTypeArray::CSortDBCedentTypeArray() : CSortDBCodeTableArrayOf("tsCedentType") {}
