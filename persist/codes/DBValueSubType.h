#pragma once

// The value types of data columns, stored values and meta-attributes: each row says whether its values are
// cardinal, and the type maps to and from the SQL types of the analysed database and the column kinds.

#include "persist/DBCodeTableRow.h"
#include "persist/codes/SortDBCodeTableArrayOf.h"

// The IDs of the rows, as other tables store them.
namespace ValueSubType {
constexpr long Integer = 1;
constexpr long Float = 2;
constexpr long String = 3;
constexpr long Boolean = 4;
constexpr long DateTime = 5;
} // namespace ValueSubType

class CDBValueSubType : public CDBCodeTableRow {
public:
    CDBValueSubType();

    void DefineColumns(CDBColumnArray& columns) const override;

    // The C type in which values of this type are fetched from a result set.
    int GetSQLCType() const;
    // The column kind (persist/DBValue.h) that holds values of this type.
    int GetColumnKind() const;

    bool m_bCardinal = false;
};

// After a successful row-count test the load sets the Cardinal flag of the numeric and date rows; it never
// clears a flag.
class CSortDBValueSubTypeArray : public CSortDBCodeTableArrayOf<CDBValueSubType> {
public:
    CSortDBValueSubTypeArray();

    bool AddDefaultRows() override;
};

// The value type of a column of the analysed database from the SQL type its catalog reports. A type without
// one writes String and answers false; the caller decides what to do with the column.
bool ValueSubTypeFromSQLType(long& nValueSubType, int nSQLType);
// The value type from a column kind (persist/DBValue.h, with 2 and 3 for the narrow integers and 5 for single
// precision); String and false for a kind without one, the memo among them.
bool ValueSubTypeFromColumnKind(long& nValueSubType, int nColumnKind);
