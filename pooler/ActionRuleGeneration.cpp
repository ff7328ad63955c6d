#include "pooler/ActionRuleGeneration.h"

#include "pooler/ActionStateWalk.h"
#include "pooler/RuleCedentWalks.h"

namespace {

CFTCetnost Table(const CKartaVlastnostiBit& antecedent, const CKartaVlastnostiBit& succedent, int nRows) {
    const int a = CKartaVlastnostiBit::CountAnd(antecedent, succedent);
    const int b = antecedent.GetCount() - a;
    const int c = succedent.GetCount() - a;
    return CFTCetnost(a, b, c, nRows - a - b - c);
}

// Whether a variable part's rows before and after the action make an action the task allows.
bool StatesDiffer(const ActionState& state, bool bStrictDisjunction) {
    const int nCommon = CKartaVlastnostiBit::CountAnd(state.before, state.after);
    if (bStrictDisjunction) {
        return nCommon == 0;
    }
    return nCommon != state.before.GetCount() || nCommon != state.after.GetCount();
}

// One role of the rule (antecedent or succedent): its stable part's walk and its variable part's, the rows of
// the stable part, and the rows of the whole role before and after.
struct RoleWalk {
    RoleWalk(const CedentPlan& variable, const std::vector<GenerationAttribute>& attributes, int nRecords)
        : variableCards(BuildLiteralCards(variable, attributes, nRecords)),
          variables(variable, variableCards, nRecords), states(variable, nRecords),
          stable(NewPooledCard(nRecords)), before(NewPooledCard(nRecords)), after(NewPooledCard(nRecords)) {}

    const std::vector<std::vector<LiteralCards>> variableCards;
    CedentEnumerator variables;
    ActionStateWalk states;
    PooledCard stable;
    PooledCard before;
    PooledCard after;
};

// Every variable part of a role and every state after it that the task allows, with the role's rows before and
// after; the stable part's rows are in role.stable.
template <class Visit>
bool WalkActions(RoleWalk& role, const ActionRuleGenerationTask& task, const CKartaVlastnostiBit& condition,
                 std::vector<int>& usedAttributes, const Visit& visit) {
    const auto all = [](const CKartaVlastnostiBit&) { return true; };
    const auto visitVariable = [&](const CKartaVlastnostiBit&, const CKartaVlastnostiBit*,
                                   const std::vector<ChosenLiteral>& before) {
        const auto visitState = [&](const ActionState& state) {
            if (task.bStrictAction && state.nChanged != static_cast<int>(before.size())) {
                return true;
            }
            if (!before.empty() && (state.nChanged == 0 || !StatesDiffer(state, task.bStrictDisjunction))) {
                return true;
            }
            role.before->CopyFrom(*role.stable);
            role.before->And(state.before);
            role.after->CopyFrom(*role.stable);
            role.after->And(state.after);
            return visit(before, state);
        };
        return role.states.Run(condition, before, visitState);
    };
    return role.variables.Run(condition, usedAttributes, visitVariable, all);
}

} // namespace

ActionRuleGenerationResult RunActionRuleGeneration(const ActionRuleGenerationTask& task) {
    ActionRuleGenerationResult result;
    GenerationMeter meter(task, result);
    CardPoolScope pool;
    RuleCedentWalks walks(task.antecedent, task.succedent, task.attributes, task.nRecords);
    RoleWalk succedent(task.succedentVariable, task.attributes, task.nRecords);
    RoleWalk antecedent(task.antecedentVariable, task.attributes, task.nRecords);
    std::vector<int> usedAttributes(task.attributes.size(), 0);
    const auto all = [](const CKartaVlastnostiBit&) { return true; };
    const auto cedentRows = [](CKartaVlastnostiBit& rows, const CKartaVlastnostiBit& base,
                               const CKartaVlastnostiBit* pLiteral) {
        rows.CopyFrom(base);
        if (pLiteral != nullptr) {
            rows.And(*pLiteral);
        }
    };

    const auto visitCondition = [&](const CKartaVlastnostiBit& condition, int nRows,
                                    const std::vector<ChosenLiteral>& cLits) {
        const auto visitSuccedent = [&](const CKartaVlastnostiBit& succedentBase,
                                        const CKartaVlastnostiBit* pSuccedentLiteral,
                                        const std::vector<ChosenLiteral>& sLits) {
            cedentRows(*succedent.stable, succedentBase, pSuccedentLiteral);
            const auto visitSuccedentAction = [&](const std::vector<ChosenLiteral>& svBefore,
                                                  const ActionState& svState) {
                const auto visitAntecedent = [&](const CKartaVlastnostiBit& antecedentBase,
                                                 const CKartaVlastnostiBit* pAntecedentLiteral,
                                                 const std::vector<ChosenLiteral>& aLits) {
                    cedentRows(*antecedent.stable, antecedentBase, pAntecedentLiteral);
                    const auto visitAntecedentAction = [&](const std::vector<ChosenLiteral>& avBefore,
                                                           const ActionState& avState) {
                        const int nChanged = svState.nChanged + avState.nChanged;
                        if (nChanged == 0) {
                            return true;
                        }
                        if (!meter.Verified()) {
                            return false;
                        }
                        CAFCetnost pair(Table(*antecedent.before, *succedent.before, nRows),
                                        Table(*antecedent.after, *succedent.after, nRows));
                        if (!task.quantifiersHold(pair)) {
                            return true;
                        }
                        result.hypotheses.push_back(
                            {std::move(pair), Describe(aLits), Describe(sLits), Describe(cLits),
                             {Describe(avBefore), Describe(avState.afterLiterals)},
                             {Describe(svBefore), Describe(svState.afterLiterals)}});
                        return meter.Kept(static_cast<long>(result.hypotheses.size()));
                    };
                    return WalkActions(antecedent, task, condition, usedAttributes, visitAntecedentAction);
                };
                return walks.antecedents.Run(condition, usedAttributes, visitAntecedent, all);
            };
            return WalkActions(succedent, task, condition, usedAttributes, visitSuccedentAction);
        };
        return walks.succedents.Run(condition, usedAttributes, visitSuccedent, all);
    };
    WalkConditions(task.condition, task.attributes, task.nRecords, usedAttributes, task.nLeastConditionRows,
                   visitCondition);
    return result;
}
