#include "pooler/FTGeneration.h"

#include "pooler/CedentEnumerator.h"

namespace {

std::vector<std::vector<LiteralCards>> BuildLiteralCards(const CedentSpec& spec, const FTGenerationTask& task) {
    std::vector<std::vector<LiteralCards>> cards(spec.partials.size());
    for (std::size_t p = 0; p < spec.partials.size(); ++p) {
        cards[p].reserve(spec.partials[p].literals.size());
        for (const LiteralSpec& literal : spec.partials[p].literals) {
            cards[p].emplace_back(literal, task.attributes.at(literal.nAttribute), task.nRecords);
        }
    }
    return cards;
}

std::vector<HypothesisLiteral> Describe(const std::vector<ChosenLiteral>& chosen) {
    std::vector<HypothesisLiteral> literals;
    literals.reserve(chosen.size());
    for (const ChosenLiteral& literal : chosen) {
        const LiteralSpec& spec = literal.pLiteral->GetSpec();
        literals.push_back({spec.nSettingsID, spec.nAttribute, literal.pForm->categories, literal.pForm->bNegated});
    }
    return literals;
}

// How many tables the run evaluates between two questions whether to go on.
constexpr long long kKeepGoingInterval = 65536;

} // namespace

FTGenerationResult RunFTGeneration(const FTGenerationTask& task) {
    FTGenerationResult result;
    CardPoolScope pool;
    PooledCard full = NewPooledCard(task.nRecords);
    full->SetAll();
    const auto antecedentCards = BuildLiteralCards(task.antecedent, task);
    const auto succedentCards = BuildLiteralCards(task.succedent, task);
    const auto conditionCards = BuildLiteralCards(task.condition, task);
    CedentEnumerator antecedents(task.antecedent, antecedentCards, *full);
    CedentEnumerator succedents(task.succedent, succedentCards, *full);
    CedentEnumerator conditions(task.condition, conditionCards, *full);
    PooledCard succedentAndCondition = NewPooledCard(task.nRecords);
    std::vector<int> usedAttributes(task.attributes.size(), 0);
    const long nRequiredA = task.nRequiredA;

    const auto visitCondition = [&](const CKartaVlastnostiBit& condition, const std::vector<ChosenLiteral>& cLits) {
        const int nCondition = condition.GetCount();
        const auto visitSuccedent = [&](const CKartaVlastnostiBit& succedent, const std::vector<ChosenLiteral>& sLits) {
            succedentAndCondition->CopyFrom(succedent);
            succedentAndCondition->And(condition);
            const int nSuccedent = succedentAndCondition->GetCount();
            const auto visitAntecedent = [&](const CKartaVlastnostiBit& antecedent,
                                             const std::vector<ChosenLiteral>& aLits) {
                int a = 0;
                int b = 0;
                CKartaVlastnostiBit::CountAndAndNot(antecedent, succedent, condition, a, b);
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
            return antecedents.Run(usedAttributes, visitAntecedent, antecedentReachable);
        };
        const auto succedentReachable = [&](const CKartaVlastnostiBit& succedent) {
            return nRequiredA <= 0 || CKartaVlastnostiBit::CountAnd(succedent, condition) >= nRequiredA;
        };
        if (nCondition < nRequiredA) {
            return true;
        }
        return succedents.Run(usedAttributes, visitSuccedent, succedentReachable);
    };
    const auto conditionReachable = [&](const CKartaVlastnostiBit& condition) {
        return nRequiredA <= 0 || condition.GetCount() >= nRequiredA;
    };
    conditions.Run(usedAttributes, visitCondition, conditionReachable);
    return result;
}
