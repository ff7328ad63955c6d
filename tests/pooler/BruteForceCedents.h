#pragma once

// The reference of the generation tests: a small table of four attributes, and every cedent a plan allows written
// out by plain loops over the rows, from the coefficient kinds' definitions rather than the pooler's enumeration.

#include "kernel/KartaVlastnostiBit.h"
#include "pooler/CedentCards.h"
#include "pooler/MissingValues.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace BruteForce {

constexpr int kRows = 60;
constexpr int kCategoryCounts[] = {3, 4, 3, 2};

// Four attributes over 60 rows, values drawn once from a fixed seed; -1 is a missing value, in no category.
struct SmallTable {
    SmallTable() {
        std::mt19937 random(7);
        for (int nCategories : kCategoryCounts) {
            std::vector<int>& column = values.emplace_back();
            GenerationAttribute& attribute = attributes.emplace_back();
            for (int nRow = 0; nRow < kRows; ++nRow) {
                column.push_back(static_cast<int>(random() % (nCategories + 1)) - 1);
            }
            for (int nCategory = 0; nCategory < nCategories; ++nCategory) {
                auto& card = cards.emplace_back(std::make_unique<CKartaVlastnostiBit>(kRows, false));
                for (int nRow = 0; nRow < kRows; ++nRow) {
                    if (column[nRow] == nCategory) {
                        card->Add(nRow);
                    }
                }
                attribute.categoryCards.push_back(card.get());
            }
        }
    }
    // Hands the pooler the rows of the value -1 as each attribute's missing values (its X-category).
    void MarkMissingValues() {
        for (std::size_t nAttribute = 0; nAttribute < attributes.size(); ++nAttribute) {
            auto& card = cards.emplace_back(std::make_unique<CKartaVlastnostiBit>(kRows, false));
            for (int nRow = 0; nRow < kRows; ++nRow) {
                if (values[nAttribute][nRow] < 0) {
                    card->Add(nRow);
                }
            }
            attributes[nAttribute].pMissingCard = card.get();
        }
    }
    // Whether one of the attributes misses its value on the row.
    bool MissesAny(const std::set<int>& attributeNumbers, int nRow) const {
        return std::any_of(attributeNumbers.begin(), attributeNumbers.end(),
                           [&](int nAttribute) { return values[nAttribute][nRow] < 0; });
    }
    std::vector<std::vector<int>> values;
    std::vector<std::unique_ptr<CKartaVlastnostiBit>> cards;
    std::vector<GenerationAttribute> attributes;
};

// --- The reference: every cedent written out by plain loops over the rows. ---

// A single run of set bits (or none).
inline bool IsRun(unsigned mask) {
    return ((mask + (mask & -mask)) & mask) == 0;
}

// Whether the set of categories is a coefficient of the shape, from the kinds' definitions.
inline bool IsCoefficient(const CoefficientShape& shape, unsigned mask) {
    const int nLength = std::popcount(mask);
    const bool bLength = nLength >= std::max(1, shape.nMinLen) && nLength <= shape.nMaxLen;
    const unsigned nAll = (1u << shape.nCategories) - 1;
    const bool bLeft = bLength && IsRun(mask) && (mask & 1u) != 0;
    const bool bRight = bLength && IsRun(mask) && (mask >> (shape.nCategories - 1) & 1u) != 0;
    switch (shape.kind) {
    case CoefficientKind::Subset:
        return bLength;
    case CoefficientKind::OneCategory:
        return mask == 1u << shape.nOneCategory;
    case CoefficientKind::Sequence:
        return bLength && IsRun(mask);
    case CoefficientKind::CyclicalSequence:
        return bLength && (IsRun(mask) || IsRun(nAll & ~mask));
    case CoefficientKind::LeftCut:
        return bLeft;
    case CoefficientKind::RightCut:
        return bRight;
    case CoefficientKind::Cuts:
        return bLeft || bRight;
    case CoefficientKind::BooleanTrue:
        return mask == 1u << shape.nTrueCategory;
    case CoefficientKind::BooleanFalse:
        return mask == 1u << shape.nFalseCategory;
    case CoefficientKind::BooleanBoth:
        return mask == 1u << shape.nTrueCategory || mask == 1u << shape.nFalseCategory;
    }
    return false;
}

inline std::string LiteralText(int nAttribute, bool bNegated, const std::vector<int>& categories) {
    std::string text = std::to_string(nAttribute) + (bNegated ? "!(" : "(");
    for (int nCategory : categories) {
        text += std::to_string(nCategory);
    }
    return text + ")";
}

// The truth of a cedent on a row where a missing value may leave it unknown, ordered so that a conjunction takes
// the least of its parts and a disjunction the greatest.
enum Truth { kFalse = 0, kUnknown = 1, kTrue = 2 };

// The cell of a row's four-fold table, 0 to 3 for a to d, under the treatment of missing values; -1 when the row
// is not in the table. The truths are the row's antecedent, succedent and condition; bMissing tells whether an
// attribute of the rule has a missing value on the row.
inline int CellOf(MissingTreatment treatment, Truth antecedent, Truth succedent, Truth condition, bool bMissing) {
    if (treatment == MissingTreatment::Delete && bMissing) {
        return -1;
    }
    if (condition != kTrue) {
        return -1;
    }
    if (treatment == MissingTreatment::Pessimistic) {
        // Against the rule: an unknown side takes the value that moves the row off the diagonal.
        if (antecedent == kUnknown && succedent == kUnknown) {
            antecedent = kTrue;
            succedent = kFalse;
        } else if (antecedent == kUnknown) {
            antecedent = succedent == kTrue ? kFalse : kTrue;
        } else if (succedent == kUnknown) {
            succedent = antecedent == kTrue ? kFalse : kTrue;
        }
    } else if (treatment == MissingTreatment::Optimistic) {
        // For the rule: an unknown side takes the other side's value, both unknown count in a.
        if (antecedent == kUnknown && succedent == kUnknown) {
            antecedent = succedent = kTrue;
        } else if (antecedent == kUnknown) {
            antecedent = succedent;
        } else if (succedent == kUnknown) {
            succedent = antecedent;
        }
    }
    return (antecedent == kTrue ? 0 : 2) + (succedent == kTrue ? 0 : 1);
}

