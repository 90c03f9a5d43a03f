// Union, intersection and difference of area places through their boundaries.
#include "generation/Generation.h"

#include "geometry2d/regions/Set2D.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "geometry2d/primitives/BorrowedDataWords.h"
#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/DataWordNumbers.h"
#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/regions/AreaLocator.h"
#include "geometry2d/regions/Place0D.h"
#include "geometry2d/regions/Place1D.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

namespace {

// A side of no length (a corner given twice, an arc from a point to itself) bounds nothing: the loop goes on
// without it, the side before it reaching where it ended. Left in, it would be a piece of its own, cut and
// located like a side and assembled into a loop of no area.
void DropSidesOfNoLength(MLineStrip& loop)
{
    if (!loop.IsClosed() || loop.HasLineBlock())
        return;
    for (POSITION pos = loop.GetHeadPosition(); pos && loop.GetCount() > 1;) {
        const POSITION at = pos;
        MLine* e = loop.GetNext(pos);
        const bool bEmpty = e->IsZeroLength() && e->GetP() != e->GetQ();
        const POSITION posGone = bEmpty ? loop.GetConnectors().Find(e->GetP()) : nullptr;
        if (!posGone)
            continue;
        POSITION posPrev = at;
        loop.GetPrev(posPrev);
        loop.GetAt(posPrev ? posPrev : loop.GetTailPosition())->SetQRef(e->GetQ());
        loop.RemoveAt(at);
        loop.GetConnectors().RemoveAt(posGone);
        delete e->GetP();
        delete e;
    }
}

// An arc of the loop shorter than an arc can be is its chord (Place1D::StraightenShortArc): left curved, the first
// point asked of it threw, and the thin sector whose rim it was was refused.
void StraightenShortArcs(MLineStrip& loop)
{
    for (POSITION pos = loop.GetHeadPosition(); pos;)
        Place1D::StraightenShortArc(*loop.GetNext(pos));
}

// A loop that encloses nothing wider than the weld at its magnitude (its area at most its length times half the
// weld), its area summed unsigned over the triangles from its first corner: a needle whose sides run within the
// rounding of their directions of each other, as a sector about a weld wide at its rim far from the origin, whose
// every corner turns back within it. A loop that crosses itself, its lobes of equal area, is none.
bool IsNarrowerThanWeld(const MLineStrip& loop)
{
    if (loop.IsEmpty())
        return false;
    const Point2D& origin = *loop.GetHead()->GetP();
    double dTwice = 0.0;
    double dLength = 0.0;
    double dMagnitude = 0.0;
    for (POSITION pos = loop.GetHeadPosition(); pos;) {
        const MLine* e = loop.GetNext(pos);
        const Point2D& p = *e->GetP();
        const Point2D& q = *e->GetQ();
        dTwice += std::fabs((p.m_x - origin.m_x) * (q.m_y - origin.m_y) - (q.m_x - origin.m_x) * (p.m_y - origin.m_y));
        if (!e->IsStraight()) {
            const double dAngle = std::fabs(e->GetCentralAngle());
            const double r = 1.0 / std::fabs(e->GetCurvature());
            dTwice += r * r * (dAngle - std::sin(dAngle));
        }
        dLength += e->GetLength();
        dMagnitude = std::max({dMagnitude, Place::GetMagnitude(p), Place::GetMagnitude(q)});
    }
    const double dWithin = 0.5 * Set1D::WeldAt(dMagnitude) * dLength;
    // Past the largest valid coordinate neither is a number to go by.
    return dMagnitude <= zUnlimited && std::isfinite(dWithin) && 0.5 * dTwice <= dWithin;
}

// The loop's orientation; undefined where it cannot be measured.
ETri OrientationOf(MLineStrip& loop)
{
    try {
        return loop.MeasureOrientation();
    } catch (GeometryException* pException) {
        pException->Delete();
    }
    return eTriUndef;
}

// The loop, turned to run counter-clockwise (the outer loop) or clockwise (a hole), into the set, which takes over
// its points and lines. False, the loop left with them, when it has no orientation or crosses itself; a loop
// without orientation that is narrower than the weld bounds no region and is left out, as the operations drop
// such a loop from their results.
bool AddOrientedLoop(MLineStrip& loop, bool bOuter, Set1D& set)
{
    DropSidesOfNoLength(loop);
    StraightenShortArcs(loop);
    const ETri eOrientation = OrientationOf(loop);
    if (eOrientation == eTriUndef)
        return IsNarrowerThanWeld(loop);
    set.TakeStrip(loop, eOrientation != (bOuter ? eTriTrue : eTriFalse));
    return true;
}

// A loop of plain straight sides, none of no length, is measured where it lies and copied into the set turned as
// it must run: its copy measures as it does, and the copy made whole first was only emptied into the set. Measuring
// leaves such a loop as it was (an arc would be initialised).
bool AddOrientedPlainLoop(MLineStrip& loop, bool bOuter, Set1D& set)
{
    const ETri eOrientation = OrientationOf(loop);
    if (eOrientation == eTriUndef)
        return IsNarrowerThanWeld(loop);
    set.CopyPlainChain(loop, eOrientation != (bOuter ? eTriTrue : eTriFalse));
    return true;
}

bool IsPlainLoop(const MLineStrip& loop)
{
    if (!Set1D::IsPlainChain(loop))
        return false;
    for (POSITION pos = loop.GetHeadPosition(); pos;) {
        if (loop.GetNext(pos)->IsZeroLength())
            return false;
    }
    return true;
}

// The points and lines of the area's loops.
size_t ElementCount(Area& area)
{
    size_t n = 0;
    for (int i = 0; i <= area.GetLoopCount(); ++i) {
        const MLineStrip& loop = *area.GetLoop(i);
        n += static_cast<size_t>(loop.GetConnectors().GetCount() + loop.GetCount());
    }
    return n;
}

// The boundary of the area with the region on the left of every element: the outer loop counter-clockwise, the
// holes clockwise. False when a loop wider than the weld has no orientation, or a loop crosses itself.
bool AddOrientedBoundary(Area& area, Set1D& set)
{
    for (int i = 0; i <= area.GetLoopCount(); ++i) {
        if (IsPlainLoop(*area.GetLoop(i))) {
            if (!AddOrientedPlainLoop(*area.GetLoop(i), i == 0, set))
                return false;
            continue;
        }
        MLineStrip loop(*area.GetLoop(i));
        bool bOriented = false;
        try {
            bOriented = AddOrientedLoop(loop, i == 0, set);
        } catch (...) {
            loop.ClearAll();
            throw;
        }
        loop.ClearAll();
        if (!bOriented)
            return false;
    }
    return true;
}

// The elements of a region's boundary by their boxes, so that a piece is compared only with the elements near it:
// where the two boundaries run along each other every piece asks, and a walk over all elements for each made
// the operation quadratic. Built at the first question, for most pieces never ask.
class RegionSides {
public:
    RegionSides(Area& region, double dTol) : m_region(region), m_dTol(dTol) {}

    // Whether a piece runs along an element of the region's boundary, its ends and middle within dTol of it, and
    // along the nearest such element (by the farthest of the three) with the region on its right.
    struct Along {
        bool bAlong = false;
        bool bOpposite = false;
    };
    // An element of no length is no boundary (its neighbours hold its point); one of a loop whose orientation
    // cannot be told tells no way.
    Along RunsAlong(const MLine& piece, const Point2D& middle)
    {
        if (!m_bIndexed)
            Index();
        m_index.Find(Set1D::BoxOf(middle), m_near);
        Along along;
        double dNearest = m_dTol;
        for (const uint32_t i : m_near) {
            const MLine* e = m_elements[i];
            if (e->IsZeroLength() || m_sides[i] == ESide::eUnknown)
                continue;
            Point2D foot;
            const double dFarthest = std::max({e->DistSegm(middle, &foot), e->DistSegm(*piece.GetP(), nullptr),
                                               e->DistSegm(*piece.GetQ(), nullptr)});
            if (!(dFarthest < dNearest))
                continue;
            dNearest = dFarthest;
            along.bAlong = true;
            // At its middle the piece runs parallel to its chord; the element is compared where it passes that
            // middle (two circles that touch from outside turn the same way and run opposite ways there).
            Point2D tangent;
            MArc::GetTangentAt(*e, foot, tangent);
            const bool bBackwards = (*piece.GetQ() - *piece.GetP()).Prod(tangent) < 0.0;
            along.bOpposite = bBackwards == (m_sides[i] == ESide::eLeft);
        }
        return along;
    }

private:
    void Index()
    {
        std::vector<BoxIndex::Box> boxes;
        for (int i = 0; i <= m_region.GetLoopCount(); ++i) {
            MLineStrip& loop = *m_region.GetLoop(i);
            const ESide eSide = SideOf(loop, i == 0);
            for (POSITION pos = loop.GetHeadPosition(); pos;) {
                const MLine& e = *loop.GetNext(pos);
                m_elements.push_back(&e);
                m_sides.push_back(eSide);
                boxes.push_back(Set1D::BoxOf(e).Widened(m_dTol));
            }
        }
        m_index.Build(boxes);
        m_bIndexed = true;
    }

