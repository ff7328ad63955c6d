/*
 * Lists or counts the category sets a literal may take. Both entry points first narrow the lengths
 * with BoundsOf and then branch on the kind, one building the sets through AddSubsets, AddRun or
 * AddCategoryIfValid, the other by arithmetic alone. The two switches mirror each other, so a
 * change to the starts or lengths of a kind has to be made in both.
 */
#include "pooler/Coefficients.h"

#include <algorithm>
#include <limits>

namespace {

struct LengthBounds {
    int nMin;
    int nMax;
};

// The minimum is not lowered to fit: a minimum length of 4 over 3 categories gives {4, 3}, and the
// loops then end before they reach a length that may be given out.
LengthBounds BoundsOf(const CoefficientShape& shape) {
    return {std::max(1, shape.nMinLen), std::min(shape.nMaxLen, shape.nCategories)};
}

// Depth first, so each subset follows the one that is its prefix.
void AddSubsets(int nFirst, Coefficient& current, const CoefficientShape& shape, LengthBounds bounds,
                std::vector<Coefficient>& out) {
    // Categories are added in ascending order only, so no set comes twice. With 3 categories and
    // lengths 1 to 2 the order is {0}, {0,1}, {0,2}, {1}, {1,2}, {2}.
    for (int nCategory = nFirst; nCategory < shape.nCategories; ++nCategory) {
        current.push_back(nCategory);
        if (static_cast<int>(current.size()) >= bounds.nMin) {
            out.push_back(current);
        }
        if (static_cast<int>(current.size()) < bounds.nMax) {
            AddSubsets(nCategory + 1, current, shape, bounds, out);
        }
        // Each level takes back its own category, so the shared vector returns to the caller's
        // prefix.
        current.pop_back();
    }
}

// The run of categories from nStart, stepping by nStep (wrapping when asked), one coefficient per allowed length.
void AddRun(int nStart, int nStep, bool bWrap, const CoefficientShape& shape, LengthBounds bounds,
            std::vector<Coefficient>& out) {
    Coefficient current;
    for (int nLength = 1; nLength <= bounds.nMax; ++nLength) {
        // Wrapping needs a step that is not negative, since % keeps the sign. From start 2 of 4
        // categories, step 1, the run grows as 2, 3, 0.
        int nCategory = nStart + (nLength - 1) * nStep;
        if (bWrap) {
            nCategory %= shape.nCategories;
        } else if (nCategory < 0 || nCategory >= shape.nCategories) {
            // Longer runs would pass the same edge, so the start is finished: start 3 of 5
            // categories gives at most {3} and {3,4}.
            return;
        }
        current.push_back(nCategory);
        if (nLength >= bounds.nMin) {
            out.push_back(current);
        }
    }
}

void AddCategoryIfValid(int nCategory, const CoefficientShape& shape, std::vector<Coefficient>& out) {
    // The shape's default of -1 fails here, so an unset category adds nothing; CountIfValid
    // applies the same test.
    if (nCategory >= 0 && nCategory < shape.nCategories) {
        out.push_back({nCategory});
    }
}

// Lengths from nMin to nMax: none when the range is empty.
double LengthsBetween(int nMin, int nMax) {
    return nMax >= nMin ? nMax - nMin + 1 : 0;
}

// Sets of nMin to nMax of the n categories.
double CountSubsets(int nCategories, LengthBounds bounds) {
    double dChoices = 1;
    double dCount = 0;
    for (int k = 1; k <= bounds.nMax && dCount < std::numeric_limits<double>::infinity(); ++k) {
        // Each binomial follows from the one before, so the lengths below the minimum are computed
        // too, though not summed. For 5 categories the values run 5, 10, 10, and lengths 2 to 3
        // give 20.
        dChoices = dChoices * (nCategories - k + 1) / k;
        dCount += k >= bounds.nMin ? dChoices : 0;
    }
    return dCount;
}

double CountIfValid(int nCategory, const CoefficientShape& shape) {
    return nCategory >= 0 && nCategory < shape.nCategories ? 1 : 0;
}

} // namespace

