#pragma once

// The roles of cedents: the script wrappers of cedent settings tell Boolean cedents from the attribute roles
// of the procedures by the role's ID.

#include "persist/DBCodeTableRow.h"
#include "persist/codes/SortDBCodeTableArrayOf.h"

class CDBCedentType : public CDBCodeTableRow {
public:
    CDBCedentType();

    // Antecedent, succedent, condition, both sets of a set difference and both variable parts of an action rule.
    static bool IsBooleanCedentType(long nCedentTypeID);
    // The row and column attribute of a KL table.
    static bool IsKLAttributeCedentType(long nCedentTypeID);
};

class CSortDBCedentTypeArray : public CSortDBCodeTableArrayOf<CDBCedentType> {
public:
    CSortDBCedentTypeArray();
};