    // Where the region lies beside a loop's elements as they run.
    enum class ESide : signed char { eUnknown, eLeft, eRight };
    static ESide SideOf(MLineStrip& loop, bool bOuter)
    {
        const ETri eOrientation = OrientationOf(loop);
        if (eOrientation == eTriUndef)
            return ESide::eUnknown;
        return (eOrientation == eTriTrue) == bOuter ? ESide::eLeft : ESide::eRight;
    }

    Area& m_region;
    double m_dTol;
    bool m_bIndexed = false;
    std::vector<const MLine*> m_elements;
    std::vector<ESide> m_sides;
    BoxIndex m_index;
    std::vector<uint32_t> m_near;
};

// A set of pieces as the operation first checks it, read in one walk: the magnitude of its points (as
// Set1D::GetMagnitude gives it), the box of its lines' ends and whether a line is a curved arc.
struct PiecesExtent {
    explicit PiecesExtent(const Set1D& set)
    {
        const auto include = [this](const Point2D* pPoint) {
            if (pPoint)
                dMagnitude = std::max(dMagnitude, Place::GetMagnitude(*pPoint));
        };
        for (POSITION pos = set.GetHeadPosition(); pos;) {
            Place* pPlace = set.GetNext(pos);
            if (const Place1D* pLine = Place1D::Get1D(pPlace); pLine && pLine->Line()) {
                bCurved = bCurved || (pLine->Ln().GetType() == eLineElemArc && !pLine->Ln().IsStraight());
                for (const Point2D* p : {pLine->Ln().GetP(), pLine->Ln().GetQ()}) {
                    include(p);
                    x0 = std::min(x0, p->m_x);
                    x1 = std::max(x1, p->m_x);
                    y0 = std::min(y0, p->m_y);
                    y1 = std::max(y1, p->m_y);
                }
            } else if (const Place0D* pPoint = Place0D::Get0D(pPlace)) {
                include(pPoint->Pt());
            }
        }
    }

