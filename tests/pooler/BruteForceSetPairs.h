#pragma once

// The reference of the generation tests that compare two sets of rows: the conditions and the sets of the small
// table, every pair of sets under every condition written out by plain loops, and the constructions tried.

#include "pooler/SetPairWalk.h"
#include "tests/pooler/BruteForceCedents.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace BruteForce {

// Conditions of up to two literals on the first two attributes, the empty one included; each attribute also
// offered for the tables, so that some tables must leave out an attribute the condition holds.
inline void DescribeConditions(ConditionTask& task, const SmallTable& table) {
    task.nRecords = kRows;
    task.attributes = table.attributes;
    task.condition.nMinLen = 0;
    task.condition.nMaxLen = 2;
    task.condition.partials = {{{Literal(0, CoefficientKind::Subset, 1, 1, GaceKind::Both),
                                 Literal(1, CoefficientKind::Sequence, 1, 2, GaceKind::Positive)},
                                0,
                                2,
                                false}};
}

// The sets compared under each condition: one category of attribute 2 or of attribute 1, as first and as second
// set (so the two may share an attribute).
inline void DescribeSets(SetPairTask& task, const SmallTable& table, SetConstruction construction, bool bStrict) {
    DescribeConditions(task, table);
    const CedentPlan sets{{{{Literal(2, CoefficientKind::Subset, 1, 1, GaceKind::Positive),
                             Literal(1, CoefficientKind::Subset, 1, 1, GaceKind::Positive)},
                            1,
                            1,
                            false}},
                          1,
                          1};
    task.firstSet = sets;
    task.secondSet = sets;
    task.construction = construction;
    task.bStrictDisjunction = bStrict;
}

struct ReferencePair {
    std::string text;
    std::vector<bool> first;
    std::vector<bool> second;
    std::set<int> attributes;
};

// Every pair of sets under every condition, from the brute force's cedents: the second set as the construction
// makes it, a pair left out when its sets overlap under a strict disjunction or hold the same rows. Under a
// missing-value treatment a set holds the rows where the condition and its cedent are surely true (the inverse
// set: the condition true and the first set's cedent surely false).
inline std::vector<ReferencePair> ReferencePairs(const SetPairTask& task, const SmallTable& table) {
    std::vector<ReferencePair> pairs;
    const std::vector<Cedent> firsts = AllCedents(task.firstSet, table);
    const std::vector<Cedent> seconds = task.construction == SetConstruction::InverseSet
                                            ? std::vector<Cedent>{Cedent{"", {}, {}, {}, 0}}
                                            : AllCedents(task.secondSet, table);
    const auto disjoint = [](const std::set<int>& one, const std::set<int>& other) {
        return std::none_of(one.begin(), one.end(), [&other](int a) { return other.count(a) != 0; });
    };
    for (const Cedent& condition : AllCedents(task.condition, table)) {
        for (const Cedent& first : firsts) {
            for (const Cedent& second : seconds) {
                if (!disjoint(condition.attributes, first.attributes) ||
                    !disjoint(condition.attributes, second.attributes)) {
                    continue;
                }
                ReferencePair pair{condition.text + " / " + first.text + " / " + second.text, {}, {}, {}};
                bool bCommon = false;
                bool bDiffer = false;
                for (int nRow = 0; nRow < kRows; ++nRow) {
                    const bool bTreated = task.missings != MissingTreatment::Ignore;
                    const auto holds = [&](const Cedent& cedent) {
                        return bTreated ? cedent.truth[nRow] == kTrue : static_cast<bool>(cedent.rows[nRow]);
                    };
                    const bool bFirstFails = bTreated ? first.truth[nRow] == kFalse : !first.rows[nRow];
                    const bool bFirst = holds(condition) && holds(first);
                    const bool bSecond =
                        task.construction == SetConstruction::Simple      ? holds(condition) && holds(second)
                        : task.construction == SetConstruction::JoinedSet ? bFirst && holds(second)
                                                                          : holds(condition) && bFirstFails;
                    pair.first.push_back(bFirst);
                    pair.second.push_back(bSecond);
                    bCommon = bCommon || (bFirst && bSecond);
                    bDiffer = bDiffer || bFirst != bSecond;
                }
                const bool bStrict = task.construction == SetConstruction::Simple && task.bStrictDisjunction;
                if (bStrict ? bCommon : !bDiffer) {
                    continue;
                }
                for (const std::set<int>* pAttributes :
                     {&condition.attributes, &first.attributes, &second.attributes}) {
                    pair.attributes.insert(pAttributes->begin(), pAttributes->end());
                }
                pairs.push_back(pair);
            }
        }
    }
    return pairs;
}

// The constructions of the second set, each with a strict or a loose disjunction.
struct SetCase {
    const char* pszName;
    SetConstruction construction;
    bool bStrict;
};
inline constexpr SetCase kSetCases[] = {
    {"simple, strictly disjoint", SetConstruction::Simple, true},
    {"simple, differing", SetConstruction::Simple, false},
    {"joined", SetConstruction::JoinedSet, true},
    {"inverse", SetConstruction::InverseSet, true},
};

} // namespace BruteForce
