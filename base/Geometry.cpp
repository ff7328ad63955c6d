/*
 * Measures, compares and fills points and boxes, leaving the tolerance to IsDoubleZero and
 * CompareDouble.
 */
#include "base/Geometry.h"

#include "base/Numbers.h"

#include <cmath>

double PointDistance(const _SPoint2D& a, const _SPoint2D& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

int ComparePoints(const _SPoint2D& a, const _SPoint2D& b) {
    // The distance is tested first, so that a tiny difference in y cannot order two points that
    // coincide.
    if (IsDoubleZero(PointDistance(a, b)))
        return 0;
    const int byY = CompareDouble(a.y, b.y);
    return byY != 0 ? byY : CompareDouble(a.x, b.x);
}

bool PointsEqual(const _SPoint2D& a, const _SPoint2D& b) {
    return ComparePoints(a, b) == 0;
}

bool BoxContains(const _SBox2D& box, const _SPoint2D& point) {
    return CompareDouble(point.x, box.low.x) >= 0 && CompareDouble(point.x, box.high.x) <= 0 &&
           CompareDouble(point.y, box.low.y) >= 0 && CompareDouble(point.y, box.high.y) <= 0;
}

// The cleared box is the single point (0, 0), which BoxContains still finds inside it.
void BoxClear(_SBox2D& box) {
    InitBox(box, 0, 0, 0, 0);
}

void InitPoint2D(_SPoint2D& point, double x, double y) {
    point.x = x;
    point.y = y;
}

void InitPoint3D(_SPoint3D& point, double x, double y, double z) {
    InitPoint2D(point, x, y);
    point.z = z;
}

// The corners are stored as given and not sorted; BoxContains needs low not above high on both
// axes.
void InitBox(_SBox2D& box, double lowX, double lowY, double highX, double highY) {
    InitPoint2D(box.low, lowX, lowY);
    InitPoint2D(box.high, highX, highY);
}
