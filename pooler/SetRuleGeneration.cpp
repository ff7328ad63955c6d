/*
 * Generates rules whose four-fold tables are compared between two sets of rows. WalkSetPairs
 * supplies the pairs; for each one the succedents are walked, and under each succedent the
 * antecedents, so what depends on the pair or the succedent alone is worked out once and reused by
 * the inner walk. Each antecedent completes a pair of tables, which is kept as a hypothesis if the
 * task's quantifiers hold. The meter is asked before each rule and after each kept one, and its
 * false ends all the walks.
 */
#include "pooler/SetRuleGeneration.h"

#include "pooler/RuleCedentWalks.h"

namespace {

// The four-fold table on the rows of one set: the antecedent's rows are those of base and of the literal card,
// the succedent's within the set those of succedentInSet.
CFTCetnost CountInSet(const CKartaVlastnostiBit& base, const CKartaVlastnostiBit& literal,
                      const CKartaVlastnostiBit& succedentInSet, int nSuccedentInSet, const CKartaVlastnostiBit& set,
                      int nSet) {
    int a = 0;
    int nOutside = 0;
    // The succedent's card already lies within the set, so this count needs no further narrowing;
    // the antecedent's own count below does, because its base may reach into the other set.
    CKartaVlastnostiBit::CountAndAndNot(base, succedentInSet, literal, a, nOutside);
    int nAntecedentInSet = 0;
    CKartaVlastnostiBit::CountAndAndNot(base, set, literal, nAntecedentInSet, nOutside);
    // The other cells follow by subtraction: in a set of 100 rows with 30 antecedent rows, 40
    // succedent rows and 20 common ones, a is 20, b is 10, c is 20 and the last cell is 50.
    const int b = nAntecedentInSet - a;
    const int c = nSuccedentInSet - a;
    return CFTCetnost(a, b, c, nSet - a - b - c);
}

} // namespace

SetRuleGenerationResult RunSetRuleGeneration(const SetRuleGenerationTask& task) {
    SetRuleGenerationResult result;
    GenerationMeter meter(task, result);
    // The pool scope comes before the walks and cards that draw on it, and so also outlives them
    // when the function returns.
    CardPoolScope pool;
    RuleCedentWalks walks(task.antecedent, task.succedent, task.attributes, task.nRecords);
    // The rows of either set: the rule's cedents are walked on them alone.
    PooledCard eitherSet = NewPooledCard(task.nRecords);
    PooledCard succedentInFirst = NewPooledCard(task.nRecords);
    PooledCard succedentInSecond = NewPooledCard(task.nRecords);
    std::vector<int> usedAttributes;
    const auto all = [](const CKartaVlastnostiBit&) { return true; };
    const bool bMissings = task.missings != MissingTreatment::Ignore;
    CedentTruth succedentTruth;

    const auto visitPair = [&](const SetPairRows& rows) {
        // The walks below need counts they can change, while the pair's own are read-only, so they
        // work on a copy that already bars the attributes of the condition and both sets.
        usedAttributes = rows.usedAttributes;
        eitherSet->CopyFrom(rows.first);
        eitherSet->Or(rows.second);
        const int nFirst = rows.first.GetCount();
        const int nSecond = rows.second.GetCount();
        const auto visitSuccedent = [&](const CKartaVlastnostiBit& succedentBase,
                                        const CKartaVlastnostiBit* pSuccedentLiteral,
                                        const std::vector<ChosenLiteral>& sLits) {
            // Both succedent cards are made once here and serve every antecedent below. A row
            // lying in both sets is on both cards and counts in both tables.
            for (auto [pCard, pSet] : {std::pair{&succedentInFirst, &rows.first}, {&succedentInSecond, &rows.second}}) {
                (*pCard)->CopyFrom(succedentBase);
                if (pSuccedentLiteral != nullptr) {
                    (*pCard)->And(*pSuccedentLiteral);
                }
                (*pCard)->And(*pSet);
            }
            const int nSuccedentInFirst = succedentInFirst->GetCount();
            const int nSuccedentInSecond = succedentInSecond->GetCount();
            if (bMissings) {
                succedentTruth = TruthOf(task.succedent, sLits, task.attributes, task.nRecords);
            }
            const auto visitAntecedent = [&](const CKartaVlastnostiBit& antecedentBase,
                                             const CKartaVlastnostiBit* pAntecedentLiteral,
                                             const std::vector<ChosenLiteral>& aLits) {
                if (!meter.Verified()) {
                    return false;
                }
                // Without a separate literal card the base stands in for it; combining the base
                // with itself changes no count.
                const CKartaVlastnostiBit& literal =
                    pAntecedentLiteral != nullptr ? *pAntecedentLiteral : antecedentBase;
                CDFCetnost pair;
                if (bMissings) {
                    // Each set's table is the 4ft table of the rule with the set as its condition; Delete leaves a
                    // row out of both when an attribute of the rule, the condition or either set misses there.
                    const CedentTruth antecedentTruth = TruthOf(task.antecedent, aLits, task.attributes, task.nRecords);
                    const auto table = [&](const CKartaVlastnostiBit& set) {
                        const PooledCard tableRows = TableRows(
                            task.missings, set, {&aLits, &sLits, &rows.condition, &rows.firstSet, &rows.secondSet},
                            task.attributes);
                        return FourFoldTable(task.missings, antecedentTruth, succedentTruth, *tableRows);
                    };
                    pair = CDFCetnost(table(rows.first), table(rows.second));
                } else {
                    pair = CDFCetnost(
                        CountInSet(antecedentBase, literal, *succedentInFirst, nSuccedentInFirst, rows.first, nFirst),
                        CountInSet(antecedentBase, literal, *succedentInSecond, nSuccedentInSecond, rows.second,
                                   nSecond));
                }
                if (!task.quantifiersHold(pair)) {
                    return true;
                }
                // The literals belong to the running walks, so the hypothesis stores descriptions
                // of them; the tables are moved in, as the test above was their last use.
                result.hypotheses.push_back({std::move(pair), Describe(aLits), Describe(sLits), Describe(rows)});
                return meter.Kept(static_cast<long>(result.hypotheses.size()));
            };
            // The antecedents start from the rows of either set, not from the succedent's, since
            // cell b counts antecedent rows where the succedent does not hold.
            return walks.antecedents.Run(*eitherSet, usedAttributes, visitAntecedent, all);
        };
        return walks.succedents.Run(*eitherSet, usedAttributes, visitSuccedent, all);
    };
    // The walk's answer is not needed: if it was stopped early, the hypotheses kept so far are
    // still returned.
    WalkSetPairs(task, visitPair);
    return result;
}