    static constexpr double kInf = std::numeric_limits<double>::infinity();
    double dMagnitude = 0.0;
    double x0 = kInf;
    double y0 = kInf;
    double x1 = -kInf;
    double y1 = -kInf;
    bool bCurved = false;
};

// The longer side of the box that holds the ends of both sets' lines (an arc bulges past its ends by no more than
// its radius, below 1e10).
double GetExtent(const PiecesExtent& a, const PiecesExtent& b)
{
    return std::max(std::max(a.x1, b.x1) - std::min(a.x0, b.x0), std::max(a.y1, b.y1) - std::min(a.y0, b.y0));
}

// Where a piece of one boundary lies against the other region, the piece crossing no boundary of it: inside,
// outside, or along its boundary with the region on the piece's left (the same way as a boundary with the region
// on its left) or on its right (the opposite way). The boundary is as wide as the weld (dWeld), within which the
// cuts take two boundaries for one (arcs on one circle) and the pieces' ends are joined: a piece whose middle lies
// that close runs along the boundary when it runs along one of its elements, and one that only passes that close
// lies on the side an end beyond the weld tells, else as the other boundary's copy of it runs (copied(piece), along
// the boundary, or undefined where there is none), else on its middle's side. A piece whose middle lies beyond the
// weld but within kMeetCornerWelds welds runs as the other's copy of it too, where there is one, else lies on its
// middle's side; farther, on its middle's side. Which way a piece along runs is told by the nearest element it runs
// along, else probed beside the piece, kSideProbeWidths welds away, the probe located within the rounding of the
// coordinates (dTol); where the probe cannot tell either, as the copy runs.
template <class Copied>
MLineStrip::ELocnStrip LocatePiece(AreaLocator& region, RegionSides& sides, const MLine& piece, double dTol,
                                   double dWeld, Copied copied)
{
    const auto isSide = [](MLineStrip::ELocn e) {
        return e == MLineStrip::eLocnInside || e == MLineStrip::eLocnOutside;
    };
    // The side a point near the boundary gives the piece, unless the other boundary has a copy of it.
    const auto sideUnlessCopied = [&copied, &piece](MLineStrip::ELocn e) {
        const MLineStrip::ELocnStrip eCopied = copied(piece);
        return eCopied != MLineStrip::eLocnStripUndef ? eCopied : MLineStrip::PointLocnToStripLocn(e);
    };
    Point2D middle;
    piece.GetPoint(0.5, middle);
    if (const MLineStrip::ELocn e = region.LocatePointRounded(middle, Set2D::kMeetCornerWelds * dWeld); isSide(e))
        return MLineStrip::PointLocnToStripLocn(e);
    // A corner within the weld of the other's side cuts that side there (AddCornersNear), so a side between two such
    // corners has a copy in the other boundary, though its middle may lie a rounding beyond the weld: two rectangles
    // side by side a weld apart, turned off the axes, kept both copies of the side between the corners (one running
    // as off the other region, one along it), and one pair in seventy lost its union or a difference.
    if (const MLineStrip::ELocn e = region.LocatePointRounded(middle, dWeld); isSide(e))
        return sideUnlessCopied(e);
    const RegionSides::Along along = sides.RunsAlong(piece, middle);
    if (!along.bAlong) {
        // Its middle within the weld of the boundary but the piece not along it: where an end lies beyond the weld,
        // on one side, the piece runs from the boundary to that side. Located by its middle alone, a side of a
        // circle touching another from inside within the weld, far from the origin, which ran from their touching
        // point to 1.04 welds outside the other, went as inside by 9e-10, the other's copy there as inside by a weld,
        // and the union and intersection of the discs came out empty.
        bool bEndInside = false;
        bool bEndOutside = false;
        for (const Point2D* pEnd : {piece.GetP(), piece.GetQ()}) {
            const MLineStrip::ELocn e = region.LocatePointRounded(*pEnd, dWeld);
            bEndInside = bEndInside || e == MLineStrip::eLocnInside;
            bEndOutside = bEndOutside || e == MLineStrip::eLocnOutside;
        }
        if (bEndInside != bEndOutside)
            return bEndInside ? MLineStrip::eLocnStripInside : MLineStrip::eLocnStripOutside;
        // No end tells either: the middle's own side is a rounding's guess, which the other boundary's copy of the
        // piece overrules.
        if (const MLineStrip::ELocn e = region.LocatePoint(middle); isSide(e))
            return sideUnlessCopied(e);
    }
    // A piece along the boundary runs the way of the element it lies nearest, as that element's loop runs about
    // the region: a probe beside it crossed a region narrower than the probe's reach (a thin sector 3 to 20 welds
    // wide at its rim), took it for the other way, and a sector united with itself was empty.
    if (along.bAlong)
        return along.bOpposite ? MLineStrip::eLocnStripOpposite : MLineStrip::eLocnStripBoundary;
    const Point2D& p = *piece.GetP();
    const Point2D& q = *piece.GetQ();
    // At its middle an arc runs parallel to its chord.
    const double dx = q.m_x - p.m_x;
    const double dy = q.m_y - p.m_y;
    const double dLength = std::hypot(dx, dy);
    if (dLength <= 0.0)
        return MLineStrip::eLocnStripUndef;
    const double d = std::min(Set2D::kSideProbeWidths * dWeld, 0.25 * dLength) / dLength;
    const Point2D left(middle.m_x - d * dy, middle.m_y + d * dx);
    switch (region.LocatePointRounded(left, dTol)) {
    case MLineStrip::eLocnInside:
        return MLineStrip::eLocnStripBoundary;
    case MLineStrip::eLocnOutside:
        return MLineStrip::eLocnStripOpposite;
    default:
        return copied(piece);
    }
}

// Which pieces of each boundary the result keeps: those of the first operand where they lie against the second
// region, and those of the second against the first.
bool Keeps(Set2D::EOperation op, bool bFirst, MLineStrip::ELocnStrip eLocn)
{
    switch (op) {
    case Set2D::eOpUnion:
        return eLocn == MLineStrip::eLocnStripOutside || (bFirst && eLocn == MLineStrip::eLocnStripBoundary);
    case Set2D::eOpIntersection:
        return eLocn == MLineStrip::eLocnStripInside || (bFirst && eLocn == MLineStrip::eLocnStripBoundary);
    case Set2D::eOpDifference:
        if (bFirst)
            return eLocn == MLineStrip::eLocnStripOutside || eLocn == MLineStrip::eLocnStripOpposite;
        return eLocn == MLineStrip::eLocnStripInside;
    }
    return false;
}

// A corner of one boundary within the weld of a side of the other, where the side is cut at the corner's foot.
struct Touch {
    Point2D corner;
    Point2D foot;
    const MLine* pSide;
    // The corner's own sides, from it and to it.
    const MLine* pFrom;
    const MLine* pTo;
};

// How far from a corner touching a side (Touch) a crossing of that side with one of the corner's own sides is
// taken for the corner: kSideProbeWidths welds, or where the three are straight a quarter of the shortest when
// that is more.
double TouchReach(const Touch& touch, double dWeld)
{
    double dReach = HUGE_VAL;
    for (const MLine* pLine : {touch.pSide, touch.pFrom, touch.pTo}) {
        if (!pLine)
            continue;
        if (!pLine->IsStraight())
            return Set2D::kSideProbeWidths * dWeld;
        dReach = std::min(dReach, 0.25 * pLine->GetLength());
    }
    return std::max(dReach, Set2D::kSideProbeWidths * dWeld);
}

// Drops the crossings, among the first nCrossings cuts, of a touched side with a side of the touching corner within
// its reach (TouchReach): the two boundaries meet at the corner, where the touched side is cut at its foot. A side
// of the corner that runs from it within the weld of the touched side at a slant crosses it some welds on, and
// between that crossing and the corner each boundary kept a piece along the other: too short to tell its sides
// apart a few welds past the corner, and farther on a hairpin (the corner's two sides both along the touched side,
// the two pieces running opposite ways) of which one piece was kept and the other dropped. The result's loop broke
// or forked there and was lost: two wavy circles of 2,000 to 100,000 corners, one moved between 1e-7 and 1e-3
// along x, gave union and intersection true and empty. Straight, the corner's side between the two lies within
// the weld of the touched side, and a piece through the crossing is located by a middle beyond it unless another
// cut lies as near.
void DropCrossingsAtTouches(Set1D& cuts, INT_PTR nCrossings, const std::vector<Touch>& touches, double dWeld)
{
    std::vector<BoxIndex::Box> boxes;
    std::vector<double> reaches;
    boxes.reserve(touches.size());
    reaches.reserve(touches.size());
    for (const Touch& touch : touches) {
        const Point2D& c = touch.corner;
        reaches.push_back(TouchReach(touch, dWeld));
        boxes.push_back(Set1D::BoxOf(c).Widened(reaches.back()));
    }
    BoxIndex index;
    index.Build(boxes);
    std::vector<uint32_t> near;
    POSITION pos = cuts.GetHeadPosition();
    for (INT_PTR n = 0; pos && n < nCrossings; ++n) {
        const POSITION at = pos;
        Place0D* pCut = Place0D::Get0D(cuts.GetNext(pos));
        if (!pCut || !pCut->Pt())
            continue;
        const Point2D& crossing = pCut->P();
        index.Find(Set1D::BoxOf(crossing), near);
        const bool bAtTouch = std::any_of(near.begin(), near.end(), [&](uint32_t i) {
            const Touch& t = touches[i];
            const auto holds = [&crossing, dWeld](const MLine* pLine) {
                return pLine && pLine->DistSegm(crossing, nullptr) < dWeld;
            };
            return t.corner.Dist(&crossing) <= reaches[i] && holds(t.pSide) && (holds(t.pFrom) || holds(t.pTo));
        });
        if (bAtTouch) {
            cuts.RemoveAt(at);
            delete pCut;
        }
    }
}

// Moves the ends that straight pieces of the set have at a touching corner's foot (Touch) onto the corner: both
// boundaries' pieces then meet at one point. Left at the foot, the touched side's pieces ended up to a weld from
// the corner's own pieces, and at a sharp corner whose two sides both lie within the weld of the other's sides
// the two feet lay further apart than the weld, so that the weld joined each to the corner or to the other but
// not all three, and the result's loop forked there and was lost.
void EndAtCorners(Set1D& pieces, const std::vector<Touch>& touches)
{
    std::map<std::pair<double, double>, const Point2D*> corners;
    for (const Touch& touch : touches)
        corners.emplace(std::make_pair(touch.foot.m_x, touch.foot.m_y), &touch.corner);
    if (corners.empty())
        return;
    for (POSITION pos = pieces.GetHeadPosition(); pos;) {
        Place1D* pLine = Place1D::Get1D(pieces.GetNext(pos));
        if (!pLine || !pLine->Line() || !pLine->Ln().IsStraight())
            continue;
        for (Point2D* pEnd : {pLine->Ln().GetP(), pLine->Ln().GetQ()}) {
            const auto it = corners.find(std::make_pair(pEnd->m_x, pEnd->m_y));
            if (it != corners.end()) {
                pEnd->m_x = it->second->m_x;
                pEnd->m_y = it->second->m_y;
            }
        }
    }
}

// Each touching corner (Touch) and its foot as points of the pieces, so that the weld joins the ends near either:
// the two are one point of both boundaries, within the weld of each other, but the pieces need not end at them.
// An arc cut at a foot keeps its end there (EndAtCorners moves straight pieces' alone), and a foot within a
// rounding of another cut is no cut of its own. Where the corner's own pieces went, a corner of two arcs three
// welds into a disc, at the disc's corner and within the weld of the corner's arcs, left their pieces ending at
// two feet more than the weld apart, and the corner's place less the disc was empty 1e6 to 1e7 from the origin;
// four welds in, a crossing a rounding beside one foot, just beyond the weld of the disc's corner, cut both
// boundaries there, and the piece of the disc between it and its corner, about the weld long, went.
void AddTouchPoints(Set1D& pieces, const std::vector<Touch>& touches)
{
    for (const Touch& touch : touches) {
        for (const Point2D& point : {touch.corner, touch.foot}) {
            auto pPoint = std::make_unique<Place0D>(point);
            pieces.AddTail(pPoint.get());
            pPoint.release();
        }
    }
}

// Where MeetCorners moved corners of the second operand: from where they lay to the first's corners.
using CornerMoves = std::map<std::pair<double, double>, Point2D>;

// Each corner of the second boundary that lies within kMeetCornerWelds welds of a corner of the first is moved onto
// the nearest such: two corners a weld or a little more apart whose sides run within the weld of each other (a
// region and itself moved by the weld) were neither welded nor cut at, for each lies within the weld of the
// other's side only as near its end as the weld, and the pieces along each other ended apart; every result was
// empty. The moves made.
CornerMoves MeetCorners(const Set1D& first, Set1D& second, double dWeld)
{
    CornerMoves moves;
    // The first's corners as its lines start, a corner started from twice listed twice: of corners equally near,
    // the one at the lowest address is taken, whatever the order they are listed in, so that they need no sort.
    // Each corner's box is taken as the walk reaches it, while the corner is at hand.
    const double dReach = Set2D::kMeetCornerWelds * dWeld;
    std::vector<Point2D*> mine;
    std::vector<BoxIndex::Box> at;
    mine.reserve(static_cast<size_t>(first.GetCount()));
    at.reserve(static_cast<size_t>(first.GetCount()));
    for (POSITION pos = first.GetHeadPosition(); pos;) {
        if (const Place1D* pLine = Place1D::Get1D(first.GetNext(pos)); pLine && pLine->Line()) {
            mine.push_back(pLine->Ln().GetP());
            at.push_back(Set1D::BoxOf(*mine.back()).Widened(dReach));
        }
    }
    // The second's corners each once: each moves once, from where it lay.
    DataWordNumbers<Point2D> theirs;
    std::vector<BoxIndex::Box> points;
    for (POSITION pos = second.GetHeadPosition(); pos;) {
        const Place1D* pLine = Place1D::Get1D(second.GetNext(pos));
        if (pLine && pLine->Line() && theirs.Add(pLine->Ln().GetP()) == points.size())
            points.push_back(Set1D::BoxOf(*pLine->Ln().GetP()));
    }
    // Each corner of the second with the first's near it; the first's corners stay where they are.
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    BoxIndex::FindPairs(at, points, pairs);
    for (auto it = pairs.begin(); it != pairs.end();) {
        Point2D* p = theirs[it->second];
        const Point2D* pNearest = nullptr;
        double dNearest = dReach;
        for (const uint32_t j = it->second; it != pairs.end() && it->second == j; ++it) {
            const Point2D* pMine = mine[it->first];
            const double d = pMine->Dist(p);
            if (d < dNearest || (pNearest && d == dNearest && std::less<>()(pMine, pNearest))) {
                dNearest = d;
                pNearest = pMine;
            }
        }
        if (pNearest && (p->m_x != pNearest->m_x || p->m_y != pNearest->m_y)) {
            moves.emplace(std::make_pair(p->m_x, p->m_y), *pNearest);
            p->m_x = pNearest->m_x;
            p->m_y = pNearest->m_y;
        }
    }
    return moves;
}

// Where MeetCircles moved arcs of the second operand onto circles of the first: their ends, from where they lay to
// where they went, and the curvature each moved arc took, by its ends as they lie after the moves.
struct CircleMoves {
    // An arc's ends in the order of their coordinates, and whether it turns left when run in that order: the same
    // for the arc turned round (an area's loop may run either way), another for the second arc of a circle drawn
    // as two between the same points.
    using Ends = std::tuple<std::pair<double, double>, std::pair<double, double>, bool>;
    static Ends EndsOf(const MLine& arc)
    {
        const auto p = std::make_pair(arc.GetP()->m_x, arc.GetP()->m_y);
        const auto q = std::make_pair(arc.GetQ()->m_x, arc.GetQ()->m_y);
        const bool bLeft = arc.GetCurvature() > 0.0;
        return p < q ? Ends(p, q, bLeft) : Ends(q, p, !bLeft);
    }

