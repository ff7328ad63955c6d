/*
 * Walks the allowed cedents by recursion: NextPartial opens a partial cedent, NextLiteral leaves
 * out or takes its literals one by one, TakeLiteral tries the forms of a taken one, and
 * ClosePartial passes on to the next partial cedent. The chosen literals, their classes and the
 * attribute counts act as stacks, put back on the way out. Each method answers false only to stop
 * the whole walk, so a pruned branch answers true.
 */
#include "pooler/CedentEnumerator.h"

#include <algorithm>

CedentEnumerator::CedentEnumerator(const CedentPlan& plan, const std::vector<std::vector<LiteralCards>>& literalCards,
                                   int nRecords)
    : m_plan(plan), m_literalCards(literalCards), m_nRecords(nRecords) {
    const std::size_t nPartials = plan.partials.size();
    m_basicFrom.resize(nPartials);
    m_restMayBeEmpty.assign(nPartials, true);
    for (std::size_t p = nPartials; p-- > 0;) {
        const std::vector<LiteralPlan>& literals = plan.partials[p].literals;
        // Counted from the back, so that the pruning needs one lookup: literals basic, remaining,
        // basic give 2, 1, 1, 0.
        m_basicFrom[p].assign(literals.size() + 1, 0);
        for (std::size_t l = literals.size(); l-- > 0;) {
            m_basicFrom[p][l] = m_basicFrom[p][l + 1] + (literals[l].bBasic ? 1 : 0);
        }
        // The last partial cedent has nothing after it and stays true; each earlier one builds on
        // the answer of the next, hence the descending order.
        if (p + 1 < nPartials) {
            m_restMayBeEmpty[p] =
                m_restMayBeEmpty[p + 1] && plan.partials[p + 1].nMinLen <= 0 && m_basicFrom[p + 1][0] == 0;
        }
    }
}

bool CedentEnumerator::Run(const CKartaVlastnostiBit& start, std::vector<int>& usedAttributes, const Visit& visit,
                           const Reachable& reachable) {
    // The three pointers refer to the caller's objects for this run only. A visit must not run the
    // same enumerator again, as the chosen literals and the level cards are shared; the cards are
    // kept for the next run.
    m_pUsedAttributes = &usedAttributes;
    m_pVisit = &visit;
    m_pReachable = &reachable;
    m_chosen.clear();
    m_classes.clear();
    return NextPartial(0, &start, 0);
}

// The card of a depth, made at first use and overwritten by each sibling. Frames higher up hold
// references to shallower cards while deeper ones are added, so a card must not move when the
// vector grows.
CKartaVlastnostiBit& CedentEnumerator::Level(std::size_t nDepth) {
    while (m_levels.size() <= nDepth) {
        m_levels.push_back(NewPooledCard(m_nRecords));
    }
    return *m_levels[nDepth];
}

bool CedentEnumerator::NextPartial(std::size_t nPartial, const CKartaVlastnostiBit* pPrior, std::size_t nDepth) {
    if (nPartial == m_plan.partials.size()) {
        const int nLength = static_cast<int>(m_chosen.size());
        if (nLength < m_plan.nMinLen || nLength > m_plan.nMaxLen) {
            return true;
        }
        return (*m_pVisit)(*pPrior, nullptr, m_chosen);
    }
    return NextLiteral(nPartial, 0, 0, pPrior, nullptr, nDepth);
}

bool CedentEnumerator::NextLiteral(std::size_t nPartial, std::size_t nLiteral, int nInPartial,
                                   const CKartaVlastnostiBit* pPrior, const CKartaVlastnostiBit* pPartial,
                                   std::size_t nDepth) {
    const PartialCedentPlan& partial = m_plan.partials[nPartial];
    const int nLeft = static_cast<int>(partial.literals.size() - nLiteral);
    // Too few literals remain to reach the minimum: with a minimum of 2, none taken and 1 left, 0
    // + 1 < 2 ends the branch.
    if (nInPartial + nLeft < partial.nMinLen) {
        return true;
    }
    if (nLiteral == partial.literals.size()) {
        return ClosePartial(nPartial, nInPartial, pPrior, pPartial, nDepth);
    }
    const LiteralPlan& literal = partial.literals[nLiteral];
    // The cedents without the literal come first, then those with it. A basic literal has no first
    // branch, so where it cannot be taken no cedent comes of this path.
    if (!literal.bBasic && !NextLiteral(nPartial, nLiteral + 1, nInPartial, pPrior, pPartial, nDepth)) {
        return false;
    }
    if (!CanTake(literal, nInPartial, partial)) {
        return true;
    }
    return TakeLiteral(nPartial, nLiteral, nInPartial, pPrior, pPartial, nDepth);
}

