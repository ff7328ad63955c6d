/*
 * Removes one rule of each mirrored pair from the list in place. A first pass gathers the keys of
 * all rules, and a second looks up each rule's key with its cedents exchanged, so the outcome does
 * not depend on the order of the rules.
 */
#include "pooler/MirroredRules.h"

#include <algorithm>
#include <limits>
#include <set>
#include <tuple>

namespace {

// A cedent as its literals whatever their settings and order: which of two cedents' plans made it does not matter.
using LiteralKey = std::tuple<int, bool, Coefficient>;
using CedentKey = std::vector<LiteralKey>;
using RuleKey = std::tuple<CedentKey, CedentKey, CedentKey>;

CedentKey KeyOf(const std::vector<HypothesisLiteral>& literals) {
    CedentKey key;
    for (const HypothesisLiteral& literal : literals) {
        key.emplace_back(literal.nAttribute, literal.bNegated, literal.categories);
    }
    // Sorting makes the same literals in another order compare equal.
    std::sort(key.begin(), key.end());
    return key;
}

int FirstAttribute(const std::vector<HypothesisLiteral>& literals) {
    // Stays at the largest int for a cedent without literals.
    int nFirst = std::numeric_limits<int>::max();
    for (const HypothesisLiteral& literal : literals) {
        nFirst = std::min(nFirst, literal.nAttribute);
    }
    return nFirst;
}

} // namespace

void DropMirroredRules(std::vector<FTHypothesis>& hypotheses) {
    std::set<RuleKey> found;
    for (const FTHypothesis& hypothesis : hypotheses) {
        found.emplace(KeyOf(hypothesis.antecedent), KeyOf(hypothesis.succedent), KeyOf(hypothesis.condition));
    }
    std::erase_if(hypotheses, [&found](const FTHypothesis& hypothesis) {
        const bool bMirrorFound = found.count(RuleKey(KeyOf(hypothesis.succedent), KeyOf(hypothesis.antecedent),
                                                      KeyOf(hypothesis.condition))) != 0;
        // Of 3,5 => 1 and 1 => 3,5 the first goes, since 1 < 3; a rule whose mirror was not found
        // stays whatever its attributes.
        return bMirrorFound && FirstAttribute(hypothesis.succedent) < FirstAttribute(hypothesis.antecedent);
    });
}
