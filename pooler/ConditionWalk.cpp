/*
 * Builds the literal cards of a condition, runs the enumerator over them and turns each condition
 * into the card of its rows for the visit. One working card serves every condition, so a visit
 * must copy whatever it wants to keep of the rows.
 */
#include "pooler/ConditionWalk.h"

#include "pooler/CedentCards.h"

bool WalkConditions(const CedentPlan& plan, const std::vector<GenerationAttribute>& attributes, int nRecords,
                    std::vector<int>& usedAttributes, long nLeastRows, const ConditionVisit& visit) {
    const auto cards = BuildLiteralCards(plan, attributes, nRecords);
    CedentEnumerator conditions(plan, cards, nRecords);
    PooledCard full = NewPooledCard(nRecords);
    full->SetAll();
    PooledCard rows = NewPooledCard(nRecords);
    // A narrower condition has fewer rows: what a card does not reach, no condition below it reaches either.
    const auto reachable = [nLeastRows](const CKartaVlastnostiBit& card) {
        // Without a positive minimum the count is skipped, as no card could fall short.
        return nLeastRows <= 0 || card.GetCount() >= nLeastRows;
    };
    const auto visitCondition = [&](const CKartaVlastnostiBit& base, const CKartaVlastnostiBit* pLiteral,
                                    const std::vector<ChosenLiteral>& literals) {
        rows->CopyFrom(base);
        if (pLiteral != nullptr) {
            rows->And(*pLiteral);
        }
        const int nRows = rows->GetCount();
        // Too few rows answers true: the condition is passed over and the walk goes on.
        return nRows < nLeastRows || visit(*rows, nRows, literals);
    };
    return conditions.Run(*full, usedAttributes, visitCondition, reachable);
}
