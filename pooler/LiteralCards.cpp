/*
 * Builds the row cards of a literal from its attribute's category cards. Each coefficient the
 * plan's shape yields becomes the union of its categories, stored as it is, negated, or both, as
 * the plan's gace asks. The unions are built on a stack of prefixes that lasts from one
 * coefficient to the next.
 */
#include "pooler/LiteralCards.h"

#include <algorithm>

LiteralCards::LiteralCards(const LiteralPlan& plan, const GenerationAttribute& attribute, int nRecords)
    : m_pPlan(&plan) {
    // unions[k] holds the union of the first k + 1 categories of the coefficient being built; a coefficient that
    // shares a prefix with the one before reuses that much of it.
    std::vector<PooledCard> unions;
    Coefficient built;
    const bool bPositive = plan.gace != GaceKind::Negative;
    const bool bNegated = plan.gace != GaceKind::Positive;
    for (const Coefficient& coefficient : EnumerateCoefficients(plan.shape)) {
        std::size_t nShared = 0;
        // After {1, 2, 3}, the coefficient {1, 2, 4} shares two places, so only unions[2] is built
        // again, from unions[1] and category 4.
        while (nShared < built.size() && nShared < coefficient.size() && built[nShared] == coefficient[nShared]) {
            ++nShared;
        }
        built.assign(coefficient.begin(), coefficient.end());
        for (std::size_t k = nShared; k < coefficient.size(); ++k) {
            if (unions.size() <= k) {
                unions.push_back(NewPooledCard(nRecords));
            }
            const CKartaVlastnostiBit& category = *attribute.categoryCards.at(coefficient[k]);
            if (k == 0) {
                unions[k]->CopyFrom(category);
            } else {
                unions[k]->CopyFrom(*unions[k - 1]);
                unions[k]->Or(category);
            }
        }
        Coefficient sorted = coefficient;
        std::sort(sorted.begin(), sorted.end());
        const CKartaVlastnostiBit& card = *unions[coefficient.size() - 1];
        if (bPositive) {
            // The form needs a card of its own, as a later coefficient may overwrite the one in
            // unions.
            PooledCard copy = NewPooledCard(nRecords);
            copy->CopyFrom(card);
            m_forms.push_back({sorted, false, std::move(copy)});
        }
        if (bNegated) {
            PooledCard copy = NewPooledCard(nRecords);
            copy->CopyFrom(card);
            copy->Not();
            m_forms.push_back({sorted, true, std::move(copy)});
        }
    }
}
