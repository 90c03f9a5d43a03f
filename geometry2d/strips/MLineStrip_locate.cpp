// Where points, lines and other strips lie against a closed polyline.
//
// A point's location is decided by the winding number of the loop about it, counted as the signed crossings of the
// loop with the ray from the point towards +x: an integer, so that points near vertices and edges get no less
// certain answers than any other. An arc crosses the ray as its chord does, and a point in the lens between the
// chord and the arc is wound once more, in the arc's sense; the same lens decides which side of the chord a point
// lies on when it lies on the chord itself. The sum of the angles the elements subtend, 2 pi times that number, is
// what the winding stands for.
#include "generation/Generation.h"

#include "geometry2d/strips/MLineStrip.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/strips/ElementCrossing.h"
#include "geometry2d/strips/LineStripLineIntersContext.h"
#include "geometry2d/strips/MLineStrip_edge.h"
#include "geometry2d/strips/QueryLines.h"
#include "geometry2d/strips/StripPosn.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

namespace {

using StripEdge::Crossing;
using StripEdge::EdgeResult;
using StripEdge::ArcEdge;
using StripEdge::StraightEdge;

bool HasCurvedElement(const MLineStrip& strip)
{
    for (POSITION pos = strip.GetHeadPosition(); pos;)
        if (!strip.GetNext(pos)->IsStraight())
            return true;
    return false;
}

}  // namespace

MLineStrip::ELocnStrip MLineStrip::PointLocnToStripLocn(ELocn e)
{
    switch (e) {
    case eLocnOnElement:
    case eLocnAtPoint:
        return eLocnStripBoundary;
    case eLocnInside:
        return eLocnStripInside;
    case eLocnOutside:
        return eLocnStripOutside;
    default:
        return eLocnStripUndef;
    }
}

MLineStrip::ELocnStrip MLineStrip::AdjustForOrientation(ELocnStrip e, bool a, bool b)
{
    if (!a && !b)
        return e;
    if (e == eLocnStripInside)
        return !a ? eLocnStripCrossing : (b ? eLocnStripContains : eLocnStripOutside);
    if (e == eLocnStripOutside)
        return !a ? eLocnStripContains : (b ? eLocnStripCrossing : eLocnStripInside);
    return e;
}

// --- Points ---

MLineStrip::ELocn MLineStrip::GetPointLocation(const Point2D& pt, bool bOriented, POSITION* pPos, double dTol)
{
    ELocn e = eLocnUndef;
    if (!LocateIndexed(pt, dTol, pPos, e))
        e = LocateWalk(pt, dTol, pPos);
    // The region of a clockwise loop is the outside of the loop.
    if (bOriented && (e == eLocnInside || e == eLocnOutside) && GetOrientation() == eTriFalse)
        return e == eLocnInside ? eLocnOutside : eLocnInside;
    return e;
}

MLineStrip::ELocn MLineStrip::GetPointLocationRounded(const Point2D& pt, bool bOriented, double dRounding)
{
    if (dRounding > kLocateTol) {
        bool bNear = false;
        if (NearIndexed(pt, dRounding, bNear)) {
            if (bNear)
                return eLocnOnElement;
        } else {
            for (POSITION pos = GetHeadPosition(); pos;) {
                const MLine* e = GetNext(pos);
                if (!e->IsZeroLength() && e->DistSegm(pt, nullptr) < dRounding)
                    return eLocnOnElement;
            }
        }
    }
    return GetPointLocation(pt, bOriented, nullptr, kLocateTol);
}

MLineStrip::ELocn MLineStrip::LocateWalk(const Point2D& pt, double dTol, POSITION* pPos)
{
    if (m_eClosed != eTriUndef && !HasCurvedElement(*this))
        return m_eClosed == eTriFalse ? eLocnUndef : GetPointLocationPointStrip(pt, dTol, pPos);
    if (m_connectors.IsEmpty())
        UpdateState(true);
    if (IsEmpty() || !IsClosed())
        return eLocnUndef;
    int nWinding = 0;
    for (POSITION pos = GetHeadPosition(); pos;) {
        const POSITION here = pos;
        const MLine* e = GetNext(pos);
        const EdgeResult r = e->IsStraight() ? StraightEdge(*e->P, *e->Q, pt, kLocateTol)
                                             : ArcEdge(static_cast<const MArc&>(*e), pt);
        if (r.bOn) {
            if (pPos)
                *pPos = here;
            // A vertex is a point of the strip, whichever element found it.
            return pt.IsSame(e->P, kLocateTol) || pt.IsSame(e->Q, kLocateTol) ? eLocnAtPoint : eLocnOnElement;
        }
        nWinding += r.nCrossing;
    }
    return nWinding != 0 ? eLocnInside : eLocnOutside;
}

