/*
 * Cuts a rectangle, held as one range for each axis, with infinite lines, segments, rays and
 * triangles. The line cut carries most of the work: it evaluates the line at both limits of one
 * axis and classes the two values against the other axis's range. The segment cut keeps what the
 * segment covers of that answer, and the triangle test turns to it only when corners and vertices
 * have decided nothing. The ray queries work on their own, axis by axis, and look for the face
 * where the ray leaves.
 */
#include "generation/Generation.h"

#include "geometry2d/base/Rectangle.h"

#include <algorithm>
#include <cmath>

#include "geometry2d/primitives/Lineal2D.h"
#include "geometry2d/regions/RectIntersInfo.h"
#include "geometry2d/regions/Segment2D.h"
#include "geometry2d/regions/Triangle2D.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

namespace {
// Relies on the enumerator order: eLocnAtMin and eLocnAtMax must lie between eLocnIn and
// eLocnAtBoth, or the side test in the line cut is never reached.
bool IsOnRange(RangeR1::ELocn eLocn) { return eLocn >= RangeR1::eLocnIn && eLocn <= RangeR1::eLocnAtBoth; }
bool IsAtLimit(RangeR1::ELocn eLocn) { return eLocn == RangeR1::eLocnAtMin || eLocn == RangeR1::eLocnAtMax; }
bool IsOff(RangeR1::ELocn eLocn) { return eLocn >= RangeR1::eLocnOut; }

// The point with coordinate a on axis nA and b on the other.
void SetAB(int nA, double a, double b, Point2D& point)
{
    point[nA] = a;
    point[1 - nA] = b;
}
}  // namespace

// Returns 0 for a miss, 1 for a touch, 2 for a crossing and 3 for a run along a side. The first
// point lies towards the lower limit of axis a, whatever way the line is directed.
int Rectangle::GetLineIntersection(const Lineal2D& line, RectIntersInfo* pInfo) const
{
    const int a = line.GetProjectableAxis();
    const int b = 1 - a;
    const RangeR1& ra = m_range[a];
    const RangeR1& rb = m_range[b];
    const double c0 = line.GetValAt(ra.GetMin(), static_cast<unsigned char>(a));
    const double c1 = line.GetValAt(ra.GetMax(), static_cast<unsigned char>(a));
    const RangeR1::ELocn L0 = rb.GetPointLocation(c0, zTolerance);
    const RangeR1::ELocn L1 = rb.GetPointLocation(c1, zTolerance);
    // A crossing of the first axis strictly inside the other range: the line passes through.
    if (!pInfo && (L0 == RangeR1::eLocnIn || L1 == RangeR1::eLocnIn))
        return 2;
    RectIntersInfo local;
    RectIntersInfo& info = pInfo ? *pInfo : local;
    // The point of the line at b = v.
    const auto atB = [&](double v, Point2D& point) {
        SetAB(a, line.GetValAt(v, static_cast<unsigned char>(b)), v, point);
    };
    const auto limitOf = [&](RangeR1::ELocn eLocn) { return eLocn == RangeR1::eLocnBelow ? rb.GetMin() : rb.GetMax(); };

    if (IsEmpty()) {
        info.m_nKind = RectIntersInfo::eKindNone;
        return 0;
    }
    if (IsOff(L0) && IsOff(L1)) {
        // Values off on opposite sides mean that the line passes through both limits of b. With ra
        // [0, 20], rb [0, 10] and b = a - 5 the values are -5 and 15, and the points are (5, 0)
        // and (15, 10).
        const bool bAcross = (L0 == RangeR1::eLocnBelow && L1 == RangeR1::eLocnAbove) ||
                             (L0 == RangeR1::eLocnAbove && L1 == RangeR1::eLocnBelow);
        if (!bAcross) {
            info.m_nKind = RectIntersInfo::eKindNone;
            return 0;
        }
        atB(limitOf(L0), info.m_pt[0]);
        atB(limitOf(L1), info.m_pt[1]);
        info.m_nKind = RectIntersInfo::eKindCrossing;
        return 2;
    }
    if (IsOnRange(L0)) {
        SetAB(a, ra.GetMin(), c0, info.m_pt[0]);
        // A start on a limit is not enough, since a sloping line may pass through that corner; the
        // direction must also have no part along b.
        if (IsAtLimit(L0) && std::fabs(line.m_dir[b]) < zTolerance) {
            SetAB(a, ra.GetMax(), c0, info.m_pt[1]);
            info.m_nKind = RectIntersInfo::eKindAlongSide;
            return 3;
        }
    } else {
        atB(limitOf(L0), info.m_pt[0]);
    }
    // The line enters only where axis a ends, so no second point follows. With both ranges [0, 10]
    // and b = a - 10, the entry is the corner (10, 0).
    if (info.m_pt[0][a] > ra.GetMax() - zTolerance) {
        info.m_nKind = RectIntersInfo::eKindTouch;
        return 1;
    }
    if (IsOnRange(L1)) {
        SetAB(a, ra.GetMax(), c1, info.m_pt[1]);
        info.m_nKind = RectIntersInfo::eKindCrossing;
        return 2;
    }
    if ((L0 == RangeR1::eLocnAtMin && L1 == RangeR1::eLocnBelow) ||
        (L0 == RangeR1::eLocnAtMax && L1 == RangeR1::eLocnAbove)) {
        info.m_nKind = RectIntersInfo::eKindTouch;  // at a corner, leaving at once
        return 1;
    }
    // Here the line starts on the range and ends off it, so it leaves through the limit that L1
    // lies beyond.
    atB(limitOf(L1), info.m_pt[1]);
    info.m_nKind = RectIntersInfo::eKindCrossing;
    return 2;
}

