/*
 * Translates between the program's value types, the SQL type codes of analysed databases and the
 * column kinds. Two tables of code pairs lead to a value type through one shared lookup, and the
 * row's methods lead from its ID to the C type for fetching and the kind for storing. The array
 * also sets the Cardinal flag on the built-in cardinal types.
 */
#include "persist/codes/DBValueSubType.h"

#include "persist/DBColumnDef.h"
#include "persist/DBValue.h"
#include "persist/codes/CodeRows.h"
#include "persist/codes/CodeTableCatalog.h"

namespace {

constexpr DBColumnDef kValueSubTypeColumns[] = {
    {"Cardinal", kDBKindBoolean, DBMember<&CDBValueSubType::m_bCardinal>},
};

// Serves two separate code ranges, so a code means something only within its own table: 5 is
// Integer as an SQL type but Float as a column kind.
struct TypeMapping {
    int code;
    long valueSubType;
};

// The SQL types of the analysed databases' catalogs. Dates and timestamps come as the ODBC 3 codes 91 and 93
// from current drivers and as 9 and 11 from old ones; both are dates.
constexpr TypeMapping kSQLTypes[] = {
    {1, ValueSubType::String},    {12, ValueSubType::String},   {-1, ValueSubType::String},
    {-8, ValueSubType::String},   {-9, ValueSubType::String},   {-10, ValueSubType::String},
    {4, ValueSubType::Integer},   {5, ValueSubType::Integer},   {-6, ValueSubType::Integer},
    {2, ValueSubType::Float},     {3, ValueSubType::Float},     {6, ValueSubType::Float},
    {7, ValueSubType::Float},     {8, ValueSubType::Float},     {-5, ValueSubType::Float},
    {-7, ValueSubType::Boolean},  {9, ValueSubType::DateTime},  {11, ValueSubType::DateTime},
    {91, ValueSubType::DateTime}, {93, ValueSubType::DateTime},
};

// The narrow integer and single-precision kinds of the text import besides the program's own kinds.
constexpr int kKindNarrowInteger = 2;
constexpr int kKindShortInteger = 3;
constexpr int kKindSingle = 5;

// Several kinds share one value type, so going to a value type and back can change the kind: a
// short integer comes back as kDBKindInteger and a date as kDBKindDateTime.
constexpr TypeMapping kColumnKinds[] = {
    {kDBKindBoolean, ValueSubType::Boolean},    {kKindNarrowInteger, ValueSubType::Integer},
    {kKindShortInteger, ValueSubType::Integer}, {kDBKindInteger, ValueSubType::Integer},
    {kKindSingle, ValueSubType::Float},         {kDBKindDouble, ValueSubType::Float},
    {kDBKindDate, ValueSubType::DateTime},      {kDBKindDateTime, ValueSubType::DateTime},
    {kDBKindText, ValueSubType::String},
};

// The output is written in either case, so the caller has a usable type even after false. SQL type
// 91 gives DateTime and true; -2 is not in the table and gives String and false.
template <std::size_t N> bool MapType(const TypeMapping (&mappings)[N], int nCode, long& nValueSubType) {
    for (const TypeMapping& mapping : mappings) {
        if (mapping.code == nCode) {
            nValueSubType = mapping.valueSubType;
            return true;
        }
    }
    nValueSubType = ValueSubType::String;
    return false;
}

// The C types of the fetch.
constexpr int kSQLCChar = 1;
constexpr int kSQLCDouble = 8;
constexpr int kSQLCTimestamp = 11;
// ODBC's signed 32-bit integer. The 64-bit SQL type -5 would not fit in it; that type is mapped to
// Float above and is therefore fetched as a double.
constexpr int kSQLCSLong = -16;

} // namespace

CDBValueSubType::CDBValueSubType() : CDBCodeTableRow(CodeTable("tsValueSubType")) {}

void CDBValueSubType::DefineColumns(CDBColumnArray& columns) const {
    CDBCodeTableRow::DefineColumns(columns);
    AddColumnDefs(columns, kValueSubTypeColumns);
}

int CDBValueSubType::GetSQLCType() const {
    switch (GetID()) {
    case ValueSubType::Integer:
    // A Boolean is fetched as an integer, though it has a column kind of its own for storage.
    case ValueSubType::Boolean:
        return kSQLCSLong;
    case ValueSubType::Float:
        return kSQLCDouble;
    case ValueSubType::DateTime:
        return kSQLCTimestamp;
    // String and any unknown ID are fetched as characters, which agrees with the text kind that
    // GetColumnKind returns for them.
    default:
        return kSQLCChar;
    }
}

int CDBValueSubType::GetColumnKind() const {
    switch (GetID()) {
    case ValueSubType::Integer:
        return kDBKindInteger;
    case ValueSubType::Float:
        return kDBKindDouble;
    case ValueSubType::Boolean:
        return kDBKindBoolean;
    case ValueSubType::DateTime:
        return kDBKindDateTime;
    default:
        return kDBKindText;
    }
}

CSortDBValueSubTypeArray::CSortDBValueSubTypeArray() : CSortDBCodeTableArrayOf("tsValueSubType") {}

bool CSortDBValueSubTypeArray::AddDefaultRows() {
    // The common pass comes first; if it fails, no flag is touched.
    if (!CSortDBCodeTableArray::AddDefaultRows()) {
        return false;
    }
    for (const std::int32_t nID : CodeRows::CardinalValueSubTypeIDs) {
        auto* pRow = dynamic_cast<CDBValueSubType*>(FindByID(nID));
        // Only a row whose flag is still unset is written, so repeated loads do not update it
        // again.
        if (pRow != nullptr && !pRow->m_bCardinal) {
            pRow->m_bCardinal = true;
            pRow->DBUpdate();
        }
    }
    return true;
}

bool ValueSubTypeFromSQLType(long& nValueSubType, int nSQLType) {
    return MapType(kSQLTypes, nSQLType, nValueSubType);
}

bool ValueSubTypeFromColumnKind(long& nValueSubType, int nColumnKind) {
    return MapType(kColumnKinds, nColumnKind, nValueSubType);
}
