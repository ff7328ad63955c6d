/*
 * Computes four-fold tables over rows where some literals are unknown, with bit cards in place of
 * row-by-row tests. TruthOf turns chosen literals into a pair of disjoint cards, surely true and
 * surely false, and a row in neither is unknown. TableRows gives the rows to count on, and
 * FourFoldTable intersects them with the pairs of both cedents, taking one cell as the remainder
 * so that the four always add up to the row count.
 */
#include "pooler/MissingValues.h"

#include "kernel/KartaVlastnostiBit.h"
#include "persist/DBCodeTableRow.h"

#include <algorithm>

namespace {

// Compares addresses, not contents: the chosen literals must refer to the very plan objects held
// in the partial cedent, as a copied plan would match nothing.
bool IsOfPartial(const PartialCedentPlan& partial, const LiteralPlan& literal) {
    return std::any_of(partial.literals.begin(), partial.literals.end(),
                       [&literal](const LiteralPlan& member) { return &member == &literal; });
}

// And, Or and Not change a card in place, so shared cards such as those of the literal forms are
// copied before they are worked on.
PooledCard CopyOf(const CKartaVlastnostiBit& card) {
    PooledCard copy = NewPooledCard(card.GetRecordCount());
    copy->CopyFrom(card);
    return copy;
}

// The rows in the first card and in each of the others.
int CountAll(const CKartaVlastnostiBit& first, std::initializer_list<const CKartaVlastnostiBit*> others) {
    PooledCard rows = CopyOf(first);
    for (const CKartaVlastnostiBit* pCard : others) {
        rows->And(*pCard);
    }
    return rows->GetCount();
}

PooledCard Complement(const CKartaVlastnostiBit& card) {
    PooledCard complement = CopyOf(card);
    complement->Not();
    return complement;
}

} // namespace

MissingTreatment MissingTreatmentOf(const CDBCodeTableRow* pMissingsType) {
    // A null row and an ID outside the enumeration both end as Ignore.
    const long nID = pMissingsType != nullptr ? pMissingsType->GetID() : static_cast<long>(MissingTreatment::Ignore);
    return nID >= static_cast<long>(MissingTreatment::Delete) && nID <= static_cast<long>(MissingTreatment::Ignore)
               ? static_cast<MissingTreatment>(nID)
               : MissingTreatment::Ignore;
}

void AndTruth(CedentTruth& cedent, const CedentTruth& other) {
    cedent.holds->And(*other.holds);
    cedent.fails->Or(*other.fails);
}

CedentTruth TruthOf(const CedentPlan& plan, const std::vector<ChosenLiteral>& chosen,
                    const std::vector<GenerationAttribute>& attributes, int nRecords) {
    CedentTruth cedent{NewPooledCard(nRecords), NewPooledCard(nRecords)};
    // All rows true and none false is the neutral start for the conjunction of partials, and the
    // result for a cedent without literals.
    cedent.holds->SetAll();
    for (const PartialCedentPlan& partial : plan.partials) {
        CedentTruth joined;
        for (const ChosenLiteral& literal : chosen) {
            if (!IsOfPartial(partial, literal.pLiteral->GetPlan())) {
                continue;
            }
            // The form's card holds the rows where the literal is true when no value is missing.
            CedentTruth part{CopyOf(*literal.pForm->card), Complement(*literal.pForm->card)};
            if (const CKartaVlastnostiBit* pMissing =
                    attributes.at(literal.pLiteral->GetPlan().nAttribute).pMissingCard) {
                // Taking the missing rows out of both cards is what makes them unknown; without a
                // missing card the two stay exact complements.
                part.holds->AndNot(*pMissing);
                part.fails->AndNot(*pMissing);
            }
            if (joined.holds == nullptr) {
                // The first literal becomes the start itself, so no neutral value is needed, which
                // would differ between a conjunction and a disjunction.
                joined = std::move(part);
            } else if (partial.bDisjunction) {
                joined.holds->Or(*part.holds);
                joined.fails->And(*part.fails);
            } else {
                joined.holds->And(*part.holds);
                joined.fails->Or(*part.fails);
            }
        }
        // A partial cedent from which no literal was chosen puts no constraint on the cedent.
        if (joined.holds != nullptr) {
            AndTruth(cedent, joined);
        }
    }
    return cedent;
}

PooledCard TableRows(MissingTreatment treatment, const CKartaVlastnostiBit& conditionRows,
                     const std::vector<const std::vector<ChosenLiteral>*>& cedents,
                     const std::vector<GenerationAttribute>& attributes) {
    PooledCard rows = CopyOf(conditionRows);
    if (treatment != MissingTreatment::Delete) {
        return rows;
    }
    // The condition's literals have to be among these cedents too: a disjunction can surely hold
    // on a row where another of its literals is unknown, and Delete drops that row.
    for (const std::vector<ChosenLiteral>* pCedent : cedents) {
        for (const ChosenLiteral& literal : *pCedent) {
            if (const CKartaVlastnostiBit* pMissing =
                    attributes.at(literal.pLiteral->GetPlan().nAttribute).pMissingCard) {
                rows->AndNot(*pMissing);
            }
        }
    }
    return rows;
}

CFTCetnost FourFoldTable(MissingTreatment treatment, const CedentTruth& antecedent, const CedentTruth& succedent,
                         const CKartaVlastnostiBit& rows) {
    const int n = rows.GetCount();
    const CKartaVlastnostiBit& aHolds = *antecedent.holds;
    const CKartaVlastnostiBit& aFails = *antecedent.fails;
    const CKartaVlastnostiBit& sHolds = *succedent.holds;
    const CKartaVlastnostiBit& sFails = *succedent.fails;
    if (treatment == MissingTreatment::Optimistic) {
        // The complement of the failing rows is those that hold or are unknown, so a takes each
        // pairing of the two. The temporary cards live until the call has returned, which keeps
        // the raw pointers valid.
        const int a = CountAll(rows, {Complement(aFails).get(), Complement(sFails).get()});
        const int b = CountAll(rows, {&aHolds, &sFails});
        const int c = CountAll(rows, {&aFails, &sHolds});
        // What remains for d is the rows where one cedent fails and the other fails or is unknown.
        return CFTCetnost(a, b, c, n - a - b - c);
    }
    const int a = CountAll(rows, {&aHolds, &sHolds});
    const int d = CountAll(rows, {&aFails, &sFails});
    if (treatment == MissingTreatment::Delete) {
        // Every literal is known on the rows: each row is in exactly one cell.
        const int b = CountAll(rows, {&aHolds, &sFails});
        // With 10 rows, a = 4, b = 2 and d = 3, c is the remaining 1.
        return CFTCetnost(a, b, n - a - b - d, d);
    }
    // Pessimistic: c takes the rows where the antecedent fails and the succedent may hold, and those where the
    // antecedent is unknown and the succedent holds; b the rest off the diagonal.
    PooledCard aUnknown = Complement(aHolds);
    aUnknown->AndNot(aFails);
    // The two counts share no row, since the unknown rows exclude the failing ones, so their sum
    // counts none twice. The remainder, b, is the rows where the antecedent holds or is unknown
    // and the succedent fails or is unknown.
    const int c = CountAll(rows, {&aFails, Complement(sFails).get()}) + CountAll(rows, {aUnknown.get(), &sHolds});
    return CFTCetnost(a, n - a - c - d, c, d);
}
