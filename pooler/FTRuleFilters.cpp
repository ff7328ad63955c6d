#include "pooler/FTRuleFilters.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace {

// A cedent as the sorted list of its literals, whatever their settings and order: which cedent's plan made a
// literal does not matter, and one cedent's literals can be looked for in another's.
using LiteralKey = std::tuple<int, bool, Coefficient>;
using CedentKey = std::vector<LiteralKey>;
using RuleKey = std::tuple<CedentKey, CedentKey, CedentKey>;

CedentKey KeyOf(const std::vector<HypothesisLiteral>& literals) {
    CedentKey key;
    for (const HypothesisLiteral& literal : literals) {
        key.emplace_back(literal.nAttribute, literal.bNegated, literal.categories);
    }
    std::sort(key.begin(), key.end());
    return key;
}

int FirstAttribute(const std::vector<HypothesisLiteral>& literals) {
    int nFirst = std::numeric_limits<int>::max();
    for (const HypothesisLiteral& literal : literals) {
        nFirst = std::min(nFirst, literal.nAttribute);
    }
    return nFirst;
}

} // namespace

void DropAntecedentExtensionsOfFullImplications(std::vector<FTHypothesis>& hypotheses) {
    // The antecedents of the 100 % implications, per succedent and condition.
    std::map<std::pair<CedentKey, CedentKey>, std::vector<CedentKey>> implications;
    for (const FTHypothesis& hypothesis : hypotheses) {
        if (hypothesis.table.GetCell(0, 1) == 0) {
            implications[{KeyOf(hypothesis.succedent), KeyOf(hypothesis.condition)}].push_back(
                KeyOf(hypothesis.antecedent));
        }
    }
    std::erase_if(hypotheses, [&implications](const FTHypothesis& hypothesis) {
        const auto found = implications.find({KeyOf(hypothesis.succedent), KeyOf(hypothesis.condition)});
        if (found == implications.end()) {
            return false;
        }
        const CedentKey antecedent = KeyOf(hypothesis.antecedent);
        return std::any_of(found->second.begin(), found->second.end(), [&antecedent](const CedentKey& shorter) {
            return shorter.size() < antecedent.size() &&
                   std::includes(antecedent.begin(), antecedent.end(), shorter.begin(), shorter.end());
        });
    });
}

void DropMirroredRules(std::vector<FTHypothesis>& hypotheses) {
    std::set<RuleKey> found;
    for (const FTHypothesis& hypothesis : hypotheses) {
        found.emplace(KeyOf(hypothesis.antecedent), KeyOf(hypothesis.succedent), KeyOf(hypothesis.condition));
    }
    std::erase_if(hypotheses, [&found](const FTHypothesis& hypothesis) {
        const bool bMirrorFound = found.count(RuleKey(KeyOf(hypothesis.succedent), KeyOf(hypothesis.antecedent),
                                                      KeyOf(hypothesis.condition))) != 0;
        return bMirrorFound && FirstAttribute(hypothesis.succedent) < FirstAttribute(hypothesis.antecedent);
    });
}
