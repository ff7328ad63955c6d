/*
 * Computes how far a point lies from a cluster centre by one of several measures chosen by number.
 * MCCoordinatesOf first condenses the literals into one descriptor each, including category
 * statistics taken from the data table, so the distance calls need not count rows again.
 * MCDistance then checks the kind and the lengths and calls the measure through a table. The
 * measures rely on these checks: they index all inputs by the length of the first and most divide
 * by it.
 */
#include "model/hypotheses/MCDistance.h"

#include "base/DoubleArray.h"
#include "base/Numbers.h"
#include "model/OVAttribute.h"
#include "model/OVCategory.h"
#include "model/OVDataTable.h"
#include "model/tasks/OVMCCedentSettings.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

using Coordinates = std::vector<SMCCoordinate>;
using Point = std::span<const double>;

// The shares of the attribute's categories among the rows of its data table; categories without rows, and every
// category of an empty table, are left out.
std::vector<double> CategoryShares(const COVAttribute& attribute) {
    std::vector<double> shares;
    const COVDataTable* pTable = attribute.GetDataTable();
    const int nRows = pTable != nullptr ? pTable->GetRecordCount() : 0;
    if (nRows <= 0) {
        return shares;
    }
    const CSortOVCategoryOrderArray& categories = attribute.GetCategories();
    for (int i = 0; i < categories.GetSize(); ++i) {
        if (const int nFreq = categories.GetAt(i)->GetRowCount(); nFreq > 0) {
            // With 10 rows and categories of 5, 3 and 0 rows the shares are 0.5 and 0.3. They add
            // up to less than 1 when the categories do not cover all rows.
            shares.push_back(static_cast<double>(nFreq) / nRows);
        }
    }
    return shares;
}

// An attribute of a single category carries no information: its entropy and mutability are 0 rather than a
// division by zero.
double NormalisedEntropy(const std::vector<double>& shares, int nCategories) {
    if (nCategories < 2) {
        return 0.0;
    }
    double dSum = 0.0;
    for (double p : shares) {
        // A share of 0 would make this term a NaN; CategoryShares leaves such categories out.
        dSum += p * std::log(p);
    }
    // The log of the category count is the largest possible entropy, so two categories of 0.5 each
    // give 1. Empty categories still count in the divisor: four categories with only two in use,
    // 0.5 each, give 0.5.
    return -dSum / std::log(static_cast<double>(nCategories));
}

double NormalisedMutability(const std::vector<double>& shares, int nCategories) {
    if (nCategories < 2) {
        return 0.0;
    }
    double dSquares = 0.0;
    for (double p : shares) {
        dSquares += p * p;
    }
    // The factor scales equal shares to 1: for two categories of 0.5 each it is 2 / 1 * (1 - 0.5)
    // = 1. If one of the two holds all rows the result is 0.
    return static_cast<double>(nCategories) / (nCategories - 1) * (1.0 - dSquares);
}

double Euclidean(Point x, Point y, const Coordinates& c) {
    double dSum = 0.0;
    for (int i = 0; i < static_cast<int>(x.size()); ++i) {
        const SMCCoordinate& coordinate = c[static_cast<std::size_t>(i)];
        if (coordinate.bModus) {
            // A coordinate with a modal centre either matches or costs its full weight, however
            // far apart the positions are. With weights of 0.5, a modal mismatch and a mean
            // coordinate of 0.2 against 0.6 give the root of 0.5 + 0.5 * 0.16, about 0.76.
            dSum += CompareDouble(x[i], y[i]) != 0 ? coordinate.dWeight : 0.0;
        } else {
            dSum += coordinate.dWeight * (x[i] - y[i]) * (x[i] - y[i]);
        }
    }
    return std::sqrt(dSum);
}

double Cosine(Point x, Point y, const Coordinates& c) {
    const auto allZero = [](Point p) {
        return std::all_of(p.begin(), p.end(), [](double v) { return IsEqualDouble(v, 0.0); });
    };
    const bool bZeroX = allZero(x);
    const bool bZeroY = allZero(y);
    // An all-zero point has no direction to compare, so two of them count as equal and one against
    // any other point as fully apart.
    if (bZeroX || bZeroY) {
        return bZeroX && bZeroY ? 0.0 : 1.0;
    }
    const double dShare = 1.0 / static_cast<int>(x.size());
    double dSquares = 0.0;
    for (int i = 0; i < static_cast<int>(x.size()); ++i) {
        double dTerm = 0.0;
        if (!c[static_cast<std::size_t>(i)].bModus) {
            dTerm = x[i] * y[i];
        } else if (IsEqualDouble(x[i], y[i])) {
            dTerm = dShare;
        }
        dSquares += dTerm * dTerm;
    }
    return 1.0 - std::sqrt(dSquares);
}

