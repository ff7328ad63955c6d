#pragma once

// What a 4ft task may leave out of the rules its generation found, each a filter over them all.

#include "pooler/FTGeneration.h"

#include <vector>

// A 100 % implication (a rule with b = 0) holds, with b = 0 again, for every antecedent that adds literals to its
// own: such extensions say nothing the shorter rule does not. Drops every rule whose antecedent holds each literal
// of the antecedent of a found 100 % implication with the same succedent and condition, and more.
void DropAntecedentExtensionsOfFullImplications(std::vector<FTHypothesis>& hypotheses);

// A rule's mirror has its antecedent and succedent exchanged under the same condition, and the same table
// transposed. Of each pair found, keeps the rule whose antecedent holds the first of the pair's attributes in the
// generation's order (the order in which the task's literals name them); no attribute is in both cedents of a
// rule, so exactly one of the two does.
void DropMirroredRules(std::vector<FTHypothesis>& hypotheses);