int Rectangle::GetLineIntersectionSorted(const Lineal2D& line, RectIntersInfo* pInfo) const
{
    const int n = GetLineIntersection(line, pInfo);
    // The line cut orders its points by axis a; this reorders them by the line's own direction.
    // Points closer than the tolerance keep their order.
    if (pInfo && n >= 2 &&
        line.FindPtToLineProjection(pInfo->m_pt[0], nullptr) >
            line.FindPtToLineProjection(pInfo->m_pt[1], nullptr) + zTolerance)
        pInfo->SwapPoints();
    return n;
}

// Gives the cut as parameters on the line. A touch sets both limits to the same value, and a miss
// leaves the range as it was.
int Rectangle::GetLineIntersection(const Lineal2D& line, RangeR1& range) const
{
    RectIntersInfo info;
    const int n = GetLineIntersection(line, &info);
    if (n >= 1) {
        range.SetLimit(0, line.FindPtToLineProjection(info.m_pt[0], nullptr));
        range.SetLimit(1, line.FindPtToLineProjection(info.m_pt[n >= 2 ? 1 : 0], nullptr));
    }
    return n;
}

// The segment's length plays no part here: it is cut as an infinite line.
int Rectangle::GetLineIntersection(Segment2D segment) const { return GetLineIntersection(segment, nullptr); }

