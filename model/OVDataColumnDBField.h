#pragma once

// The two kinds of data column that are one SQL expression written out: a field of the analysed database, and an
// expression over the table's fields that the user wrote (stored in Formula).

#include "model/OVDataColumnSQLBase.h"

#include <string>

class COVDataColumnDBField : public COVDataColumnSQLBase {
public:
    // A new field of the table: no part of a date.
    COVDataColumnDBField(COVDataTable* pDataTable, const std::string& strName, long nValueSubType,
                         COVDataColumn* pParent);
    COVDataColumnDBField(COVDataTable* pDataTable, CDBDataColumn* pRecord)
        : COVDataColumnSQLBase(pDataTable, pRecord) {}
};

class COVDataColumnVyraz : public COVDataColumnSQLBase {
public:
    // A new expression column: the integer expression "0".
    COVDataColumnVyraz(COVDataTable* pDataTable, const std::string& strName);
    COVDataColumnVyraz(COVDataTable* pDataTable, CDBDataColumn* pRecord) : COVDataColumnSQLBase(pDataTable, pRecord) {}

    // A stored copy with the same expression and value type.
    COVDataColumn* Clone() const override;
    // "(" Formula ")".
    std::string GetSQLExpression() const override;
    bool IsDerived() const override { return true; }
    bool IsFormula() const override { return true; }
    std::string GetDefinition() const override { return GetFormula(); }
    // The stored expression must be part of one statement.
    bool CheckStoredSQL() const override;

    // Nothing when the text equals Formula with regard to case and the type is the same. Otherwise the column
    // takes them and is no longer ready until its statistics are computed again, which happens at once when
    // asked.
    void SetFormula(const std::string& strFormula, long nValueSubType, bool bRecompute);
};