    CornerMoves ends;
    std::map<Ends, double> curvatures;  // the magnitude
};

// The curved arcs among the set's lines, each with its circle.
struct CurvedArcs {
    explicit CurvedArcs(const Set1D& set) : CurvedArcs(set, [](double) { return true; }) {}
    // Only the arcs whose radius (taken from the curvature, before any centre is found) keep tells.
    template <class Keep>
    CurvedArcs(const Set1D& set, Keep keep)
    {
        for (POSITION pos = set.GetHeadPosition(); pos;) {
            const Place1D* pLine = Place1D::Get1D(set.GetNext(pos));
            if (!pLine || !pLine->Line() || pLine->Ln().GetType() != eLineElemArc || pLine->Ln().IsStraight() ||
                !keep(1.0 / std::fabs(pLine->Ln().GetCurvature())))
                continue;
            auto& arc = static_cast<MArc&>(pLine->Ln());
            Circle2D circle;
            if (arc.GetCircle(circle) && std::isfinite(circle.m_centre.m_x) && std::isfinite(circle.m_centre.m_y)) {
                arcs.push_back(&arc);
                circles.push_back(circle);
            }
        }
    }

    // Keeps, of the arcs whose circles fall in one cell dCell wide in their centres and radii, the one with the
    // longest chord, in the order they came: a circle drawn as many arcs is one circle, and each arc of the other
    // boundary on it was paired with every one of them (a circle of 4,000 arcs combined with itself took 1.5 s).
    void KeepLongestPerCell(double dCell)
    {
        using Cell = std::array<int64_t, 3>;
        const auto cellOf = [dCell](double v, int64_t& n) {
            const double q = std::floor(v / dCell);
            if (!(std::fabs(q) < 4e18))
                return false;
            n = static_cast<int64_t>(q);
            return true;
        };
        std::vector<std::pair<Cell, uint32_t>> cells;
        cells.reserve(arcs.size());
        for (uint32_t i = 0; i < arcs.size(); ++i) {
            Cell cell{};
            if (cellOf(circles[i].m_centre.m_x, cell[0]) && cellOf(circles[i].m_centre.m_y, cell[1]) &&
                cellOf(circles[i].m_dRadius, cell[2]))
                cells.emplace_back(cell, i);
        }
        // By cell, the longest chord first, of equal ones the first in order.
        std::sort(cells.begin(), cells.end(), [this](const auto& a, const auto& b) {
            if (a.first != b.first)
                return a.first < b.first;
            const double da = arcs[a.second]->GetChordLength();
            const double db = arcs[b.second]->GetChordLength();
            return da != db ? da > db : a.second < b.second;
        });
        std::vector<uint32_t> kept;
        for (size_t k = 0; k < cells.size(); ++k) {
            if (k == 0 || cells[k].first != cells[k - 1].first)
                kept.push_back(cells[k].second);
        }
        std::sort(kept.begin(), kept.end());
        for (size_t k = 0; k < kept.size(); ++k) {
            arcs[k] = arcs[kept[k]];
            circles[k] = circles[kept[k]];
        }
        arcs.resize(kept.size());
        circles.resize(kept.size());
    }

    // How far the rounding of an arc's ends may move the centre found from them: half a unit in the last place of
    // their magnitude, times the radius over the half chord.
    static double CentreRounding(const MArc& arc, const Circle2D& circle)
    {
        return 0.5 * DBL_EPSILON * arc.GetEndMagnitude() * circle.m_dRadius / (0.5 * arc.GetChordLength());
    }

