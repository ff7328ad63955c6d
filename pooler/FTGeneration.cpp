#include "pooler/FTGeneration.h"

#include "pooler/CedentEnumerator.h"

namespace {

std::vector<std::vector<LiteralCards>> BuildLiteralCards(const CedentPlan& plan, const FTGenerationTask& task) {
    std::vector<std::vector<LiteralCards>> cards(plan.partials.size());
    for (std::size_t p = 0; p < plan.partials.size(); ++p) {
        cards[p].reserve(plan.partials[p].literals.size());
        for (const LiteralPlan& literal : plan.partials[p].literals) {
            cards[p].emplace_back(literal, task.attributes.at(literal.nAttribute), task.nRecords);
        }
    }
    return cards;
}

std::vector<HypothesisLiteral> Describe(const std::vector<ChosenLiteral>& chosen) {
    std::vector<HypothesisLiteral> literals;
    literals.reserve(chosen.size());
    for (const ChosenLiteral& literal : chosen) {
        const LiteralPlan& plan = literal.pLiteral->GetPlan();
        literals.push_back({plan.nSettingsID, plan.nAttribute, literal.pForm->categories, literal.pForm->bNegated});
    }
    return literals;
}

// The card of a cedent handed over as its base and last literal, made into the target; its row count.
int Combine(CKartaVlastnostiBit& target, const CKartaVlastnostiBit& base, const CKartaVlastnostiBit* pLiteral) {
    target.CopyFrom(base);
    if (pLiteral != nullptr) {
        target.And(*pLiteral);
    }
    return target.GetCount();
}

// How many tables the run evaluates between two questions whether to go on: few enough that even on a long
// table, where one count walks millions of rows, the question comes well within a second; the question itself
// only looks at the clock until the lock is due.
constexpr long long kKeepGoingInterval = 64;

} // namespace

FTGenerationResult RunFTGeneration(const FTGenerationTask& task) {
    FTGenerationResult result;
    CardPoolScope pool;
    PooledCard full = NewPooledCard(task.nRecords);
    full->SetAll();
    const auto antecedentCards = BuildLiteralCards(task.antecedent, task);
    const auto succedentCards = BuildLiteralCards(task.succedent, task);
    const auto conditionCards = BuildLiteralCards(task.condition, task);
    CedentEnumerator antecedents(task.antecedent, antecedentCards, task.nRecords);
    CedentEnumerator succedents(task.succedent, succedentCards, task.nRecords);
    CedentEnumerator conditions(task.condition, conditionCards, task.nRecords);
    // The condition's rows, and the succedent's rows among them: the walks below start from these, so every
    // succedent and antecedent card holds only rows of the condition.
    PooledCard condition = NewPooledCard(task.nRecords);
    PooledCard succedentAndCondition = NewPooledCard(task.nRecords);
    std::vector<int> usedAttributes(task.attributes.size(), 0);
    const auto requiredA = [&task](int nConditionRows) {
        return task.requiredA ? task.requiredA(nConditionRows) : 0L;
    };
    // A narrower condition has fewer rows, and needs no more of a: what no condition of no rows reaches, no
    // condition below this one reaches either.
    const long nAnyConditionA = requiredA(0);
    long nRequiredA = 0;
    const auto countAtLeast = [&nRequiredA](const CKartaVlastnostiBit& card) {
        return nRequiredA <= 0 || card.GetCount() >= nRequiredA;
    };
    const auto conditionReachable = [nAnyConditionA](const CKartaVlastnostiBit& card) {
        return nAnyConditionA <= 0 || card.GetCount() >= nAnyConditionA;
    };

    const auto visitCondition = [&](const CKartaVlastnostiBit& conditionBase,
                                    const CKartaVlastnostiBit* pConditionLiteral,
                                    const std::vector<ChosenLiteral>& cLits) {
        const int nCondition = Combine(*condition, conditionBase, pConditionLiteral);
        nRequiredA = requiredA(nCondition);
        if (nCondition < nRequiredA) {
            return true;
        }
        const auto visitSuccedent = [&](const CKartaVlastnostiBit& succedentBase,
                                        const CKartaVlastnostiBit* pSuccedentLiteral,
                                        const std::vector<ChosenLiteral>& sLits) {
            const int nSuccedent = Combine(*succedentAndCondition, succedentBase, pSuccedentLiteral);
            if (nSuccedent < nRequiredA) {
                return true;
            }
            const auto visitAntecedent = [&](const CKartaVlastnostiBit& antecedentBase,
                                             const CKartaVlastnostiBit* pAntecedentLiteral,
                                             const std::vector<ChosenLiteral>& aLits) {
                // The antecedent's cards hold only rows of the condition, so of the rows outside the succedent
                // among them, none lies outside the condition either.
                int a = 0;
                int b = 0;
                CKartaVlastnostiBit::CountAndAndNot(
                    antecedentBase, *succedentAndCondition,
                    pAntecedentLiteral != nullptr ? *pAntecedentLiteral : antecedentBase, a, b);
                ++result.nVerifications;
                if (task.keepGoing && result.nVerifications % kKeepGoingInterval == 0 && !task.keepGoing()) {
                    result.bStopped = true;
                    return false;
                }
                const int c = nSuccedent - a;
                const CFTCetnost table(a, b, c, nCondition - a - b - c);
                if (a < nRequiredA || !task.quantifiersHold(table)) {
                    return true;
                }
                result.hypotheses.push_back({table, Describe(aLits), Describe(sLits), Describe(cLits)});
                if (task.nMaxHypotheses > 0 && static_cast<long>(result.hypotheses.size()) >= task.nMaxHypotheses) {
                    result.bLimitReached = true;
                    return false;
                }
                return true;
            };
            const auto antecedentReachable = [&](const CKartaVlastnostiBit& antecedent) {
                return nRequiredA <= 0 ||
                       CKartaVlastnostiBit::CountAnd(antecedent, *succedentAndCondition) >= nRequiredA;
            };
            return antecedents.Run(*condition, usedAttributes, visitAntecedent, antecedentReachable);
        };
        return succedents.Run(*condition, usedAttributes, visitSuccedent, countAtLeast);
    };
    conditions.Run(*full, usedAttributes, visitCondition, conditionReachable);
    return result;
}
