// The intersections of the straight segment. They fill intersection records, which carry strip positions, and so
// live here with the records rather than in the primitives' folder.
#include "generation/Generation.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/strips/LinesIntersInfo.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/RangeR1.h"

namespace ZQ {

namespace {

// Locations 1 to 4 lie on an element.
bool IsOnElement(MLine::ELocn e)
{
    return e < MLine::eLocnBeforeP;
}

// Where the natural position s lies on an element of length dLength. The ends' bands lie inside the element;
// before and beyond have no band, so that a crossing just outside an end is not taken for the end.
MLine::ELocn LocateCrossing(double s, double dLength)
{
    if (s < 0.0)
        return MLine::eLocnBeforeP;
    if (s > dLength)
        return MLine::eLocnBeyondQ;
    if (s < zTolerance)
        return MLine::eLocnAtP;
    if (s > dLength - zTolerance)
        return MLine::eLocnAtQ;
    return MLine::eLocnInside;
}

// Intersects the ordered positions of a collinear other along a segment of length dLength with [0, dLength].
// Segments that share only an end meet in that one point, also when rounding puts it a hair beyond the end: the
// overlap is then that end, of zero length. False when they do not meet.
bool IntersectCollinear(RangeR1& range, double dLength)
{
    if (range.GetMin() > dLength && range.GetMin() <= dLength + zTolerance)
        range.Set(dLength, dLength);
    else if (range.GetMax() < 0.0 && range.GetMax() >= -zTolerance)
        range.Set(0.0, 0.0);
    return range.Intersect(RangeR1(0.0, dLength));
}

// Collinear segments a and b overlap or touch: b's ends, placed along a, reach a within the tolerance of points
// computed from both.
bool IsCollinearMeeting(const MLine& a, const MLine& b)
{
    const double sP = a.GetNatParam(*b.P);
    const double sQ = a.GetNatParam(*b.Q);
    const double dTol = MLine::GetCrossingTolerance(a, b);
    return std::max(sP, sQ) >= -dTol && std::min(sP, sQ) <= a.GetLength() + dTol;
}

// A fixed order of segments by their ends' coordinates.
bool IsOrderedBefore(const MLine& a, const MLine& b)
{
    return std::tie(a.P->m_x, a.P->m_y, a.Q->m_x, a.Q->m_y) < std::tie(b.P->m_x, b.P->m_y, b.Q->m_x, b.Q->m_y);
}

}  // namespace

int MLine::IntersectCore(const MLine& other, LinesIntersInfo& info) const
{
    Point2D n;
    if (!GetNormal(n))
        return 0;
    Point2D e;
    other.GetDir(e, true);
    const double b = n.Prod(e);
    if (std::fabs(b) < zTolerance)
        return Dist(*other.P) < zTolerance ? kCollinear : 0;

    LinesSingleIntersInfo& r = info.m_info[0];
    if (r.m_bPoint || r.m_bLocn[0] || r.m_bLocn[1]) {
        const Point2D& oP = *other.P;
        double s = -n.Prod(oP - *P) / b;
        r.m_point.m_x = oP.m_x + s * e.m_x;
        r.m_point.m_y = oP.m_y + s * e.m_y;
        // Segments that share an end cross there, exactly: the carriers' crossing is only as exact as the
        // coordinates' magnitude allows, which far from the origin is coarser than the tolerance.
        const auto isEnd = [this](const Point2D* p) { return p->IsSame(P, zTolerance) || p->IsSame(Q, zTolerance); };
        if (isEnd(other.P)) {
            s = 0.0;
            r.m_point.m_x = oP.m_x;
            r.m_point.m_y = oP.m_y;
        } else if (isEnd(other.Q)) {
            s = other.GetLength();
            r.m_point.m_x = other.Q->m_x;
            r.m_point.m_y = other.Q->m_y;
        }
        if (r.m_bPoint) {
            r.m_dParam[0] = LinesSingleIntersInfo::kUnsetParam;
            r.m_dParam[1] = s;
        }
        if (r.m_bLocn[0])
            r.m_eLocn[0] = GetPointLocation(r.m_point, GetCrossingTolerance(*this, other));
        if (r.m_bLocn[1]) {
            if (r.m_dLength[1] < 0.0)
                r.m_dLength[1] = other.GetLength();
            r.m_eLocn[1] = LocateCrossing(s, r.m_dLength[1]);
        }
    }
    return 1;
}

int MLine::IntersectNonVirt(const MLine& other, LinesIntersInfo& info) const
{
    info.ResetResults(false);
    const int n = IntersectCore(other, info);
    info.UpdateState();
    return n;
}

int MLine::IntersectNonVirt(const MLine& other, Point2D* pPoints) const
{
    LinesIntersInfo info(pPoints != nullptr);
    const int n = IntersectNonVirt(other, info);
    info.GetPoints(pPoints);
    return n;
}

int MLine::IntersectSeg(const MLine& other, LinesIntersInfo& info) const
{
    // This element is bounded whatever the caller asked: the locations on it decide.
    const bool bSaved[2] = {info.m_info[0].m_bLocn[0], info.m_info[1].m_bLocn[0]};
    info.m_info[0].m_bLocn[0] = info.m_info[1].m_bLocn[0] = true;
    const int n = Intersect(other, info);
    info.m_info[0].m_bLocn[0] = bSaved[0];
    info.m_info[1].m_bLocn[0] = bSaved[1];

    if (n == 0)
        return 0;
    if (n > 2) {
        if (info.m_bHandleCollinear) {
            info.m_info[0].m_bPoint = info.m_info[1].m_bPoint = true;
            GetCollinearIntersectionSegm(other, info);
        }
        return n;
    }
    const bool bLastInside = info.IsIntersection(n - 1, 0);
    if (n == 1)
        return bLastInside ? 1 : 0;
    if (info.IsIntersection(0, 0))
        return bLastInside ? 2 : 1;
    if (!bLastInside)
        return 0;
    info.m_info[0].CopyResults(info.m_info[1]);
    return 1;
}

int MLine::IntersectSegNonVirt(const MLine& other, Point2D* pPoints, ELocn* pLocn) const
{
    if (!P || !Q)
        return 0;
    Point2D local[2];
    if (!pPoints)
        pPoints = local;
    const int n = IntersectNonVirt(other, pPoints);
    if (n != 1)
        return n;
    const ELocn c = GetPointLocation(pPoints[0], GetCrossingTolerance(*this, other));
    if (pLocn)
        *pLocn = c;
    return IsOnElement(c) ? 1 : 0;
}

bool MLine::IsAlongWithinRounding(const MLine& other, double dTol) const
{
    const auto endsOn = [dTol](const MLine& carrier, const MLine& line) {
        return carrier.Dist(*line.P) <= dTol && carrier.Dist(*line.Q) <= dTol;
    };
    return GetLength() > 0.0 && other.GetLength() > 0.0 && (endsOn(*this, other) || endsOn(other, *this));
}

int MLine::IntersectSegSegNonVirtual(const MLine& other, LinesIntersInfo& info) const
{
    if (!P || !Q)
        return 0;
    LinesSingleIntersInfo& r = info.m_info[0];
    const double dTol = GetCrossingTolerance(*this, other);
    // Where the tolerance is the rounding of the coordinates, that rounding decides a crossing near an end, and
    // it depends on which segment the crossing is computed along: the two segments compute it in one order,
    // whichever of them asks. Below, the tolerance lies far above the rounding and the order asked is kept.
    const bool bOtherFirst = dTol > zTolerance && IsOrderedBefore(other, *this);
    Point2D work[2];
    const int n = dTol > zTolerance && IsAlongWithinRounding(other, dTol)
                      ? kCollinear
                      : (bOtherFirst ? other : *this).IntersectNonVirt(bOtherFirst ? *this : other, work);
    // Segments on one carrier line that lie apart share nothing.
    if (n == kCollinear && !IsCollinearMeeting(*this, other))
        return 0;
    if (n != 1)
        return n;
    const ELocn eOnThis = GetPointLocation(work[0], dTol);
    if (r.m_bLocn[0])
        r.m_eLocn[0] = eOnThis;
    if (!IsOnElement(eOnThis))
        return 0;
    // Only a crossing has a point; collinear elements leave the record's point alone.
    if (r.m_bPoint)
        r.m_point = work[0];
    const ELocn eOnOther = other.GetPointLocation(work[0], dTol);
    if (r.m_bLocn[1])
        r.m_eLocn[1] = eOnOther;
    return IsOnElement(eOnOther) ? 1 : 0;
}

int MLine::IntersectSegSeg(const MLine& other, Point2D* pPoints, ELocn* pLocnThis, ELocn* pLocnOther) const
{
    LinesIntersInfo info(pPoints != nullptr);
    for (LinesSingleIntersInfo& r : info.m_info) {
        r.m_bLocn[0] = pLocnThis != nullptr;
        r.m_bLocn[1] = pLocnOther != nullptr;
    }
    const int n = IntersectSegSeg(other, info);
    info.GetPoints(pPoints);
    for (int i = 0; i < 2; ++i) {
        if (pLocnThis)
            pLocnThis[i] = info.m_info[i].m_eLocn[0];
        if (pLocnOther)
            pLocnOther[i] = info.m_info[i].m_eLocn[1];
    }
    return n;
}

bool MLine::GetCollinearRange(const MLine& other, RangeR1& range) const
{
    range = RangeR1(GetNatParam(*other.P), GetNatParam(*other.Q));
    range.MakeValid();
    return IntersectCollinear(range, GetLength());
}

void MLine::GetCollinearIntersectionSegm(const MLine& other, LinesIntersInfo& info) const
{
    if (info.m_bSegment[1]) {
        GetCollinearIntersectionSegmSegm(other, info);
    } else {
        LinesSingleIntersInfo& r0 = info.m_info[0];
        LinesSingleIntersInfo& r1 = info.m_info[1];
        r0.m_dParam[0] = 0.0;
        r0.m_eLocn[0] = eLocnAtP;
        r0.m_point = *P;
        r1.m_dParam[0] = GetLength();
        r1.m_eLocn[0] = eLocnAtQ;
        r1.m_point = *Q;
        r0.m_dParam[1] = r1.m_dParam[1] = LinesSingleIntersInfo::kUnsetParam;
    }
    info.UpdateState();
}

bool MLine::GetCollinearIntersectionSegmSegm(const MLine& other, LinesIntersInfo& info) const
{
    const double sP = GetNatParam(*other.P);
    RangeR1 overlap(sP, GetNatParam(*other.Q));
    const bool bOpposite = overlap.MakeValid();
    if (!IntersectCollinear(overlap, GetLength()))
        return false;

    const MLine* pOperand[2] = {this, &other};
    for (int i = 0; i < 2; ++i) {
        LinesSingleIntersInfo& r = info.m_info[i];
        const double s = overlap.GetLimit(i);
        r.m_dParam[0] = s;
        r.m_dParam[1] = bOpposite ? sP - s : s - sP;
        for (int j = 0; j < 2; ++j)
            if (r.m_bLocn[j])
                r.m_eLocn[j] = pOperand[j]->ParamToLocation(r.m_dParam[j]);
    }
    info.m_info[0].m_posn[0].m_eLocn2Other = info.m_info[1].m_eLocn[1];
    for (int i = 0; i < 2; ++i) {
        LinesSingleIntersInfo& r = info.m_info[i];
        r.m_dParam[1] = LinesSingleIntersInfo::kUnsetParam;
        if (r.m_bPoint)
            GetPointNatural(overlap.GetLimit(i), r.m_point);
    }
    return true;
}

ESetState MLine::IntersectAxisSegments(MLine& other)
{
    const double a = FindPtToLineProjection(*other.P, nullptr);
    const double b = FindPtToLineProjection(*other.Q, nullptr);
    if (a > b) {
        other.SetData(eSetStateOpposite);
        return eSetStateOpposite;
    }
    const double dLength = GetLength();
    if (b < -zTolerance || a > dLength + zTolerance) {
        other.SetData(eSetStateDisjoint);
        return eSetStateDisjoint;
    }
    // The overlap decides, not the other's own length: segments that touch at an end share a single point.
    const double dOverlap = std::min(b, dLength) - std::max(a, 0.0);
    if (a > 0.0)
        SetP(*other.P);
    if (b < dLength)
        SetQ(*other.Q);
    return dOverlap < zTolerance ? eSetStatePoint : eSetStateInterval;
}

}  // namespace ZQ