MLineStrip::ELocn MLineStrip::GetPointLocationPointStrip(const Point2D& pt, double dTol, POSITION* pPos)
{
    if (m_connectors.IsEmpty())
        return eLocnUndef;
    // A point at a vertex lies on two edges as well: the vertices come first. One walk looks at both; an edge
    // hit, which is rare, waits for the vertices the walk has not yet seen.
    const auto atVertex = [&pt, dTol](const Point2D& c) {
        return std::fabs(pt.m_x - c.m_x) < dTol && std::fabs(pt.m_y - c.m_y) < dTol && pt.Dist(&c) < dTol;
    };
    int nWinding = 0;
    const Point2D* prev = m_connectors.GetTail();
    for (POSITION pos = m_connectors.GetHeadPosition(); pos;) {
        const POSITION here = pos;
        const Point2D* c = m_connectors.GetNext(pos);
        if (atVertex(*c)) {
            if (pPos)
                *pPos = here;
            return eLocnAtPoint;
        }
        const EdgeResult r = StraightEdge(*prev, *c, pt, kLocateTol);
        if (r.bOn) {
            for (POSITION rest = pos; rest;) {
                const POSITION there = rest;
                if (atVertex(*m_connectors.GetNext(rest))) {
                    if (pPos)
                        *pPos = there;
                    return eLocnAtPoint;
                }
            }
            if (pPos)
                *pPos = here;
            return pt.IsSame(prev, kLocateTol) || pt.IsSame(c, kLocateTol) ? eLocnAtPoint : eLocnOnElement;
        }
        nWinding += r.nCrossing;
        prev = c;
    }
    if (pPos)
        *pPos = m_connectors.GetTailPosition();
    return nWinding != 0 ? eLocnInside : eLocnOutside;
}

MLineStrip::ELocnStrip MLineStrip::GetLocationPointStrips(const QVPtrList<Point2D>& points)
{
    if (GetConnectorCount() < 2 || points.IsEmpty())
        return eLocnStripUndef;
    bool bIn = false;
    bool bOut = false;
    for (POSITION pos = points.GetHeadPosition(); pos;) {
        const ELocn e = GetPointLocationPointStrip(*points.GetNext(pos), kLocateTol, nullptr);
        bIn = bIn || e == eLocnInside;
        bOut = bOut || e == eLocnOutside;
        if (bIn && bOut)
            return eLocnStripCrossing;
    }
    if (bIn)
        return eLocnStripInside;
    return bOut ? eLocnStripOutside : eLocnStripBoundary;
}

// --- Lines ---

template <class ForElements>
MLineStrip::ELocnStrip MLineStrip::LocateLine(const MLine& line, Point2D** ppTouch, ForElements forElements)
{
    if (!IsClosed() || !line.P || !line.Q)
        return eLocnStripUndef;
    const ELocn a = GetPointLocation(*line.P, false, nullptr, kLocateTol);
    const ELocn b = GetPointLocation(*line.Q, false, nullptr, kLocateTol);
    if (ppTouch) {
        const auto touches = [](ELocn e) { return e >= eLocnOnElement && e <= eLocnInside; };
        *ppTouch = touches(a) ? line.P : (touches(b) ? line.Q : nullptr);
    }
    if (a == eLocnUndef || b == eLocnUndef)
        return eLocnStripUndef;

    // The ends do not tell whether the line leaves the region between them: the pieces between its crossings
    // with the boundary do.
    const QueryLines queryLines(*this);
    std::vector<double> cuts = {0.0, 1.0};
    forElements([&](const MLine& e) {
        if (e.IsZeroLength())
            return;
        Point2D pts[2];
        const int n = MArc::IntersectSegSegAny(line, e, pts, nullptr, nullptr);
        if (n == 1 || n == 2) {
            for (int i = 0; i < n; ++i)
                cuts.push_back(line.GetPointPosition(pts[i]));
        } else if (n > 2) {
            // Along the element: its ends bound the stretch.
            cuts.push_back(line.GetPointPosition(*e.P));
            cuts.push_back(line.GetPointPosition(*e.Q));
        }
    });
    std::sort(cuts.begin(), cuts.end());
    const double dLength = line.GetLength();
    bool bIn = false;
    bool bOut = false;
    for (std::size_t i = 1; i < cuts.size(); ++i) {
        const double t0 = std::max(cuts[i - 1], 0.0);
        const double t1 = std::min(cuts[i], 1.0);
        if ((t1 - t0) * dLength <= kLocateTol)
            continue;
        Point2D mid;
        line.GetPoint(0.5 * (t0 + t1), mid);
        const ELocn e = GetPointLocation(mid, false, nullptr, kLocateTol);
        bIn = bIn || e == eLocnInside;
        bOut = bOut || e == eLocnOutside;
    }
    if (bIn && bOut)
        return eLocnStripCrossing;
    if (bIn)
        return eLocnStripInside;
    return bOut ? eLocnStripOutside : eLocnStripBoundary;
}

