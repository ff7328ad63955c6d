#pragma once

// The distances of the MCluster procedure between a data row's point and a cluster centre, both on the scale
// 0 .. 1 of the attributes' category positions, one coordinate per MCluster literal: 1 Euclidean, 2 cosine,
// 3 simple match, 4 Eskin, 5 variable entropy, 6 variable mutability.

#include <span>
#include <vector>

class CDoubleArray;
class CExtObArray;

// What a distance needs of one coordinate's literal and attribute.
struct SMCCoordinate {
    // The literal's normalised weight.
    double dWeight = 0.0;
    // The centre takes the most frequent category (a nominal coordinate), not the mean position.
    bool bModus = false;
    // The number of categories of the attribute.
    int nCategories = 0;
    // The attribute's entropy over the rows of the data table, normalised by the log of the category count.
    double dEntropy = 0.0;
    // The attribute's normalised mutability: m/(m-1) · (1 - Σ p²).
    double dMutability = 0.0;
};

// The coordinates of the MCluster literals of the array, in order.
std::vector<SMCCoordinate> MCCoordinatesOf(const CExtObArray& literals);
// The distance of the kind; the undefined value for an unknown kind or a point, centre and coordinates that do
// not have the same length.
double MCDistance(long nDistanceType, const CDoubleArray& point, const CDoubleArray& center,
                  const std::vector<SMCCoordinate>& coordinates);
// The same over plain coordinates, for callers that keep many points in one block.
double MCDistance(long nDistanceType, std::span<const double> point, std::span<const double> center,
                  const std::vector<SMCCoordinate>& coordinates);
// Whether the code is one of the distance kinds above.
bool IsMCDistanceType(long nDistanceType);
