/*
 * Turns each rule found into keys that ignore literal order, judges it against the rules found
 * before and keeps a running count of those that stay. Add records the rule, places it in its
 * mirror pair, runs both extension filters and then counts it; the filters may also drop earlier
 * rules and take them out of the count. An index in m_rules is the rule's place in the order
 * found, so Apply needs the same rules in the same order as Add got them. When the task leaves
 * nothing out, Add only counts and stores no rule.
 */
#include "pooler/FTRuleFilters.h"

#include <algorithm>
#include <limits>

namespace {

using CedentKey = FTRuleFilters::CedentKey;
using LiteralKey = FTRuleFilters::LiteralKey;

CedentKey KeyOf(const std::vector<HypothesisLiteral>& literals) {
    CedentKey key;
    for (const HypothesisLiteral& literal : literals) {
        Coefficient categories = literal.categories;
        // Equal category sets must compare equal, and std::includes in ExtendsCedent needs sorted
        // ranges.
        std::sort(categories.begin(), categories.end());
        key.emplace_back(literal.nAttribute, literal.bNegated, std::move(categories));
    }
    std::sort(key.begin(), key.end());
    return key;
}

// The keys are sorted by attribute first.
int FirstAttribute(const CedentKey& cedent) {
    return cedent.empty() ? std::numeric_limits<int>::max() : std::get<0>(cedent.front());
}

// Whether each literal of the shorter cedent is in the longer one on its attribute, with its negation and at least
// its categories; notes whether the longer one has further literals, or further categories in one of them. No
// attribute is twice in a cedent, so a literal has at most one counterpart.
bool ExtendsCedent(const CedentKey& longer, const CedentKey& shorter, bool& bLiterals, bool& bCoefficients) {
    auto at = longer.begin();
    for (const auto& [nAttribute, bNegated, categories] : shorter) {
        // Both cedents are sorted by attribute, so the search goes on from the last match: in a
        // longer cedent on attributes 1, 3, 5, a shorter one on 3, 5 skips 1, meets 3, then 5.
        at = std::find_if(at, longer.end(), [nAttribute = nAttribute](const LiteralKey& literal) {
            return std::get<0>(literal) >= nAttribute;
        });
        if (at == longer.end() || std::get<0>(*at) != nAttribute || std::get<1>(*at) != bNegated ||
            !std::includes(std::get<2>(*at).begin(), std::get<2>(*at).end(), categories.begin(), categories.end())) {
            return false;
        }
        bCoefficients = bCoefficients || std::get<2>(*at).size() > categories.size();
    }
    bLiterals = bLiterals || longer.size() > shorter.size();
    return true;
}

} // namespace

FTRuleFilters::FTRuleFilters(const FTGenerationTask& task)
    : m_bFiltering(IsFiltering(task)),
      m_bFullImplicationExtensions(task.bProlongFullImplicationAntecedents), m_bSymmetric(task.bIncludeSymmetric),
      m_bSameTableLiteralExtensions(task.bIncludeSameTableLiteralExtensions),
      m_bSameTableCoefficientExtensions(task.bIncludeSameTableCoefficientExtensions) {}

bool FTRuleFilters::IsFiltering(const FTGenerationTask& task) {
    return !task.bProlongFullImplicationAntecedents || !task.bIncludeSymmetric ||
           !task.bIncludeSameTableLiteralExtensions || !task.bIncludeSameTableCoefficientExtensions;
}

void FTRuleFilters::Add(const FTHypothesis& found) {
    if (!m_bFiltering) {
        ++m_nKept;
        return;
    }
    const std::size_t nRule = m_rules.size();
    Rule& rule = m_rules.emplace_back();
    rule.antecedent = KeyOf(found.antecedent);
    rule.succedent = KeyOf(found.succedent);
    rule.condition = KeyOf(found.condition);
    for (int nCell = 0; nCell < 4; ++nCell) {
        // Cells 0 to 3 are (0,0), (0,1), (1,0) and (1,1), so cells[1] is the b that
        // FilterFullImplications tests.
        rule.cells[nCell] = found.table.GetCell(nCell / 2, nCell % 2);
    }
    if (!m_bSymmetric) {
        // A rule and its mirror get the same key, lesser cedent first, and opposite sides,
        // whichever is found first.
        rule.nSide = rule.antecedent < rule.succedent ? 0 : 1;
        const RuleKey pair = rule.nSide == 0 ? RuleKey(rule.antecedent, rule.succedent, rule.condition)
                                             : RuleKey(rule.succedent, rule.antecedent, rule.condition);
        const auto [at, bNew] = m_pairIndex.try_emplace(pair, m_pairs.size());
        if (bNew) {
            // With antecedent on attribute 2 and succedent on 5 the rule has side 0 and is
            // preferred; its mirror has side 1 and is not, so either one sets nPreferred to 0. An
            // empty antecedent also sorts first, as side 0, but FirstAttribute puts it last, so
            // there side 1 is preferred.
            const bool bPreferred = !(FirstAttribute(rule.succedent) < FirstAttribute(rule.antecedent));
            m_pairs.push_back({{}, bPreferred ? rule.nSide : 1 - rule.nSide});
        }
        rule.nPair = at->second;
    }
    // Both filters run whatever the first answers: each also makes rules found before go.
    const bool bExtendsImplication = FilterFullImplications(nRule);
    const bool bExtendsSameTable = FilterSameTableExtensions(nRule);
    rule.bDropped = bExtendsImplication || bExtendsSameTable;
    if (!rule.bDropped) {
        Count(rule, 1);
    }
}

