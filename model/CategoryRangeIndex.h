#pragma once

// The ranges of values that the categories of an attribute cover, sorted by their bounds, so that the categories
// that may hold a value, or may overlap a category, are found by bisection instead of by asking every category.
// Each value of an enumeration is a range of its own and each interval one range; a category that includes NULL
// adds the range of NULL. A range is never narrower than what the category's own tests accept: numbers of the
// floating-point kinds reach down by the tolerance within which the model compares them as equal, and a bound that
// the model compares with no fixed order (a value of another kind than the attribute's, a NaN, an empty or reversed
// interval, a category of another kind) is widened so far that it meets everything it might. The categories' own
// tests then give the answer.

#include <cstddef>
#include <string_view>
#include <vector>

class COVCategory;
class COVValue;

class CategoryRangeIndex {
public:
    // The categories keep their numbers, the positions in the vector; none of them may change while the index is
    // used.
    explicit CategoryRangeIndex(const std::vector<COVCategory*>& categories);

    // The numbers, ascending and each once, of the categories with a range that meets the value: every category
    // that holds it, perhaps others.
    std::vector<int> CandidatesHolding(const COVValue& value) const;
    // The numbers, ascending and each once, of the other categories with a range that meets a range of the
    // category of that number: every category that overlaps it, perhaps others.
    std::vector<int> CandidatesOverlapping(int nCategory) const;

    // A bound in the order of values: NULL, minus infinity, the finite values, plus infinity; at equal values the
    // side tells a bound just below (-1) or just above (+1) the value from the value itself (0).
    struct SBound {
        int nClass = 0;
        double dNumber = 0.0;
        std::string_view text;
        int nSide = 0;
    };

private:
    struct SRange {
        SBound lower;
        SBound upper;
        int nCategory = 0;
    };

    void AddCategory(const COVCategory& category, int nCategory);
    SRange ValueRange(const COVValue& value, int nCategory) const;
    int Compare(const SBound& a, const SBound& b) const;
    // The numbers of the categories whose ranges meet the range, unsorted.
    void Collect(const SRange& range, std::vector<int>& numbers) const;
    void CollectFromNode(std::size_t nNode, std::size_t nFirst, std::size_t nEnd, std::size_t nLimit,
                         const SBound& lower, std::vector<int>& numbers) const;

    // The value kind whose finite values have an order of their own here; 0 until a finite value is met.
    int m_nSubType = 0;
    // By lower bound.
    std::vector<SRange> m_ranges;
    // The ranges of each category, by number.
    std::vector<std::vector<std::size_t>> m_rangesOfCategory;
    // A tree over m_ranges in their order: each node holds the position of the range with the highest upper bound
    // below it, so that the ranges reaching past a bound are found without walking those that do not.
    std::vector<std::size_t> m_highestUpper;
    std::size_t m_nLeaves = 0;
};