bool CedentEnumerator::CanTake(const LiteralPlan& literal, int nInPartial, const PartialCedentPlan& partial) const {
    if (nInPartial >= partial.nMaxLen || static_cast<int>(m_chosen.size()) >= m_plan.nMaxLen) {
        return false;
    }
    if ((*m_pUsedAttributes)[literal.nAttribute] > 0) {
        return false;
    }
    return literal.nEquivalenceClass == 0 ||
           std::find(m_classes.begin(), m_classes.end(), literal.nEquivalenceClass) == m_classes.end();
}

bool CedentEnumerator::CanEndAfter(std::size_t nPartial, std::size_t nLiteral, int nInPartial) const {
    // Called with the literal in question already in m_chosen and counted in nInPartial; the basic
    // literals are therefore looked up from the position after it.
    return m_basicFrom[nPartial][nLiteral + 1] == 0 && nInPartial >= m_plan.partials[nPartial].nMinLen &&
           m_restMayBeEmpty[nPartial] && static_cast<int>(m_chosen.size()) >= m_plan.nMinLen;
}

bool CedentEnumerator::TakeLiteral(std::size_t nPartial, std::size_t nLiteral, int nInPartial,
                                   const CKartaVlastnostiBit* pPrior, const CKartaVlastnostiBit* pPartial,
                                   std::size_t nDepth) {
    const PartialCedentPlan& partial = m_plan.partials[nPartial];
    const LiteralCards& cards = m_literalCards[nPartial][nLiteral];
    const LiteralPlan& literal = cards.GetPlan();
    ++(*m_pUsedAttributes)[literal.nAttribute];
    if (literal.nEquivalenceClass != 0) {
        m_classes.push_back(literal.nEquivalenceClass);
    }
    // In a conjunction the running card already holds the partial cedents before this one.
    const CKartaVlastnostiBit* pBase = pPartial != nullptr ? pPartial : pPrior;
    // A conjunction that reaches the cedent's maximal length ends here: nothing narrower follows it.
    const bool bLast = !partial.bDisjunction && static_cast<int>(m_chosen.size()) + 1 == m_plan.nMaxLen;
    bool bGoOn = true;
    for (const LiteralForm& form : cards.GetForms()) {
        m_chosen.push_back({&cards, &form});
        if (bLast) {
            bGoOn = !CanEndAfter(nPartial, nLiteral, nInPartial + 1) || (*m_pVisit)(*pBase, form.card.get(), m_chosen);
        } else {
            // One card serves all forms of the literal, so it is filled afresh for each; the
            // deeper calls write only to the levels below.
            CKartaVlastnostiBit& next = Level(nDepth);
            if (partial.bDisjunction) {
                next.CopyFrom(pPartial != nullptr ? *pPartial : *form.card);
                if (pPartial != nullptr) {
                    next.Or(*form.card);
                }
            } else {
                next.CopyFrom(*pBase);
                next.And(*form.card);
            }
            // A disjunction can still gain rows from its next literal, so a poor card proves
            // nothing until ClosePartial has joined it with the rows before.
            if (partial.bDisjunction || (*m_pReachable)(next)) {
                bGoOn = NextLiteral(nPartial, nLiteral + 1, nInPartial + 1, pPrior, &next, nDepth + 1);
            }
        }
        m_chosen.pop_back();
        if (!bGoOn) {
            break;
        }
    }
    // Reached after a stop as well, so that the caller's attribute counts come back as they were
    // given.
    if (literal.nEquivalenceClass != 0) {
        m_classes.pop_back();
    }
    --(*m_pUsedAttributes)[literal.nAttribute];
    return bGoOn;
}

bool CedentEnumerator::ClosePartial(std::size_t nPartial, int nInPartial, const CKartaVlastnostiBit* pPrior,
                                    const CKartaVlastnostiBit* pPartial, std::size_t nDepth) {
    if (nInPartial == 0) {
        return NextPartial(nPartial + 1, pPrior, nDepth);
    }
    if (!m_plan.partials[nPartial].bDisjunction) {
        return NextPartial(nPartial + 1, pPartial, nDepth);
    }
    // The disjunction was gathered apart from the earlier partial cedents and meets their rows
    // only here. The result takes up this level, so the walk goes on one level deeper.
    CKartaVlastnostiBit& closed = Level(nDepth);
    closed.CopyFrom(*pPrior);
    closed.And(*pPartial);
    if (!(*m_pReachable)(closed)) {
        return true;
    }
    return NextPartial(nPartial + 1, &closed, nDepth + 1);
}
