// Regions of many loops and sets of many places, where only the loops and places whose boxes meet are compared:
// boxes that meet around loops that lie apart, holes nested in holes, places that overlap, touch or lie apart,
// against closed forms and Boost.Geometry's union and difference of the same polygons.
#include "generation/Generation.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/regions/Place0D.h"
#include "geometry2d/regions/Place1D.h"
#include "geometry2d/regions/Place2D.h"
#include "geometry2d/regions/Set2D.h"
#include "geometry2d/strips/MLineStrip.h"
#include "platform/afx/collections/CPtrArray.h"
#include "tests/geometry2d/BoostOracle.h"

namespace ZQ::test {
namespace {

using BoostPolygon = bg::model::polygon<BoostPoint>;
using BoostMultiPolygon = bg::model::multi_polygon<BoostPolygon>;
using Corners = std::vector<Point2D>;

constexpr double kRelTol = 1e-9;

// A square about the centre, half a side wide.
Corners Square(double cx, double cy, double dHalf)
{
    return {{cx - dHalf, cy - dHalf}, {cx + dHalf, cy - dHalf}, {cx + dHalf, cy + dHalf}, {cx - dHalf, cy + dHalf}};
}

// A diamond about the centre, its corners half a diagonal away: its box is twice its area.
Corners Diamond(double cx, double cy, double dHalf)
{
    return {{cx + dHalf, cy}, {cx, cy + dHalf}, {cx - dHalf, cy}, {cx, cy - dHalf}};
}

// A strip frees its lines and points only when cleared: a strip the test keeps to itself is cleared as it goes.
struct ClearedStrip {
    void operator()(MLineStrip* pStrip) const
    {
        pStrip->ClearAll();
        delete pStrip;
    }
};
using OwnedStrip = std::unique_ptr<MLineStrip, ClearedStrip>;

OwnedStrip Loop(const Corners& corners)
{
    OwnedStrip pLoop(new MLineStrip);
    for (const Point2D& p : corners)
        pLoop->AddPoint(p, MLine::eTypeLine);
    pLoop->CloseLoop(false);
    return pLoop;
}

Place2D* NewPlace(const Corners& corners)
{
    auto* pPlace = new Place2D;
    pPlace->m_area.Replicate(*Loop(corners), nullptr, false);
    return pPlace;
}

BoostPolygon BoostOf(const Corners& corners)
{
    BoostPolygon polygon;
    for (const Point2D& p : corners)
        bg::append(polygon.outer(), BoostPoint(p.m_x, p.m_y));
    bg::correct(polygon);
    return polygon;
}

int HoleCount(Set2D& set)
{
    int n = 0;
    for (POSITION pos = set.GetHeadPosition(); pos;)
        n += Place2D::Get2D(set.GetNext(pos))->m_area.GetLoopCount();
    return n;
}

// Rows of diamonds half a pitch apart, so that every diamond's box meets its neighbours' in the rows above and
// below while the diamonds lie apart; every third holds a square hole with a diamond island in it, and that island
// a square hole of its own.
TEST(Set2D_ManyLoops, AssembledAmongLoopsWhoseBoxesMeetWithHolesInHoles)
{
    constexpr int kRows = 24;
    constexpr int kColumns = 20;
    constexpr double dHalf = 0.45;
    Set1D lines;
    int nNested = 0;
    double dExpected = 0.0;
    for (int j = 0; j < kRows; ++j) {
        for (int i = 0; i < kColumns; ++i) {
            const double cx = i + 0.5 * (j % 2);
            const double cy = 0.5 * j;
            lines.CopyStrip(*Loop(Diamond(cx, cy, dHalf)));
            dExpected += 2.0 * dHalf * dHalf;
            if ((i + j) % 3 != 0)
                continue;
            ++nNested;
            // The hole, an island in it (a diamond inside the square), and the island's hole.
            lines.CopyStrip(*Loop(Square(cx, cy, 0.2)));
            lines.CopyStrip(*Loop(Diamond(cx, cy, 0.18)));
            lines.CopyStrip(*Loop(Square(cx, cy, 0.05)));
            dExpected += -4 * 0.2 * 0.2 + 2 * 0.18 * 0.18 - 4 * 0.05 * 0.05;
        }
    }
    Set2D areas;
    ASSERT_TRUE(areas.Assemble(lines));
    EXPECT_EQ(areas.GetCount(), kRows * kColumns + nNested);
    EXPECT_EQ(HoleCount(areas), 2 * nNested);
    EXPECT_NEAR(areas.GetSize(), dExpected, kRelTol * dExpected);
    // Each island is an area of its own, after the outer loops, with one hole.
    POSITION pos = areas.FindIndex(kRows * kColumns);
    for (int k = 0; k < nNested; ++k) {
        Place2D* pIsland = Place2D::Get2D(areas.GetNext(pos));
        EXPECT_EQ(pIsland->m_area.GetLoopCount(), 1);
        EXPECT_NEAR(pIsland->GetSize(), 2 * 0.18 * 0.18 - 4 * 0.05 * 0.05, 1e-12);
    }
}

// Shapes on a grid united one by one: some rectangles overlap the square of the next cell along the row, diamonds
// only have boxes that meet their neighbours', the rest lie apart. The places are the polygons of Boost's union of
// them all, and the size is the shapes' less the overlaps.
TEST(Set2D_ManyPlaces, UniteTakesInOnlyWhatMeetsAndEqualsBoost)
{
    constexpr int kRows = 8;
    constexpr int kColumns = 12;
    const auto kind = [](int i, int j) { return (i * 7 + j * 3) % 4; };
    Set2D set;
    BoostMultiPolygon boost;
    double dExpected = 0.0;
    int nOverlaps = 0;
    for (int j = 0; j < kRows; ++j) {
        for (int i = 0; i < kColumns; ++i) {
            const double cx = 2.0 * i;
            const double cy = 2.0 * j;
            Corners shape;
            switch (kind(i, j)) {
            case 0:  // [cx + 0.3, cx + 1.7] by [cy - 0.3, cy + 0.3]: over the next cell's square by 0.1 by 0.6
                shape = {{cx + 0.3, cy - 0.3}, {cx + 1.7, cy - 0.3}, {cx + 1.7, cy + 0.3}, {cx + 0.3, cy + 0.3}};
                dExpected += 1.4 * 0.6;
                if (i + 1 < kColumns) {
                    ASSERT_GE(kind(i + 1, j), 2);
                    dExpected -= 0.1 * 0.6;
                    ++nOverlaps;
                }
                break;
            case 1:  // its box meets the boxes of the cells after it
                shape = Diamond(cx + 0.9, cy + 0.9, 0.7);
                dExpected += 2 * 0.7 * 0.7;
                break;
            default:
                shape = Square(cx, cy, 0.4);
                dExpected += 0.64;
                break;
            }
            set.Unite(NewPlace(shape));
            BoostMultiPolygon grown;
            bg::union_(boost, BoostOf(shape), grown);
            boost = grown;
        }
    }
    EXPECT_EQ(set.GetCount(), kRows * kColumns - nOverlaps);
    EXPECT_EQ(static_cast<size_t>(set.GetCount()), boost.size());
    EXPECT_NEAR(set.GetSize(), dExpected, kRelTol * dExpected);
}

// The area of a union of axis-aligned rectangles, from the cells between their distinct coordinates, and how many
// regions it makes: rectangles that overlap by some area are one.
std::pair<double, int> UnionOfRectangles(const std::vector<Corners>& shapes)
{
    struct Box {
        double x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    std::vector<double> xs, ys;
    for (const Corners& c : shapes) {
        boxes.push_back({std::min(c[0].m_x, c[2].m_x), std::min(c[0].m_y, c[2].m_y), std::max(c[0].m_x, c[2].m_x),
                         std::max(c[0].m_y, c[2].m_y)});
        xs.insert(xs.end(), {boxes.back().x0, boxes.back().x1});
        ys.insert(ys.end(), {boxes.back().y0, boxes.back().y1});
    }
    for (auto* v : {&xs, &ys}) {
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    double dArea = 0.0;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            const double cx = 0.5 * (xs[i] + xs[i + 1]), cy = 0.5 * (ys[j] + ys[j + 1]);
            if (std::any_of(boxes.begin(), boxes.end(),
                            [&](const Box& b) { return b.x0 < cx && cx < b.x1 && b.y0 < cy && cy < b.y1; }))
                dArea += (xs[i + 1] - xs[i]) * (ys[j + 1] - ys[j]);
        }
    }
    std::vector<size_t> root(boxes.size());
    std::iota(root.begin(), root.end(), 0);
    const auto find = [&root](size_t i) {
        while (root[i] != i)
            i = root[i] = root[root[i]];
        return i;
    };
    int nRegions = static_cast<int>(boxes.size());
    for (size_t a = 0; a < boxes.size(); ++a) {
        for (size_t b = a + 1; b < boxes.size(); ++b) {
            const Box &p = boxes[a], &q = boxes[b];
            if (p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1 && find(a) != find(b)) {
                root[find(a)] = find(b);
                --nRegions;
            }
        }
    }
    return {dArea, nRegions};
}

// A set of places united at once (Unite(Set2D&), UniteStrips) finds the places each one meets through an index it
// keeps for the run: the answer, and the order of its places, are those of uniting the places one by one. Among
// the places: squares, some joined by bars to their neighbours; bars that join a whole row and a column late, so
// that a grown place reaches places it lay apart from; a sliver no wider than the weld; a group 1e7 away, whose
// magnitude coarsens the weld. Boost's union is no oracle here: the bars' sides along the row's bar lead it to
// count their overlap twice.
TEST(Set2D_ManyPlaces, UnitedAtOnceAsOneByOneAndAsTheRectanglesCover)
{
    std::vector<Corners> shapes;
    for (int j = 0; j < 6; ++j) {
        for (int i = 0; i < 10; ++i) {
            shapes.push_back(Square(2.0 * i, 2.0 * j, 0.4));
            if ((i + 2 * j) % 5 == 0)
                shapes.push_back({{2.0 * i, 2.0 * j - 0.1}, {2.0 * i + 2.0, 2.0 * j - 0.1},
                                  {2.0 * i + 2.0, 2.0 * j + 0.1}, {2.0 * i, 2.0 * j + 0.1}});
        }
    }
    shapes.push_back({{-1.0, 3.9}, {19.0, 3.9}, {19.0, 4.1}, {-1.0, 4.1}});
    shapes.push_back({{5.9, -1.0}, {6.1, -1.0}, {6.1, 11.0}, {5.9, 11.0}});
    for (int k = 0; k < 3; ++k)
        shapes.push_back(Square(1e7 + 0.5 * k, 1e7, 0.4));
    const auto [dArea, nRegions] = UnionOfRectangles(shapes);
    // The sliver, no region, goes in first: the next place takes it in, however far apart.
    const Corners sliver = {{5.0, 20.0}, {5.0 + 1e-10, 20.0}, {5.0 + 1e-10, 21.0}, {5.0, 21.0}};

    Set2D oneByOne;
    Set2D places;
    CPtrArray strips;
    std::vector<OwnedStrip> loops;
    for (size_t k = 0; k < shapes.size(); ++k) {
        if (k == 0) {
            oneByOne.Unite(NewPlace(sliver));
            places.AddTail(NewPlace(sliver));
        }
        oneByOne.Unite(NewPlace(shapes[k]));
        places.AddTail(NewPlace(shapes[k]));
        loops.push_back(Loop(shapes[k]));
        strips.Add(loops.back().get());
    }
    Set2D atOnce;
    atOnce.Unite(places);
    ASSERT_EQ(atOnce.GetCount(), oneByOne.GetCount());
    for (POSITION a = atOnce.GetHeadPosition(), b = oneByOne.GetHeadPosition(); a;)
        EXPECT_EQ(Place2D::Get2D(atOnce.GetNext(a))->GetSize(), Place2D::Get2D(oneByOne.GetNext(b))->GetSize());
    Set2D fromStrips;
    fromStrips.UniteStrips(strips);
    for (Set2D* pSet : {&oneByOne, &fromStrips}) {
        EXPECT_EQ(pSet->GetCount(), nRegions);
        EXPECT_NEAR(pSet->GetSize(), dArea, kRelTol * dArea);
    }
}

// A slot across a grid of places, some of them with a hole the slot crosses: only the row it meets is cut, and
// the set equals Boost's differences place by place.
TEST(Set2D_ManyPlaces, SubtractedSlotCutsOnlyThePlacesItMeets)
{
    constexpr int kSide = 30;
    Set2D set;
    BoostMultiPolygon boost;
    for (int j = 0; j < kSide; ++j) {
        for (int i = 0; i < kSide; ++i) {
            Place2D* pPlace = NewPlace(Square(2.0 * i, 2.0 * j, 0.5));
            BoostPolygon polygon = BoostOf(Square(2.0 * i, 2.0 * j, 0.5));
            if (i % 2 == 0) {
                pPlace->m_area.AddLoop(Loop(Square(2.0 * i, 2.0 * j, 0.2)).release());
                polygon.inners().push_back(BoostOf(Square(2.0 * i, 2.0 * j, 0.2)).outer());
                bg::correct(polygon);
            }
            set.AddTail(pPlace);
            boost.push_back(polygon);
        }
    }
    const Corners slot = {{-1.0, 29.9}, {2.0 * kSide, 29.9}, {2.0 * kSide, 30.1}, {-1.0, 30.1}};
    std::unique_ptr<Place2D> pSlot(NewPlace(slot));
    ASSERT_TRUE(set.Subtract(pSlot.get()));
    BoostMultiPolygon expected;
    bg::difference(boost, BoostOf(slot), expected);
    EXPECT_EQ(static_cast<size_t>(set.GetCount()), expected.size());
    EXPECT_EQ(set.GetCount(), kSide * kSide + kSide);
    // Every other place has a hole of 0.16; the slot takes 0.2 of each place it crosses, 0.08 of that from the
    // holes it crosses.
    const double dExpected = kSide * kSide - kSide * kSide / 2 * 0.16 - kSide * 0.2 + kSide / 2 * 0.08;
    EXPECT_NEAR(set.GetSize(), dExpected, kRelTol * dExpected);
}

// A long chain of lines cut at many points: each cut breaks the first line that holds its point, the pieces a
// cut appends included, so that every cut point ends up a line end.
TEST(Set1D_ManyPlaces, SubdivideCutsEachPointsFirstLine)
{
    constexpr int kLines = 400;
    Set1D set;
    const OwnedStrip pChain(new MLineStrip);
    for (int i = 0; i <= kLines; ++i)
        pChain->AddPoint(Point2D(i, (i % 2) * 0.5), MLine::eTypeLine);
    set.CopyStrip(*pChain);
    Set1D cuts;
    std::vector<std::unique_ptr<Point2D>> points;
    for (int i = 0; i < kLines; ++i) {
        // Two cuts on each line, the second on the piece the first appends.
        for (double t : {0.25, 0.75}) {
            points.push_back(std::make_unique<Point2D>(i + t, ((i % 2) + t * (1 - 2 * (i % 2))) * 0.5));
            cuts.AddPoint(points.back().get());
        }
    }
    set.Subdivide(cuts);
    int nLines = 0;
    double dLength = 0.0;
    for (POSITION pos = set.GetHeadPosition(); pos;) {
        if (const Place1D* pLine = Place1D::Get1D(set.GetNext(pos)); pLine && pLine->Line()) {
            ++nLines;
            dLength += pLine->Ln().GetLength();
        }
    }
    EXPECT_EQ(nLines, 3 * kLines);
    EXPECT_NEAR(dLength, kLines * std::hypot(1.0, 0.5), 1e-9);
    for (const auto& pPoint : points) {
        int nEnds = 0;
        for (POSITION pos = set.GetHeadPosition(); pos;) {
            if (const Place1D* pLine = Place1D::Get1D(set.GetNext(pos)); pLine && pLine->Line())
                nEnds += (pLine->Ln().GetP()->Dist(pPoint.get()) < 1e-12) + (pLine->Ln().GetQ()->Dist(pPoint.get()) < 1e-12);
        }
        EXPECT_EQ(nEnds, 2);
    }
}

}  // namespace
}  // namespace ZQ::test
