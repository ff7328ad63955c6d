#pragma once

// The states of one variable part of an action rule: given the part as it is before the action (a cedent its
// settings allow), every part after it over the very same literals, each literal in any of its forms. A literal
// whose form differs from its form before is changed; the caller decides how many must be. The rows of either
// state are made from the literals' forms, joined as their partial cedents say, within the rows the walk starts
// from. The walk takes its cards from the card pool: the caller holds a pool scope around it.

#include "pooler/CedentEnumerator.h"
#include "pooler/PooledCard.h"

#include <functional>
#include <vector>

struct ActionState {
    const CKartaVlastnostiBit& before;
    const CKartaVlastnostiBit& after;
    const std::vector<ChosenLiteral>& afterLiterals;
    // Literals whose form differs between the two states.
    int nChanged = 0;
};

class ActionStateWalk {
public:
    // Answers false to stop the whole walk.
    using Visit = std::function<bool(const ActionState& state)>;

    ActionStateWalk(const CedentPlan& plan, int nRecords);

    // False when a visit stopped the walk.
    bool Run(const CKartaVlastnostiBit& start, const std::vector<ChosenLiteral>& before, const Visit& visit);

private:
    bool NextLiteral(std::size_t nLiteral, int nChanged);
    // The rows of the literals in their chosen forms, within the start's.
    void Rows(const std::vector<ChosenLiteral>& literals, CKartaVlastnostiBit& rows);
    std::size_t PartialOf(const ChosenLiteral& literal) const;

    const CedentPlan& m_plan;
    PooledCard m_beforeRows;
    PooledCard m_afterRows;
    PooledCard m_partial;
    const CKartaVlastnostiBit* m_pStart = nullptr;
    const std::vector<ChosenLiteral>* m_pBefore = nullptr;
    std::vector<ChosenLiteral> m_after;
    const Visit* m_pVisit = nullptr;
};
