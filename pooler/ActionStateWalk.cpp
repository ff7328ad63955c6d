/*
 * Walks the product of the literals' forms by recursion, one literal to a level, and hands each
 * complete combination to the visit. Run keeps its arguments as pointers for the length of the
 * walk and works out the rows before only once, while the rows after are made anew for each
 * combination.
 */
#include "pooler/ActionStateWalk.h"

ActionStateWalk::ActionStateWalk(const CedentPlan& plan, int nRecords)
    : m_plan(plan), m_beforeRows(NewPooledCard(nRecords)), m_afterRows(NewPooledCard(nRecords)),
      m_partial(NewPooledCard(nRecords)) {}

bool ActionStateWalk::Run(const CKartaVlastnostiBit& start, const std::vector<ChosenLiteral>& before,
                          const Visit& visit) {
    m_pStart = &start;
    m_pBefore = &before;
    m_pVisit = &visit;
    // The copy keeps each literal in its place; the walk replaces only pForm.
    m_after = before;
    Rows(before, *m_beforeRows);
    return NextLiteral(0, 0);
}

bool ActionStateWalk::NextLiteral(std::size_t nLiteral, int nChanged) {
    if (nLiteral == m_after.size()) {
        Rows(m_after, *m_afterRows);
        return (*m_pVisit)({*m_beforeRows, *m_afterRows, m_after, nChanged});
    }
    const ChosenLiteral& before = (*m_pBefore)[nLiteral];
    // Two literals with three and two forms give six states. A change is told by the form's
    // address, so the form before must point into this same list.
    for (const LiteralForm& form : before.pLiteral->GetForms()) {
        m_after[nLiteral].pForm = &form;
        if (!NextLiteral(nLiteral + 1, nChanged + (&form != before.pForm ? 1 : 0))) {
            return false;
        }
    }
    return true;
}

std::size_t ActionStateWalk::PartialOf(const ChosenLiteral& literal) const {
    const LiteralPlan* pPlan = &literal.pLiteral->GetPlan();
    for (std::size_t p = 0; p < m_plan.partials.size(); ++p) {
        const std::vector<LiteralPlan>& literals = m_plan.partials[p].literals;
        // A literal is placed by the address of its plan, which must be an element of m_plan and
        // not a copy; otherwise the answer is partials.size(), which Rows joins as a conjunction.
        if (!literals.empty() && pPlan >= literals.data() && pPlan < literals.data() + literals.size()) {
            return p;
        }
    }
    return m_plan.partials.size();
}

void ActionStateWalk::Rows(const std::vector<ChosenLiteral>& literals, CKartaVlastnostiBit& rows) {
    rows.CopyFrom(*m_pStart);
    // The literals of one partial cedent come one after another; a disjunction's are joined before the
    // conjunction of the partial cedents takes them.
    for (std::size_t i = 0; i < literals.size();) {
        const std::size_t nPartial = PartialOf(literals[i]);
        if (nPartial == m_plan.partials.size() || !m_plan.partials[nPartial].bDisjunction) {
            rows.And(*literals[i].pForm->card);
            ++i;
            continue;
        }
        // For literals p and q of one disjunction the rows are cut by p or q; taking each in turn
        // would leave only their overlap.
        m_partial->CopyFrom(*literals[i].pForm->card);
        for (++i; i < literals.size() && PartialOf(literals[i]) == nPartial; ++i) {
            m_partial->Or(*literals[i].pForm->card);
        }
        rows.And(*m_partial);
    }
}
