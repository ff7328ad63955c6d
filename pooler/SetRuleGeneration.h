#pragma once

// The RI4vi generation on cards: for every pair of compared sets under every condition (as the set-pair walk
// makes them) and every succedent and antecedent the 4ft settings allow, with no attribute twice in one
// hypothesis, the four-fold table of antecedent against succedent on the rows of the first set and on the rows
// of the second, the pair kept when the task's quantifiers hold. The succedent's rows within each set are made
// once for all antecedents; each antecedent costs two fused counts per set.

#include "kernel/FourFoldPairCetnost.h"
#include "pooler/SetPairWalk.h"

#include <functional>
#include <vector>

struct SetRuleGenerationTask : SetPairTask {
    CedentPlan antecedent;
    CedentPlan succedent;
    // Whether every quantifier of the task holds on the pair of tables.
    std::function<bool(const CDFCetnost& pair)> quantifiersHold;
};

struct SetRuleHypothesis {
    CDFCetnost pair;
    std::vector<HypothesisLiteral> antecedent;
    std::vector<HypothesisLiteral> succedent;
    SetPairLiterals literals;
};

using SetRuleGenerationResult = GenerationResultOf<SetRuleHypothesis>;

SetRuleGenerationResult RunSetRuleGeneration(const SetRuleGenerationTask& task);
