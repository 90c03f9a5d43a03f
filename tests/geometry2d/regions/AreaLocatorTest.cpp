// An area's locator passes over the holes whose boxes do not meet a point's reach, widened by the rounding: it
// must answer as the area does, which asks every hole. The points lie where a box filter could go wrong: on a
// hole's side and corner, within the rounding of a side but outside the box, inside a hole's box but outside the
// hole (a triangle, a circle of arcs), and with an open hole, which answers undefined everywhere.
#include "generation/Generation.h"

#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/regions/AreaLocator.h"
#include "geometry2d/strips/Area.h"
#include "tests/geometry2d/CurvedLoop.h"

namespace ZQ::test {
namespace {

constexpr double kRadius = 0.5;
// A rounding far wider than a point's reach, and how far from a hole the points near it lie.
constexpr double kRounding = 1e-2;
constexpr double kNear = 0.4 * kRounding;

MLineStrip* NewLoop(const Loop& corners)
{
    auto* pLoop = new MLineStrip;
    DrawCurvedLoop(*pLoop, corners, [](const Corner& c) { return Point2D(c.x, c.y); });
    return pLoop;
}

// The square [0, 10] with a unit square hole at (1, 1) whose closed state is told, a triangle with its
// hypotenuse from (5, 1) to (3, 3), and a circle of four quarter arcs about (7, 2); with bOpen an open polyline
// of two sides after them.
void DrawArea(Area& area, bool bOpen)
{
    DrawCurvedLoop(area, Loop{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, [](const Corner& c) { return Point2D(c.x, c.y); });
    MLineStrip* pSquare = NewLoop({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
    pSquare->SetClosed(eTriTrue);
    area.AddLoop(pSquare);
    area.AddLoop(NewLoop({{3, 1}, {5, 1}, {3, 3}}));
    const double k = 1 / kRadius;
    area.AddLoop(NewLoop({{7 + kRadius, 2, k}, {7, 2 + kRadius, k}, {7 - kRadius, 2, k}, {7, 2 - kRadius, k}}));
    if (bOpen) {
        auto* pOpen = new MLineStrip;
        pOpen->AddPoint(Point2D(1, 5), MLine::eTypeLine);
        pOpen->AddPoint(Point2D(3, 5), MLine::eTypeLine);
        pOpen->AddPoint(Point2D(3, 7), MLine::eTypeLine);
        area.AddLoop(pOpen);
    }
}

TEST(Region_AreaLocator, AnswersAsTheAreaWhereverABoxFilterCouldDiffer)
{
    const std::vector<Point2D> points = {
        {1.5, 1.5},        // inside the square hole
        {1.5, 1.0},        // on its side
        {2.0, 2.0},        // at its corner
        {1.5, 1.0 - kNear}, // outside its box, within the rounding of its side
        {2.0 + kNear, 1.5}, // the same beside its right side
        {1.5, 0.9},        // beyond the rounding
        {4.8, 2.8},        // in the triangle's box, outside it
        {3.5, 1.5},        // inside the triangle
        {4.0, 2.0},        // on its hypotenuse
        {4.0 + kNear, 2.0 + kNear}, // within the rounding of the hypotenuse, inside the box
        {7.45, 2.45},      // in the circle's box, outside it
        {7.0, 2.0},        // inside the circle
        {7.5, 2.0},        // on it, at the end of two arcs
        {7.0, 1.5 - kNear}, // outside its box, within the rounding of its lowest point
        {2.0, 6.0},        // beside the open hole
        {8.0, 8.0},        // between the holes
        {0.0, 5.0},        // on the outer loop
        {11.0, 5.0},       // outside it
    };
    const double roundings[] = {kRounding, Area::kLocateTol, 0.0};
    int nOnByRounding = 0;
    int nUndefined = 0;
    for (const bool bOpen : {false, true}) {
        for (const bool bMany : {false, true}) {
            Area area;
            DrawArea(area, bOpen);
            AreaLocator locator(area, bMany);
            for (size_t i = 0; i < points.size(); ++i) {
                const Point2D& p = points[i];
                SCOPED_TRACE(testing::Message() << "open " << bOpen << " many " << bMany << " point " << i);
                const MLineStrip::ELocn e = area.GetPointLocation(p, false, nullptr);
                EXPECT_EQ(locator.LocatePoint(p), e);
                nUndefined += e == MLineStrip::eLocnUndef;
                for (const double d : roundings) {
                    const MLineStrip::ELocn eRounded = area.GetPointLocationRounded(p, d);
                    EXPECT_EQ(locator.LocatePointRounded(p, d), eRounded) << "rounding " << d;
                    nOnByRounding += eRounded == MLineStrip::eLocnOnElement && e != eRounded;
                }
            }
        }
    }
    // The cases are the ones meant: points the rounding puts on a side, and points the open hole leaves
    // undefined.
    EXPECT_GE(nOnByRounding, 4 * 4);
    EXPECT_GT(nUndefined, 0);
}

}  // namespace
}  // namespace ZQ::test
