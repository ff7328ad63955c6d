#pragma once

// Walks every cedent that one cedent's settings allow, depth first: a partial cedent takes between its minimal
// and maximal number of its literals (its basic literals always), each in every form of its literal, joined by
// its Boolean operation; the cedent is the conjunction of its partial cedents and keeps within its own length
// bounds. The walk starts from a card of the rows it is limited to (all rows, or the rows of the condition), and
// the running card of each depth is the card above it combined with one literal card, so a cedent costs one card
// operation more than its parent. A cedent at the maximal length is not made at all: it is handed over as the
// card above it and the last literal's card, which the caller counts together in one pass. An attribute already
// in the hypothesis, or a second literal of one class of equivalence, is passed over.

#include "pooler/LiteralCards.h"
#include "pooler/PooledCard.h"

#include <functional>
#include <vector>

struct ChosenLiteral {
    const LiteralCards* pLiteral;
    const LiteralForm* pForm;
};

class CedentEnumerator {
public:
    // The cedent's rows are those of base, and of the literal card when there is one. Answers false to stop the
    // whole walk.
    using Visit = std::function<bool(const CKartaVlastnostiBit& base, const CKartaVlastnostiBit* pLiteral,
                                     const std::vector<ChosenLiteral>& literals)>;
    // Answers false when neither this card nor any narrower one can give a hypothesis; the walk then goes no
    // deeper below a card that further conjunctions would only narrow.
    using Reachable = std::function<bool(const CKartaVlastnostiBit& card)>;

    // The literal cards are the cedent's own, partial cedent by partial cedent, in the plan's order.
    CedentEnumerator(const CedentPlan& plan, const std::vector<std::vector<LiteralCards>>& literalCards, int nRecords);

    // usedAttributes counts the hypothesis's literals per attribute; the walk marks its own while below them.
    // False when a visit stopped the walk.
    bool Run(const CKartaVlastnostiBit& start, std::vector<int>& usedAttributes, const Visit& visit,
             const Reachable& reachable);

private:
    bool NextPartial(std::size_t nPartial, const CKartaVlastnostiBit* pPrior, std::size_t nDepth);
    bool NextLiteral(std::size_t nPartial, std::size_t nLiteral, int nInPartial, const CKartaVlastnostiBit* pPrior,
                     const CKartaVlastnostiBit* pPartial, std::size_t nDepth);
    bool ClosePartial(std::size_t nPartial, int nInPartial, const CKartaVlastnostiBit* pPrior,
                      const CKartaVlastnostiBit* pPartial, std::size_t nDepth);
    bool TakeLiteral(std::size_t nPartial, std::size_t nLiteral, int nInPartial, const CKartaVlastnostiBit* pPrior,
                     const CKartaVlastnostiBit* pPartial, std::size_t nDepth);
    bool CanTake(const LiteralPlan& literal, int nInPartial, const PartialCedentPlan& partial) const;
    // Whether, with nInPartial literals taken in the partial cedent up to nLiteral, the cedent is complete as it
    // stands: no basic literal left to take and every partial cedent at its minimum.
    bool CanEndAfter(std::size_t nPartial, std::size_t nLiteral, int nInPartial) const;
    CKartaVlastnostiBit& Level(std::size_t nDepth);

    const CedentPlan& m_plan;
    const std::vector<std::vector<LiteralCards>>& m_literalCards;
    int m_nRecords;
    // Per partial cedent: basic literals from each position on (one more entry for the end).
    std::vector<std::vector<int>> m_basicFrom;
    // Per partial cedent: the partial cedents after it may all stay empty.
    std::vector<bool> m_restMayBeEmpty;
    std::vector<PooledCard> m_levels;
    std::vector<ChosenLiteral> m_chosen;
    std::vector<long> m_classes;
    std::vector<int>* m_pUsedAttributes = nullptr;
    const Visit* m_pVisit = nullptr;
    const Reachable* m_pReachable = nullptr;
};
