#pragma once

// The 4ft generation on cards: for every condition, succedent and antecedent the settings allow, with no attribute
// twice in one hypothesis, the four-fold table of antecedent against succedent on the rows of the condition, kept
// when the task's quantifiers hold. Conditions are walked outermost and antecedents innermost, so the
// succedent-and-condition card is made once for all antecedents, and each antecedent costs one fused count over
// three cards. A branch whose card can no longer reach the least a-frequency the quantifiers require on its
// condition is cut.

#include "kernel/FTCetnost.h"
#include "pooler/CedentCards.h"
#include "pooler/FTHypotheses.h"
#include "pooler/GenerationProgress.h"
#include "pooler/MissingValues.h"

#include <functional>
#include <vector>

// What a 4ft rule's histogram quantifiers compare besides its table: a category of the succedent's first literal
// (its attribute's index and the literal's first category; -1 for both when the succedent has no literal) among
// the rows of the condition (none for the empty condition).
struct FTRuleFrame {
    const CKartaVlastnostiBit* pCondition = nullptr;
    int nAttribute = -1;
    int nCategory = -1;
};

// The hypothesis limit counts the rules that stay after the task's filters of found rules (FTRuleFilters).
struct FTGenerationTask : GenerationLimits {
    int nRecords = 0;
    std::vector<GenerationAttribute> attributes;
    CedentPlan antecedent;
    CedentPlan succedent;
    CedentPlan condition;
    // The rows with missing values are read as the treatment says; any but Ignore makes every table from the
    // truths of its cedents, and no branch is cut.
    MissingTreatment missings = MissingTreatment::Ignore;
    // Without it, no rule is kept that only adds literals to the antecedent of a 100 % implication.
    bool bProlongFullImplicationAntecedents = true;
    // Without it, of a rule and its mirror (antecedent and succedent exchanged) only one is kept.
    bool bIncludeSymmetric = true;
    // Without them, no rule is kept that extends a found rule with the same four-fold table by further literals, or
    // by further categories of a literal's coefficient.
    bool bIncludeSameTableLiteralExtensions = true;
    bool bIncludeSameTableCoefficientExtensions = true;
    // Whether every quantifier of the task holds on the table of the rule in the frame.
    std::function<bool(const CFTCetnost& table, const FTRuleFrame& frame)> quantifiersHold;
    // The least a-frequency that a hypothesis on a condition of that many rows needs; it must not shrink as the
    // rows grow, and with 0 rows it bounds every condition's. None, or 0, when the quantifiers imply none.
    std::function<long(int nConditionRows)> requiredA;
};

struct FTGenerationResult : GenerationProgress {
    FTHypotheses hypotheses;
};

FTGenerationResult RunFTGeneration(const FTGenerationTask& task);
// Into a result the caller holds, which the task's hand-over (GenerationLimits) may empty as the run goes.
void RunFTGeneration(const FTGenerationTask& task, FTGenerationResult& result);
