#pragma once

// Walks every cedent that one cedent's settings allow, depth first: a partial cedent takes between its minimal
// and maximal number of its literals (its basic literals always), each in every form of its literal, joined by
// its Boolean operation; the cedent is the conjunction of its partial cedents and keeps within its own length
// bounds. The running card of each depth is the card above it combined with one literal card, so a cedent costs
// one card operation more than its parent. An attribute already in the hypothesis, or a second literal of one
// class of equivalence, is passed over.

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
    // Answers false to stop the whole walk.
    using Visit = std::function<bool(const CKartaVlastnostiBit& card, const std::vector<ChosenLiteral>& literals)>;
    // Answers false when neither this card nor any narrower one can give a hypothesis; the walk then goes no
    // deeper below a card that further conjunctions would only narrow.
    using Reachable = std::function<bool(const CKartaVlastnostiBit& card)>;

    // The literal cards are the cedent's own, partial cedent by partial cedent, in the spec's order. The full card
    // stands for the empty cedent.
    CedentEnumerator(const CedentSpec& spec, const std::vector<std::vector<LiteralCards>>& literalCards,
                     const CKartaVlastnostiBit& fullCard);

    // usedAttributes counts the hypothesis's literals per attribute; the walk marks its own while below them.
    // False when a visit stopped the walk.
    bool Run(std::vector<int>& usedAttributes, const Visit& visit, const Reachable& reachable);

private:
    bool NextPartial(std::size_t nPartial, const CKartaVlastnostiBit* pPrior, std::size_t nDepth);
    bool NextLiteral(std::size_t nPartial, std::size_t nLiteral, int nInPartial, const CKartaVlastnostiBit* pPrior,
                     const CKartaVlastnostiBit* pPartial, std::size_t nDepth);
    bool ClosePartial(std::size_t nPartial, int nInPartial, const CKartaVlastnostiBit* pPrior,
                      const CKartaVlastnostiBit* pPartial, std::size_t nDepth);
    bool TakeLiteral(std::size_t nPartial, std::size_t nLiteral, int nInPartial, const CKartaVlastnostiBit* pPrior,
                     const CKartaVlastnostiBit* pPartial, std::size_t nDepth);
    bool CanTake(const LiteralSpec& literal, int nInPartial, const PartialCedentSpec& partial) const;
    CKartaVlastnostiBit& Level(std::size_t nDepth);

    const CedentSpec& m_spec;
    const std::vector<std::vector<LiteralCards>>& m_literalCards;
    const CKartaVlastnostiBit& m_fullCard;
    std::vector<PooledCard> m_levels;
    std::vector<ChosenLiteral> m_chosen;
    std::vector<long> m_classes;
    std::vector<int>* m_pUsedAttributes = nullptr;
    const Visit* m_pVisit = nullptr;
    const Reachable* m_pReachable = nullptr;
};
