#pragma once

// The cards of a cedent's literals, made once for the whole generation, and the description of a chosen cedent
// that a hypothesis keeps: each literal's settings, attribute, categories and negation.

#include "pooler/CedentEnumerator.h"

#include <vector>

struct HypothesisLiteral {
    long nSettingsID = 0;
    int nAttribute = 0;
    Coefficient categories;
    bool bNegated = false;
};

// Partial cedent by partial cedent, in the plan's order, as CedentEnumerator takes them.
std::vector<std::vector<LiteralCards>> BuildLiteralCards(const CedentPlan& plan,
                                                         const std::vector<GenerationAttribute>& attributes,
                                                         int nRecords);

std::vector<HypothesisLiteral> Describe(const std::vector<ChosenLiteral>& chosen);
