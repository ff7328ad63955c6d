#pragma once

// The two compared sets of rows of the set-difference procedures under every condition: for each condition the
// settings allow, each first set, and each second set as the task's construction makes it (the second set's
// cedent; the first set narrowed by it; or the condition's rows outside the first set), handed over as the cards
// of the two sets' rows. Sets of fewer rows than the quantifiers need are cut. A pair is passed over when its sets
// overlap and the task wants them strictly disjoint, or when they hold the very same rows. The first and the second set
// may use the same attributes; neither shares one with the condition. The walk takes its cards from the card pool: the
// caller holds a pool scope around it.

#include "pooler/CedentCards.h"
#include "pooler/ConditionWalk.h"
#include "pooler/MissingValues.h"

#include <functional>
#include <vector>

// The stored codes of the SD construction types.
enum class SetConstruction { Simple = 1, JoinedSet = 2, InverseSet = 3 };

struct SetPairTask : ConditionTask {
    CedentPlan firstSet;
    CedentPlan secondSet;
    SetConstruction construction = SetConstruction::Simple;
    // The sets of a simple construction may share no row (else they must differ in one row at least).
    bool bStrictDisjunction = true;
    // The least rows each set needs to give a hypothesis (0 when the quantifiers imply none); a first set, or a
    // second set of a conjunction, below it is passed over with every narrower one. Both sets lie in the
    // condition, which needs the larger of the two.
    long nLeastFirstSetRows = 0;
    long nLeastSecondSetRows = 0;
    // Under any treatment but Ignore, a set holds the rows where the condition and the set's cedent surely hold
    // (the inverse set: where the first set's cedent surely fails), so a row on which either is unknown is in
    // neither set; the pair is judged on those rows.
    MissingTreatment missings = MissingTreatment::Ignore;
};

struct SetPairRows {
    const CKartaVlastnostiBit& first;
    const CKartaVlastnostiBit& second;
    // The literals per attribute of the condition and of both sets.
    const std::vector<int>& usedAttributes;
    const std::vector<ChosenLiteral>& condition;
    const std::vector<ChosenLiteral>& firstSet;
    // Empty when the construction takes no second set's cedent.
    const std::vector<ChosenLiteral>& secondSet;
};

struct SetPairLiterals {
    std::vector<HypothesisLiteral> condition;
    std::vector<HypothesisLiteral> firstSet;
    std::vector<HypothesisLiteral> secondSet;
};
SetPairLiterals Describe(const SetPairRows& rows);

// Answers false to stop the whole walk; the walk answers false when a visit stopped it.
using SetPairVisit = std::function<bool(const SetPairRows& rows)>;
bool WalkSetPairs(const SetPairTask& task, const SetPairVisit& visit);
