#pragma once

// What a 4ft task leaves out of the rules its generation finds. The filters follow the rules one by one as they are
// found, so that at every rule the generation knows how many of those found so far stay: the hypothesis limit
// counts those, not the rules found.
//
// - A 100 % implication (a rule with b = 0) holds, with b = 0 again, for every antecedent that adds literals to its
//   own: without the task's extensions of 100 % implications, a rule goes whose antecedent holds each literal of
//   the antecedent of a found 100 % implication with the same succedent and condition, and more.
// - A rule that extends a found rule and has the same four-fold table says nothing the found rule does not. It
//   extends it when each literal of the found rule is in the same cedent of it, on the same attribute, with the same
//   negation and at least the same categories: by further literals (a literal extension), by further categories of
//   a coefficient (a coefficient extension), or by both. It goes when the task leaves out every kind it adds.
// - A rule's mirror has its antecedent and succedent exchanged under the same condition, and the same table
//   transposed. Without the symmetric rules, of each pair that stays after the filters above only the rule whose
//   antecedent holds the first of the pair's attributes in the generation's order stays; no attribute is in both
//   cedents of a rule, so exactly one of the two does.
//
// Each filter judges a rule by all the rules found, whether they stay or not.

#include "pooler/FTGeneration.h"

#include <array>
#include <cstddef>
#include <deque>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

class FTRuleFilters {
public:
    // A literal as its attribute, negation and sorted categories; a cedent as its literals sorted, whatever their
    // order and whichever plan made them.
    using LiteralKey = std::tuple<int, bool, Coefficient>;
    using CedentKey = std::vector<LiteralKey>;

    explicit FTRuleFilters(const FTGenerationTask& task);
    // Whether the task leaves out any of the rules found: then no rule is final until the run has ended.
    static bool IsFiltering(const FTGenerationTask& task);

    // The rule found next.
    void Add(const FTHypothesis& found);
    // How many of the rules found so far stay.
    long KeptCount() const { return m_nKept; }
    // The rules found, in their order, are reduced to those that stay.
    void Apply(FTHypotheses& found) const;

private:
    struct Rule {
        CedentKey antecedent;
        CedentKey succedent;
        CedentKey condition;
        std::array<int, 4> cells{};
        bool bDropped = false;
        // The rule and its mirror, as one entry of m_pairs, and which of the two this one is.
        std::size_t nPair = 0;
        int nSide = 0;
    };
    // Of a rule and its mirror (either one found more than once where the task's cedents can make it twice): how
    // many of each stay, and the one that stays when both do.
    struct MirrorPair {
        std::array<int, 2> staying{};
        int nPreferred = 0;
    };
    using CedentPairKey = std::pair<CedentKey, CedentKey>;
    using RuleKey = std::tuple<CedentKey, CedentKey, CedentKey>;
    struct ImplicationGroup {
        std::vector<std::size_t> implications;
        std::vector<std::size_t> rules;
    };

    // Each marks the rules found before that the new one makes go, and answers whether the new one goes.
    bool FilterFullImplications(std::size_t nRule);
    bool FilterSameTableExtensions(std::size_t nRule);
    // Whether the rule goes as an extension of the shorter one with the same table.
    bool ExtendsDroppably(const Rule& rule, const Rule& shorter) const;
    void Drop(Rule& rule);
    // The rule starts or stops staying.
    void Count(const Rule& rule, int nChange);
    // How many rules of the pair stay.
    static int Staying(const MirrorPair& pair);
    bool Stays(const Rule& rule) const;

    bool m_bFiltering;
    bool m_bFullImplicationExtensions;
    bool m_bSymmetric;
    bool m_bSameTableLiteralExtensions;
    bool m_bSameTableCoefficientExtensions;
    long m_nKept = 0;
    // In blocks, as the rules found are.
    std::deque<Rule> m_rules;
    // By succedent and condition.
    std::map<CedentPairKey, ImplicationGroup> m_implicationGroups;
    std::map<std::array<int, 4>, std::vector<std::size_t>> m_sameTables;
    // Per pair of a rule and its mirror, by the rule's key with the lesser of its two cedents first.
    std::map<RuleKey, std::size_t> m_pairIndex;
    std::deque<MirrorPair> m_pairs;
};