    std::vector<MArc*> arcs;
    std::vector<Circle2D> circles;
};

// An arc whose ends or curvature were moved finds its centre anew; one whose chord the move left shorter than an arc
// can be is that chord.
void FindCentreAnew(MArc& arc)
{
    arc.ResetMin();
    Place1D::StraightenShortArc(arc);
    arc.InitSafe(true);
}

// Circles are moved onto each other only where the rounding of the two arcs' centres together stays within this
// many welds: a short arc far from the origin has a centre a few welds or more off its circle's, and a circle moved
// onto such an arc's lay up to two welds off the first's own elsewhere (a circle of 2,000 arcs 1e6 from the origin,
// combined with itself drawn from other joints, gave an empty union).
constexpr double kCentreRoundingWelds = 0.5;

// Each curved arc of the second boundary whose circle lies within kMeetCornerWelds welds of the circle of a curved
// arc of the first (their centres' distance and their radii's difference together) is moved onto that circle: its
// ends radially onto it and its curvature to its, the circle of the nearby arc with the longest chord, whose centre
// its rounded ends place best (of the first's arcs in one cell kMeetCornerWelds welds wide, the longest only), where
// both centres are known that well (kCentreRoundingWelds). Left where they lay, circles a weld apart were one
// boundary for some pairs of arcs and two for others, cut at some corners and not at others, and their pieces' ends
// lay a rounding either side of the weld from each other: concentric discs whose radii differed by the weld lost
// their union or intersection (empty, reported as success) in one draw in ten to one in four, and one in two hundred
// did where the radii differed by 0.9 to 1 weld far from the origin. Two welds apart, where the circles now part,
// nothing else takes them for one boundary. The moves made.
CircleMoves MeetCircles(const Set1D& first, Set1D& second, double dWeld)
{
    CircleMoves moves;
    const CurvedArcs theirs(second);
    if (theirs.arcs.empty())
        return moves;
    const double dReach = Set2D::kMeetCornerWelds * dWeld;
    // The first's arcs of a radius within reach of one of the second's: most of a plate's round holes are no match
    // for a disc, and are passed over before their centres are found.
    std::vector<double> radii;
    radii.reserve(theirs.circles.size());
    for (const Circle2D& c : theirs.circles)
        radii.push_back(c.m_dRadius);
    std::sort(radii.begin(), radii.end());
    CurvedArcs mine(first, [&radii, dReach](double dRadius) {
        const auto it = std::lower_bound(radii.begin(), radii.end(), dRadius - dReach);
        return it != radii.end() && *it <= dRadius + dReach;
    });
    mine.KeepLongestPerCell(dReach);
    std::vector<BoxIndex::Box> centres;
    std::vector<BoxIndex::Box> others;
    centres.reserve(mine.circles.size());
    others.reserve(theirs.circles.size());
    for (const Circle2D& c : mine.circles)
        centres.push_back(Set1D::BoxOf(c.m_centre).Widened(dReach));
    for (const Circle2D& c : theirs.circles)
        others.push_back(Set1D::BoxOf(c.m_centre));
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    BoxIndex::FindPairs(centres, others, pairs);
    // Each moved point's place before its first move: a corner two moved arcs share moves twice.
    std::map<Point2D*, Point2D> from;
    std::vector<MArc*> moved;
    for (auto it = pairs.begin(); it != pairs.end();) {
        const uint32_t j = it->second;
        const Circle2D& own = theirs.circles[j];
        const MArc* pNearest = nullptr;
        const Circle2D* pCircle = nullptr;
        const double dOwnRounding = CurvedArcs::CentreRounding(*theirs.arcs[j], own);
        for (; it != pairs.end() && it->second == j; ++it) {
            const Circle2D& c = mine.circles[it->first];
            const double d = c.m_centre.Dist(&own.m_centre) + std::fabs(c.m_dRadius - own.m_dRadius);
            const MArc* pArc = mine.arcs[it->first];
            if (d <= dReach && dOwnRounding + CurvedArcs::CentreRounding(*pArc, c) <= kCentreRoundingWelds * dWeld &&
                (!pNearest || pArc->GetChordLength() > pNearest->GetChordLength())) {
                pNearest = pArc;
                pCircle = &c;
            }
        }
        if (!pNearest)
            continue;
        MArc& arc = *theirs.arcs[j];
        for (Point2D* p : {arc.GetP(), arc.GetQ()}) {
            bool bDefined = false;
            Point2D onCircle;
            pCircle->DistPt(*p, &bDefined, &onCircle);
            if (!bDefined)
                continue;
            from.try_emplace(p, *p);
            p->m_x = onCircle.m_x;
            p->m_y = onCircle.m_y;
        }
        arc.SetR(std::copysign(1.0 / std::fabs(pNearest->GetCurvature()), arc.GetCurvature()));
        moved.push_back(&arc);
    }
    // A neighbour not moved onto a circle, but with an end moved, as well.
    for (MArc* pArc : theirs.arcs) {
        if (from.count(pArc->GetP()) != 0 || from.count(pArc->GetQ()) != 0)
            FindCentreAnew(*pArc);
    }
    for (MArc* pArc : moved)
        moves.curvatures[CircleMoves::EndsOf(*pArc)] = std::fabs(pArc->GetCurvature());
    for (const auto& [p, was] : from)
        moves.ends.emplace(std::make_pair(was.m_x, was.m_y), *p);
    return moves;
}

// The loop's points moved as the moves say, each noted in moved when given.
void MovePoints(MLineStrip& loop, const CornerMoves& moves, std::vector<const Point2D*>* pMoved)
{
    auto& points = loop.GetConnectors();
    for (POSITION pos = points.GetHeadPosition(); pos;) {
        Point2D* p = points.GetNext(pos);
        if (const auto it = moves.find(std::make_pair(p->m_x, p->m_y)); it != moves.end()) {
            p->m_x = it->second.m_x;
            p->m_y = it->second.m_y;
            if (pMoved)
                pMoved->push_back(p);
        }
    }
}

// The area's loops moved as MeetCircles moved the operand's copies of them.
void MoveCircles(Area& area, const CircleMoves& moves)
{
    if (moves.curvatures.empty())
        return;
    std::vector<const Point2D*> movedPoints;
    for (int i = 0; i <= area.GetLoopCount(); ++i) {
        MLineStrip& loop = *area.GetLoop(i);
        movedPoints.clear();
        MovePoints(loop, moves.ends, &movedPoints);
        std::sort(movedPoints.begin(), movedPoints.end(), std::less<>());
        const auto isMoved = [&movedPoints](const Point2D* p) {
            return std::binary_search(movedPoints.begin(), movedPoints.end(), p, std::less<>());
        };
        for (POSITION pos = loop.GetHeadPosition(); pos;) {
            MLine* pLine = loop.GetNext(pos);
            if (pLine->GetType() != eLineElemArc || pLine->IsStraight())
                continue;
            auto& arc = static_cast<MArc&>(*pLine);
            const auto it = moves.curvatures.find(CircleMoves::EndsOf(arc));
            if (it != moves.curvatures.end())
                arc.SetR(std::copysign(1.0 / it->second, arc.GetCurvature()));
            if (it != moves.curvatures.end() || isMoved(arc.GetP()) || isMoved(arc.GetQ()))
                FindCentreAnew(arc);
        }
    }
}

// The corners of the area's loops moved as MeetCorners moved the operand's copies of them.
void MoveCorners(Area& area, const CornerMoves& moves)
{
    for (int i = 0; i <= area.GetLoopCount(); ++i)
        MovePoints(*area.GetLoop(i), moves, nullptr);
}

// Whether a corner of the other boundary lies where Combine takes it for a point of this one: within the weld of
// an element, or within kMeetCornerWelds welds of a corner (MeetCorners moves it there). The crossings leave such
// a corner out (none is taken within the weld of an end), and a side within the weld of a side, parallel to it,
// crosses nothing: two places whose boundaries met only so were "apart", though their union was one area.
bool HasCornerNear(const Set1D& boundary, const Set1D& other, double dWeld)
{
    const double dReach = Set2D::kMeetCornerWelds * dWeld;
    const auto linesOf = [](const Set1D& set) {
        std::vector<const MLine*> lines;
        for (POSITION pos = set.GetHeadPosition(); pos;) {
            if (const Place1D* pLine = Place1D::Get1D(set.GetNext(pos)); pLine && pLine->Line())
                lines.push_back(&pLine->Ln());
        }
        return lines;
    };
    const std::vector<const MLine*> lines = linesOf(boundary);
    const std::vector<const MLine*> others = linesOf(other);
    std::vector<BoxIndex::Box> reaches;
    std::vector<BoxIndex::Box> corners;
    reaches.reserve(lines.size());
    corners.reserve(others.size());
    for (const MLine* pLine : lines)
        reaches.push_back(Set1D::BoxOf(*pLine).Widened(dReach));
    for (const MLine* pLine : others)
        corners.push_back(Set1D::BoxOf(*pLine->GetP()));
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    BoxIndex::FindPairs(reaches, corners, pairs);
    return std::any_of(pairs.begin(), pairs.end(), [&](const std::pair<uint32_t, uint32_t>& pair) {
        const MLine& line = *lines[pair.first];
        const Point2D& corner = *others[pair.second]->GetP();
        return (!line.IsZeroLength() && line.DistSegm(corner, nullptr) < dWeld) || line.GetP()->Dist(&corner) < dReach;
    });
}

}  // namespace

// Sets of pieces that keep what they cut as the set's own; the lists of places are walked as Set1D keeps them.
class Set2DPieces : public Set1D {
public:
    using Set1D::MakeRoomToKeep;
    // Subdivide, each cut applied to every place that holds its point, not to the first only: a boundary that
    // touches itself (a vertex on another of its own edges) holds the point of a cut there twice, and the edge
    // left whole would be judged by a middle that lies on the other boundary.
    //
    // The cuts' copies join the set as its pieces where they are lines along its boundary, and there they run the
    // way the boundary they replace ran: a line cut runs as the first operand's boundary does, and a copy left so
    // in the second's pieces would turn round where the two run opposite ways (a part filling the other's hole),
    // taking both for one boundary running one way.
    void Cut(Set1D& cuts)
    {
        // Without cuts nothing changes, and the walk's index of every place would be built for nothing.
        if (cuts.IsEmpty())
            return;
        // The walk over the whole list for each cut looks, through the index, only at the places whose reach
        // holds the cut's point. The pieces a cut leaves of a place lie beside what it took, off its point: none is
        // cut by it again, and each cut adds at most a piece to each place it meets, so the work is bounded by the
        // operands.
        Walk walk(*this);
        const std::vector<bool> opposite = walk.RunsOpposite(cuts);
        std::vector<uint32_t> near;
        for (POSITION posCut = cuts.GetHeadPosition(); posCut;) {
            Place* pCut = cuts.GetNext(posCut);
            Point2D point;
            if (!pCut || !pCut->GetAny(point))
                continue;
            walk.m_index.Find(Set1D::BoxOf(point), near);
            for (uint32_t i : near)
                walk.Cut(i, point, *pCut);
        }
        Set1D replica(cuts);
        size_t nLine = 0;
        for (POSITION pos = replica.GetHeadPosition(); pos;) {
            Place1D* pLine = Place1D::Get1D(replica.GetNext(pos));
            if (pLine && nLine < opposite.size() && opposite[nLine++])
                pLine->Reverse();
        }
        TakeOver(replica);
    }
    // The set's line places in its order, each with its reach, the box of its start (a corner) and the line that ends
    // there (or null): what AddCornersNear and AddSidesNearCrossings ask of a boundary, taken from the set's places
    // as Set1D::GetReached gathered them.
    struct Sides {
        std::vector<Place*> places;
        std::vector<BoxIndex::Box> reaches;
        std::vector<BoxIndex::Box> corners;
        std::vector<const MLine*> into;

