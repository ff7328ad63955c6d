#include "pooler/FTGeneration.h"

#include "pooler/ConditionWalk.h"
#include "pooler/FTRuleFilters.h"
#include "pooler/RuleCedentWalks.h"

#include <algorithm>

namespace {

// The succedent's first literal names the category; a coefficient's first category is its lowest one.
void FrameSuccedent(FTRuleFrame& frame, const std::vector<ChosenLiteral>& succedent) {
    frame.nAttribute = -1;
    frame.nCategory = -1;
    if (succedent.empty() || succedent.front().pForm->categories.empty()) {
        return;
    }
    const Coefficient& categories = succedent.front().pForm->categories;
    frame.nAttribute = succedent.front().pLiteral->GetPlan().nAttribute;
    frame.nCategory = *std::min_element(categories.begin(), categories.end());
}

} // namespace

FTGenerationResult RunFTGeneration(const FTGenerationTask& task) {
    FTGenerationResult result;
    RunFTGeneration(task, result);
    return result;
}

void RunFTGeneration(const FTGenerationTask& task, FTGenerationResult& result) {
    GenerationMeter meter(task, result);
    FTRuleFilters filters(task);
    CardPoolScope pool;
    RuleCedentWalks walks(task.antecedent, task.succedent, task.attributes, task.nRecords);
    // The succedent's rows among the condition's: the antecedent walk starts from the condition's card, so every
    // antecedent card holds only rows of the condition.
    PooledCard succedentAndCondition = NewPooledCard(task.nRecords);
    std::vector<int> usedAttributes(task.attributes.size(), 0);
    const bool bMissings = task.missings != MissingTreatment::Ignore;
    // The cut counts rows as Ignore reads them, and the other treatments may count more (or fewer rows in the
    // condition): it is used under Ignore alone.
    const auto requiredA = [&task, bMissings](int nConditionRows) {
        return task.requiredA && !bMissings ? task.requiredA(nConditionRows) : 0L;
    };
    CedentTruth conditionTruth;
    CedentTruth succedentTruth;
    long nRequiredA = 0;
    const auto countAtLeast = [&nRequiredA](const CKartaVlastnostiBit& card) {
        return nRequiredA <= 0 || card.GetCount() >= nRequiredA;
    };

    FTRuleFrame frame;
    const auto visitCondition = [&](const CKartaVlastnostiBit& condition, int nCondition,
                                    const std::vector<ChosenLiteral>& cLits) {
        frame.pCondition = cLits.empty() ? nullptr : &condition;
        if (bMissings) {
            conditionTruth = TruthOf(task.condition, cLits, task.attributes, task.nRecords);
        }
        nRequiredA = requiredA(nCondition);
        if (nCondition < nRequiredA) {
            return true;
        }
        const auto visitSuccedent = [&](const CKartaVlastnostiBit& succedentBase,
                                        const CKartaVlastnostiBit* pSuccedentLiteral,
                                        const std::vector<ChosenLiteral>& sLits) {
            succedentAndCondition->CopyFrom(succedentBase);
            if (pSuccedentLiteral != nullptr) {
                succedentAndCondition->And(*pSuccedentLiteral);
            }
            const int nSuccedent = succedentAndCondition->GetCount();
            if (nSuccedent < nRequiredA) {
                return true;
            }
            FrameSuccedent(frame, sLits);
            if (bMissings) {
                succedentTruth = TruthOf(task.succedent, sLits, task.attributes, task.nRecords);
            }
            const auto visitAntecedent = [&](const CKartaVlastnostiBit& antecedentBase,
                                             const CKartaVlastnostiBit* pAntecedentLiteral,
                                             const std::vector<ChosenLiteral>& aLits) {
                // Under a missing-value treatment the table and the rows the quantifiers see are the treatment's.
                PooledCard treatedRows;
                FTRuleFrame ruleFrame = frame;
                CFTCetnost table;
                if (bMissings) {
                    treatedRows =
                        TableRows(task.missings, *conditionTruth.holds, {&aLits, &sLits, &cLits}, task.attributes);
                    ruleFrame.pCondition = treatedRows.get();
                    table =
                        FourFoldTable(task.missings, TruthOf(task.antecedent, aLits, task.attributes, task.nRecords),
                                      succedentTruth, *treatedRows);
                } else {
                    // The antecedent's cards hold only rows of the condition, so of the rows outside the succedent
                    // among them, none lies outside the condition either.
                    int a = 0;
                    int b = 0;
                    CKartaVlastnostiBit::CountAndAndNot(
                        antecedentBase, *succedentAndCondition,
                        pAntecedentLiteral != nullptr ? *pAntecedentLiteral : antecedentBase, a, b);
                    const int c = nSuccedent - a;
                    table = CFTCetnost(a, b, c, nCondition - a - b - c);
                }
                if (!meter.Verified()) {
                    return false;
                }
                if (table.GetCell(0, 0) < nRequiredA || !task.quantifiersHold(table, ruleFrame)) {
                    return true;
                }
                const FTHypothesis found{table, Describe(aLits), Describe(sLits), Describe(cLits)};
                result.hypotheses.Add(found);
                filters.Add(found);
                return meter.Kept(filters.KeptCount());
            };
            const auto antecedentReachable = [&](const CKartaVlastnostiBit& antecedent) {
                return nRequiredA <= 0 ||
                       CKartaVlastnostiBit::CountAnd(antecedent, *succedentAndCondition) >= nRequiredA;
            };
            return walks.antecedents.Run(condition, usedAttributes, visitAntecedent, antecedentReachable);
        };
        return walks.succedents.Run(condition, usedAttributes, visitSuccedent, countAtLeast);
    };
    // A narrower condition has fewer rows, and needs no more of a: what no condition of no rows reaches, no
    // condition below this one reaches either.
    WalkConditions(task.condition, task.attributes, task.nRecords, usedAttributes, requiredA(0), visitCondition);
    filters.Apply(result.hypotheses);
}
