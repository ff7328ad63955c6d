/*
 * Makes the cards of each literal of a cedent plan once, laid out by partial cedent and literal as
 * the plan is, and turns a chosen cedent into the description a hypothesis keeps.
 */
#include "pooler/CedentCards.h"

std::vector<std::vector<LiteralCards>> BuildLiteralCards(const CedentPlan& plan,
                                                         const std::vector<GenerationAttribute>& attributes,
                                                         int nRecords) {
    std::vector<std::vector<LiteralCards>> cards(plan.partials.size());
    for (std::size_t p = 0; p < plan.partials.size(); ++p) {
        cards[p].reserve(plan.partials[p].literals.size());
        for (const LiteralPlan& literal : plan.partials[p].literals) {
            // A literal's cards must stand at the literal's own position in the plan, since the
            // walk finds both by the same two indexes. An attribute index out of range throws
            // here.
            cards[p].emplace_back(literal, attributes.at(literal.nAttribute), nRecords);
        }
    }
    return cards;
}

std::vector<HypothesisLiteral> Describe(const std::vector<ChosenLiteral>& chosen) {
    std::vector<HypothesisLiteral> literals;
    literals.reserve(chosen.size());
    for (const ChosenLiteral& literal : chosen) {
        const LiteralPlan& plan = literal.pLiteral->GetPlan();
        literals.push_back({plan.nSettingsID, plan.nAttribute, literal.pForm->categories, literal.pForm->bNegated});
    }
    return literals;
}