        const MLine& Line(size_t i) const { return static_cast<Place1D*>(places[i])->Ln(); }
    };
    static Sides GetSides(Set1D::Reached reached)
    {
        Sides sides;
        reached.places.resize(reached.nLines);
        reached.reaches.resize(reached.nLines);
        sides.places = std::move(reached.places);
        sides.reaches = std::move(reached.reaches);
        // By the point they end at, the last of the lines for a point where several end: an end's data word,
        // borrowed meanwhile, holds the number of the last line that ends there; any other point's word names a
        // line that does not end there, or none.
        BorrowedDataWords words;
        const size_t nSides = sides.places.size();
        words.Reserve(nSides);
        for (size_t i = 0; i < nSides; ++i) {
            if (Point2D* pEnd = sides.Line(i).GetQ()) {
                words.Borrow(pEnd);
                pEnd->SetData(i);
            }
        }
        sides.corners.reserve(nSides);
        sides.into.reserve(nSides);
        for (size_t n = 0; n < nSides; ++n) {
            const Point2D& corner = *sides.Line(n).GetP();
            const uintptr_t i = corner.GetData();
            const bool bEnds = i < nSides && sides.Line(i).GetQ() == &corner;
            sides.into.push_back(bEnds ? &sides.Line(i) : nullptr);
            sides.corners.push_back(Set1D::BoxOf(corner));
        }
        return sides;
    }
    // A cut at each corner of the other boundary that lies within the weld of a side of this one (farther than the
    // weld from the side's ends), on that side where it comes nearest: the side is cut where the other boundary
    // turns. A piece within the weld of the other boundary runs along it (LocatePiece), so a side must end where
    // the piece it runs along ends; left whole past a corner that close, it ran along nothing, was kept or dropped
    // whole, and the result lost a loop's closing piece (a part whose V reached into a plate, a corner of the V
    // 5e-9 off the plate's side: their intersection was empty). Each such corner is appended to touches.
    static void AddCornersNear(const Sides& mine, const Sides& other, Set1D& cuts, double dWeld,
                               std::vector<Touch>& touches)
    {
        std::vector<std::pair<uint32_t, uint32_t>> pairs;
        BoxIndex::FindPairs(mine.reaches, other.corners, pairs);
        for (const auto& [i, j] : pairs) {
            const MLine& side = mine.Line(i);
            const Point2D& corner = *other.Line(j).GetP();
            Point2D foot;
            if (!side.IsZeroLength() && side.DistSegm(corner, &foot) < dWeld && foot.Dist(side.GetP()) > dWeld &&
                foot.Dist(side.GetQ()) > dWeld) {
                cuts.AddTail(new Place0D(foot));
                touches.push_back({corner, foot, &side, &other.Line(j), other.into[j]});
            }
        }
    }
    // How far the rounding of the coordinates may put a crossing off a side it lies on: kCrossingRoundingUlps
    // units in the last place of the larger magnitude of the two.
    static double CrossingRounding(const MLine& side, const Point2D& crossing)
    {
        return Set2D::kCrossingRoundingUlps * DBL_EPSILON *
               std::max(side.GetEndMagnitude(), Place::GetMagnitude(crossing));
    }
    // A crossing and a side of either set whose reach holds it.
    struct Near {
        uint32_t nCrossing;
        const Sides* pSides;
        uint32_t nSide;
    };
    // Whether the straight side crosses, farther than dReach from the crossing nears[nNear] names (beyond the
    // crossings AddSidesNearCrossings takes for that one), a straight side of the other set that holds that
    // crossing: the side then runs within the weld of that other side from its own crossing to the first, and a
    // cut at the first crossing's foot as well made of that stretch a piece along that other side, which the side
    // through the first crossing ran along the other way. At a corner sharper than the weld over that stretch,
    // through a side of the other region (the wavy circles of 89,000 and 94,000 corners, a corner 1.0 to 1.8 welds
    // through, its sides crossing 22 to 35 welds apart), one of the two was kept and the other not, the result's
    // loop forked, and a place was lost or a hole filled. nears is sorted by crossing.
    static bool CrossesApart(const MLine& side, const std::vector<Near>& nears, size_t nNear,
                             const std::vector<Place0D*>& crossings, const std::vector<bool>& gone,
                             const BoxIndex& index, double dReach)
    {
        const uint32_t j = nears[nNear].nCrossing;
        const Sides* pMine = nears[nNear].pSides;
        const Point2D& crossing = crossings[j]->P();
        size_t nFirst = nNear;
        while (nFirst > 0 && nears[nFirst - 1].nCrossing == j)
            --nFirst;
        const BoxIndex::Box mine = Set1D::BoxOf(side);
        std::vector<uint32_t> near;
        bool bFound = false;
        for (size_t m = nFirst; m < nears.size() && nears[m].nCrossing == j && !bFound; ++m) {
            if (nears[m].pSides == pMine)
                continue;
            const MLine& other = nears[m].pSides->Line(nears[m].nSide);
            if (other.IsZeroLength() || !other.IsStraight() ||
                !(other.DistSegm(crossing, nullptr) <= CrossingRounding(side, crossing)))
                continue;
            // Where the two sides' boxes meet, grown by the reach: a crossing of a level side lies a rounding off
            // it.
            const BoxIndex::Box theirs = Set1D::BoxOf(other);
            const BoxIndex::Box both{std::max(mine.xmin, theirs.xmin), std::max(mine.ymin, theirs.ymin),
                                     std::min(mine.xmax, theirs.xmax), std::min(mine.ymax, theirs.ymax)};
            index.Find(both.Widened(dReach), near);
            bFound = std::any_of(near.begin(), near.end(), [&](uint32_t k) {
                const Point2D& p = crossings[k]->P();
                const double dRounding = CrossingRounding(side, p);
                return k != j && !gone[k] && p.Dist(&crossing) > dReach && side.DistSegm(p, nullptr) <= dRounding &&
                       other.DistSegm(p, nullptr) <= dRounding;
            });
        }
        return bFound;
    }
    // The crossings other than the jth that the side holds (within the rounding) within the reach of it.
    static void FindCrossingsOnSideNear(const MLine& side, uint32_t j, const std::vector<Place0D*>& crossings,
                                        const BoxIndex& index, double dRounding, double dReach,
                                        std::vector<uint32_t>& near)
    {
        const Point2D& crossing = crossings[j]->P();
        index.Find(Set1D::BoxOf(crossing).Widened(dReach), near);
        std::erase_if(near, [&](uint32_t k) {
            const Point2D& other = crossings[k]->P();
            return k == j || !(side.DistSegm(other, nullptr) <= dRounding && other.Dist(&crossing) <= dReach);
        });
    }
    // A cut at the foot of each of the first nCrossings cuts on each side of either set that passes within the
    // weld of it without holding it (farther than the weld from the side's ends): two crossings within the weld of
    // each other are one point, which lies on one of the sides they were on and only near the other. Left whole,
    // that other side ran on past the point into the other region and ended there on nothing: a wedge whose tip
    // reached between one and ten welds into a plate, its sides crossing the plate's side a tenth of that apart,
    // was lost from the union. Each such cut is appended to touches, with the crossing for its corner.
    //
    // Whether two crossings are welded and whether a side passes within the weld of one are told from coordinates
    // rounded at their magnitude, and must agree: a side is near a crossing up to kCrossingRoundingUlps units in
    // the last place beyond the weld, and a straight side is near one (not through it) where it passes farther
    // than that from it. The crossings of such a side within kSideProbeWidths welds of the crossing it passes (on
    // it within those units) are that crossing, and leave the cuts (nCrossings counts them no more). An arc is
    // near a crossing beyond the weld only where it holds no crossing of its own within those welds, its crossing
    // there having been welded into that one. Far from the origin, where two crossings one weld apart were
    // welded, the other side measured a rounding more than the weld from the point that stayed and was left
    // whole; where they were not, that side held the first crossing within its own band (Place1D::IsIn), was cut
    // there and no more at its own, beside it, which the plate's side was cut at: a sharp corner through a side,
    // its sides crossing it one weld apart, was lost from the union, or the union was the corner's place alone.
    // A corner of two arcs 4.1 welds into a disc where the disc's arcs meet, 1.2e6 from the origin, crossed the
    // disc 0.99 welds from the disc's corner, into which the crossing was welded, 1.002 welds from the corner's
    // arc: that arc was left whole, and the corner's place was lost from the union with the disc first.
    static void AddSidesNearCrossings(const Sides& sidesA, const Sides& sidesB, Set1D& cuts, INT_PTR& nCrossings,
                                      double dWeld, std::vector<Touch>& touches)
    {
        std::vector<Place0D*> crossings;
        std::vector<POSITION> positions;
        std::vector<BoxIndex::Box> at;
        POSITION pos = cuts.GetHeadPosition();
        for (INT_PTR n = 0; pos && n < nCrossings; ++n) {
            const POSITION posCut = pos;
            if (Place0D* pCut = Place0D::Get0D(cuts.GetNext(pos)); pCut && pCut->Pt()) {
                crossings.push_back(pCut);
                positions.push_back(posCut);
                at.push_back(Set1D::BoxOf(pCut->P()));
            }
        }
        // Each crossing with the sides of both sets near it, by the crossings' order, so that of two crossings each
        // near a side the other is on the first stays.
        std::vector<Near> nears;
        std::vector<std::pair<uint32_t, uint32_t>> pairs;
        for (const Sides* pSides : {&sidesA, &sidesB}) {
            BoxIndex::FindPairs(pSides->reaches, at, pairs);
            for (const auto& [i, j] : pairs)
                nears.push_back({j, pSides, i});
        }
        std::stable_sort(nears.begin(), nears.end(),
                         [](const Near& a, const Near& b) { return a.nCrossing < b.nCrossing; });
        BoxIndex index;
        index.Build(at);
        const double dReach = Set2D::kSideProbeWidths * dWeld;
        std::vector<bool> gone(crossings.size());
        std::vector<bool> kept(crossings.size());
        std::vector<uint32_t> near;
        for (size_t nNear = 0; nNear < nears.size(); ++nNear) {
            const Near& n = nears[nNear];
            const uint32_t j = n.nCrossing;
            const MLine& side = n.pSides->Line(n.nSide);
            if (gone[j] || side.IsZeroLength())
                continue;
            Point2D& crossing = crossings[j]->P();
            const double dRounding = CrossingRounding(side, crossing);
            Point2D foot;
            const double dDist = side.DistSegm(crossing, &foot);
            if (!(dDist < dWeld + dRounding && foot.Dist(side.GetP()) > dWeld && foot.Dist(side.GetQ()) > dWeld))
                continue;
            if (!side.IsStraight() && !(dDist < dWeld)) {
                FindCrossingsOnSideNear(side, j, crossings, index, dRounding, dReach, near);
                if (std::any_of(near.begin(), near.end(), [&gone](uint32_t k) { return !gone[k]; }))
                    continue;
            }
            if (side.IsStraight() && !(dDist <= dRounding) &&
                CrossesApart(side, nears, nNear, crossings, gone, index, dReach))
                continue;
            kept[j] = true;
            if (!n.pSides->places[n.nSide]->IsIn(crossing)) {
                cuts.AddTail(new Place0D(foot));
                touches.push_back({crossing, foot, &side, nullptr, nullptr});
            }
            if (!side.IsStraight() || !(dDist > dRounding))
                continue;
            FindCrossingsOnSideNear(side, j, crossings, index, dRounding, dReach, near);
            for (const uint32_t k : near) {
                if (!kept[k])
                    gone[k] = true;
            }
        }
        for (size_t k = 0; k < crossings.size(); ++k) {
            if (gone[k]) {
                cuts.RemoveAt(positions[k]);
                delete crossings[k];
                --nCrossings;
            }
        }
    }
    // Keeps the pieces of the set's lines that the operation wants against the region, turned round for the
    // second operand of a difference; every other place leaves the list. The other set's pieces: for the first
    // operand all of the second's, for the second the first's it kept.
    //
    // A piece of the second boundary that runs along the first the way whose pieces the first keeps (Twins) is
    // left to the first's copy of it, but only where the first keeps one (its ends within dWeld of the piece's):
    // a boundary within the weld of the other is cut where the other's corners lie, and its pieces then run
    // between the other's points, along the other's boundary, while the other's own pieces there lie a rounding
    // inside or outside and may go; with both copies gone a region lost a whole side and every result was empty.
    // Where a piece lies that its location cannot place, or only its middle, the other's copy decides (Copied).
    void Select(Area& region, Set2D::EOperation op, bool bFirst, double dTol, double dWeld, const Set2DPieces& other)
    {
        // The region stays as it is while its loops locate every piece, through their indexes.
        std::deque<MLineStrip::LocateBatch> batches;
        for (int i = 0; i <= region.GetLoopCount(); ++i)
            batches.emplace_back(*region.GetLoop(i));
        AreaLocator locator(region);
        OtherEnds otherEnds(other, dWeld);
        RegionSides sides(region, dWeld);
        for (POSITION pos = GetHeadPosition(); pos;) {
            const POSITION at = pos;
            Place1D* pLine = Place1D::Get1D(GetNext(pos));
            const MLineStrip::ELocnStrip eLocn =
                pLine && pLine->Line()
                    ? LocatePiece(locator, sides, pLine->Ln(), dTol, dWeld,
                                  [&otherEnds](const MLine& piece) { return otherEnds.Copied(piece); })
                    : MLineStrip::eLocnStripUndef;
            const bool bTwin = !bFirst && eLocn == Twins(op);
            if (!pLine || !pLine->Line() ||
                !(Keeps(op, bFirst, eLocn) ||
                  (bTwin && !otherEnds.Holds(pLine->Ln(), eLocn == MLineStrip::eLocnStripOpposite)))) {
                Retire(at);
                continue;
            }
            if (op == Set2D::eOpDifference && !bFirst)
                pLine->Reverse();
        }
    }
    void Join(Set2DPieces& other) { TakeOver(other); }

private:
    // Which way a piece of the second boundary runs along the first where the first keeps its own copy.
    static MLineStrip::ELocnStrip Twins(Set2D::EOperation op)
    {
        return op == Set2D::eOpDifference ? MLineStrip::eLocnStripOpposite : MLineStrip::eLocnStripBoundary;
    }
    // The ends of the other set's pieces, indexed by their starts at the first question: most pieces need no
    // look at them, and the other set may have many.
    struct OtherEnds {
        OtherEnds(const Set2DPieces& other, double dWeld) : m_other(other), m_dWeld(dWeld) {}
        // A piece longer than the weld that the side probe cannot place (a quarter of its length lies within the
        // rounding), or that only its middle places, and that the other set holds too, between the same points,
        // runs along the other boundary the way the other's copy runs; undefined where the other holds none. Far
        // from the origin a corner of one region 1.2e-5 across the other's side, there under two roundings, was cut
        // off by a piece 8e-6 long that both dropped, and their union was empty; and a disc less a smaller one
        // touching it from inside within the weld lost the crescent between them where the larger's side at its tip
        // went as outside by a hair.
        MLineStrip::ELocnStrip Copied(const MLine& piece)
        {
            if (!(piece.GetChordLength() > m_dWeld))
                return MLineStrip::eLocnStripUndef;
            if (Holds(piece, false))
                return MLineStrip::eLocnStripBoundary;
            if (Holds(piece, true))
                return MLineStrip::eLocnStripOpposite;
            return MLineStrip::eLocnStripUndef;
        }
        // A piece of the other runs between the line's ends (from its end to its start when bReversed).
        bool Holds(const MLine& line, bool bReversed)
        {
            if (!m_bIndexed)
                Index();
            const Point2D& p = bReversed ? *line.GetQ() : *line.GetP();
            const Point2D& q = bReversed ? *line.GetP() : *line.GetQ();
            std::vector<uint32_t> near;
            m_index.Find(Set1D::BoxOf(p), near);
            for (const uint32_t i : near) {
                if (m_lines[i]->GetP()->Dist(&p) <= m_dWeld && m_lines[i]->GetQ()->Dist(&q) <= m_dWeld)
                    return true;
            }
            return false;
        }

