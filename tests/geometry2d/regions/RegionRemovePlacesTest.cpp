// Removing the places of a set that lie inside, outside or on the boundary of an area of many holes, where each
// place is located only against the loops and elements near it. The places are drawn where their location
// follows from their coordinates: between the holes, in them, along their sides and arcs, across them, touching
// them from outside, and on, beyond and across the outer loop's sides, which are cut into many pieces; some holes
// have many elements, some are circles of arcs. What remains must be the places not at the location, in order.
#include "generation/Generation.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/regions/Place0D.h"
#include "geometry2d/regions/Place1D.h"
#include "geometry2d/regions/Set1D.h"
#include "geometry2d/strips/Area.h"
#include "tests/geometry2d/CurvedLoop.h"

namespace ZQ::test {
namespace {

// The holes lie on a grid of kCells by kCells cells of this pitch, each about its cell's centre: a square a unit
// wide, the same with each side cut into kPieces, or a circle of four quarter arcs of radius kRadius.
constexpr int kCells = 12;
constexpr double kPitch = 2.0;
constexpr double kRadius = 0.5;
constexpr int kPieces = 5;
// A curved place's curvature: it bulges well within the room its chord leaves.
constexpr double kBend = 0.5;

enum class Hole { eSquare, eCutSquare, eRound };
Hole HoleOf(int i, int j) { return static_cast<Hole>((i + j) % 3); }

// The corners of a square about (cx, cy), half a side wide, each side cut into n.
std::vector<Corner> CutSquare(double cx, double cy, double dHalf, int n)
{
    const double x[] = {cx - dHalf, cx + dHalf, cx + dHalf, cx - dHalf};
    const double y[] = {cy - dHalf, cy - dHalf, cy + dHalf, cy + dHalf};
    std::vector<Corner> corners;
    for (int side = 0; side < 4; ++side) {
        const int next = (side + 1) % 4;
        for (int k = 0; k < n; ++k)
            corners.push_back({x[side] + (x[next] - x[side]) * k / n, y[side] + (y[next] - y[side]) * k / n});
    }
    return corners;
}

// The outer loop, the square [0, kCells * kPitch] with its sides cut at every unit, and the holes.
void DrawArea(Area& area)
{
    const double dHalf = kCells * kPitch / 2;
    DrawCurvedLoop(area, CutSquare(dHalf, dHalf, dHalf, kCells * static_cast<int>(kPitch)),
                   [](const Corner& c) { return Point2D(c.x, c.y); });
    for (int j = 0; j < kCells; ++j) {
        for (int i = 0; i < kCells; ++i) {
            const double cx = kPitch * i + 1;
            const double cy = kPitch * j + 1;
            std::vector<Corner> corners;
            switch (HoleOf(i, j)) {
            case Hole::eSquare:
                corners = CutSquare(cx, cy, 0.5, 1);
                break;
            case Hole::eCutSquare:
                corners = CutSquare(cx, cy, 0.5, kPieces);
                break;
            case Hole::eRound:
                corners = {{cx + kRadius, cy, 1 / kRadius},
                           {cx, cy + kRadius, 1 / kRadius},
                           {cx - kRadius, cy, 1 / kRadius},
                           {cx, cy - kRadius, 1 / kRadius}};
                break;
            }
            auto* pHole = new MLineStrip;
            DrawCurvedLoop(*pHole, corners, [](const Corner& c) { return Point2D(c.x, c.y); });
            // A loop whose closed state is told, as a region's loops have it, locates as the polygon through its
            // connectors; the others by their elements.
            if (HoleOf(i, j) == Hole::eSquare)
                pHole->SetClosed(eTriTrue);
            area.AddLoop(pHole);
        }
    }
}

// A place and where it lies against the area.
struct Located {
    Place* pPlace;
    MLineStrip::ELocnStrip eLocn;
};

Place* Point(double x, double y) { return new Place0D(Point2D(x, y)); }
Place* Line(double x0, double y0, double x1, double y1)
{
    return new Place1D(eLineElemStraight, x0, y0, x1, y1);
}
// An arc from (x0, y0) to (x1, y1) of curvature k (positive: turning left).
Place* Arc(double x0, double y0, double x1, double y1, double k)
{
    auto* pPlace = new Place1D(eLineElemArc, x0, y0, x1, y1);
    static_cast<MArc&>(pPlace->Ln()).SetCurv(k, false);
    return pPlace;
}

// The places of each cell (centre cx, cy) and of the cells along the outer loop's lower and left sides.
std::vector<Located> Places()
{
    using E = MLineStrip::ELocnStrip;
    constexpr E in = MLineStrip::eLocnStripInside;
    constexpr E out = MLineStrip::eLocnStripOutside;
    constexpr E on = MLineStrip::eLocnStripBoundary;
    constexpr E across = MLineStrip::eLocnStripCrossing;
    std::vector<Located> places;
    for (int j = 0; j < kCells; ++j) {
        for (int i = 0; i < kCells; ++i) {
            const double x = kPitch * i;
            const double y = kPitch * j;
            const double cx = x + 1;
            const double cy = y + 1;
            const bool bRound = HoleOf(i, j) == Hole::eRound;
            // The hole's lower edge: a side, or the arc's lowest point.
            const double yLow = cy - 0.5;
            const std::vector<Located> cell = {
                {Point(cx, cy), out},
                {Point(x + 0.25, y + 0.25), in},
                {Point(cx, yLow), on},
                // A corner of the square, the end of two quarter arcs.
                {bRound ? Point(cx + kRadius, cy) : Point(cx - 0.5, cy + 0.5), on},
                {Line(x + 0.1, y + 0.25, x + 0.4, y + 0.25), in},
                {Line(cx - 0.2, cy + 0.1, cx + 0.2, cy + 0.1), out},
                // Along the lower side, its box meeting the hole's at its edge only; along the lower arc.
                {bRound ? Arc(cx - 0.3, cy - 0.4, cx + 0.3, cy - 0.4, 1 / kRadius)
                        : Line(cx - 0.3, yLow, cx + 0.3, yLow),
                 on},
                // Along the left side, running down.
                {bRound ? Arc(cx - 0.4, cy + 0.3, cx - 0.4, cy - 0.3, 1 / kRadius)
                        : Line(cx - 0.5, cy + 0.3, cx - 0.5, cy - 0.3),
                 on},
                {Line(x + 0.25, cy, cx, cy), across},
                {Arc(x + 0.2, cy - 0.2, cx, cy - 0.2, kBend), across},
                // Touching the hole from outside at its leftmost point, and touching its lower edge from below.
                {Line(x + 0.1, cy, cx - 0.5, cy), in},
                {Arc(cx + 0.3, y + 0.2, cx, yLow, -kBend), in},
                {Arc(x + 0.1, y + 0.1, x + 0.4, y + 0.1, -kBend), in},
                {Arc(cx - 0.1, cy - 0.1, cx + 0.1, cy + 0.1, kBend), out},
            };
            places.insert(places.end(), cell.begin(), cell.end());
            // From between the holes on along the lower side: outside the hole, as its pieces between its
            // crossings with the hole's elements tell, though its middle lies on the side.
            if (!bRound)
                places.push_back({Line(cx - 0.8, yLow, cx + 0.3, yLow), in});
            if (j == 0) {
                places.push_back({Point(cx, 0), on});
                places.push_back({Point(cx, -0.5), out});
                // Along the lower side across one of its cuts, beneath it, and across it into the plate.
                places.push_back({Line(x + 0.3, 0, x + 1.7, 0), on});
                places.push_back({Line(x + 0.3, -0.5, x + 1.7, -0.5), out});
                places.push_back({Line(x + 0.25, -0.5, x + 0.25, 0.25), across});
                places.push_back({Arc(x + 0.2, 0.0, x + 0.8, 0.0, kBend), out});
            }
            if (i == 0) {
                places.push_back({Line(0, y + 1.7, 0, y + 0.3), on});
                places.push_back({Arc(0.0, y + 0.2, 0.0, y + 0.8, kBend), in});
            }
        }
    }
    // Along a row between the holes, from the left side to the right: near every cut of both.
    const double dRight = kCells * kPitch;
    places.push_back({Line(0, 0.25, dRight, 0.25), in});
    places.push_back({Line(-1, 0.25, dRight + 1, 0.25), across});
    // From beyond the outer loop on along its lower side: outside, its middle on the side.
    places.push_back({Line(-1, 0, 1.5, 0), out});
    return places;
}

// For each choice, the places not at its location remain, in their order.
TEST(Set1D_RemovePlaces, TheRestOfManyPlacesAgainstManyHolesStayInOrder)
{
    Area area;
    DrawArea(area);
    const struct {
        ETri which;
        MLineStrip::ELocnStrip eGone;
        MLineStrip::ELocnStrip eAlsoGone;
    } choices[] = {
        {eTriFalse, MLineStrip::eLocnStripInside, MLineStrip::eLocnStripInside},
        {eTriTrue, MLineStrip::eLocnStripOutside, MLineStrip::eLocnStripOutside},
        {eTriUndef, MLineStrip::eLocnStripBoundary, MLineStrip::eLocnStripOpposite},
    };
    for (const auto& c : choices) {
        const std::vector<Located> places = Places();
        Set1D set;
        std::vector<const Place*> expected;
        for (const Located& p : places) {
            set.AddTail(p.pPlace);
            if (p.eLocn != c.eGone && p.eLocn != c.eAlsoGone)
                expected.push_back(p.pPlace);
        }
        set.RemovePlaces(area, c.which);
        std::vector<const Place*> left;
        for (POSITION pos = set.GetHeadPosition(); pos;)
            left.push_back(set.GetNext(pos));
        ASSERT_EQ(left.size(), expected.size()) << c.which;
        for (size_t n = 0; n < places.size(); ++n) {
            const Place* p = places[n].pPlace;
            const bool bLeft = std::find(left.begin(), left.end(), p) != left.end();
            const bool bExpected = std::find(expected.begin(), expected.end(), p) != expected.end();
            EXPECT_EQ(bLeft, bExpected) << "place " << n << " of " << places.size() << ", which " << c.which
                                        << ", location " << places[n].eLocn << ", got "
                                        << static_cast<int>(places[n].pPlace->GetLocationWRT(area));
        }
        EXPECT_EQ(left, expected) << c.which;
    }
    area.ClearAll();
}

}  // namespace
}  // namespace ZQ::test
