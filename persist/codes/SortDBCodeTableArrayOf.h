#pragma once

// The array of a code table whose rows are of a class of their own: it makes its rows of that class, owned by
// the array's database like those of every code table.

#include "persist/DBCodeTableRow.h"
#include "persist/codes/CodeTableCatalog.h"

#include <string_view>

template <class Row> class CSortDBCodeTableArrayOf : public CSortDBCodeTableArray {
public:
    explicit CSortDBCodeTableArrayOf(std::string_view strTableName) : CSortDBCodeTableArray(CodeTable(strTableName)) {}

    CDBObject* NewObject() const override {
        auto* pRow = new Row;
        if (GetDatabase() != nullptr) {
            pRow->SetDatabase(GetDatabase());
        }
        return pRow;
    }
};
