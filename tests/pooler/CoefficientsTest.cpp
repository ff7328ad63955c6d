/*
 * Checks the enumeration of category sets, and the count that goes with it, against one table of
 * hand-written cases. SetsOf turns the generated sets into a text independent of their order,
 * which the first test compares with the expected one. The second test takes the same cases and
 * demands that CountCoefficients agree with the number of sets made, then tries sizes far too
 * large to enumerate.
 */
#include "pooler/Coefficients.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The coefficients as sorted category digits ("01 3"), themselves sorted: which sets, each once.
std::string SetsOf(const std::vector<Coefficient>& coefficients) {
    std::vector<std::string> sets;
    for (Coefficient coefficient : coefficients) {
        // Sorts the loop's own copy, so a cyclical sequence that wraps from 3 to 0 reads as "03"
        // like any other set.
        std::sort(coefficient.begin(), coefficient.end());
        std::string set;
        for (int nCategory : coefficient) {
            // The digits are joined without a separator, so the cases must keep to categories 0 to
            // 9.
            set += std::to_string(nCategory);
        }
        sets.push_back(set);
    }
    // Sorting drops the order of generation but not repeats: a set made twice appears twice in the
    // text and fails the comparison.
    std::sort(sets.begin(), sets.end());
    std::string text;
    for (const std::string& set : sets) {
        text += (text.empty() ? "" : " ") + set;
    }
    return text;
}

struct CoefficientCase {
    const char* pszName;
    // Filled by position: the kind, the number of categories, the least and greatest length, the
    // single category for OneCategory (-1 when missing), then the true and the false category of a
    // Boolean attribute.
    CoefficientShape shape;
    const char* pszSets;
};

// Four ordered categories unless the case says otherwise; Boolean cases: category 1 true, 0 false.
const CoefficientCase kCases[] = {
    {"subsets 1-2", {CoefficientKind::Subset, 4, 1, 2}, "0 01 02 03 1 12 13 2 23 3"},
    {"subsets 2-3", {CoefficientKind::Subset, 4, 2, 3}, "01 012 013 02 023 03 12 123 13 23"},
    {"subsets longer than the attribute", {CoefficientKind::Subset, 4, 4, 9}, "0123"},
    {"subsets of minimal length 0 start at 1", {CoefficientKind::Subset, 2, 0, 1}, "0 1"},
    {"one category", {CoefficientKind::OneCategory, 4, 1, 3, 2}, "2"},
    {"one category missing", {CoefficientKind::OneCategory, 4, 1, 1, -1}, ""},
    {"sequences 1-2", {CoefficientKind::Sequence, 4, 1, 2}, "0 01 1 12 2 23 3"},
    {"sequences 2-4", {CoefficientKind::Sequence, 4, 2, 4}, "01 012 0123 12 123 23"},
    {"sequences, maximum below minimum", {CoefficientKind::Sequence, 4, 3, 2}, ""},
    {"cyclical sequences 2", {CoefficientKind::CyclicalSequence, 4, 2, 2}, "01 03 12 23"},
    {"cyclical sequences 3-4", {CoefficientKind::CyclicalSequence, 4, 3, 4}, "012 0123 013 023 123"},
    {"left cuts 1-3", {CoefficientKind::LeftCut, 4, 1, 3}, "0 01 012"},
    {"left cuts 2-9", {CoefficientKind::LeftCut, 4, 2, 9}, "01 012 0123"},
    {"right cuts 1-3", {CoefficientKind::RightCut, 4, 1, 3}, "123 23 3"},
    {"cuts 1-4", {CoefficientKind::Cuts, 4, 1, 4}, "0 01 012 0123 123 23 3"},
    {"cuts 2", {CoefficientKind::Cuts, 4, 2, 2}, "01 23"},
    {"Boolean true", {CoefficientKind::BooleanTrue, 2, 1, 1, -1, 1, 0}, "1"},
    {"Boolean false", {CoefficientKind::BooleanFalse, 2, 1, 1, -1, 1, 0}, "0"},
    {"Boolean both", {CoefficientKind::BooleanBoth, 2, 1, 1, -1, 1, 0}, "0 1"},
    {"no categories", {CoefficientKind::Subset, 0, 1, 3}, ""},
};

TEST(CoefficientsTest, EachKindGivesItsSetsOnce) {
    for (const CoefficientCase& test : kCases) {
        SCOPED_TRACE(test.pszName);
        EXPECT_EQ(SetsOf(EnumerateCoefficients(test.shape)), test.pszSets);
    }
}

// The count made without the sets is the number of sets made, and stays a number where the sets could never be made.
TEST(CoefficientsTest, TheCountIsTheNumberOfSetsWithoutMakingThem) {
    for (const CoefficientCase& test : kCases) {
        SCOPED_TRACE(test.pszName);
        EXPECT_EQ(CountCoefficients(test.shape), static_cast<double>(EnumerateCoefficients(test.shape).size()));
    }
    // n + n (n - 1) / 2 of 100,000 categories.
    EXPECT_EQ(CountCoefficients({CoefficientKind::Subset, 100000, 1, 2}), 5000050000.0);
    // The true count lies far beyond the range of a double, so infinity passes here, while NaN or
    // a wrapped integer would not.
    EXPECT_GT(CountCoefficients({CoefficientKind::Subset, 100000, 1, 5000}), 1e300);
}

} // namespace