// 1 - (the sum over the equal coordinates of the weight the coordinate gives) / k.
template <class Weight> double OneLessEqualShare(Point x, Point y, Weight weight) {
    double dSum = 0.0;
    for (int i = 0; i < static_cast<int>(x.size()); ++i) {
        // With a weight of 1, two equal coordinates out of three give 1 - 2/3, about 0.33.
        dSum += IsEqualDouble(x[i], y[i]) ? weight(i) : 0.0;
    }
    return 1.0 - dSum / static_cast<int>(x.size());
}

double SimpleMatch(Point x, Point y, const Coordinates&) {
    return OneLessEqualShare(x, y, [](int) { return 1.0; });
}

double Eskin(Point x, Point y, const Coordinates& c) {
    double dSum = 0.0;
    for (int i = 0; i < static_cast<int>(x.size()); ++i) {
        const double m = c[static_cast<std::size_t>(i)].nCategories;
        // A mismatch still earns some similarity, and more with more categories: 4/6 for two
        // categories, 9/11 for three. One match and one mismatch over two categories average
        // 0.833, which gives the distance 1 / 0.833 - 1 = 0.2.
        dSum += IsEqualDouble(x[i], y[i]) ? 1.0 : m * m / (m * m + 2.0);
    }
    // Only attributes without categories can make the sum 0: no distance then.
    return dSum > 0.0 ? 1.0 / (dSum / static_cast<int>(x.size())) - 1.0 : kUndefinedDouble;
}

double VariableEntropy(Point x, Point y, const Coordinates& c) {
    // A match counts only as much as the attribute's entropy. Two matches with entropies 1 and 0.5
    // give 1 - 1.5 / 2 = 0.25, so equal points need not have the distance 0.
    return OneLessEqualShare(x, y, [&c](int i) { return c[static_cast<std::size_t>(i)].dEntropy; });
}

double VariableMutability(Point x, Point y, const Coordinates& c) {
    return OneLessEqualShare(x, y, [&c](int i) { return c[static_cast<std::size_t>(i)].dMutability; });
}

using Distance = double (*)(Point, Point, const Coordinates&);
// By the distance type's code, from 1.
constexpr Distance kDistances[] = {&Euclidean, &Cosine, &SimpleMatch, &Eskin, &VariableEntropy, &VariableMutability};

} // namespace

std::vector<SMCCoordinate> MCCoordinatesOf(const CExtObArray& literals) {
    std::vector<SMCCoordinate> coordinates;
    for (int i = 0; i < literals.GetSize(); ++i) {
        // The cast is unchecked: the array must hold nothing but MCluster literals.
        const auto& literal = *static_cast<const COVMCLiteralSettings*>(literals.GetAt(i));
        SMCCoordinate coordinate{literal.GetNormalizedWeight(), literal.IsCenterModus()};
        // A literal without an attribute keeps zero statistics but is still added, so that the
        // coordinates stay aligned with the literals.
        if (const COVAttribute* pAttribute = literal.GetAttribute()) {
            coordinate.nCategories = pAttribute->GetCategories().GetSize();
            const std::vector<double> shares = CategoryShares(*pAttribute);
            coordinate.dEntropy = NormalisedEntropy(shares, coordinate.nCategories);
            coordinate.dMutability = NormalisedMutability(shares, coordinate.nCategories);
        }
        coordinates.push_back(coordinate);
    }
    return coordinates;
}

bool IsMCDistanceType(long nDistanceType) {
    // The upper bound follows the table, so a measure appended there is accepted at once;
    // reordering the table would change what existing codes mean.
    return nDistanceType >= 1 && nDistanceType <= static_cast<long>(std::size(kDistances));
}

double MCDistance(long nDistanceType, std::span<const double> point, std::span<const double> center,
                  const std::vector<SMCCoordinate>& coordinates) {
    if (!IsMCDistanceType(nDistanceType) || point.empty() || center.size() != point.size() ||
        coordinates.size() != point.size()) {
        return kUndefinedDouble;
    }
    return kDistances[nDistanceType - 1](point, center, coordinates);
}

double MCDistance(long nDistanceType, const CDoubleArray& point, const CDoubleArray& center,
                  const std::vector<SMCCoordinate>& coordinates) {
    const auto items = [](const CDoubleArray& array) {
        // An empty array has no first element to point at, so it becomes an empty span, which the
        // other overload answers with the undefined value.
        return array.GetSize() > 0 ? Point(&array[0], static_cast<std::size_t>(array.GetSize())) : Point();
    };
    return MCDistance(nDistanceType, items(point), items(center), coordinates);
}
