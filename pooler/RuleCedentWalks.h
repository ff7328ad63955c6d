#pragma once

// The antecedent's and the succedent's walks of a procedure that evaluates 4ft rules: each cedent's literal
// cards, built once for the run, and its enumerator over them. Built inside the run's card pool scope.

#include "pooler/CedentEnumerator.h"
#include "pooler/CedentCards.h"

#include <vector>

struct RuleCedentWalks {
    RuleCedentWalks(const CedentPlan& antecedent, const CedentPlan& succedent,
                    const std::vector<GenerationAttribute>& attributes, int nRecords)
        : antecedentCards(BuildLiteralCards(antecedent, attributes, nRecords)),
          succedentCards(BuildLiteralCards(succedent, attributes, nRecords)),
          antecedents(antecedent, antecedentCards, nRecords), succedents(succedent, succedentCards, nRecords) {}
    RuleCedentWalks(const RuleCedentWalks&) = delete;
    RuleCedentWalks& operator=(const RuleCedentWalks&) = delete;

    const std::vector<std::vector<LiteralCards>> antecedentCards;
    const std::vector<std::vector<LiteralCards>> succedentCards;
    CedentEnumerator antecedents;
    CedentEnumerator succedents;
};
