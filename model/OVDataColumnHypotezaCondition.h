#pragma once

// The columns from KL and CF hypotheses: 1 in the rows that satisfy the hypothesis's condition, NULL in the
// others. Both procedures' columns read alike; each is its own class, as the factory builds them by procedure.

#include "model/OVDataColumnHypoteza.h"

class COVDataColumnHypotezaKL : public COVDataColumnHypoteza {
public:
    using COVDataColumnHypoteza::COVDataColumnHypoteza;

    // The condition with its attributes.
    bool PrepareSourceData() override;
    bool ReadValue(COVValue& value, int nRow) override;
};

class COVDataColumnHypotezaCF : public COVDataColumnHypotezaKL {
public:
    using COVDataColumnHypotezaKL::COVDataColumnHypotezaKL;
};
