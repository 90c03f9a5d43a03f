// Finding ends, elements and crossings on a polyline, and sampling it.
#include "generation/Generation.h"

#include "geometry2d/strips/MLineStrip.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "geometry2d/strips/LineStripLineIntersContext.h"
#include "platform/afx/CException.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/RangePos.h"
#include "siblings/wqcore32/SetR1.h"

namespace ZQ {

namespace {

// Appends a new copy of the point unless the list holds one at the same place already, within the tolerance of
// the computed crossing (a crossing at a vertex is found on both elements there).
int AppendNew(QVPtrList<Point2D>& list, const Point2D& pt, double dTol)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
        if (list.GetNext(pos)->IsSame(&pt, dTol))
            return 0;
    list.AddTail(new Point2D(pt));
    return 1;
}

}  // namespace

// --- Ends ---

unsigned char MLineStrip::FindEnd(const Point2D* pt) const
{
    if (IsEmpty())
        return 3;
    // Ends are told by identity: another point with the same coordinates answers 3, and a point
    // that is both first and last answers 0.
    if (pt == GetFirstPoint())
        return 0;
    return pt == GetLastPoint() ? 1 : 3;
}

unsigned char MLineStrip::FindEndGeom(const Point2D& pt, double dTol) const
{
    if (IsEmpty())
        return 3;
    if (GetHead()->P->DistMax(&pt) <= dTol)
        return 0;
    return GetTail()->Q->DistMax(&pt) <= dTol ? 1 : 3;
}

// Returns the strip's own point at the end where pt lies or, with bConnect, puts pt there and
// returns it. When pt is that end already the answer is null, but nEnd still tells which end.
Point2D* MLineStrip::FindEndGeom2(Point2D* pt, double dTol, bool bConnect, unsigned char& nEnd)
{
    nEnd = 3;
    if (!pt || IsClosed())
        return nullptr;
    nEnd = FindEndGeom(*pt, dTol);
    if (nEnd >= 2)
        return nullptr;
    Point2D* e = GetEndConnector(nEnd == 0);
    if (pt == e)
        return nullptr;
    if (!bConnect)
        return e;
    if (nEnd == 0)
        GetHead()->SetEnd(0, pt);
    else
        GetTail()->SetEnd(1, pt);
    return pt;
}

// Matches by point identity: P must be a connector and Q its neighbour on either side, so a line
// running against the strip is found too. The position returned is P's in the connector list, not
// an element's.
POSITION MLineStrip::FindLineRetEnd(const MLine* pLine) const
{
    if (!pLine)
        return nullptr;
    const POSITION pos = m_connectors.Find(pLine->P);
    if (!pos)
        return nullptr;
    const bool bClosed = IsClosed();
    POSITION after = pos;
    POSITION before = pos;
    m_connectors.Next(after, true, bClosed);
    m_connectors.Next(before, false, bClosed);
    if ((after && m_connectors.GetAt(after) == pLine->Q) || (before && m_connectors.GetAt(before) == pLine->Q))
        return pos;
    return nullptr;
}

POSITION MLineStrip::FindLineEnd(POSITION pos) const { return pos ? FindLineRetEnd(GetAt(pos)) : nullptr; }

POSITION MLineStrip::FindPointGeom(const Point2D* pt) const
{
    if (!pt)
        return nullptr;
    for (POSITION pos = m_connectors.GetHeadPosition(); pos;) {
        const POSITION here = pos;
        if (m_connectors.GetNext(pos)->IsSame(pt, zTolerance))
            return here;
    }
    return nullptr;
}

// Does by place what FindLineRetEnd does by identity. With connectors A, B, C, a line from C to B
// is found at C and *pbReversed becomes true; on failure *pbReversed keeps its old value.
POSITION MLineStrip::FindLineGeom(const MLine* pLine, bool* pbReversed) const
{
    if (!pLine)
        return nullptr;
    const POSITION pos = FindPointGeom(pLine->P);
    if (!pos)
        return nullptr;
    const bool bClosed = IsClosed();
    POSITION after = pos;
    POSITION before = pos;
    m_connectors.Next(after, true, bClosed);
    m_connectors.Next(before, false, bClosed);
    if (after && m_connectors.GetAt(after)->IsSame(pLine->Q, zTolerance)) {
        if (pbReversed)
            *pbReversed = false;
        return pos;
    }
    if (before && m_connectors.GetAt(before)->IsSame(pLine->Q, zTolerance)) {
        if (pbReversed)
            *pbReversed = true;
        return pos;
    }
    return nullptr;
}

// --- Searches ---