MLineStrip::ELocnStrip MLineStrip::GetLineLocation(const MLine& line, Point2D** ppTouch)
{
    return LocateLine(line, ppTouch, [this](auto visit) {
        for (POSITION pos = GetHeadPosition(); pos;)
            visit(*GetNext(pos));
    });
}

MLineStrip::ELocnStrip MLineStrip::GetLineLocation(const MLine& line, Point2D** ppTouch,
                                                   const std::vector<const MLine*>& near)
{
    return LocateLine(line, ppTouch, [&near](auto visit) {
        for (const MLine* e : near)
            visit(*e);
    });
}

MLineStrip::ELocnStrip MLineStrip::GetLineLocationFirstEndOnThis(const MLine& line)
{
    Point2D probe;
    line.GetPoint(kFirstEndProbe, probe);
    return PointLocnToStripLocn(GetPointLocationPointStrip(probe, kLocateTol, nullptr));
}

// --- Strips ---

MLineStrip::ELocnStrip MLineStrip::GetStripLocation(MLineStrip& other, bool bKeepLines, Point2D* pTouch)
{
    if (GetConnectorCount() <= 1 || other.GetConnectorCount() <= 1 || !IsClosed() || !other.IsClosed())
        return eLocnStripUndef;
    QueryLines mine(*this);
    QueryLines theirs(other);
    InitSafe();
    other.InitSafe();

    LineStripLineIntersContext context(this);
    bool bTouchOut = false;
    bool bTouchIn = false;
    bool bMet = false;
    bool bRecord = true;
    Point2D pts[2];
    int nIndex = 0;
    for (POSITION pos = other.GetHeadPosition(); pos; ++nIndex) {
        const POSITION here = pos;
        const MLine* e = other.GetNext(pos);
        StripPosn onThis(this, false);
        StripPosn onOther(&other, false);
        onOther.m_posElem = here;
        onOther.m_nLine = nIndex;
        while (context.FindNextSegmentIntersection(*e, bRecord ? pts : nullptr, &onThis, &onOther)) {
            if (bRecord && pTouch)
                *pTouch = pts[0];
            Point2D* pCommon = nullptr;
            const Corner2D::ECornerLocn eType =
                onThis.GetIntersectionType(onOther, !bTouchOut && !bTouchIn ? &pCommon : nullptr);
            if (eType == Corner2D::eCornerCrossing) {
                return eLocnStripCrossing;
            }
            bMet = true;
            if (eType == Corner2D::eCornerRight) {
                if (bTouchIn) {
                    return eLocnStripCrossing;
                }
                bTouchOut = true;
            } else if (eType == Corner2D::eCornerLeft) {
                if (bTouchOut) {
                    return eLocnStripCrossing;
                }
                bTouchIn = true;
            }
            if ((bTouchOut || bTouchIn) && pCommon)
                bRecord = false;
        }
    }
    ELocnStrip eResult = eLocnStripUndef;
    if (!bMet)
        eResult = IsInside(other) ? eLocnStripInside : (other.IsInside(*this) ? eLocnStripContains : eLocnStripOutside);
    else if (bTouchIn || bTouchOut)
        eResult = bTouchIn ? eLocnStripInside : eLocnStripOutside;
    if (eResult != eLocnStripUndef) {
        if (bKeepLines) {
            mine.Keep();
            theirs.Keep();
        }
        return eResult;
    }
    // Only boundary pieces in common: the same boundary, the same way round or not.
    const ETri eMine = GetOrientation();
    const ETri eTheirs = other.GetOrientation();
    return eMine == eTheirs ? eLocnStripBoundary : eLocnStripOpposite;
}

MLineStrip::ELocnStrip MLineStrip::GetStripLocationNoIntersect(MLineStrip& other)
{
    const Point2D* first = other.GetFirstPoint();
    if (!first)
        return eLocnStripUndef;
    return GetPointLocation(*first, false, nullptr, kLocateTol) == eLocnInside ? eLocnStripInside
                                                                                : eLocnStripOutside;
}

bool MLineStrip::IsInside(MLineStrip& other)
{
    const Point2D* first = other.GetFirstPoint();
    // Geometrically inside the loop, whichever way it runs.
    return first && GetPointLocation(*first, false, nullptr, kLocateTol) == eLocnInside;
}

bool MLineStrip::IsIntersection(MLineStrip& other)
{
    LineStripLineIntersContext context(this);
    int nIndex = 0;
    for (POSITION pos = other.GetHeadPosition(); pos; ++nIndex) {
        const POSITION here = pos;
        const MLine* e = other.GetNext(pos);
        StripPosn onThis(this, false);
        StripPosn onOther(&other, false);
        onOther.m_posElem = here;
        onOther.m_nLine = nIndex;
        while (context.FindNextSegmentIntersection(*e, nullptr, &onThis, &onOther)) {
            if (onThis.GetIntersectionType(onOther, nullptr) == Corner2D::eCornerCrossing)
                return true;
        }
    }
    return false;
}

}  // namespace ZQ
