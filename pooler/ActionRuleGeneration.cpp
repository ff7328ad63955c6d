/*
 * Enumerates action rules by nesting five walks: the condition, the stable succedent, the
 * succedent's variable part with its later states, the stable antecedent, and the antecedent's
 * variable part with its later states. The innermost step builds one four-fold table for each of
 * the two states, from row cards or, under a missing-value treatment, from the literals again, and
 * keeps the rule when the task's quantifiers hold. Each role has its own RoleWalk, so the
 * succedent's cards stay put while the antecedent's change. The nested walks share one
 * usedAttributes list.
 */
#include "pooler/ActionRuleGeneration.h"

#include "pooler/ActionStateWalk.h"
#include "pooler/RuleCedentWalks.h"

namespace {

// Only the overlap is counted on the two cards together; the other cells follow by subtraction.
// Counts of 30 and 20 with 12 in common on 100 rows give 12, 18, 8 and 62. Both cards must lie
// within the nRows rows, or the last cell comes out too small.
CFTCetnost Table(const CKartaVlastnostiBit& antecedent, const CKartaVlastnostiBit& succedent, int nRows) {
    const int a = CKartaVlastnostiBit::CountAnd(antecedent, succedent);
    const int b = antecedent.GetCount() - a;
    const int c = succedent.GetCount() - a;
    return CFTCetnost(a, b, c, nRows - a - b - c);
}

// Whether a variable part's rows before and after the action make an action the task allows.
bool StatesDiffer(const CKartaVlastnostiBit& before, const CKartaVlastnostiBit& after, bool bStrictDisjunction) {
    const int nCommon = CKartaVlastnostiBit::CountAnd(before, after);
    // Two empty states pass here, having nothing in common, but fail the looser test below, which
    // sees them as equal.
    if (bStrictDisjunction) {
        return nCommon == 0;
    }
    // The overlap equals both counts only when the two row sets are the same: 10 rows before, 14
    // after and 10 in common still differ.
    return nCommon != before.GetCount() || nCommon != after.GetCount();
}

// One role of the rule (antecedent or succedent): its stable part's walk and its variable part's, the rows of
// the stable part, and the rows of the whole role before and after.
struct RoleWalk {
    // Members are built in the order they are declared, so variableCards must stay above
    // variables, which is built from it. The plan is held by reference and has to outlive the
    // walk.
    RoleWalk(const CedentPlan& variable, const std::vector<GenerationAttribute>& attributes, int nRecords)
        : plan(variable), variableCards(BuildLiteralCards(variable, attributes, nRecords)),
          variables(variable, variableCards, nRecords), states(variable, nRecords), stable(NewPooledCard(nRecords)),
          before(NewPooledCard(nRecords)), after(NewPooledCard(nRecords)) {}

