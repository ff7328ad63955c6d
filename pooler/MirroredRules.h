#pragma once

// A 4ft rule's mirror has its antecedent and succedent exchanged under the same condition, and the same table
// transposed. A task that leaves out symmetric rules keeps one of each pair that was found: the one whose
// antecedent holds the first of the pair's attributes in the generation's order (the order the task's literals
// name them). No attribute is in both cedents of a rule, so exactly one of the two does.

#include "pooler/FTGeneration.h"

#include <vector>

void DropMirroredRules(std::vector<FTHypothesis>& hypotheses);