double CountCoefficients(const CoefficientShape& shape) {
    const LengthBounds bounds = BoundsOf(shape);
    const int nLast = shape.nCategories - 1;
    switch (shape.kind) {
    case CoefficientKind::Subset:
        return CountSubsets(shape.nCategories, bounds);
    case CoefficientKind::OneCategory:
        return CountIfValid(shape.nOneCategory, shape);
    case CoefficientKind::Sequence: {
        double dCount = 0;
        for (int nLength = bounds.nMin; nLength <= bounds.nMax; ++nLength) {
            // A run of a given length has this many starts: 5 categories with lengths 2 to 3 give
            // 4 + 3 = 7.
            dCount += shape.nCategories - nLength + 1;
        }
        return dCount;
    }
    case CoefficientKind::CyclicalSequence:
        // The first start has every length, the other nLast starts stop short of the full circle.
        // With 4 categories and lengths 2 to 4 that is 3 + 3 * 2 = 9.
        return LengthsBetween(bounds.nMin, bounds.nMax) +
               static_cast<double>(nLast) * LengthsBetween(bounds.nMin, std::min(bounds.nMax, nLast));
    case CoefficientKind::LeftCut:
    case CoefficientKind::RightCut:
        return LengthsBetween(bounds.nMin, bounds.nMax);
    case CoefficientKind::Cuts:
        return LengthsBetween(bounds.nMin, bounds.nMax) + LengthsBetween(bounds.nMin, std::min(bounds.nMax, nLast));
    case CoefficientKind::BooleanTrue:
        return CountIfValid(shape.nTrueCategory, shape);
    case CoefficientKind::BooleanFalse:
        return CountIfValid(shape.nFalseCategory, shape);
    case CoefficientKind::BooleanBoth:
        return CountIfValid(shape.nTrueCategory, shape) + CountIfValid(shape.nFalseCategory, shape);
    }
    // Reached by a kind outside the enumerators; EnumerateCoefficients gives an empty list for it.
    return 0;
}

std::vector<Coefficient> EnumerateCoefficients(const CoefficientShape& shape) {
    std::vector<Coefficient> out;
    const LengthBounds bounds = BoundsOf(shape);
    const int nLast = shape.nCategories - 1;
    switch (shape.kind) {
    case CoefficientKind::Subset: {
        Coefficient current;
        AddSubsets(0, current, shape, bounds, out);
        break;
    }
    case CoefficientKind::OneCategory:
        AddCategoryIfValid(shape.nOneCategory, shape, out);
        break;
    case CoefficientKind::Sequence:
        for (int nStart = 0; nStart < shape.nCategories; ++nStart) {
            AddRun(nStart, 1, false, shape, bounds, out);
        }
        break;
    case CoefficientKind::CyclicalSequence:
        for (int nStart = 0; nStart < shape.nCategories; ++nStart) {
            // Every start reaches all categories at the full length: that set is kept once, from the first start.
            AddRun(nStart, 1, true, shape, {bounds.nMin, nStart == 0 ? bounds.nMax : std::min(bounds.nMax, nLast)},
                   out);
        }
        break;
    case CoefficientKind::LeftCut:
        AddRun(0, 1, false, shape, bounds, out);
        break;
    case CoefficientKind::RightCut:
        // Built downwards from the last category, so these sets are in descending order, as {3},
        // {3,2}, {3,2,1} for 4 categories, and each extends the one before.
        AddRun(nLast, -1, false, shape, bounds, out);
        break;
    case CoefficientKind::Cuts:
        AddRun(0, 1, false, shape, bounds, out);
        // The right cut of all categories is the left one already given.
        AddRun(nLast, -1, false, shape, {bounds.nMin, std::min(bounds.nMax, nLast)}, out);
        break;
    case CoefficientKind::BooleanTrue:
        AddCategoryIfValid(shape.nTrueCategory, shape, out);
        break;
    case CoefficientKind::BooleanFalse:
        AddCategoryIfValid(shape.nFalseCategory, shape, out);
        break;
    case CoefficientKind::BooleanBoth:
        AddCategoryIfValid(shape.nTrueCategory, shape, out);
        AddCategoryIfValid(shape.nFalseCategory, shape, out);
        break;
    }
    return out;
}
