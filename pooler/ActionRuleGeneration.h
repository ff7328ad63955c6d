#pragma once

// The Ra4ze generation on cards: action rules. For every condition, every stable succedent and antecedent the
// 4ft settings allow, and every variable part of each (as the variable cedents' settings allow) with every state
// after it over the same literals, the four-fold table of the rule before the action (stable part and variable
// part before) and after it (stable part and variable part after), both on the rows of the condition; the pair is
// kept when the task's quantifiers hold. No attribute is twice in one rule. A rule has a variable part at least,
// and each variable part changes: one literal at least (a strict action: every literal) takes another form after
// the action, and the part's rows before and after share none (a strict disjunction) or at least differ.

#include "kernel/FourFoldPairCetnost.h"
#include "pooler/CedentCards.h"
#include "pooler/ConditionWalk.h"
#include "pooler/MissingValues.h"

#include <functional>
#include <vector>

struct ActionRuleGenerationTask : ConditionTask {
    CedentPlan antecedent;
    CedentPlan succedent;
    CedentPlan antecedentVariable;
    CedentPlan succedentVariable;
    bool bStrictAction = true;
    bool bStrictDisjunction = true;
    // Under any treatment but Ignore, each of the two tables is the 4ft table of its state's antecedent against
    // its state's succedent on the rows where the condition surely holds, the treatment reading the unknowns;
    // Delete leaves a row out of both tables when an attribute of the rule (stable or variable) misses there. A
    // variable part's rows before and after are where its state surely holds within the condition.
    MissingTreatment missings = MissingTreatment::Ignore;
    // Whether every quantifier of the task holds on the pair of tables.
    std::function<bool(const CAFCetnost& pair)> quantifiersHold;
};

// The literals of a variable part in its two states.
struct ActionLiterals {
    std::vector<HypothesisLiteral> before;
    std::vector<HypothesisLiteral> after;
};

struct ActionRuleHypothesis {
    CAFCetnost pair;
    std::vector<HypothesisLiteral> antecedent;
    std::vector<HypothesisLiteral> succedent;
    std::vector<HypothesisLiteral> condition;
    ActionLiterals antecedentVariable;
    ActionLiterals succedentVariable;
};

using ActionRuleGenerationResult = GenerationResultOf<ActionRuleHypothesis>;

ActionRuleGenerationResult RunActionRuleGeneration(const ActionRuleGenerationTask& task);
