#include "generation/Generation.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/base/Vertex2D.h"
#include "tests/geometry2d/GeometryTestSupport.h"

namespace ZQ::test {
namespace {

// The caller's vertex array, grown by Sample.
struct Vertices {
    ~Vertices() { delete[] pArray; }
    Vertex2D* pArray = nullptr;
    int nCapacity = 0;
};

TEST(MLine_Sample, InteriorVerticesAtEqualSpacing)
{
    const Segment s(0, 0, 1, 0);
    Vertices v;
    ASSERT_EQ(s.line.Sample(v.pArray, 0.3, v.nCapacity), 3);
    EXPECT_EQ(v.nCapacity, 6);
    const double expected[] = {0.25, 0.5, 0.75};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(v.pArray[i].x, expected[i]);
        EXPECT_EQ(v.pArray[i].y, 0.0);
        // The right-hand normal of a segment running along +x.
        EXPECT_EQ(v.pArray[i].nx, 0.0);
        EXPECT_EQ(v.pArray[i].ny, -1.0);
    }

    struct Case {
        double dStep;
        int nCount, nCapacity;
        bool bSameArray;
    };
    // The array grows to 1.6 times the intervals only when it is too small.
    const Case cases[] = {
        {0.2, 4, 8, false},
        {0.5, 1, 8, true},
        {1.0, 0, 8, true},
        {1.5, 0, 8, true},
        {0.1, 9, 16, false},
    };
    for (const Case& c : cases) {
        const Vertex2D* pBefore = v.pArray;
        EXPECT_EQ(s.line.Sample(v.pArray, c.dStep, v.nCapacity), c.nCount) << c.dStep;
        EXPECT_EQ(v.nCapacity, c.nCapacity) << c.dStep;
        EXPECT_EQ(v.pArray == pBefore, c.bSameArray) << c.dStep;
    }
    EXPECT_DOUBLE_EQ(v.pArray[8].x, 0.9);
}

TEST(MLine_Sample, RefusalsKeepTheCallersArray)
{
    Vertices v;
    const Segment s(0, 0, 1, 0);
    ASSERT_EQ(s.line.Sample(v.pArray, 0.5, v.nCapacity), 1);
    Vertex2D* pKept = v.pArray;
    struct Case {
        Segment segment;
        double dStep;
    };
    const Case cases[] = {
        {{0, 0, 5e-11, 0}, 0.1},
        {{0, 0, 1, 0}, 5e-11},
        {{0, 0, 1, 0}, -1},
        // More vertices than an array can count: refused before the caller's array is touched.
        {{0, 0, 1e6, 0}, 1e-4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.segment.line.Sample(v.pArray, c.dStep, v.nCapacity), -1) << c.dStep;
        EXPECT_EQ(v.pArray, pKept);
        EXPECT_EQ(v.nCapacity, 3);
        EXPECT_EQ(v.pArray[0].x, 0.5);
    }

    CArray<double, double> params;
    EXPECT_FALSE(s.line.Sample(0.1, params));
}

TEST(MLine_Sample, VertexAndNearPoint)
{
    const Segment s(1, 1, 4, 5);
    Vertex2D vertex;
    s.line.GetVertex(0.5, &vertex);
    EXPECT_DOUBLE_EQ(vertex.x, 2.5);
    EXPECT_DOUBLE_EQ(vertex.y, 3.0);
    EXPECT_DOUBLE_EQ(vertex.nx, 0.8);
    EXPECT_DOUBLE_EQ(vertex.ny, -0.6);
    s.line.GetVertex(0.5, nullptr);

    // A segment too short for a normal leaves the unnormalised left normal.
    const Segment tiny(1, 1, 1 + 3e-11, 1 + 4e-11);
    tiny.line.GetVertex(0.0, &vertex);
    EXPECT_NEAR(vertex.nx, -4e-11, 1e-16);
    EXPECT_NEAR(vertex.ny, 3e-11, 1e-16);

    Point2D near;
    s.line.GetNearPoint(1.0, 5, near);
    EXPECT_TRUE(near.Is(0, 8, 1e-14));
}

TEST(MLine_Sample, AnArcsVertexNormalIsRadialAtTheVertex)
{
    // The normal belongs to the vertex's own parameter: a quarter circle's vertex at t = 0.5 lies at 45 degrees,
    // and its normal must lie along the radius there, not at the point whose ratio is the arc length to t.
    const OwnArc a(1, 0, 0, 1, 1);
    Circle2D circle;
    ASSERT_TRUE(a.arc.GetCircle(circle));
    for (double t : {0.25, 0.5, 0.9}) {
        SCOPED_TRACE(t);
        Vertex2D vertex;
        a.arc.GetVertex(t, &vertex);
        const double rx = vertex.x - circle.m_centre.m_x, ry = vertex.y - circle.m_centre.m_y;
        EXPECT_NEAR(std::hypot(vertex.nx, vertex.ny), 1.0, 1e-12);
        EXPECT_NEAR(vertex.nx * ry - vertex.ny * rx, 0.0, 1e-12);
        // The right-hand side of the direction of travel.
        double left[2];
        ASSERT_TRUE(a.arc.GetNormalNatural(t, left));
        EXPECT_NEAR(vertex.nx, -left[0], 1e-12);
        EXPECT_NEAR(vertex.ny, -left[1], 1e-12);
    }
}

TEST(MLine_Sample, DeviationKeepsTheEndsOnly)
{
    struct Case {
        Segment segment;
        double dDeviation;
        bool bSkipFirst, bSkipLast;
        std::vector<double> coords;
    };
    const Case cases[] = {
        {{0, 0, 3, 4}, 1, false, false, {0, 0, 3, 4}},
        {{0, 0, 3, 4}, 1, true, false, {3, 4}},
        {{0, 0, 3, 4}, 1, false, true, {0, 0}},
        {{0, 0, 3, 4}, 1, true, true, {}},
        // However short against the deviation, both ends are corners; only ends within 1e-10 are one point.
        {{1, 2, 1.005, 2}, 1, false, false, {1, 2, 1.005, 2}},
        {{1, 2, 1.005, 2}, 1, true, false, {1.005, 2}},
        {{1, 2, 1 + 2e-10, 2}, 1, false, false, {1, 2, 1 + 2e-10, 2}},
        {{1, 2, 1 + 5e-11, 2}, 1, false, false, {1, 2}},
        {{1, 2, 1 + 5e-11, 2}, 1, true, false, {}},
    };
    for (const Case& c : cases) {
        CArray<double, double> coords;
        coords.Add(99);
        c.segment.line.SampleDeviation(c.dDeviation, c.bSkipFirst, c.bSkipLast, coords);
        ASSERT_EQ(coords.GetSize(), static_cast<INT_PTR>(c.coords.size())) << c.segment.q.m_x << c.bSkipFirst;
        for (std::size_t i = 0; i < c.coords.size(); ++i)
            EXPECT_EQ(coords[static_cast<INT_PTR>(i)], c.coords[i]);
    }
}

}  // namespace
}  // namespace ZQ::test
