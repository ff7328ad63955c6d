/*
 * Checks the geometry helpers on and next to their tolerance: a table drives point ordering and
 * equality together, and a box is probed at its edges, then cleared and probed again.
 */
#include "base/Geometry.h"

#include <gtest/gtest.h>

TEST(GeometryTest, PointsCompareByYThenXWithTolerance) {
    struct Case {
        _SPoint2D a;
        _SPoint2D b;
        int expected;
    };
    // y decides first, so (5, 1) sorts before (0, 2) despite its larger x; x matters only at equal
    // y.
    const Case cases[] = {
        {{1, 1}, {1.0000001, 1}, 0}, {{5, 1}, {0, 2}, -1}, {{0, 2}, {5, 1}, 1},
        {{1, 3}, {2, 3}, -1},        {{2, 3}, {1, 3}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.a.x << "," << c.a.y << ") vs (" << c.b.x << "," << c.b.y << ")");
        EXPECT_EQ(ComparePoints(c.a, c.b), c.expected);
        EXPECT_EQ(PointsEqual(c.a, c.b), c.expected == 0);
    }
    EXPECT_DOUBLE_EQ(PointDistance({0, 0}, {3, 4}), 5.0);
}

TEST(GeometryTest, BoxContainsItsEdges) {
    _SBox2D box;
    InitBox(box, 0, 0, 10, 5);
    EXPECT_TRUE(BoxContains(box, {0, 0}));
    EXPECT_TRUE(BoxContains(box, {10, 5}));
    EXPECT_TRUE(BoxContains(box, {10.0000001, 2}));
    EXPECT_FALSE(BoxContains(box, {10.01, 2}));
    EXPECT_FALSE(BoxContains(box, {3, -0.01}));

    // A cleared box still contains the origin, but no longer (1, 0), which lay inside before.
    BoxClear(box);
    EXPECT_TRUE(BoxContains(box, {0, 0}));
    EXPECT_FALSE(BoxContains(box, {1, 0}));

    _SPoint3D point;
    EXPECT_EQ(point.x + point.y + point.z, 0.0);
    InitPoint3D(point, 1, 2, 3);
    EXPECT_EQ(point.z, 3.0);
    EXPECT_EQ(point.y, 2.0);
}
