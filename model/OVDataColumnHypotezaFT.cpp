/*
 * Places a row by testing it against three rebuilt cedents, the condition first, since a row
 * outside it gets NULL whatever the other two say.
 */
#include "model/OVDataColumnHypotezaFT.h"

bool COVDataColumnHypotezaFT::PrepareSourceData() {
    if (m_bPrepared) {
        return true;
    }
    if (!BeginPreparation()) {
        return false;
    }
    CollectCedentAttributes(HypothesisRole::Antecedent);
    CollectCedentAttributes(HypothesisRole::Succedent);
    CollectCedentAttributes(HypothesisRole::Condition);
    RebuildCedent(m_antecedent, HypothesisRole::Antecedent);
    RebuildCedent(m_succedent, HypothesisRole::Succedent);
    m_bPrepared = true;
    return true;
}

bool COVDataColumnHypotezaFT::ReadValue(COVValue& value, int nRow) {
    if (!m_condition.Contains(nRow)) {
        SetNullValue(value);
        return true;
    }
    const bool bAntecedent = m_antecedent.Contains(nRow);
    const bool bSuccedent = m_succedent.Contains(nRow);
    // The antecedent weighs 2 and the succedent 1: a row in the antecedent alone gives 2 * 1 + 0 =
    // 2.
    SetIntegerValue(value, 2 * (bAntecedent ? 1 : 0) + (bSuccedent ? 1 : 0));
    return true;
}
