#pragma once

// A data column in the model: the twin of one "tmAttribute" row, held by its data table's column array. Only
// what the relationships need is here so far: the column's place in its table and its name.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/SortDBWrapArray.h"

class CDBDataColumn;
class COVDataTable;

class COVDataColumn : public CDBWrapName {
public:
    COVDataColumn(COVDataTable* pDataTable, CDBDataColumn* pRecord);

    // Into (out of) the table's column array.
    void Attach() override;
    void Detach() override;
    // Still in its table's column array.
    bool IsValid() const override;

    CDBDataColumn* GetRecord() const;
    COVDataTable* GetDataTable() const { return m_pDataTable; }

private:
    COVDataTable* m_pDataTable;
};

// By name without regard to case, then by identifier.
using CSortOVDataColumnNameArray = CTypedObArray<COVDataColumn, CSortDBWrapNameArray>;
