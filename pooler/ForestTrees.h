#pragma once

// The decision trees of a grown forest and its trunks, made when the task stores them. A tree chooses one root
// split and, under each branch, one of the branch's splits, or (unless only trees of full depth count) none; a
// tree is accepted when its accuracy, the measured rows (ForestTesting) its leaves' classes get right over all of
// them, is as good as the task asks. Where the task prunes full-length permutations, a tree whose leaves are those
// of a tree made before, reached by the same splits in another order, is passed over: it neither counts nor weighs.
// The accepted trees are kept up to the task's number, the best first; each branch without splits below it that
// ends an accepted tree becomes a trunk weighted by the accuracies of those trees, up to the task's number of
// trunks, the weights then scaled to a mean of 1. This is the weighting the result model uses when it builds
// trunks itself.

#include "pooler/ForestGeneration.h"

// False when the run is to stop; the trees and trunks made until then are kept, in their order.
bool MakeTreesAndTrunks(ForestHypothesis& forest, const ForestLimits& limits, GenerationMeter& meter);
