#pragma once

// The cards of every form a literal may take: each coefficient of its settings, positive, negated or both as its
// gace says. The coefficient cards are built as unions along the coefficients' shared prefixes and held for the
// whole generation, since every cedent that takes the literal meets them again.

#include "pooler/CedentPlan.h"
#include "pooler/PooledCard.h"

#include <vector>

struct LiteralForm {
    // The categories in the attribute's order.
    Coefficient categories;
    bool bNegated = false;
    PooledCard card;
};

class LiteralCards {
public:
    LiteralCards(const LiteralPlan& plan, const GenerationAttribute& attribute, int nRecords);

    const LiteralPlan& GetPlan() const { return *m_pPlan; }
    const std::vector<LiteralForm>& GetForms() const { return m_forms; }

private:
    const LiteralPlan* m_pPlan;
    std::vector<LiteralForm> m_forms;
};
