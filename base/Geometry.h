#pragma once

// Points and boxes of the plane, and a point of space;
// coordinates compare with the tolerance of measured values.

struct _SPoint2D {
    double x = 0;
    double y = 0;
};

struct _SPoint3D : _SPoint2D {
    double z = 0;
};

// An axis-parallel box given by its low and high corners.
struct _SBox2D {
    _SPoint2D low;
    _SPoint2D high;
};

double PointDistance(const _SPoint2D& a, const _SPoint2D& b);
// 0 when the points coincide; otherwise they are ordered by y, then by x.
int ComparePoints(const _SPoint2D& a, const _SPoint2D& b);
bool PointsEqual(const _SPoint2D& a, const _SPoint2D& b);
// Whether the point lies in the box, its edges included.
bool BoxContains(const _SBox2D& box, const _SPoint2D& point);
void BoxClear(_SBox2D& box);

void InitPoint2D(_SPoint2D& point, double x, double y);
void InitPoint3D(_SPoint3D& point, double x, double y, double z);
void InitBox(_SBox2D& box, double lowX, double lowY, double highX, double highY);
