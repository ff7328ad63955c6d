/*
 * Walks pairs of row sets in nested levels: conditions, first sets within a condition, then second
 * sets, either walked from a cedent or taken as the condition's rows outside the first set. The
 * levels are lambdas sharing two working cards and the attribute counts, so each must fill its
 * card before it calls the next. A completed pair passes the second set's row minimum, the
 * missing-value treatment and the comparison test before the visitor sees it. At each level true
 * means go on; a false from the visitor travels back up and ends the walk.
 */
#include "pooler/SetPairWalk.h"

#include <algorithm>

SetPairLiterals Describe(const SetPairRows& rows) {
    return {Describe(rows.condition), Describe(rows.firstSet), Describe(rows.secondSet)};
}

namespace {

// Whether the two sets make a pair the task compares.
bool IsComparedPair(const SetPairTask& task, const CKartaVlastnostiBit& first, int nFirst,
                    const CKartaVlastnostiBit& second) {
    const int nCommon = CKartaVlastnostiBit::CountAnd(first, second);
    if (task.construction == SetConstruction::Simple && task.bStrictDisjunction) {
        return nCommon == 0;
    }
    // The sets are the same only if the common rows make up the whole of both: with 5 common rows,
    // sets of 5 and 8 are compared, sets of 5 and 5 are not.
    return nCommon != nFirst || nCommon != second.GetCount();
}

} // namespace

