#pragma once

// The 4ft rules a generation found, held compactly: a rule is its four-fold table and an offset into one run of
// 32-bit words that all rules share, where its three cedents follow one another, each as its number of literals
// and, per literal, the literal's settings and attribute (as an index into the few pairs the run meets), its
// negation and its categories in their order. Both are held in blocks, so that the run grows in small steps. A rule
// is read back whole, as the generation described it.

#include "pooler/CedentCards.h"
#include "kernel/FTCetnost.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

struct FTHypothesis {
    CFTCetnost table;
    std::vector<HypothesisLiteral> antecedent;
    std::vector<HypothesisLiteral> succedent;
    std::vector<HypothesisLiteral> condition;
};

class FTHypotheses {
public:
    void Add(const FTHypothesis& found);
    std::size_t size() const { return m_rules.size(); }
    bool empty() const { return m_rules.empty(); }
    FTHypothesis operator[](std::size_t nRule) const;
    FTHypothesis at(std::size_t nRule) const;
    // Of the rules, in their order, those that stay (one flag per rule).
    void KeepOnly(const std::vector<bool>& stays);
    void clear();

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = FTHypothesis;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = FTHypothesis;
        const_iterator(const FTHypotheses& rules, std::size_t nRule) : m_pRules(&rules), m_nRule(nRule) {}
        FTHypothesis operator*() const { return (*m_pRules)[m_nRule]; }
        const_iterator& operator++() {
            ++m_nRule;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_nRule == other.m_nRule; }

    private:
        const FTHypotheses* m_pRules;
        std::size_t m_nRule;
    };
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, size()}; }

private:
    struct Rule {
        std::int32_t cells[4];
        std::uint64_t nWords;
    };
    void AddCedent(const std::vector<HypothesisLiteral>& literals);
    std::vector<HypothesisLiteral> ReadCedent(std::uint64_t& nAt) const;

    std::deque<Rule> m_rules;
    std::deque<std::int32_t> m_words;
    // The settings and attribute of each literal kind met, by the index the words hold.
    std::vector<std::pair<long, int>> m_literalKinds;
    std::map<std::pair<long, int>, std::int32_t> m_kindIndex;
};