POSITION MLineStrip::FindNearestLine(const Point2D& pt, double* pDist) const
{
    // pDist goes both ways: the largest distance accepted on entry, the distance found on return,
    // or kNoDistance when nothing qualified. A caller that reuses the variable must set the limit
    // again.
    const double dMax = pDist ? *pDist : kNoLimit;
    double dBest = kNoDistance;
    POSITION found = nullptr;
    for (POSITION pos = GetHeadPosition(); pos;) {
        const POSITION here = pos;
        const MLine* e = GetNext(pos);
        // An element of no length has no inside to project onto.
        if (e->IsZeroLength())
            continue;
        Point2D foot;
        if (e->IsStraight()) {
            // The foot must fall strictly between the ends: on an element of length 10, t = 0 and
            // t = 10 are passed over, so a point nearest to a vertex may find nothing.
            const double t = e->FindPtToLineProjection(pt, &foot);
            if (t <= 0.0 || t >= e->GetLength())
                continue;
        } else {
            const auto& arc = static_cast<const MArc&>(*e);
            if (arc.Dist(pt, &foot, false, true) < 0.0)
                continue;
            const double t = arc.GetPointPosition(foot);
            if (t <= 0.0 || t >= 1.0)
                continue;
        }
        const double d = pt.Dist(&foot);
        // A later element wins only by more than zTolerance, so equal distances keep the element
        // nearest the head.
        if (d <= dMax && (!found || d < dBest - zTolerance)) {
            dBest = d;
            found = here;
        }
    }
    if (pDist)
        *pDist = dBest;
    return found;
}

// The interval is half open, so a value at a shared vertex goes to the element that starts there:
// with elements 0 to 5 and 5 to 8, v = 5 gives the second.
POSITION MLineStrip::FindProjectedLine(double v, int nAxis) const
{
    if (IsEmpty())
        return nullptr;
    for (POSITION pos = GetHeadPosition(); pos;) {
        const POSITION here = pos;
        const MLine* e = GetNext(pos);
        if (e->P->Get(nAxis) <= v && e->Q->Get(nAxis) > v)
            return here;
    }
    // The loop leaves out the strip's very end. In that example v = 8 gives the tail here, as does
    // 20, while -1 gives null.
    return v > GetTail()->Q->Get(nAxis) - zTolerance ? GetTailPosition() : nullptr;
}

bool MLineStrip::IsSameGeom(const MLineStrip& other) const
{
    POSITION mine = m_connectors.GetHeadPosition();
    POSITION theirs = other.m_connectors.GetHeadPosition();
    while (mine && theirs) {
        if (!m_connectors.GetNext(mine)->IsSame(other.m_connectors.GetNext(theirs), zTolerance))
            return false;
    }
    return true;
}

bool MLineStrip::IsStraightAll() const
{
    for (POSITION pos = GetHeadPosition(); pos;)
        if (!GetNext(pos)->IsStraight())
            return false;
    return true;
}

// --- Intersections ---

int MLineStrip::GetIntersections(const MLine& line, QVPtrList<Point2D>* pList) const
{
    MakeQueryLines();
    int nFound = 0;
    for (POSITION pos = GetHeadPosition(); pos;) {
        Point2D pts[2];
        const MLine& e = *GetNext(pos);
        const int n = MArc::IntersectSegSegAny(e, line, pts, nullptr, nullptr);
        if (n <= 0)
            continue;
        // Without a list the first element that meets the line settles the answer, so the result
        // is not a total. A code above 2, such as kCollinear, is no number of points and ends the
        // search too.
        if (!pList || n > 2)
            return n;
        const double dTol = MArc::GetCrossingToleranceAny(e, line);
        for (int i = 0; i < n; ++i)
            nFound += AppendNew(*pList, pts[i], dTol);
    }
    return nFound;
}

int MLineStrip::GetIntersections(const MLineStrip& other, QVPtrList<Point2D>* pList) const
{
    int nFound = 0;
    for (POSITION pos = GetHeadPosition(); pos;) {
        // The passes share pList, so the inner call counts only points that no earlier element
        // added, and the sum stays a count of distinct points.
        const int n = other.GetIntersections(*GetNext(pos), pList);
        if (n <= 0)
            continue;
        if (!pList || n > 2)
            return n;
        nFound += n;
    }
    return nFound;
}

