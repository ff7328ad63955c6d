#pragma once

// The coefficients of a literal: the sets of its attribute's categories that the literal may take, as its
// coefficient kind and length bounds allow. A set is given in the order its card is built: it shares its first
// categories with the set before wherever the kind allows, so its card is that shared prefix's card joined with
// the rest, one union per added category.

#include <vector>

// The stored codes of the coefficient kinds.
enum class CoefficientKind {
    Subset = 1,
    OneCategory = 2,
    Sequence = 3,
    Cuts = 4,
    LeftCut = 5,
    RightCut = 6,
    BooleanTrue = 7,
    BooleanFalse = 8,
    BooleanBoth = 9,
    CyclicalSequence = 10,
};

struct CoefficientShape {
    CoefficientKind kind = CoefficientKind::Subset;
    // Categories of the attribute, by their position 0 to n-1 in the attribute's order.
    int nCategories = 0;
    int nMinLen = 1;
    int nMaxLen = 1;
    // The category of a one-category literal.
    int nOneCategory = -1;
    // The categories of a Boolean attribute.
    int nTrueCategory = -1;
    int nFalseCategory = -1;
};

using Coefficient = std::vector<int>;

// Every coefficient once, in build order. Lengths run from the larger of 1 and the minimum to the smaller of the
// maximum and the category count; the one-category and Boolean kinds have no length choice.
std::vector<Coefficient> EnumerateCoefficients(const CoefficientShape& shape);

// How many coefficients EnumerateCoefficients gives, without making them: a count of subsets may pass any integer,
// so it is a floating number (infinite past its range).
double CountCoefficients(const CoefficientShape& shape);
