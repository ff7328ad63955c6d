#pragma once

// Every condition that a task's condition settings allow, the empty one included, walked depth first and each
// handed over with the card of its rows; what the procedure evaluates on those rows is the visit's. A condition
// with fewer rows than the least any hypothesis needs is passed over, and so is every narrower one below it.
// The walk takes its cards from the card pool: the caller holds a pool scope around it.

#include "pooler/CedentEnumerator.h"
#include "pooler/GenerationProgress.h"

#include <functional>
#include <vector>

// Answers false to stop the whole walk.
using ConditionVisit = std::function<bool(const CKartaVlastnostiBit& rows, int nRows,
                                          const std::vector<ChosenLiteral>& literals)>;

// usedAttributes counts the hypothesis's literals per attribute; the walk marks the condition's while it visits.
// False when a visit stopped the walk.
bool WalkConditions(const CedentPlan& plan, const std::vector<GenerationAttribute>& attributes, int nRecords,
                    std::vector<int>& usedAttributes, long nLeastRows, const ConditionVisit& visit);

// What the procedures that evaluate tables under a condition share: the data's rows, the attributes with their
// category cards, the condition's settings and the least number of rows a condition needs to give a hypothesis
// (0 when the quantifiers imply none).
struct ConditionTask : GenerationLimits {
    int nRecords = 0;
    std::vector<GenerationAttribute> attributes;
    CedentPlan condition;
    long nLeastConditionRows = 0;
};

// An attribute whose categories are the columns (or the rows) of a table, with the caller's key of its literal's
// settings.
struct TableAttribute {
    int nAttribute = 0;
    long nSettingsID = 0;
};
