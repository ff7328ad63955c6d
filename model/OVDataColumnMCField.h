#pragma once

// One item of a text field that holds several values: a fixed-width piece of the text (MCLength characters,
// the MCPosition-th piece) or the MCPosition-th item between delimiters (MCLength 0, MCDelimiter one character).
// The database delivers the whole text; the column cuts its item out and reads it as a value of its own type.
// Formula names the source field.

#include "model/OVDataColumnSQLBase.h"

#include <string>
#include <string_view>

class COVDataColumnMCField : public COVDataColumnSQLBase {
public:
    // A new item column of the table, not stored: the item at nPosition of the field strSource.
    COVDataColumnMCField(COVDataTable* pDataTable, const std::string& strName, const std::string& strSource,
                         int nPosition, int nLength, const std::string& strDelimiter, long nValueSubType,
                         const std::string& strNotice);
    COVDataColumnMCField(COVDataTable* pDataTable, CDBDataColumn* pRecord) : COVDataColumnSQLBase(pDataTable, pRecord) {}

    // A stored copy with the same source field and item.
    COVDataColumn* Clone() const override;
    std::string GetSQLExpression() const override { return SourceFieldExpression(); }
    bool IsDerived() const override { return true; }
    bool IsMCField() const override { return true; }
    // table.field.name[position;length] or, delimited, table.field.name[position;'delimiter'].
    std::string GetDefinition() const override;
    // The column's item of the source text: empty when the text has no such item, or when the delimiter is not
    // one character.
    std::string ExtractItem(std::string_view text) const;
    // The item of a fetched text read as the column's value; NULL for a NULL or a field that is no text.
    void SetValueFromVariant(COVValue& value, const CDBVariant& field) const override;
    // From the values read in key order: the database knows the whole texts, not the items.
    bool LoadDistinctValues(CSortOVValueArray& values, CLongArray& frequencies, bool bStop, int nMax,
                            bool& bLimit) override;
    // One pass over the source texts: minimum, maximum, average and spread of the items (of their lengths for a
    // text column); a NULL item counts only in the average's divisor. A table without rows keeps what is stored.
    bool LoadStatInfo() override;
    bool HasStatisticsStatement() const override { return false; }
};
