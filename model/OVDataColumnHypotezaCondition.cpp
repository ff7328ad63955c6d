/*
 * The value is plain membership in the rebuilt condition, so the rows can be read only after
 * PrepareSourceData has succeeded.
 */
#include "model/OVDataColumnHypotezaCondition.h"

bool COVDataColumnHypotezaKL::PrepareSourceData() {
    if (m_bPrepared) {
        return true;
    }
    if (!BeginPreparation()) {
        return false;
    }
    CollectCedentAttributes(HypothesisRole::Condition);
    m_bPrepared = true;
    return true;
}

bool COVDataColumnHypotezaKL::ReadValue(COVValue& value, int nRow) {
    if (m_condition.Contains(nRow)) {
        SetIntegerValue(value, 1);
    } else {
        SetNullValue(value);
    }
    return true;
}
