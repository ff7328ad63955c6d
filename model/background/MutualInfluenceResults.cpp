/*
 * Runs the mutual-influence check of each hypothesis against one dependency and tallies the codes,
 * adding to what the counters already hold.
 */
#include "model/background/MutualInfluenceResults.h"

#include "model/hypotheses/OVHypothesis.h"

void CountMutualInfluenceResults(const CSortOVHypothesisOrderArray& hypotheses, const COVMutualDep* pMutualDep,
                                 const SMutualInfluenceCheckParams& params, MutualInfluenceCounters& counters) {
    for (int i = 0; i < hypotheses.GetSize(); ++i) {
        int nCode = 0;
        hypotheses.GetAt(i)->CheckMutualInfluence(pMutualDep, nCode, params);
        // A code outside 0 to 4 is not counted, as it would index past the array.
        if (nCode >= 0 && nCode < static_cast<int>(counters.size())) {
            ++counters[static_cast<std::size_t>(nCode)];
        }
    }
}