    private:
        void Index()
        {
            std::vector<BoxIndex::Box> starts;
            for (POSITION pos = m_other.GetHeadPosition(); pos;) {
                const Place1D* pLine = Place1D::Get1D(m_other.GetNext(pos));
                if (!pLine || !pLine->Line())
                    continue;
                const Point2D& p = *pLine->Ln().GetP();
                m_lines.push_back(&pLine->Ln());
                starts.push_back(Set1D::BoxOf(p).Widened(m_dWeld));
            }
            m_index.Build(starts);
            m_bIndexed = true;
        }

        const Set2DPieces& m_other;
        double m_dWeld;
        bool m_bIndexed = false;
        std::vector<const MLine*> m_lines;
        BoxIndex m_index;
    };
    // The set's walk, which also tells which way the set's lines run against the cuts.
    struct Walk : Set1D::Walk {
        using Set1D::Walk::Walk;
        // For each line cut in order (as a copy of the cuts lists them: their line places first), whether the
        // first of the set's lines that holds its point runs the other way.
        std::vector<bool> RunsOpposite(Set1D& cuts)
        {
            std::vector<bool> opposite;
            std::vector<uint32_t> near;
            for (POSITION pos = cuts.GetHeadPosition(); pos;) {
                Place1D* pCut = Place1D::Get1D(cuts.GetNext(pos));
                if (!pCut || !pCut->Line())
                    continue;
                bool bOpposite = false;
                Point2D point;
                if (pCut->GetAny(point))
                    m_index.Find(Set1D::BoxOf(point), near);
                else
                    near.clear();
                for (uint32_t i : near) {
                    Place1D* pLine = Place1D::Get1D(m_places[i]);
                    if (pLine && pLine->Line() && pLine->IsIn(point)) {
                        bOpposite = Opposite(pLine->Ln(), pCut->Ln());
                        break;
                    }
                }
                opposite.push_back(bOpposite);
            }
            return opposite;
        }
        // Two lines along each other run opposite ways: arcs on one circle turn opposite ways, straight lines
        // (and an arc short enough to be its chord) have chords pointing apart.
        static bool Opposite(const MLine& a, const MLine& b)
        {
            if (!a.IsStraight() && !b.IsStraight())
                return (a.GetCurvature() > 0.0) != (b.GetCurvature() > 0.0);
            const Point2D da = *a.GetQ() - *a.GetP();
            const Point2D db = *b.GetQ() - *b.GetP();
            return da.Prod(db) < 0.0;
        }
    };
};

