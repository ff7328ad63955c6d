#pragma once

// A column from a 4ft hypothesis: the cell of the rule's four-fold table that a row falls into, for the rows
// that satisfy the rule's condition: 3 for a (antecedent and succedent), 2 for b (antecedent only), 1 for c
// (succedent only), 0 for d (neither); NULL outside the condition.

#include "model/OVDataColumnHypoteza.h"

class COVDataColumnHypotezaFT : public COVDataColumnHypoteza {
public:
    using COVDataColumnHypoteza::COVDataColumnHypoteza;

    // The condition, then the antecedent and the succedent rebuilt, with the attributes of all three.
    bool PrepareSourceData() override;
    bool ReadValue(COVValue& value, int nRow) override;

    COVFTCedentBagManual& GetAntecedent() { return m_antecedent; }
    COVFTCedentBagManual& GetSuccedent() { return m_succedent; }

private:
    COVFTCedentBagManual m_antecedent;
    COVFTCedentBagManual m_succedent;
};