bool WalkSetPairs(const SetPairTask& task, const SetPairVisit& visit) {
    const auto firstCards = BuildLiteralCards(task.firstSet, task.attributes, task.nRecords);
    const auto secondCards = BuildLiteralCards(task.secondSet, task.attributes, task.nRecords);
    CedentEnumerator firstSets(task.firstSet, firstCards, task.nRecords);
    CedentEnumerator secondSets(task.secondSet, secondCards, task.nRecords);
    PooledCard first = NewPooledCard(task.nRecords);
    PooledCard second = NewPooledCard(task.nRecords);
    const bool bMissings = task.missings != MissingTreatment::Ignore;
    CedentTruth conditionTruth;
    PooledCard treatedFirst = NewPooledCard(task.nRecords);
    PooledCard treatedSecond = NewPooledCard(task.nRecords);
    // Each set marks its own attributes; the two together say which attributes the pair holds.
    std::vector<int> firstUsed(task.attributes.size(), 0);
    std::vector<int> secondUsed(task.attributes.size(), 0);
    std::vector<int> pairUsed(task.attributes.size(), 0);
    const std::vector<ChosenLiteral> none;
    // A minimum of 0 or less accepts a card without counting its rows.
    const auto atLeast = [](long nLeastRows) {
        return
            [nLeastRows](const CKartaVlastnostiBit& card) { return nLeastRows <= 0 || card.GetCount() >= nLeastRows; };
    };
    const auto firstReachable = atLeast(task.nLeastFirstSetRows);
    const auto secondReachable = atLeast(task.nLeastSecondSetRows);

    const auto visitCondition = [&](const CKartaVlastnostiBit& condition, int /*nRows*/,
                                    const std::vector<ChosenLiteral>& cLits) {
        if (bMissings) {
            conditionTruth = TruthOf(task.condition, cLits, task.attributes, task.nRecords);
        }
        const auto visitPair = [&](const std::vector<ChosenLiteral>& fLits, const std::vector<ChosenLiteral>& sLits) {
            // The inverse set is not enumerated, so its size is tested only here; for a walked
            // second set this tests the card with the last literal applied.
            if (!secondReachable(*second)) {
                return true;
            }
            const CKartaVlastnostiBit* pFirst = first.get();
            const CKartaVlastnostiBit* pSecond = second.get();
            if (bMissings) {
                // The treated sets lie within the sets the cards make, so the cuts above lose none of them.
                const CedentTruth firstTruth = TruthOf(task.firstSet, fLits, task.attributes, task.nRecords);
                treatedFirst->CopyFrom(*conditionTruth.holds);
                treatedFirst->And(*firstTruth.holds);
                if (task.construction == SetConstruction::InverseSet) {
                    treatedSecond->CopyFrom(*conditionTruth.holds);
                    treatedSecond->And(*firstTruth.fails);
                } else {
                    // A joined set starts from the treated first set, which must be complete by
                    // now, and so stays within it.
                    treatedSecond->CopyFrom(task.construction == SetConstruction::JoinedSet ? *treatedFirst
                                                                                            : *conditionTruth.holds);
                    treatedSecond->And(*TruthOf(task.secondSet, sLits, task.attributes, task.nRecords).holds);
                }
                pFirst = treatedFirst.get();
                pSecond = treatedSecond.get();
            }
            if (!IsComparedPair(task, *pFirst, pFirst->GetCount(), *pSecond)) {
                return true;
            }
            for (std::size_t a = 0; a < pairUsed.size(); ++a) {
                pairUsed[a] = firstUsed[a] + secondUsed[a];
            }
            // The cards and counts are handed over by reference and the next pair overwrites them,
            // so a visitor must copy what it wants to keep.
            return visit({*pFirst, *pSecond, pairUsed, cLits, fLits, sLits});
        };
        const auto visitFirst = [&](const CKartaVlastnostiBit& firstBase, const CKartaVlastnostiBit* pFirstLiteral,
                                    const std::vector<ChosenLiteral>& fLits) {
            first->CopyFrom(firstBase);
            if (pFirstLiteral != nullptr) {
                first->And(*pFirstLiteral);
            }
            if (!firstReachable(*first)) {
                return true;
            }
            if (task.construction == SetConstruction::InverseSet) {
                // With 100 condition rows and a first set of 30 of them, the second set gets the
                // other 70.
                second->CopyFrom(condition);
                second->AndNot(*first);
                return visitPair(fLits, none);
            }
            const auto visitSecond = [&](const CKartaVlastnostiBit& secondBase,
                                         const CKartaVlastnostiBit* pSecondLiteral,
                                         const std::vector<ChosenLiteral>& sLits) {
                second->CopyFrom(secondBase);
                if (pSecondLiteral != nullptr) {
                    second->And(*pSecondLiteral);
                }
                return visitPair(fLits, sLits);
            };
            // The joined set is the first narrowed by the second's cedent.
            const CKartaVlastnostiBit& secondStart = task.construction == SetConstruction::JoinedSet
                                                         ? static_cast<const CKartaVlastnostiBit&>(*first)
                                                         : condition;
            // The second set's walk marks its attributes apart from the first's, which may be the same; the
            // condition's count in both.
            std::copy(firstUsed.begin(), firstUsed.end(), secondUsed.begin());
            // Taking the first set's literals back out leaves the condition's counts. With the
            // condition on attribute 3 and the first set on 5, the copy holds 1 for both; after
            // this loop 5 is back at 0, so the second set may use 5 but not 3.
            for (const ChosenLiteral& literal : fLits) {
                --secondUsed[literal.pLiteral->GetPlan().nAttribute];
            }
            // For a joined set the start card is the first set's own working card, so nothing may
            // write to that card until this run ends.
            const bool bGoOn = secondSets.Run(secondStart, secondUsed, visitSecond, secondReachable);
            std::fill(secondUsed.begin(), secondUsed.end(), 0);
            return bGoOn;
        };
        return firstSets.Run(condition, firstUsed, visitFirst, firstReachable);
    };
    // With minimums of 20 for the condition, 50 for the first set and 80 for the second,
    // conditions below 80 rows are cut.
    const long nLeastConditionRows =
        std::max({task.nLeastConditionRows, task.nLeastFirstSetRows, task.nLeastSecondSetRows});
    return WalkConditions(task.condition, task.attributes, task.nRecords, firstUsed, nLeastConditionRows,
                          visitCondition);
}
