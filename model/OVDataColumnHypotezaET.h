#pragma once

// A column from an ETree hypothesis: the class that the hypothesis's decision rules give a row that satisfies its
// condition, as the class category's 1-based position among the class attribute's categories; NULL outside the
// condition. Rules that the task did not store are built once, when the column is first prepared.

#include "base/SortedMaps.h"
#include "model/OVDataColumnHypoteza.h"

class COVHypothesisET;

class COVDataColumnHypotezaET : public COVDataColumnHypoteza {
public:
    COVDataColumnHypotezaET(COVDataTable* pDataTable, CDBDataColumn* pRecord);
    // A new integer column of the hypothesis, not stored; its class map is named by the column's name.
    COVDataColumnHypotezaET(COVDataTable* pDataTable, const std::string& strName, COVHypothesisET* pHypothesis);

    // The condition, the attributes of the condition, of the splits and the class, the class map, their cards
    // and the decision rules; false when the cards or the rules cannot be built.
    bool PrepareSourceData() override;
    bool ReadValue(COVValue& value, int nRow) override;

private:
    COVHypothesisET& Hypothesis() const;

    // The attributes the splits test, by identifier: a rule's branch on another attribute never fires.
    CExtObArray m_splitAttributes;
    // Class category -> its position, from 1.
    CPtrLongMap m_classMap;
};