int MLineStrip::FindSegmentIntersection(const MLine& seg, CArray<Point2D, Point2D>* pPoints, RangePos* pRange) const
{
    if (IsEmpty())
        return 0;
    const bool bCyclic = pRange != nullptr;
    POSITION pos = pRange && pRange->m_posFirst ? pRange->m_posFirst : GetHeadPosition();
    const POSITION last = pRange && pRange->m_posLast ? pRange->m_posLast : GetTailPosition();
    // The count holds a cyclic walk to one round. With five elements and a range from the fourth
    // to the second, the order is fourth, fifth, first, second.
    for (INT_PTR nLeft = GetCount(); pos && nLeft > 0; --nLeft) {
        const POSITION here = pos;
        const MLine* e = Next(pos, true, bCyclic);
        Point2D pts[2];
        MLine::ELocn onSeg[2] = {MLine::eLocnUndef, MLine::eLocnUndef};
        const int n = MArc::IntersectSegSegAny(*e, seg, pts, nullptr, onSeg);
        // The first crossing has to lie strictly inside seg; an overlap, whose code is above 2, is
        // passed over.
        if ((n == 1 || n == 2) && onSeg[0] == MLine::eLocnInside) {
            if (pPoints) {
                for (int i = 0; i < n; ++i)
                    pPoints->Add(pts[i]);
            }
            return n;
        }
        if (here == last)
            break;
    }
    return 0;
}

bool MLineStrip::GetLineIntersInternal(const MLine& line, SetR1& set, bool bCollinear)
{
    return LineStripLineIntersContext(this).GetLineIntersInternal(line, set, bCollinear, nullptr, true);
}

bool MLineStrip::GetSegmentIntersInternal(const MLine& line, SetR1& set, bool bCollinear)
{
    return LineStripLineIntersContext(this).GetSegmentIntersInternal(line, set, bCollinear);
}

bool MLineStrip::GetSegmentIntersExternal(const MLine& line, SetR1& set, bool bCollinear)
{
    // Only this one of the three wrappers turns an exception into false; the others let it
    // through.
    try {
        return LineStripLineIntersContext(this).GetSegmentIntersExternal(line, set, bCollinear);
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

// --- Sampling ---

void MLineStrip::Sample(double dDeviation, CArray<double, double>& coords) const
{
    const bool bClosed = IsClosed();
    for (POSITION pos = GetHeadPosition(); pos;) {
        const bool bFirst = pos == GetHeadPosition();
        const MLine* e = GetNext(pos);
        CArray<double, double> scratch;
        // Since pos has moved on, null marks the last element. The flags are true where an
        // element's start, or a closed strip's final end, is a vertex the walk has met before.
        e->SampleDeviation(dDeviation, !bFirst, !pos && bClosed, scratch);
        coords.Append(scratch);
    }
}

// Marks in two steps: points whose angle lies above b become primary on their own, then points
// above the other limit, a, join if they lie close to a primary neighbour.
void MLineStrip::MarkNonClosedCurvePoints(double a, double b)
{
    std::vector<Point2D*> points;
    for (POSITION pos = m_connectors.GetHeadPosition(); pos;) {
        Point2D* p = m_connectors.GetNext(pos);
        if (!p)
            break;
        points.push_back(p);
    }
    const size_t n = points.size();
    if (n < 2)
        return;
    // A node of two lines, valid, whose chord angle lies strictly inside (dLow, kMarkAngleCeiling).
    const auto inWindow = [](Point2D* p, double dLow) {
        const Point2DEx* pEx = Point2DEx::GetEx(p, false);
        if (!pEx || pEx->GetCount() != 2 || !pEx->IsValid())
            return false;
        const double dAngle = pEx->GetMinAngle(nullptr);
        return dAngle > dLow && dAngle < kMarkAngleCeiling;
    };
    // Stays negative when no two consecutive points are primary; without a spacing to go by, the
    // growing step is left out.
    double dSpread = -1.0;
    for (size_t i = 0; i < n; ++i) {
        Point2D* p = points[i];
        if (inWindow(p, b))
            p->SetPrimary(true);
        if (i > 0 && p->IsPrimary() && points[i - 1]->IsPrimary())
            dSpread = std::max(dSpread, p->Dist(points[i - 1]));
    }
    if (dSpread < 0.0)
        return;
    const bool bClosed = IsClosed();
    const auto flaggedNear = [dSpread](Point2D* p, Point2D* pOther) {
        return pOther && pOther->IsPrimary() && p->Dist(pOther) < 2.0 * dSpread;
    };
    // A mark at index i can qualify i - 1 only in the next pass, so passes repeat until one
    // changes nothing. Each repeat costs a new mark, so n points bound them.
    for (bool bChanged = true; bChanged;) {
        bChanged = false;
        for (size_t i = 0; i < n; ++i) {
            Point2D* p = points[i];
            if (p->IsPrimary() || !inWindow(p, a))
                continue;
            Point2D* pPrev = i > 0 ? points[i - 1] : nullptr;
            Point2D* pNext = i + 1 < n ? points[i + 1] : (bClosed ? points[0] : nullptr);
            if (flaggedNear(p, pPrev) || flaggedNear(p, pNext)) {
                p->SetPrimary(true);
                bChanged = true;
            }
        }
    }
}

}  // namespace ZQ