    const CedentPlan& plan;
    const std::vector<std::vector<LiteralCards>> variableCards;
    CedentEnumerator variables;
    ActionStateWalk states;
    PooledCard stable;
    PooledCard before;
    PooledCard after;
};

// Every variable part of a role and every state after it that the task allows, with the role's rows before and
// after; the stable part's rows are in role.stable. Under a missing-value treatment the states are judged on the
// rows of the condition where they surely hold.
template <class Visit>
bool WalkActions(RoleWalk& role, const ActionRuleGenerationTask& task, const CKartaVlastnostiBit& condition,
                 const CedentTruth& conditionTruth, std::vector<int>& usedAttributes, const Visit& visit) {
    const auto all = [](const CKartaVlastnostiBit&) { return true; };
    const auto differ = [&](const std::vector<ChosenLiteral>& before, const ActionState& state) {
        // Without a treatment the cards of the state walk already are the rows of each state
        // within the condition, so nothing has to be built again.
        if (task.missings == MissingTreatment::Ignore) {
            return StatesDiffer(state.before, state.after, task.bStrictDisjunction);
        }
        // Both truths are cut to the rows where the condition surely holds, so a difference
        // outside those rows does not make an action.
        PooledCard treatedBefore = std::move(TruthOf(role.plan, before, task.attributes, task.nRecords).holds);
        treatedBefore->And(*conditionTruth.holds);
        PooledCard treatedAfter =
            std::move(TruthOf(role.plan, state.afterLiterals, task.attributes, task.nRecords).holds);
        treatedAfter->And(*conditionTruth.holds);
        return StatesDiffer(*treatedBefore, *treatedAfter, task.bStrictDisjunction);
    };
    const auto visitVariable = [&](const CKartaVlastnostiBit&, const CKartaVlastnostiBit*,
                                   const std::vector<ChosenLiteral>& before) {
        const auto visitState = [&](const ActionState& state) {
            // Answering true skips this state and goes on with the next. A strict action over
            // three literals needs nChanged to be 3; an empty variable part passes with 0 of 0.
            if (task.bStrictAction && state.nChanged != static_cast<int>(before.size())) {
                return true;
            }
            // An empty part has no states to compare and goes through, since the other role may
            // carry the action. The count is tested first, which spares a treated run from
            // building two truths for an unchanged state.
            if (!before.empty() && (state.nChanged == 0 || !differ(before, state))) {
                return true;
            }
            // Both cards are written afresh for each state and hold only until the next one, so
            // the visit must use them before it returns.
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

// A role's literals: the stable part's, and the variable part's before and after the action.
struct RoleLiterals {
    // The vectors are borrowed from the running walks, so the struct is good only during the visit
    // that builds it.
    const std::vector<ChosenLiteral>* pStable;
    const std::vector<ChosenLiteral>* pBefore;
    const std::vector<ChosenLiteral>* pAfter;
};

// The truth of a role in one state: its stable part and its variable part in that state, both at once.
CedentTruth RoleTruth(const ActionRuleGenerationTask& task, const CedentPlan& stable, const CedentPlan& variable,
                      const std::vector<ChosenLiteral>& stableLiterals, const std::vector<ChosenLiteral>& state) {
    CedentTruth truth = TruthOf(stable, stableLiterals, task.attributes, task.nRecords);
    AndTruth(truth, TruthOf(variable, state, task.attributes, task.nRecords));
    return truth;
}

// The pair of tables under a missing-value treatment: both states on the same rows, the treatment's.
CAFCetnost TreatedPair(const ActionRuleGenerationTask& task, const CedentTruth& condition,
                       const RoleLiterals& antecedent, const RoleLiterals& succedent,
                       const std::vector<ChosenLiteral>& cLits) {
    // The variable parts keep their attributes after the action, so the literals before name every attribute.
    const PooledCard rows = TableRows(
        task.missings, *condition.holds,
        {antecedent.pStable, antecedent.pBefore, succedent.pStable, succedent.pBefore, &cLits}, task.attributes);
    // The pointer to member picks the same state for both roles, so a table never mixes an
    // antecedent before with a succedent after.
    const auto table = [&](const std::vector<ChosenLiteral>* RoleLiterals::*pState) {
        return FourFoldTable(
            task.missings,
            RoleTruth(task, task.antecedent, task.antecedentVariable, *antecedent.pStable, *(antecedent.*pState)),
            RoleTruth(task, task.succedent, task.succedentVariable, *succedent.pStable, *(succedent.*pState)), *rows);
    };
    return CAFCetnost(table(&RoleLiterals::pBefore), table(&RoleLiterals::pAfter));
}

} // namespace

// Sets up the walks once and drives them through nested callbacks. A callback answers true to go
// on, also after turning a combination down, and false to stop.
ActionRuleGenerationResult RunActionRuleGeneration(const ActionRuleGenerationTask& task) {
    ActionRuleGenerationResult result;
    GenerationMeter meter(task, result);
    // The scope comes before the walks because they take cards from the pool when they are built;
    // as locals are destroyed in reverse order, it also outlives them.
    CardPoolScope pool;
    RuleCedentWalks walks(task.antecedent, task.succedent, task.attributes, task.nRecords);
    RoleWalk succedent(task.succedentVariable, task.attributes, task.nRecords);
    RoleWalk antecedent(task.antecedentVariable, task.attributes, task.nRecords);
    std::vector<int> usedAttributes(task.attributes.size(), 0);
    const auto all = [](const CKartaVlastnostiBit&) { return true; };
    // A stable cedent arrives as base rows and, apart from them, one more literal; a null pointer
    // means the base is already the whole cedent.
    const auto cedentRows = [](CKartaVlastnostiBit& rows, const CKartaVlastnostiBit& base,
                               const CKartaVlastnostiBit* pLiteral) {
        rows.CopyFrom(base);
        if (pLiteral != nullptr) {
            rows.And(*pLiteral);
        }
    };

    const bool bMissings = task.missings != MissingTreatment::Ignore;
    CedentTruth conditionTruth;
    const auto visitCondition = [&](const CKartaVlastnostiBit& condition, int nRows,
                                    const std::vector<ChosenLiteral>& cLits) {
        // Worked out once for each condition, as all the rules below it read the same truth. Under
        // Ignore it stays as constructed and is not read.
        if (bMissings) {
            conditionTruth = TruthOf(task.condition, cLits, task.attributes, task.nRecords);
        }
        const auto visitSuccedent = [&](const CKartaVlastnostiBit& succedentBase,
                                        const CKartaVlastnostiBit* pSuccedentLiteral,
                                        const std::vector<ChosenLiteral>& sLits) {
            // WalkActions copies the stable card into the role's before and after cards, so it
            // must be filled first.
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
                        // Zero means that both variable parts are empty, because WalkActions lets
                        // a non-empty part through only when a literal changed. Such a combination
                        // has no action and is passed over before the meter is asked.
                        if (nChanged == 0) {
                            return true;
                        }
                        if (!meter.Verified()) {
                            return false;
                        }
                        CAFCetnost pair;
                        if (bMissings) {
                            pair = TreatedPair(task, conditionTruth, {&aLits, &avBefore, &avState.afterLiterals},
                                               {&sLits, &svBefore, &svState.afterLiterals}, cLits);
                        } else {
                            // Both tables take the same nRows, so their cells add up to the same
                            // total and only the split among the cells can differ.
                            pair = CAFCetnost(Table(*antecedent.before, *succedent.before, nRows),
                                              Table(*antecedent.after, *succedent.after, nRows));
                        }
                        if (!task.quantifiersHold(pair)) {
                            return true;
                        }
                        // The state after belongs to a walk that goes on overwriting it, so the
                        // literals are described into the result now. The pair is moved only here,
                        // after the quantifiers have read it.
                        result.hypotheses.push_back({std::move(pair),
                                                     Describe(aLits),
                                                     Describe(sLits),
                                                     Describe(cLits),
                                                     {Describe(avBefore), Describe(avState.afterLiterals)},
                                                     {Describe(svBefore), Describe(svState.afterLiterals)}});
                        // The count already includes the rule just added.
                        return meter.Kept(static_cast<long>(result.hypotheses.size()));
                    };
                    return WalkActions(antecedent, task, condition, conditionTruth, usedAttributes,
                                       visitAntecedentAction);
                };
                return walks.antecedents.Run(condition, usedAttributes, visitAntecedent, all);
            };
            return WalkActions(succedent, task, condition, conditionTruth, usedAttributes, visitSuccedentAction);
        };
        return walks.succedents.Run(condition, usedAttributes, visitSuccedent, all);
    };
    // A stopped walk and a finished one end alike here: result holds the rules kept until then.
    WalkConditions(task.condition, task.attributes, task.nRecords, usedAttributes, task.nLeastConditionRows,
                   visitCondition);
    return result;
}
