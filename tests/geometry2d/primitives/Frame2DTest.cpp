/*
 * Checks how a 2D frame converts between its own and global coordinates, and how an affine map
 * carries one box onto another. A frame keeps its origin and x axis in a line; the y axis follows
 * from the x axis by a quarter turn. The frame tests build frames by hand or by angle, send
 * points, vectors, lines and further frames through the conversions in place, and compare the
 * results with worked values or with the start of a round trip. The map tests compare mapped
 * points and boxes with values worked out by hand.
 */
#include "generation/Generation.h"

#include <cmath>

#include <gtest/gtest.h>

#include "geometry2d/primitives/Frame2D.h"
#include "geometry2d/primitives/MapAffine2D.h"
#include "geometry2d/base/Zq2d.h"

namespace ZQ::test {
namespace {

constexpr double kTol = 1e-12;

// Origin (1, 2), x axis (0, 1).
Frame2D TurnedFrame()
{
    Frame2D frame;
    frame.m_line.m_origin.Set(1.0, 2.0);
    frame.m_line.SetDirection(0.0, 1.0);
    return frame;
}

// The origin is assigned after the turn, so x and y are the final origin whatever Rotate does to
// it.
Frame2D MakeFrame(double x, double y, double dAngle)
{
    Frame2D frame;
    frame.Rotate(dAngle);
    frame.m_line.m_origin.Set(x, y);
    return frame;
}

TEST(Frame2D_Identity, RotateAndBack)
{
    Frame2D frame;
    EXPECT_TRUE(frame.IsIdentity(1e-10));
    EXPECT_TRUE(frame.IsValid());
    frame.Rotate(0.5);
    EXPECT_FALSE(frame.IsIdentity(1e-10));
    EXPECT_TRUE(frame.GetXAxis().Is(std::cos(0.5), std::sin(0.5), kTol));
    frame.Rotate(-0.5);
    EXPECT_TRUE(frame.IsIdentity(1e-10));
    EXPECT_TRUE(frame.IsSame(Frame2D(), 1e-10));
    EXPECT_FALSE(TurnedFrame().IsSame(Frame2D(), 1e-10));

    // The x axis (0, 1) turned a quarter counterclockwise is (-1, 0); the zero tolerance leaves no
    // room for rounding.
    Point2D y;
    TurnedFrame().GetYAxis(y);
    EXPECT_TRUE(y.Is(-1.0, 0.0, 0.0));
}

TEST(Frame2D_Convert, TurnedFrameExamples)
{
    const Frame2D frame = TurnedFrame();
    // One step along the x axis (0, 1) from the origin (1, 2) ends at (1, 3).
    Point2D p(1.0, 0.0);
    frame.ToGlobal(p);
    EXPECT_TRUE(p.Is(1.0, 3.0, kTol));
    frame.ToLocal(p);
    EXPECT_TRUE(p.Is(1.0, 0.0, kTol));
    // A vector is turned but not shifted, so the origin (1, 2) does not show in the result.
    Point2D v(1.0, 0.0);
    frame.ToGlobalVector(v);
    EXPECT_TRUE(v.Is(0.0, 1.0, kTol));
    frame.ToLocalVector(v);
    EXPECT_TRUE(v.Is(1.0, 0.0, kTol));

    Frame2D moved = frame;
    // The step is taken in local coordinates: (1, 0) moves the origin along (0, 1), from (1, 2) to
    // (1, 3), and leaves the axes alone.
    moved.Translate(Point2D(1.0, 0.0));
    EXPECT_TRUE(moved.GetOrigin().Is(1.0, 3.0, kTol));
    EXPECT_TRUE(moved.GetXAxis().Is(0.0, 1.0, 0.0));
}

TEST(Frame2D_Convert, LocalGlobalRoundTrips)
{
    const Frame2D frames[] = {Frame2D(), TurnedFrame(), MakeFrame(-3.5, 7.25, 2.1), MakeFrame(1e3, -2e3, -0.7)};
    const Point2D points[] = {Point2D(0, 0), Point2D(1, 0), Point2D(-2.5, 4), Point2D(1e4, -3e3)};
    for (const Frame2D& frame : frames) {
        for (const Point2D& start : points) {
            Point2D p(start);
            frame.ToGlobal(p);
            // Distances from the origin are kept.
            EXPECT_NEAR(p.Dist(&frame.GetOrigin()), std::hypot(start.m_x, start.m_y), 1e-9);
            frame.ToLocal(p);
            EXPECT_TRUE(p.Is(start.m_x, start.m_y, 1e-9)) << start.m_x << ", " << start.m_y;

            Point2D v(start);
            frame.ToLocalVector(v);
            frame.ToGlobalVector(v);
            EXPECT_TRUE(v.Is(start.m_x, start.m_y, 1e-9));

            // The Zq2d overload must agree with the Point2D one and must also keep the infinite
            // flag, set here by the third argument.
            Zq2d z(start.m_x, start.m_y, true);
            Point2D expected(start);
            frame.ToLocal(expected);
            frame.ToLocal(z);
            EXPECT_NEAR(z.m_x, expected.m_x, kTol);
            EXPECT_NEAR(z.m_y, expected.m_y, kTol);
            EXPECT_TRUE(z.m_bInfinite);
        }
    }
}

TEST(Frame2D_Convert, LinesAndFramesConvertTheirOriginsAndDirections)
{
    const Frame2D frame = MakeFrame(2.0, -1.0, 0.9);
    Lineal2D line(Point2D(1, 1), Point2D(3, 2));
    const Lineal2D original = line;
    frame.ToGlobal(line);
    EXPECT_TRUE(line.IsValid());
    Point2D origin(original.m_origin);
    frame.ToGlobal(origin);
    EXPECT_TRUE(line.m_origin.Is(origin.m_x, origin.m_y, kTol));
    frame.ToLocal(line);
    EXPECT_TRUE(line.IsSame(original, 1e-12));

    // A frame given in this frame's coordinates, to global and back.
    Frame2D inner = MakeFrame(1.0, 0.0, 0.3);
    const Frame2D innerLocal = inner;
    frame.ToGlobal(inner);
    // The converted inner frame does in one step what the local inner frame and then the outer
    // frame do in two.
    Point2D p(0.5, 0.25);
    Point2D q(p);
    inner.ToGlobal(p);
    innerLocal.ToGlobal(q);
    frame.ToGlobal(q);
    EXPECT_TRUE(p.Is(q.m_x, q.m_y, kTol));
    frame.ToLocal(inner);
    EXPECT_TRUE(inner.IsSame(innerLocal, 1e-12));
}

TEST(Frame2D_Convert, FlagsAndModificationStamps)
{
    Frame2D frame = TurnedFrame();
    // A converted vector takes the mark of the frame's direction in place of its own 'A', and
    // loses its infinite flag.
    frame.m_line.m_dir.m_cMark = 'X';
    Point2D v(1.0, 0.0, true);
    v.m_cMark = 'A';
    frame.ToGlobalVector(v);
    EXPECT_EQ(v.m_cMark, 'X');
    EXPECT_FALSE(v.m_bInfinite);

    // A point already at its local coordinates keeps its stamp; another one is stamped.
    const Frame2D identity;
    Point2D same(2.0, 3.0);
    const DWORD t = same.GetTimeModified();
    identity.ToLocal(same);
    EXPECT_FALSE(same.IsModified(t));
    // Seen from the turned frame (2, 3) becomes (1, -1), so the coordinates really change.
    Point2D moved(2.0, 3.0);
    const DWORD tMoved = moved.GetTimeModified();
    TurnedFrame().ToLocal(moved);
    EXPECT_TRUE(moved.IsModified(tMoved));
}

TEST(MapAffine2D_Map, BetweenBoxesAndAfterMovingTheSource)
{
    const RangeR12D unit(0, 1, 0, 1);
    // This gives x' = 10 + 10x and y' = 2y, so (0.5, 0.5) goes to (15, 1).
    MapAffine2D map(unit, RangeR12D(10, 20, 0, 2));
    Zq2d out(0, 0, true);
    map.Map(Zq2d(0.5, 0.5), out);
    EXPECT_DOUBLE_EQ(out.m_x, 15.0);
    EXPECT_DOUBLE_EQ(out.m_y, 1.0);
    EXPECT_TRUE(out.m_bInfinite);

    // Moving the source keeps the formula and lets the target follow: x from 1 to 2 now covers 10
    // + 10 = 20 to 10 + 20 = 30.
    map.MoveSource(RangeR12D(1, 2, 0, 1));
    RangeR12D source, target;
    map.GetRange(MapAffine2D::kSource, source);
    map.GetRange(MapAffine2D::kTarget, target);
    EXPECT_TRUE(source.IsSame(RangeR12D(1, 2, 0, 1), 1e-12));
    EXPECT_TRUE(target.IsSame(RangeR12D(20, 30, 0, 2), 1e-12));
    map.Map(Zq2d(1.5, 0.5), out);
    EXPECT_DOUBLE_EQ(out.m_x, 25.0);
    EXPECT_DOUBLE_EQ(out.m_y, 1.0);
}

TEST(MapAffine2D_Map, TableOfBoxes)
{
    struct Case {
        RangeR12D source, target;
        double x, y, mx, my;
    };
    // In the second row x is scaled by 200 / 2, giving 100 + 1 * 100 = 200, and y by 2 / 10,
    // giving -1 + 2.5 * 0.2 = -0.5.
    const Case cases[] = {
        {RangeR12D(0, 4, 0, 2), RangeR12D(0, 1, 0, 1), 1, 1, 0.25, 0.5},
        {RangeR12D(-1, 1, 10, 20), RangeR12D(100, 300, -1, 1), 0, 12.5, 200, -0.5},
        // Beyond the source the map extrapolates.
        {RangeR12D(0, 1, 0, 1), RangeR12D(0, 10, 5, 6), 2, -1, 20, 4},
    };
    for (const Case& c : cases) {
        MapAffine2D map;
        map.Set(c.source, c.target);
        Zq2d out;
        map.Map(Zq2d(c.x, c.y), out);
        EXPECT_NEAR(out.m_x, c.mx, 1e-12);
        EXPECT_NEAR(out.m_y, c.my, 1e-12);
        RangeR12D image;
        map.Map(c.source, image);
        EXPECT_TRUE(image.IsSame(c.target, 1e-12));
    }
    // A map that was not set leaves points as they are.
    Zq2d out;
    MapAffine2D().Map(Zq2d(3, -4), out);
    EXPECT_EQ(out.m_x, 3.0);
    EXPECT_EQ(out.m_y, -4.0);
}

}  // namespace
}  // namespace ZQ::test