// Counts the line's boundary points that lie on the segment. A segment strictly inside the
// rectangle therefore gives 0, except that a run along a side is handled as an overlap.
int Rectangle::GetSegmentIntersection(const Segment2D& segment, RectIntersInfo* pInfo) const
{
    RectIntersInfo local;
    RectIntersInfo& info = pInfo ? *pInfo : local;
    const int n = GetLineIntersection(segment, &info);
    if (n == 3) {
        // The segment's line runs along a side: what the segment covers of that run.
        const double t0 = segment.FindPtToLineProjection(info.m_pt[0], nullptr);
        const double t1 = segment.FindPtToLineProjection(info.m_pt[1], nullptr);
        // The side may run against the segment, hence the ordering of t0 and t1. For a length of
        // 10 and parameters 12 and 4, the covered part runs from 4 to 10.
        const double dLow = std::max(0.0, std::min(t0, t1));
        const double dHigh = std::min(segment.m_dLength, std::max(t0, t1));
        if (dHigh < dLow - zTolerance) {
            info.m_nKind = RectIntersInfo::eKindNone;
            return 0;
        }
        segment.GetPoint(dLow, info.m_pt[0]);
        if (dHigh - dLow <= zTolerance) {
            info.m_nKind = RectIntersInfo::eKindTouch;
            return 1;
        }
        segment.GetPoint(dHigh, info.m_pt[1]);
        return n;
    }
    const auto onSegment = [&](const Point2D& point) {
        const Segment2D::ELocn eLocn = segment.GetLocation(point, zTolerance);
        return eLocn >= Segment2D::eLocnInside && eLocn <= Segment2D::eLocnAtQ;
    };
    // Only a count of 2 fills the second point, so it is not looked at after a touch.
    const bool bSecond = n >= 2 && onSegment(info.m_pt[1]);
    const bool bFirst = n >= 1 && onSegment(info.m_pt[0]);
    // A single hit is handed back in the first slot, where a caller with a count of 1 finds it.
    if (bSecond && !bFirst)
        info.m_pt[0].Copy(info.m_pt[1], false);
    return (bFirst ? 1 : 0) + (bSecond ? 1 : 0);
}

bool Rectangle::IsIntersection(const Triangle2D& triangle) const
{
    if (IsEmpty())
        return false;
    for (int i = 0; i < 3; ++i) {
        if (GetPointLocation(*triangle.Corn(i)) != Rect::eLocnOutside)
            return true;
    }
    // Catches a rectangle that lies wholly inside the triangle, where no triangle vertex is in the
    // rectangle.
    for (int i = 0; i < 4; ++i) {
        Point2D corner;
        GetCorner(i, corner);
        const Tri2DPoint::ELocn eLocn = triangle.GetPointLocation(corner, zTolerance);
        if (eLocn == Tri2DPoint::eLocnInside || eLocn == Tri2DPoint::eLocnEdge || eLocn == Tri2DPoint::eLocnCorner)
            return true;
    }
    // Neither holds a vertex of the other: they meet only where a side passes through the rectangle.
    for (BYTE i = 0; i < 3; ++i) {
        Segment2D side;
        if (triangle.GetSide(i, side) && GetSegmentIntersection(side, nullptr) > 0)
            return true;
    }
    return false;
}

// Expects an origin within the rectangle, as only the faces ahead are checked. For x [0, 10], y
// [0, 4], origin (2, 1) and direction (0.6, 0.8), the gaps 8 and 3 give t = 13.33 and 3.75, so the
// ray leaves through y = 4 at x = 4.25.
bool Rectangle::GetRayIntersection(const Lineal2D& ray, Point2D& exit) const
{
    int nWinner = -1;
    double tWinner = zUndefined;
    for (int i = 0; i < 2; ++i) {
        const double d = ray.m_dir[i];
        // Along this axis the ray never gets to a face, and the division below would blow up.
        if (std::fabs(d) < zTolerance)
            continue;
        const double dGap = d > 0.0 ? m_range[i].GetMax() - ray.m_origin[i] : ray.m_origin[i] - m_range[i].GetMin();
        if (dGap < kMinRayGap)
            return false;
        const double t = dGap / std::fabs(d);
        // The nearest face ahead is the exit; on a tie at a corner axis 0 stays the winner.
        if (t < tWinner) {
            tWinner = t;
            nWinner = i;
        }
    }
    if (nWinner < 0)
        return false;
    const double dFace = ray.m_dir[nWinner] >= 0.0 ? m_range[nWinner].GetMax() : m_range[nWinner].GetMin();
    ray.GetPoint(dFace, nWinner, exit);
    return true;
}

bool Rectangle::GetSegmRayIntersection(const Segment2D& segment, Point2D& exit) const
{
    if (!GetRayIntersection(segment, exit))
        return false;
    // An exit at P does not count, unlike one at Q. The exit point has been written even when the
    // answer is false.
    const Segment2D::ELocn eLocn = segment.GetLocation(exit, zTolerance);
    return eLocn == Segment2D::eLocnInside || eLocn == Segment2D::eLocnAtQ;
}

}  // namespace ZQ