bool Set2D::IsBoundaryIntersection(Place2D& a, Place2D& b)
{
    Set1D boundaryA;
    Set1D boundaryB;
    a.GetBoundary(boundaryA);
    b.GetBoundary(boundaryB);
    const double dWeld = WeldAt(std::max(boundaryA.GetMagnitude(), boundaryB.GetMagnitude()));
    // The second's arcs on the first's circles near them, as Combine takes them.
    MeetCircles(boundaryA, boundaryB, dWeld);
    return HasCornerNear(boundaryA, boundaryB, dWeld) || HasCornerNear(boundaryB, boundaryA, dWeld) ||
           boundaryA.Intersect(boundaryB);
}

bool Set2D::Combine(Place2D& a, Place2D& b, EOperation op)
{
    // The last line of defence: an element that cannot be measured where an operation needs it, or memory that
    // runs out, refuses the operands, and what the operation appended goes again.
    const INT_PTR nBefore = GetCount();
    try {
        if (CombineBoundaries(a, b, op))
            return true;
    } catch (CException* pException) {
        // Memory (CMemoryException) as well as geometry.
        pException->Delete();
    } catch (...) {
        // std::bad_alloc from the standard containers, or anything else: the operation is refused, not the
        // caller's program.
    }
    while (GetCount() > nBefore)
        delete RemoveTail();
    return false;
}

bool Set2D::CombineBoundaries(Place2D& a, Place2D& b, EOperation op)
{
    Set2DPieces piecesA;
    Set2DPieces piecesB;
    // Room for the loops' copies at once, the first's for the second's too, which join it after the selection:
    // grown copy by copy, the first's table of what it made held up to half again as much empty room through the
    // assembly of the result, where the operation's memory peaks.
    const size_t nElementsA = ElementCount(a.m_area);
    const size_t nElementsB = ElementCount(b.m_area);
    piecesA.MakeRoomToKeep(nElementsA + nElementsB);
    piecesB.MakeRoomToKeep(nElementsB);
    if (!AddOrientedBoundary(a.m_area, piecesA) || !AddOrientedBoundary(b.m_area, piecesB))
        return false;
    // Past the largest valid coordinate there is no rounding to work within, and past kLargestExtent the squared
    // distances and areas the operation measures are no numbers.
    const PiecesExtent extentA(piecesA);
    const PiecesExtent extentB(piecesB);
    const double dMagnitude = std::max(extentA.dMagnitude, extentB.dMagnitude);
    if (!(dMagnitude <= zUnlimited) || !(GetExtent(extentA, extentB) <= kLargestExtent))
        return false;
    const double dTol = Place::GetTolerance(dMagnitude);
    const double dWeld = WeldAt(dMagnitude);
    // Circles first: a corner moved onto a circle may then lie near a corner of the first on it.
    const CircleMoves circleMoves =
        extentA.bCurved && extentB.bCurved ? MeetCircles(piecesA, piecesB, dWeld) : CircleMoves{};
    const CornerMoves moves = MeetCorners(piecesA, piecesB, dWeld);
    // The first operand's pieces are located against the second region as its corners and arcs now lie: a side of
    // the second moved onto a side of the first within two welds of it runs along it, where the second as given lay
    // off it, and the first's copy was kept beside the second's (the union of two squares 1.5e-8 apart, their
    // corners moved together, was one of them).
    Area moved;
    const bool bMoved = !circleMoves.curvatures.empty() || !moves.empty();
    if (bMoved) {
        moved.Copy(b.m_area);
        MoveCircles(moved, circleMoves);
        MoveCorners(moved, moves);
    }
    Area& regionB = bMoved ? moved : b.m_area;
    // The first's places, gathered once for both the crossings and the sides near them; gathered after the corners
    // meet, whose own tables go first, so that the operation holds no more at once than it did.
    Set1D::Reached reachedA = Set1D::GetReached(piecesA);
    Set1D cuts;
    cuts.Intersect(reachedA, piecesB, dWeld);
    INT_PTR nCrossings = cuts.GetCount();
    std::vector<Touch> touches;
    {
        // Let go before the pieces are cut: held on, both boundaries' sides (80 bytes a side) stayed through the
        // assembly of the result, where the operation's memory peaks.
        const Set2DPieces::Sides sidesA = Set2DPieces::GetSides(std::move(reachedA));
        const Set2DPieces::Sides sidesB = Set2DPieces::GetSides(Set1D::GetReached(piecesB));
        Set2DPieces::AddSidesNearCrossings(sidesA, sidesB, cuts, nCrossings, dWeld, touches);
        Set2DPieces::AddCornersNear(sidesB, sidesA, cuts, dWeld, touches);
        Set2DPieces::AddCornersNear(sidesA, sidesB, cuts, dWeld, touches);
    }
    DropCrossingsAtTouches(cuts, nCrossings, touches, dWeld);
    piecesA.Cut(cuts);
    piecesB.Cut(cuts);
    EndAtCorners(piecesA, touches);
    EndAtCorners(piecesB, touches);
    piecesA.Select(regionB, op, true, dTol, dWeld, piecesB);
    piecesB.Select(a.m_area, op, false, dTol, dWeld, piecesA);
    piecesA.Join(piecesB);
    AddTouchPoints(piecesA, touches);
    const INT_PTR nBefore = GetCount();
    if (!AssembleTakingOver(piecesA, dWeld))
        return false;
    DropNarrowerThanWeld(nBefore, dWeld);
    return true;
}

void Set2D::DropNarrowerThanWeld(INT_PTR nBefore, double dWeld)
{
    // Where the operands' boundaries run within the weld of each other, the pieces between them weld into loops
    // that go out and back (or shrink to a point): they enclose nothing wider than the weld, which bounds no
    // region, so they are dropped rather than answered as places of no area. A hole that narrow is no region
    // either, and closes as a place that narrow vanishes: the tip of a sharp corner a few welds through a side,
    // cut off where its two sides' crossings were welded into one point, was a hole of no area in the side's
    // region less the corner's.
    const auto narrow = [dWeld](double dSize, const MLineStrip& loop) {
        return std::fabs(dSize) <= 0.5 * dWeld * loop.GetLength();
    };
    // Walked to from the tail: the places before nBefore may be many (CombineEach appends to one result).
    POSITION pos = GetCount() > nBefore ? GetTailPosition() : nullptr;
    for (INT_PTR n = GetCount() - 1; pos && n > nBefore; --n)
        GetPrev(pos);
    // The sizes of the holes that stay, last first: each hole is measured once, and the place's size is its outer
    // loop's less theirs in the order Place2D::GetSize takes them.
    std::vector<double> kept;
    while (pos) {
        const POSITION at = pos;
        auto* pPlace = Place2D::Get2D(GetNext(pos));
        if (!pPlace)
            continue;
        Area& area = pPlace->m_area;
        kept.clear();
        for (int i = area.GetLoopCount(); i >= 1; --i) {
            const double dHole = pPlace->GetLoopSize(i);
            if (narrow(dHole, *area.GetLoop(i)))
                area.DeleteHole(i);
            else
                kept.push_back(dHole);
        }
        double dSize = pPlace->GetLoopSize(0);
        for (auto it = kept.rbegin(); it != kept.rend(); ++it)
            dSize -= *it;
        if (narrow(dSize, area)) {
            RemoveAt(at);
            delete pPlace;
        }
    }
}

}  // namespace ZQ
