#pragma once

// A data table of the analysed database in the model: the twin of one "tmMatrix" row, registered in the root's
// tables, owning its data columns by name. Only what the relationships need is here so far: the table, its
// columns, and finding the model object of a column record.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/OVDataColumn.h"
#include "model/OVRootMember.h"

class CDBDataTable;

class COVDataTable : public COVRootMember<CDBWrapName> {
public:
    explicit COVDataTable(CDBDataTable* pRecord);

    // Registers the table, then builds one column per column record of the table, in record order; false when
    // a column refuses.
    bool InitFromDB() override;

    CDBDataTable* GetRecord() const;
    CSortOVDataColumnNameArray& GetColumns() { return m_columns; }
    // The column that wraps the record, or null.
    COVDataColumn* FindColumnByRecord(const CDBObject* pRecord) const;

protected:
    CSortObArray& RootArray() const override;

private:
    CSortOVDataColumnNameArray m_columns;
};

// By name without regard to case, then by identifier.
using CSortOVDataTableNameArray = CTypedObArray<COVDataTable, CSortDBWrapNameArray>;