bool FTRuleFilters::FilterFullImplications(std::size_t nRule) {
    if (m_bFullImplicationExtensions) {
        return false;
    }
    const Rule& rule = m_rules[nRule];
    const auto extends = [](const Rule& longer, const Rule& shorter) {
        return shorter.antecedent.size() < longer.antecedent.size() &&
               std::includes(longer.antecedent.begin(), longer.antecedent.end(), shorter.antecedent.begin(),
                             shorter.antecedent.end());
    };
    ImplicationGroup& group = m_implicationGroups[{rule.succedent, rule.condition}];
    // Whole literals are compared here, categories included: after an implication from A(1), the
    // antecedent A(1), B(2) goes but A(1,2), B(2) does not. Implications already dropped still
    // count.
    const bool bDropped = std::any_of(group.implications.begin(), group.implications.end(),
                                      [&](std::size_t nShorter) { return extends(rule, m_rules[nShorter]); });
    if (rule.cells[1] == 0) {
        for (std::size_t nLonger : group.rules) {
            if (extends(m_rules[nLonger], rule)) {
                Drop(m_rules[nLonger]);
            }
        }
        group.implications.push_back(nRule);
    }
    // Rules with b above 0 are listed too, since an implication with a shorter antecedent may
    // still be found.
    group.rules.push_back(nRule);
    return bDropped;
}

bool FTRuleFilters::FilterSameTableExtensions(std::size_t nRule) {
    if (m_bSameTableLiteralExtensions && m_bSameTableCoefficientExtensions) {
        return false;
    }
    const Rule& rule = m_rules[nRule];
    std::vector<std::size_t>& sameTable = m_sameTables[rule.cells];
    bool bDropped = false;
    for (std::size_t nOther : sameTable) {
        // Once the new rule is dropped its own test is skipped, but the loop goes on, as the rule
        // can still drop later entries.
        bDropped = bDropped || ExtendsDroppably(rule, m_rules[nOther]);
        if (ExtendsDroppably(m_rules[nOther], rule)) {
            Drop(m_rules[nOther]);
        }
    }
    sameTable.push_back(nRule);
    return bDropped;
}

bool FTRuleFilters::ExtendsDroppably(const Rule& rule, const Rule& shorter) const {
    bool bLiterals = false;
    bool bCoefficients = false;
    if (!ExtendsCedent(rule.antecedent, shorter.antecedent, bLiterals, bCoefficients) ||
        !ExtendsCedent(rule.succedent, shorter.succedent, bLiterals, bCoefficients) ||
        !ExtendsCedent(rule.condition, shorter.condition, bLiterals, bCoefficients)) {
        return false;
    }
    // With neither flag set the two rules are equal, and a duplicate does not go. If only literal
    // extensions are left out, a rule adding a literal goes, but one adding a literal and a
    // category stays.
    return (bLiterals || bCoefficients) && (!bLiterals || !m_bSameTableLiteralExtensions) &&
           (!bCoefficients || !m_bSameTableCoefficientExtensions);
}

void FTRuleFilters::Drop(Rule& rule) {
    // Several rules can drop the same one; it must leave the count only once.
    if (!rule.bDropped) {
        rule.bDropped = true;
        Count(rule, -1);
    }
}

void FTRuleFilters::Count(const Rule& rule, int nChange) {
    if (m_bSymmetric) {
        m_nKept += nChange;
        return;
    }
    MirrorPair& pair = m_pairs[rule.nPair];
    // The total moves by the change in what the whole pair contributes, which need not be nChange:
    // with side 0 preferred and staying {0, 2}, a first rule on side 0 gives {1, 2}, so the pair
    // goes from 2 to 1 and the total falls by one.
    const int nBefore = Staying(pair);
    pair.staying[rule.nSide] += nChange;
    m_nKept += Staying(pair) - nBefore;
}

int FTRuleFilters::Staying(const MirrorPair& pair) {
    return pair.staying[0] > 0 && pair.staying[1] > 0 ? pair.staying[pair.nPreferred]
                                                      : pair.staying[0] + pair.staying[1];
}

bool FTRuleFilters::Stays(const Rule& rule) const {
    if (rule.bDropped || m_bSymmetric) {
        return !rule.bDropped;
    }
    const MirrorPair& pair = m_pairs[rule.nPair];
    // Must agree with Staying, or Apply would keep a different number of rules than KeptCount
    // gives: the side not preferred stays only while no rule of the other side does.
    return pair.staying[1 - rule.nSide] == 0 || rule.nSide == pair.nPreferred;
}

void FTRuleFilters::Apply(FTHypotheses& found) const {
    if (!m_bFiltering) {
        return;
    }
    std::vector<bool> stays(found.size());
    for (std::size_t nRule = 0; nRule < found.size(); ++nRule) {
        stays[nRule] = Stays(m_rules[nRule]);
    }
    found.KeepOnly(stays);
}
