#pragma once

// How a list of hypotheses (a task's, or a hypothesis group's) stands to a mutual dependency: each hypothesis
// gives the result code of its mutual-influence check, and the codes are tallied.

#include <array>

class COVMutualDep;
class CSortOVHypothesisOrderArray;
struct SMutualInfluenceCheckParams;

// One counter per result code, indexed by the code. The check answers 0 (the hypothesis's kind has no check),
// 1 (no rule of the dependency matches) or 2 (some rule matches); the rest is room that scripts see as zeros.
using MutualInfluenceCounters = std::array<int, 5>;

// Adds 1 to the counter of each hypothesis's code; the caller clears the counters.
void CountMutualInfluenceResults(const CSortOVHypothesisOrderArray& hypotheses, const COVMutualDep* pMutualDep,
                                 const SMutualInfluenceCheckParams& params, MutualInfluenceCounters& counters);
