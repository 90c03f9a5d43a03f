#include "generation/Generation.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/regions/Place0D.h"
#include "geometry2d/regions/Place1D.h"
#include "geometry2d/regions/Place2D.h"
#include "geometry2d/regions/Set2D.h"
#include "platform/afx/collections/CPtrArray.h"
#include "siblings/wqcore32/RangeR1.h"
#include "tests/geometry2d/GeometryTestSupport.h"
#include "tests/geometry2d/strips/PolylineCases.h"

namespace ZQ::test {
namespace {

using PlacePtr = std::unique_ptr<Place>;

constexpr double kPi = 3.14159265358979323846;

// The axis-aligned square [x0, x1] x [y0, y1], counter-clockwise or clockwise.
MLineStrip* Square(double x0, double y0, double x1, double y1, bool bCw = false)
{
    return bCw ? NewLoop({{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}) : NewLoop({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// An area place on the loop and the holes, which it takes.
std::unique_ptr<Place2D> AreaPlace(MLineStrip* pOuter, std::initializer_list<MLineStrip*> holes = {})
{
    auto pPlace = std::make_unique<Place2D>();
    pPlace->m_area.Replicate(*pOuter, nullptr, false);
    pOuter->ClearAll();
    delete pOuter;
    for (MLineStrip* pHole : holes)
        pPlace->m_area.AddLoop(pHole);
    return pPlace;
}

// A circle of two half arcs.
std::unique_ptr<Place2D> Disc(double cx, double cy, double r)
{
    auto* pLoop = new MLineStrip;
    pLoop->AddPoint(Point2D(cx + r, cy), MLine::eTypeLine);
    pLoop->AddArc(cx - r, cy, 1.0 / r);
    pLoop->CloseLoopArc(1.0 / r);
    pLoop->Init();
    return AreaPlace(pLoop);
}

// The square [0, 10]^2 with the hole [4, 6]^2.
std::unique_ptr<Place2D> SquareWithHole(bool bHoleCw)
{
    return AreaPlace(Square(0, 0, 10, 10), {Square(4, 4, 6, 6, bHoleCw)});
}

TEST(Place2D_Basics, CreatedEmptyReplicatedWithoutSharing)
{
    const PlacePtr created(Place::Create(Place::eDimArea));
    ASSERT_NE(Place2D::Get2D(created.get()), nullptr);
    EXPECT_TRUE(Place2D::Get2D(created.get())->m_area.IsEmptyStrip());

    auto pPlace = SquareWithHole(true);
    const PlacePtr replica(pPlace->Replicate());
    Place2D* pReplica = Place2D::Get2D(replica.get());
    ASSERT_NE(pReplica, nullptr);
    ASSERT_EQ(pReplica->m_area.GetLoopCount(), 1);
    EXPECT_NE(pReplica->m_area.GetHead(), pPlace->m_area.GetHead());
    pPlace.reset();
    EXPECT_DOUBLE_EQ(pReplica->GetSize(), 96.0);
}

TEST(Place2D_Basics, ContainsItsBoundaryAndInsideButNotTheHoles)
{
    for (const bool bHoleCw : {true, false}) {
        auto pPlace = SquareWithHole(bHoleCw);
        Point2D in(2, 2), hole(5, 5), edge(5, 4), out(11, 1);
        EXPECT_TRUE(pPlace->IsIn(in));
        EXPECT_FALSE(pPlace->IsIn(hole));
        EXPECT_TRUE(pPlace->IsIn(edge));
        EXPECT_FALSE(pPlace->IsIn(out));
    }
}

// Point and line places against an area with a hole: the hole counts as outside.
TEST(Place_LocationWRT, HolesAreOutside)
{
    auto pArea = SquareWithHole(true);
    Area& area = pArea->m_area;
    struct PointCase {
        double x, y;
        unsigned char eLocn;
    };
    for (const PointCase& c : {PointCase{2, 2, MLineStrip::eLocnStripInside},
                               PointCase{5, 5, MLineStrip::eLocnStripOutside},
                               PointCase{5, 4, MLineStrip::eLocnStripBoundary},
                               PointCase{20, 5, MLineStrip::eLocnStripOutside}}) {
        Place0D place{Point2D(c.x, c.y)};
        EXPECT_EQ(place.GetLocationWRT(area), c.eLocn) << c.x << ", " << c.y;
    }
    struct LineCase {
        double x0, y0, x1, y1;
        unsigned char eLocn;
    };
    for (const LineCase& c : {LineCase{1, 1, 3, 1, MLineStrip::eLocnStripInside},
                              LineCase{4.5, 5, 5.5, 5, MLineStrip::eLocnStripOutside},
                              LineCase{1, 5, 5, 5, MLineStrip::eLocnStripCrossing},
                              LineCase{8, 5, 12, 5, MLineStrip::eLocnStripCrossing},
                              LineCase{12, 5, 14, 5, MLineStrip::eLocnStripOutside}}) {
        Place1D place(eLineElemStraight, c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(place.GetLocationWRT(area), c.eLocn) << c.x0 << ", " << c.y0;
    }
    Place nothing;
    EXPECT_EQ(nothing.GetLocationWRT(area), MLineStrip::eLocnStripUndef);
}

TEST(Set1D_Areas, RemovesPlacesByLocation)
{
    auto pArea = SquareWithHole(true);
    for (const ETri which : {eTriFalse, eTriTrue, eTriUndef}) {
        Set1D set;
        set.AddTail(new Place0D(Point2D(2, 2)));
        set.AddTail(new Place0D(Point2D(5, 5)));
        set.AddTail(new Place0D(Point2D(0, 5)));
        set.AddTail(new Place1D(eLineElemStraight, 1, 1, 2, 2));
        set.RemovePlaces(pArea->m_area, which);
        EXPECT_EQ(set.GetCount(), which == eTriFalse ? 2 : 3) << which;
        EXPECT_EQ(set.GetPlaceCount(Place::eDimLine), which == eTriFalse ? 0 : 1) << which;
    }
}

TEST(Set1D_Areas, AreaFromTheLoopsOfTheLines)
{
    std::unique_ptr<MLineStrip> pOuter(Square(0, 0, 10, 10));
    std::unique_ptr<MLineStrip> pHole(Square(4, 4, 6, 6, true));
    Set1D set(*pOuter);
    set.CopyStrip(*pHole);
    Area area;
    ASSERT_TRUE(set.GetArea(area));
    EXPECT_EQ(area.GetElementCount(), 4);
    ASSERT_EQ(area.GetLoopCount(), 1);
    EXPECT_EQ(area.GetPointLocation(Point2D(5, 5), false, nullptr), MLineStrip::eLocnOutside);

    // A second counter-clockwise loop has no place: false, the outer loop taken.
    std::unique_ptr<MLineStrip> pOther(Square(20, 0, 30, 10));
    Set1D two(*pOuter);
    two.CopyStrip(*pOther);
    Area partial;
    EXPECT_FALSE(two.GetArea(partial));
    EXPECT_EQ(partial.GetElementCount(), 4);
    Set1D none;
    EXPECT_FALSE(none.GetArea(partial));
    for (auto* p : {pOuter.get(), pHole.get(), pOther.get()})
        p->ClearAll();
}

// Loops into areas: each outermost loop with the loops directly inside it as holes; what lies in a hole is an
// area of its own.
// A set's places in order, each as its dimension and its points' coordinates, every point numbered by the object
// it is (in order of first appearance): which places share a point shows as the same number.
std::vector<double> PlacesAndSharing(const Set1D& set)
{
    std::vector<const Point2D*> seen;
    std::vector<double> out;
    const auto point = [&](const Point2D* p) {
        const auto it = std::find(seen.begin(), seen.end(), p);
        out.insert(out.end(), {p->m_x, p->m_y, static_cast<double>(it - seen.begin())});
        if (it == seen.end())
            seen.push_back(p);
    };
    for (POSITION pos = set.GetHeadPosition(); pos;) {
        Place* pPlace = set.GetNext(pos);
        out.push_back(pPlace->m_nDim);
        if (const Place1D* pLine = Place1D::Get1D(pPlace)) {
            point(pLine->Ln().GetP());
            point(pLine->Ln().GetQ());
        } else if (const Place0D* pPoint = Place0D::Get0D(pPlace)) {
            point(pPoint->Pt());
        }
    }
    return out;
}

TEST(Set1D_PlainChain, CopiedLineByLineAsAWholeCopyTakenOver)
{
    // A closed square, an open chain and a loop whose last corner repeats its first as a point of its own.
    std::vector<std::unique_ptr<MLineStrip>> strips;
    strips.emplace_back(Square(0, 0, 2, 1));
    strips.emplace_back(std::make_unique<MLineStrip>());
    for (const auto& [x, y] : Corners{{0, 0}, {3, 1}, {4, 5}, {-1, 2}})
        strips.back()->AddPoint(Point2D(x, y), MLine::eTypeLine);
    strips.emplace_back(std::make_unique<MLineStrip>());
    for (const auto& [x, y] : Corners{{0, 0}, {1, 0}, {1, 1}, {0, 0}})
        strips.back()->AddPoint(Point2D(x, y), MLine::eTypeLine);
    for (const auto& pStrip : strips) {
        ASSERT_TRUE(Set1D::IsPlainChain(*pStrip));
        for (const bool bReverse : {false, true}) {
            SCOPED_TRACE(bReverse ? "reversed" : "as it runs");
            Set1D direct;
            direct.CopyPlainChain(*pStrip, bReverse);
            Set1D taken;
            MLineStrip copy(*pStrip);
            if (bReverse)
                copy.Reverse(true);
            taken.TakeStrip(copy);
            EXPECT_EQ(PlacesAndSharing(direct), PlacesAndSharing(taken));
        }
        pStrip->ClearAll();
    }
    // Arcs are no plain chain.
    auto pDisc = Disc(0, 0, 1);
    EXPECT_FALSE(Set1D::IsPlainChain(pDisc->m_area));
}

TEST(Set2D_Assemble, OuterLoopsTakeTheLoopsDirectlyInsideAsHoles)
{
    struct Case {
        const char* name;
        std::vector<MLineStrip*> loops;
        std::vector<int> holes;  // per area place, in order
        double dSize;
    };
    Case cases[] = {
        {"Disjoint", {Square(0, 0, 1, 1), Square(5, 0, 7, 2)}, {0, 0}, 5.0},
        {"Nested", {Square(2, 2, 3, 3), Square(0, 0, 10, 10)}, {1}, 99.0},
        {"IslandInAHole", {Square(0, 0, 10, 10), Square(1, 1, 9, 9, true), Square(4, 4, 6, 6)}, {1, 0}, 40.0},
        {"TwoHoles", {Square(0, 0, 10, 10), Square(1, 1, 2, 2), Square(5, 5, 6, 6, true)}, {2}, 98.0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set1D lines;
        for (MLineStrip* pLoop : c.loops) {
            lines.CopyStrip(*pLoop);
            pLoop->ClearAll();
            delete pLoop;
        }
        // An open chain is dropped.
        MLineStrip open;
        for (const auto& [x, y] : Corners{{20, 20}, {21, 20}, {21, 21}})
            open.AddPoint(Point2D(x, y), MLine::eTypeLine);
        lines.CopyStrip(open);
        open.ClearAll();
        Set2D areas;
        ASSERT_TRUE(areas.Assemble(lines));
        ASSERT_EQ(areas.GetCount(), static_cast<INT_PTR>(c.holes.size()));
        int i = 0;
        for (POSITION pos = areas.GetHeadPosition(); pos; ++i)
            EXPECT_EQ(Place2D::Get2D(areas.GetNext(pos))->m_area.GetLoopCount(), c.holes[static_cast<size_t>(i)]);
        EXPECT_DOUBLE_EQ(areas.GetSize(), c.dSize);
    }
}

// Loops are located against each other only where their boxes meet: an arc's box is its bulge, which holds a hole
// beyond its chord; loops side by side whose boxes touch stay apart.
TEST(Set2D_Assemble, AHoleInAnArcsBulgeIsAHoleAndLoopsSideBySideStayApart)
{
    MLineStrip dome;
    for (const auto& [x, y] : Corners{{0, 0}, {10, 0}, {10, 10}})
        dome.AddPoint(Point2D(x, y), MLine::eTypeLine);
    // A half circle of radius 5 over the top, rising to y = 15.
    dome.AddArc(0, 10, 0.2);
    dome.CloseLoop(false);
    std::unique_ptr<MLineStrip> pHole(Square(4, 11, 6, 13, true));
    std::unique_ptr<MLineStrip> pBeside(Square(10, 0, 12, 2));
    Set1D lines;
    lines.CopyStrip(dome);
    lines.CopyStrip(*pHole);
    lines.CopyStrip(*pBeside);
    Set2D areas;
    ASSERT_TRUE(areas.Assemble(lines));
    ASSERT_EQ(areas.GetCount(), 2);
    EXPECT_EQ(Place2D::Get2D(areas.GetHead())->m_area.GetLoopCount(), 1);
    EXPECT_EQ(Place2D::Get2D(areas.GetTail())->m_area.GetLoopCount(), 0);
    EXPECT_NEAR(areas.GetSize(), 100 + 12.5 * 3.14159265358979323846 - 4 + 4, 1e-9);
    for (MLineStrip* p : {&dome, pHole.get(), pBeside.get()})
        p->ClearAll();
}

// Assemble leaves the caller's set and the lines it refers to as they were: the areas hold copies. A result of
// Combine, whose pieces are its own, takes over the loops that share no point with another and copies the rest.
TEST(Set2D_Assemble, AreasHoldCopiesOfTheCallersSetAndCombineTakesOverItsOwnPieces)
{
    std::unique_ptr<MLineStrip> pCallers(Square(5, 0, 6, 1));
    Set1D lines;
    for (MLineStrip* pLoop : {Square(0, 0, 1, 1), Square(1, 1, 2, 2), Square(10, 0, 11, 1)}) {
        lines.CopyStrip(*pLoop);
        pLoop->ClearAll();
        delete pLoop;
    }
    for (POSITION pos = pCallers->GetHeadPosition(); pos;)
        lines.AddLine(pCallers->GetNext(pos));
    lines.MakeValid();  // the squares' touching corners become one point
    const INT_PTR nPlaces = lines.GetCount();
    {
        Set2D areas;
        ASSERT_TRUE(areas.Assemble(lines));
        EXPECT_EQ(lines.GetCount(), nPlaces);
        EXPECT_EQ(areas.GetCount(), 4);
        EXPECT_DOUBLE_EQ(areas.GetSize(), 4.0);
    }
    lines.Clear();  // before the caller's lines it refers to go
    ASSERT_EQ(pCallers->GetCount(), 4);
    EXPECT_DOUBLE_EQ(pCallers->GetLength(), 4.0);
    EXPECT_EQ(*pCallers->GetHead()->GetP(), Point2D(5, 0));
    pCallers->ClearAll();

    // Corners that touch: the two loops share a point. A bar cut in two: two loops of their own.
    struct Case {
        std::unique_ptr<Place2D> a, b;
        Set2D::EOperation op;
        INT_PTR nPlaces;
        double dSize;
    };
    Case cases[] = {
        {AreaPlace(Square(0, 0, 1, 1)), AreaPlace(Square(1, 1, 2, 2)), Set2D::eOpUnion, 2, 2.0},
        {AreaPlace(Square(0, 0, 3, 1)), AreaPlace(Square(1, -1, 2, 2)), Set2D::eOpDifference, 2, 2.0},
    };
    for (Case& c : cases) {
        Set2D result;
        ASSERT_TRUE(result.Combine(*c.a, *c.b, c.op));
        EXPECT_EQ(result.GetCount(), c.nPlaces);
        EXPECT_DOUBLE_EQ(result.GetSize(), c.dSize);
    }
}

TEST(Place2D_Unite, OnlyPlacesWhoseBoundariesMeet)
{
    auto a = AreaPlace(Square(0, 0, 2, 2));
    auto b = AreaPlace(Square(1, 1, 3, 3, true));
    auto apart = AreaPlace(Square(5, 5, 6, 6));
    auto inner = AreaPlace(Square(0.5, 0.5, 1.5, 1.5));
    EXPECT_FALSE(a->Unite(*a, *apart));
    EXPECT_FALSE(a->Unite(*inner));
    EXPECT_DOUBLE_EQ(a->GetSize(), 4.0);
    // Into a third place, and into an operand.
    Place2D u;
    ASSERT_TRUE(u.Unite(*a, *b));
    EXPECT_DOUBLE_EQ(u.GetSize(), 7.0);
    ASSERT_TRUE(b->Unite(*a, *b));
    EXPECT_DOUBLE_EQ(b->GetSize(), 7.0);
    EXPECT_EQ(b->m_area.GetElementCount(), 8);
}

// The operations over shapes whose results are known: squares sharing edges, a ring, discs of two arcs.
TEST(Set2D_Combine, KnownResults)
{
    struct Case {
        const char* name;
        std::unique_ptr<Place2D> a, b;
        double dUnion, dIntersection, dDifference;
        int nUnionPlaces, nDifferencePlaces;
    };
    const double r = 1.0;
    const double d = 1.0;
    const double dLens = 2 * r * r * std::acos(d / (2 * r)) - 0.5 * d * std::sqrt(4 * r * r - d * d);
    Case cases[] = {
        {"SideBySide", AreaPlace(Square(0, 0, 1, 1)), AreaPlace(Square(1, 0, 2, 1)), 2.0, 0.0, 1.0, 1, 1},
        {"SharedHalfSide", AreaPlace(Square(0, 0, 2, 2)), AreaPlace(Square(2, 1, 3, 3, true)), 6.0, 0.0, 4.0, 1, 1},
        {"OverlapAlongASide", AreaPlace(Square(0, 0, 2, 2)), AreaPlace(Square(1, 0, 3, 2)), 6.0, 2.0, 2.0, 1, 1},
        {"Equal", AreaPlace(Square(0, 0, 2, 2)), AreaPlace(Square(0, 0, 2, 2, true)), 4.0, 4.0, 0.0, 1, 0},
        {"HoleCutOut", AreaPlace(Square(0, 0, 10, 10)), AreaPlace(Square(4, 4, 6, 6)), 100.0, 4.0, 96.0, 1, 1},
        {"Apart", AreaPlace(Square(0, 0, 1, 1)), AreaPlace(Square(3, 0, 4, 1)), 2.0, 0.0, 1.0, 2, 1},
        {"CutInTwo", AreaPlace(Square(0, 0, 3, 1)), AreaPlace(Square(1, -1, 2, 2)), 5.0, 1.0, 2.0, 1, 2},
        {"RingAndSquare", SquareWithHole(true), AreaPlace(Square(3, 3, 7, 7)), 100.0, 12.0, 84.0, 1, 1},
        {"Discs", Disc(0, 0, r), Disc(d, 0, r), 2 * kPi * r * r - dLens, dLens, kPi * r * r - dLens, 1, 1},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set2D unionSet, intersection, difference;
        ASSERT_TRUE(unionSet.Combine(*c.a, *c.b, Set2D::eOpUnion));
        ASSERT_TRUE(intersection.Combine(*c.a, *c.b, Set2D::eOpIntersection));
        ASSERT_TRUE(difference.Combine(*c.a, *c.b, Set2D::eOpDifference));
        EXPECT_NEAR(unionSet.GetSize(), c.dUnion, 1e-9);
        EXPECT_NEAR(intersection.GetSize(), c.dIntersection, 1e-9);
        EXPECT_NEAR(difference.GetSize(), c.dDifference, 1e-9);
        EXPECT_EQ(unionSet.GetCount(), c.nUnionPlaces);
        EXPECT_EQ(difference.GetCount(), c.nDifferencePlaces);
    }
}

// Each place is listed once after an intersection, so clearing frees each once (the sanitizer checks).
TEST(Set2D_Operations, IntersectSubtractAndUniteWithAPlace)
{
    Set2D set;
    set.AddTail(AreaPlace(Square(0, 0, 2, 2)).release());
    set.AddTail(AreaPlace(Square(5, 0, 7, 2)).release());
    auto band = AreaPlace(Square(1, -1, 6, 1));
    Set2D copy(set);
    set.Intersect(band.get());
    EXPECT_EQ(set.GetCount(), 2);
    EXPECT_DOUBLE_EQ(set.GetSize(), 2.0);
    Place1D line(eLineElemStraight, 0, 0, 1, 1);
    set.Intersect(&line);
    EXPECT_TRUE(set.IsEmpty());

    // The copy is a set of its own places.
    copy.Subtract(band.get());
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_DOUBLE_EQ(copy.GetSize(), 6.0);
    copy.Subtract(&line);
    EXPECT_EQ(copy.GetCount(), 2);

    // The band joins both squares into one place.
    copy.Unite(band.release());
    ASSERT_EQ(copy.GetCount(), 1);
    EXPECT_DOUBLE_EQ(copy.GetSize(), 16.0);
    copy.Unite(nullptr);
    EXPECT_EQ(copy.GetCount(), 1);
}

TEST(Set2D_Operations, UniteStripsIntoAreas)
{
    std::unique_ptr<MLineStrip> strips[] = {std::unique_ptr<MLineStrip>(Square(0, 0, 2, 2)),
                                            std::unique_ptr<MLineStrip>(Square(1, 1, 3, 3)),
                                            std::unique_ptr<MLineStrip>(Square(10, 0, 11, 1))};
    CPtrArray array;
    for (auto& pStrip : strips)
        array.Add(pStrip.get());
    Set2D set;
    set.AddTail(AreaPlace(Square(-5, -5, -4, -4)).release());
    set.UniteStrips(array);
    EXPECT_EQ(set.GetCount(), 2);
    EXPECT_DOUBLE_EQ(set.GetSize(), 8.0);
    for (auto& pStrip : strips)
        pStrip->ClearAll();
}

// Line places on arcs of one circle subtract along the circle, whichever way each runs.
TEST(Set1D_SubtractArcs, TheCoveredStretchOfTheCircleGoes)
{
    const auto arcPlace = [](double a0, double a1) {
        auto pPlace = std::make_unique<Place1D>(static_cast<unsigned char>(eLineElemArc));
        auto& arc = static_cast<MArc&>(pPlace->Ln());
        EXPECT_TRUE(arc.Define(Point2D(0, 0), 2.0, a0, a1));
        return pPlace;
    };
    struct Case {
        double a0, a1;  // the cut
        int nPieces;    // line places left
        double dLength;
    };
    for (const Case& c : {Case{0.5, 1.0, 2, 2.0 * 1.0}, Case{1.0, 0.5, 2, 2.0 * 1.0}, Case{-1.0, 0.5, 1, 2.0 * 1.0},
                          Case{-1.0, 2.0, 0, 0.0}, Case{2.0, 3.0, 1, 2.0 * 1.5}}) {
        Set1D set;
        Place1D* pPlace = arcPlace(0.0, 1.5).release();
        set.AddTail(pPlace);
        auto pCut = arcPlace(c.a0, c.a1);
        if (!set.SubtractSubPlace(pPlace, pCut.get()))
            set.RemoveAt(set.Find(pPlace)), delete pPlace;
        double dLength = 0.0;
        for (POSITION pos = set.GetHeadPosition(); pos;) {
            if (Place1D* pLine = Place1D::Get1D(set.GetNext(pos)))
                dLength += pLine->Ln().GetLength();
        }
        EXPECT_EQ(set.GetPlaceCount(Place::eDimLine), c.nPieces) << c.a0 << " " << c.a1;
        EXPECT_NEAR(dLength, c.dLength, 1e-9) << c.a0 << " " << c.a1;
    }
}

// A caller's line that a set cuts keeps the caller's points, which the set never frees; the cut end is a point
// the set owns.
TEST(Set1D_CallersLine, CutLineKeepsTheCallersPoints)
{
    Point2D p(0, 0), q(10, 0);
    MLine line(&p, &q);
    {
        Set1D set;
        set.AddLine(&line);
        Set1D cuts;
        cuts.AddTail(new Place1D(eLineElemStraight, 6, 0, 12, 0));
        set.Subdivide(cuts);
        EXPECT_EQ(line.GetP(), &p);
        EXPECT_NE(line.GetQ(), &q);
        EXPECT_POINT_NEAR(*line.GetQ(), 6.0, 0.0);
        line.SetQRef(&q);
    }
    EXPECT_DOUBLE_EQ(q.m_x, 10.0);
    EXPECT_DOUBLE_EQ(p.m_x, 0.0);
}

}  // namespace
}  // namespace ZQ::test
