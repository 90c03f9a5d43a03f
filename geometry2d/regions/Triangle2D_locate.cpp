/*
 * Decides where a point, or the way a ray leaves its origin, lies relative to a triangle: at a
 * corner, on an edge, inside, outside or undecided. Tri2DPoint carries the query, its tolerances
 * and what is measured on the way; a negative side distance means not yet measured, and later
 * steps reuse the others. Corners are tried first, then side i, which runs from corner i to the
 * next with the inside on its left. All three corners must be set.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/Triangle2D.h"

#include <cmath>

#include "geometry2d/primitives/Corner2D.h"
#include "geometry2d/primitives/Lineal2D.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2DInfo.h"
#include "geometry2d/regions/Segment2D.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/ZGroup.h"

namespace ZQ {

namespace {
// A vertex within this many distance tolerances of the point is hit.
constexpr double kCornerHitFactor = 10.0;

// Both wrap round the triangle: Prev(0) passes −1 and needs 2 back.
int Next(int i) { return ZGroup::Factorize(3, i + 1); }
int Prev(int i) { return ZGroup::Factorize(3, i - 1); }

// What a side test of the point location counts: on the side's line, left (inside), right (outside) or nothing
// to decide by (a side without length).
enum class ESideTest { eOn, eLeft, eRight, eUndef };

ESideTest Classify(MLine::ELocn eLocn)
{
    switch (eLocn) {
    case MLine::eLocnUndef:
        return ESideTest::eUndef;
    case MLine::eLocnLeft:
        return ESideTest::eLeft;
    case MLine::eLocnRight:
        return ESideTest::eRight;
    default:
        return ESideTest::eOn;  // on the line, or at its start point
    }
}

// The outcome of three side tests: the sides that count as on, and a location that ends the search.
struct SideTests {
    bool bOn[3] = {false, false, false};
    int nOn = 0;
    int nLeft = 0;
    // Stays −1 while the search is open; it holds a location only after Add has returned false.
    LONG nEnd = -1;

    // False when the test decides the location.
    bool Add(int i, ESideTest eTest)
    {
        switch (eTest) {
        case ESideTest::eUndef:
            nEnd = Tri2DPoint::eLocnUndecided;
            return false;
        // One right side is enough, because the triangle is the overlap of the three left
        // half-planes.
        case ESideTest::eRight:
            nEnd = Tri2DPoint::eLocnOutside;
            return false;
        case ESideTest::eLeft:
            ++nLeft;
            return true;
        case ESideTest::eOn:
            bOn[i] = true;
            ++nOn;
            return true;
        }
        return true;
    }
};
}  // namespace

// Works on a temporary Tri2DPoint, so only the location survives; pass a Tri2DPoint to keep the
// index, the snapped point and the distances.
Tri2DPoint::ELocn Triangle2D::GetPointLocation(const Point2D& point, double dTol) const
{
    Tri2DPoint tp(point, dTol);
    return GetPointLocation(tp);
}

// Every way out sets m_nLocn and m_nIndex, through finish or SetEdgeLocation. The index is a
// corner or side number, and −1 for the other locations.
Tri2DPoint::ELocn Triangle2D::GetPointLocation(Tri2DPoint& tp) const
{
    const double d = tp.m_dTol;
    const auto finish = [&tp](Tri2DPoint::ELocn eLocn, LONG nIndex) {
        tp.m_nLocn = eLocn;
        tp.m_nIndex = nIndex;
        return eLocn;
    };
    const auto cornerHit = [&](int k) {
        if (tp.m_bSnap)
            tp.m_point.Set(m_pCorn[k]->m_x, m_pCorn[k]->m_y);
        return finish(Tri2DPoint::eLocnCorner, k);
    };
    for (int i = 0; i < 3; ++i) {
        tp.m_aVertexDist[i] = tp.m_point.Dist(m_pCorn[i]);
        // The first corner in reach ends the loop, so the later vertex distances stay unfilled.
        // With a tolerance of 0.001 the reach is 0.01.
        if (tp.m_aVertexDist[i] < kCornerHitFactor * d)
            return cornerHit(i);
    }

    SideTests tests;
    Point2DInfo info(tp.m_point, d, tp.m_dAngleTol);
    for (int i = 0; i < 3; ++i) {
        const MLine side(m_pCorn[i], m_pCorn[Next(i)]);
        // The side test gets the address of this side's slot, so a distance it stores there need
        // not be taken again below.
        info.m_pDist = &tp.m_aSideDist[i];
        info.m_bAlwaysMeasure = tp.m_aVertexDist[i] < kCornerHitFactor * tp.m_dAngleTol;
        // One info serves all three sides; without the reset, a side could record the angle of the
        // side before it.
        info.m_dAngle = zUndefined;
        const ESideTest eTest = Classify(side.GetPointLocn(info));
        tp.m_aSideAngle[i] = info.m_dAngle;
        // The first deciding side ends the search, so the slots of later sides keep what they held
        // on entry.
        if (!tests.Add(i, eTest))
            return finish(static_cast<Tri2DPoint::ELocn>(tests.nEnd), -1);
    }
    // Quick mode does not resolve which edge or corner is met: a side that counts as on gives
    // eLocnSideLine without an index.
    if (tp.m_bQuick)
        return finish(tests.nOn > 0 ? Tri2DPoint::eLocnSideLine : Tri2DPoint::eLocnInside, -1);
    if (tests.nOn == 3) {
        // On all three lines within the tolerances: a tiny triangle; decide again strictly.
        if (d <= zTolerance)
            return finish(Tri2DPoint::eLocnUndecided, -1);
        // The counts must start afresh, or the strict pass would add to the three hits of the
        // first one.
        tests = SideTests();
        for (int i = 0; i < 3; ++i) {
            const MLine side(m_pCorn[i], m_pCorn[Next(i)]);
            if (!tests.Add(i, Classify(side.GetPointLocationMin(tp.m_point, zTolerance))))
                return finish(static_cast<Tri2DPoint::ELocn>(tests.nEnd), -1);
        }
        if (tests.nOn == 3)
            return finish(Tri2DPoint::eLocnUndecided, -1);
    }
    // Three hits are settled above, so nOn is now 0, 1 or 2 and the remaining sides are left ones.
    if (tests.nLeft == 3)
        return finish(Tri2DPoint::eLocnInside, -1);
    if (tests.nOn == 1) {
        for (int i = 0; i < 3; ++i) {
            if (tests.bOn[i])
                SetEdgeLocation(tp, i);
        }
        return static_cast<Tri2DPoint::ELocn>(tp.m_nLocn);
    }

    // Two sides count: the point lies near the vertex k that they share.
    int j = 0;
    // Finds the one side that does not count as on. With sides 0 and 1 on, j is 2 and k is 1: side
    // 0 ends at corner 1 and side 1 starts there.
    while (tests.bOn[j])
        ++j;
    const int k = Prev(j);
    if (tp.m_point.DistMax(m_pCorn[k]) <= d)
        return cornerHit(k);
    const int nLeaving = k;
    const int nArriving = Prev(k);
    tp.m_aCornerAngle[k] = GetCornerAngle(static_cast<BYTE>(k));
    if (tp.m_aCornerAngle[k] < kNeedleAngle) {
        // Beside a needle corner both lines pass near the point: it lies outside when it is right of either
        // side and clear of both segments.
        bool bRight = false;
        for (const int nSide : {nLeaving, nArriving}) {
            const MLine side(m_pCorn[nSide], m_pCorn[Next(nSide)]);
            bRight = bRight || side.GetPointLocationMin(tp.m_point, kNeedleSideTol) == MLine::eLocnRight;
        }
        if (bRight) {
            bool bClear = true;
            // Missing distances are taken to the segments, not the lines: beyond the tip of the
            // needle a point can be close to both lines and still be away from the triangle.
            for (const int nSide : {nLeaving, nArriving}) {
                if (tp.m_aSideDist[nSide] < 0.0) {
                    Segment2D side;
                    GetSide(static_cast<BYTE>(nSide), side);
                    tp.m_aSideDist[nSide] = side.DistSegm(tp.m_point, nullptr);
                }
                bClear = bClear && tp.m_aSideDist[nSide] > d;
            }
            if (bClear)
                return finish(Tri2DPoint::eLocnOutside, -1);
        }
    }
    for (const int nSide : {nLeaving, nArriving}) {
        if (tp.m_aSideDist[nSide] < 0.0)
            tp.m_aSideDist[nSide] = MLine(m_pCorn[nSide], m_pCorn[Next(nSide)]).Dist(tp.m_point);
    }
    // The nearer side takes the point; on a tie it is the side leaving the corner.
    SetEdgeLocation(tp, tp.m_aSideDist[nArriving] < tp.m_aSideDist[nLeaving] ? nArriving : nLeaving);
    return static_cast<Tri2DPoint::ELocn>(tp.m_nLocn);
}

// Snapping comes before measuring, so with both switched on m_dSideDist runs from corner i to the
// projected point.
void Triangle2D::SetEdgeLocation(Tri2DPoint& tp, int i) const
{
    tp.m_nLocn = Tri2DPoint::eLocnEdge;
    tp.m_nIndex = i;
    if (tp.m_bSnap)
        Lineal2D(*m_pCorn[i], *m_pCorn[Next(i)]).FindPtToLineProjection(tp.m_point, &tp.m_point);
    if (tp.m_bMeasure)
        tp.m_dSideDist = tp.m_point.Dist(m_pCorn[i]);
}

// Locates the origin with the strict zTolerance. Inside settles the answer; on an edge or corner
// the direction decides. An origin outside the triangle gives eLocnUndecided, as an unresolved one
// does. pForward may be null and is written only together with eLocnEdge.
Tri2DPoint::ELocn Triangle2D::GetRayLocation(const Lineal2D& ray, bool* pForward) const
{
    Tri2DPoint tp(ray.m_origin, zTolerance);
    switch (GetPointLocation(tp)) {
    case Tri2DPoint::eLocnInside:
        return Tri2DPoint::eLocnInside;
    case Tri2DPoint::eLocnEdge: {
        Point2D side;
        GetSideVector(static_cast<BYTE>(tp.m_nIndex), side);
        const double o = side.GetOrientation(ray.m_dir);
        if (o < 0.0)
            return Tri2DPoint::eLocnOutside;
        if (o > 0.0)
            return Tri2DPoint::eLocnInside;
        // The ray is parallel to the side here, and the sign of the product tells whether it runs
        // with the side or against it.
        if (pForward)
            *pForward = side.Prod(ray.m_dir) > 0.0;
        return Tri2DPoint::eLocnEdge;
    }
    case Tri2DPoint::eLocnCorner: {
        MLine arriving;
        MLine leaving;
        Corner2D corner(&arriving, &leaving);
        GetCorner(static_cast<BYTE>(tp.m_nIndex), corner);
        const Corner2D::ELocn eRay = corner.GetRayLocation(ray.m_dir);
        switch (eRay) {
        case Corner2D::eLocnLeft:
            return Tri2DPoint::eLocnInside;
        case Corner2D::eLocnRight:
            return Tri2DPoint::eLocnOutside;
        case Corner2D::eLocnFirst:
        case Corner2D::eLocnSecond:
            // The corner was built from the arriving and then the leaving side, so the second
            // direction is forward and the first runs back along the arriving side.
            if (pForward)
                *pForward = eRay == Corner2D::eLocnSecond;
            return Tri2DPoint::eLocnEdge;
        default:
            return Tri2DPoint::eLocnUndecided;
        }
    }
    default:
        return Tri2DPoint::eLocnUndecided;
    }
}

// Fills in side distances that GetPointLocation left unmeasured, skipping sides whose recorded
// angle exceeds dLimit. The result tells whether anything was measured.
bool Triangle2D::UpdateSideDistances(Tri2DPoint& tp, double dLimit) const
{
    bool bComputed = false;
    for (int i = 0; i < 3; ++i) {
        if (tp.m_aSideDist[i] >= 0.0 || tp.m_aSideAngle[i] > dLimit)
            continue;
        tp.m_aSideDist[i] = MLine(m_pCorn[i], m_pCorn[Next(i)]).Dist(tp.m_point);
        bComputed = true;
    }
    return bComputed;
}

}  // namespace ZQ