struct Cedent {
    std::string text;
    // Where the cedent holds when a missing value is a value that no coefficient holds.
    std::vector<bool> rows;
    std::set<int> attributes;
    std::set<long> classes;
    int nLength = 0;
    // Where it holds, fails or is unknown when a missing value makes its literals unknown.
    std::vector<Truth> truth = std::vector<Truth>(kRows, kTrue);
};

// Every way to fill one partial cedent: subsets of its literals with the basic ones, each literal in each form.
inline void FillPartial(const PartialCedentPlan& partial, const SmallTable& table, std::size_t nLiteral, Cedent current,
                        bool bAny, std::vector<Cedent>& out) {
    if (nLiteral == partial.literals.size()) {
        if (current.nLength >= partial.nMinLen && current.nLength <= partial.nMaxLen) {
            if (!bAny) {
                current.rows.assign(kRows, true);
                current.truth.assign(kRows, kTrue);
            }
            out.push_back(current);
        }
        return;
    }
    const LiteralPlan& literal = partial.literals[nLiteral];
    if (!literal.bBasic) {
        FillPartial(partial, table, nLiteral + 1, current, bAny, out);
    }
    if (current.attributes.count(literal.nAttribute) != 0 ||
        (literal.nEquivalenceClass != 0 && current.classes.count(literal.nEquivalenceClass) != 0)) {
        return;
    }
    const std::vector<int>& column = table.values[literal.nAttribute];
    for (unsigned mask = 1; mask < (1u << literal.shape.nCategories); ++mask) {
        if (!IsCoefficient(literal.shape, mask)) {
            continue;
        }
        std::vector<int> categories;
        for (int nCategory = 0; nCategory < literal.shape.nCategories; ++nCategory) {
            if ((mask >> nCategory & 1u) != 0) {
                categories.push_back(nCategory);
            }
        }
        for (bool bNegated : {false, true}) {
            if (bNegated ? literal.gace == GaceKind::Positive : literal.gace == GaceKind::Negative) {
                continue;
            }
            Cedent next = current;
            next.text += (next.text.empty() ? "" : " ") + LiteralText(literal.nAttribute, bNegated, categories);
            next.attributes.insert(literal.nAttribute);
            if (literal.nEquivalenceClass != 0) {
                next.classes.insert(literal.nEquivalenceClass);
            }
            ++next.nLength;
            next.rows.resize(kRows, !partial.bDisjunction);
            for (int nRow = 0; nRow < kRows; ++nRow) {
                const bool bHolds = (column[nRow] >= 0 && (mask >> column[nRow] & 1u) != 0) != bNegated;
                const bool bBefore = bAny ? current.rows[nRow] : !partial.bDisjunction;
                next.rows[nRow] = partial.bDisjunction ? bBefore || bHolds : bBefore && bHolds;
                const Truth literalTruth = column[nRow] < 0 ? kUnknown : bHolds ? kTrue : kFalse;
                const Truth before = bAny ? current.truth[nRow] : partial.bDisjunction ? kFalse : kTrue;
                next.truth[nRow] =
                    partial.bDisjunction ? std::max(before, literalTruth) : std::min(before, literalTruth);
            }
            FillPartial(partial, table, nLiteral + 1, next, true, out);
        }
    }
}

inline std::vector<Cedent> AllCedents(const CedentPlan& plan, const SmallTable& table) {
    std::vector<Cedent> cedents{Cedent{"", std::vector<bool>(kRows, true), {}, {}, 0}};
    for (const PartialCedentPlan& partial : plan.partials) {
        std::vector<Cedent> longer;
        for (const Cedent& prefix : cedents) {
            std::vector<Cedent> fills;
            Cedent start{"", {}, prefix.attributes, prefix.classes, 0};
            FillPartial(partial, table, 0, start, false, fills);
            for (const Cedent& fill : fills) {
                Cedent joined = fill;
                joined.text = prefix.text + (prefix.text.empty() || fill.text.empty() ? "" : " ") + fill.text;
                joined.nLength = prefix.nLength + fill.nLength;
                for (int nRow = 0; nRow < kRows; ++nRow) {
                    joined.rows[nRow] = prefix.rows[nRow] && fill.rows[nRow];
                    joined.truth[nRow] = std::min(prefix.truth[nRow], fill.truth[nRow]);
                }
                longer.push_back(joined);
            }
        }
        cedents = longer;
    }
    std::erase_if(cedents, [&](const Cedent& c) { return c.nLength < plan.nMinLen || c.nLength > plan.nMaxLen; });
    return cedents;
}

inline std::string CedentText(const std::vector<HypothesisLiteral>& literals) {
    std::string text;
    for (const HypothesisLiteral& literal : literals) {
        text += (text.empty() ? "" : " ") + LiteralText(literal.nAttribute, literal.bNegated, literal.categories);
    }
    return text;
}

inline LiteralPlan Literal(int nAttribute, CoefficientKind kind, int nMin, int nMax, GaceKind gace, bool bBasic = false,
                           long nClass = 0, int nOne = -1) {
    return {nAttribute, {kind, kCategoryCounts[nAttribute], nMin, nMax, nOne, 1, 0}, gace, bBasic, nClass, 0};
}

} // namespace BruteForce
