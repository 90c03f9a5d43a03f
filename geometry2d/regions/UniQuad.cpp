/*
 * Relates parameter points to the unit square, moves them along, across or onto its sides, and
 * enumerates lattice and boundary points. The small coordinate predicates at the top set the
 * tolerances for the side and inside tests, while corners are matched by distance. Most moves
 * first ask GetSide for a side number and then turn it into a coordinate, a running direction, a
 * normal or end corners. No state is kept between calls; even the boundary enumeration leaves its
 * counter with the caller.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/UniQuad.h"

#include <algorithm>
#include <cmath>

#include "geometry2d/primitives/Lineal2D.h"
#include "geometry2d/primitives/Point2D.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/RangeR1.h"
#include "siblings/wqcore32/ZGroup.h"

namespace ZQ {

namespace {
constexpr int kCorners = 4;
constexpr double kCornerU[kCorners] = {0, 0, 1, 1};
constexpr double kCornerV[kCorners] = {0, 1, 1, 0};

// One-sided, like IsAtOne: −5 is at zero and 7 is at one. The side tests built on them therefore
// do not prove that a point is in the square.
bool IsAtZero(double x) { return x < zTolerance; }
bool IsAtOne(double x) { return x > UniQuad::kAtOne; }
bool IsInClosed(double x) { return x >= -zTolerance && x <= UniQuad::kBeyondOne; }
// For ordinary numbers this is the exact complement of IsAtZero and IsAtOne, so a point that is in
// the closed square but not in the open one has a side.
bool IsInOpen(double x) { return x >= zTolerance && x <= UniQuad::kAtOne; }
}  // namespace

void UniQuad::GetCorner(int i, Point2D& point)
{
    const int k = i >= 0 && i <= 2 ? i : 3;
    point.Set(kCornerU[k], kCornerV[k]);
}

// Distance is stricter than the two coordinate tests together: (0.9e-10, 0.9e-10) is at zero in
// both coordinates, but lies about 1.27e-10 from corner 0 and matches no corner.
int UniQuad::GetCorner(const Point2D& point)
{
    for (int i = 0; i < kCorners; ++i) {
        const Point2D corner(kCornerU[i], kCornerV[i]);
        if (point.Dist(&corner) <= zTolerance)
            return i;
    }
    return kNoCorner;
}

int UniQuad::GetNearestCorner(const Point2D& point)
{
    int nNearest = kNoCorner;
    double dNearest = kNearCornerLimit;
    for (int i = 0; i < kCorners; ++i) {
        const Point2D corner(kCornerU[i], kCornerV[i]);
        const double d = point.Dist(&corner);
        if (d < dNearest) {
            dNearest = d;
            nNearest = i;
        }
    }
    return nNearest;
}

int UniQuad::GetOppos(int nCorner)
{
    switch (nCorner) {
    case 0:
        return 2;
    case 1:
        return 3;
    case 2:
        return 0;
    default:
        return 1;
    }
}

// Sides pair up as corners do, two numbers apart, so the corner table serves both. eSideNone comes
// back as eSideV1, so test for it beforehand.
UniQuad::ESide UniQuad::GetOpposite(ESide eSide) { return static_cast<ESide>(GetOppos(eSide)); }

UniQuad::ESide UniQuad::nToSide(int n) { return n >= 0 && n <= 3 ? static_cast<ESide>(n) : eSideV1; }

UniQuad::ESide UniQuad::GetSide(const Point2D& point)
{
    if (IsAtZero(point.m_x))
        return eSideU0;
    if (IsAtOne(point.m_x))
        return eSideU1;
    if (IsAtZero(point.m_y))
        return eSideV0;
    if (IsAtOne(point.m_y))
        return eSideV1;
    return eSideNone;
}

// A corner gets the number of the side that starts there: (0, 1) gives 1, where GetSide gives 0.
int UniQuad::GetSideNo(const Point2D& point)
{
    const int nCorner = GetCorner(point);
    return nCorner != kNoCorner ? nCorner : GetSide(point);
}

bool UniQuad::IsOnSide(int nSide, const Point2D& point)
{
    switch (nSide) {
    case eSideU0:
        return IsAtZero(point.m_x);
    case eSideV1:
        return IsAtOne(point.m_y);
    case eSideU1:
        return IsAtOne(point.m_x);
    case eSideV0:
        return IsAtZero(point.m_y);
    default:
        return false;
    }
}

// Sides are tried in numeric order, so two points at corner 0 share side 0 although side 3 holds
// them too.
int UniQuad::GetCommonSide(const Point2D& p, const Point2D& q)
{
    for (int nSide = 0; nSide < kCorners; ++nSide) {
        if (IsOnSide(nSide, p) && IsOnSide(nSide, q))
            return nSide;
    }
    return -1;
}

bool UniQuad::SameClosedSide(const Point2D& p, const Point2D& q)
{
    const int nP = GetSideNo(p);
    const int nQ = GetSideNo(q);
    if (nP == nQ)
        return true;
    const int nCornerP = GetCorner(p);
    const int nCornerQ = GetCorner(q);
    if (nCornerP == kNoCorner && nCornerQ == kNoCorner)
        return false;
    // Two different corners lie on one side only when they are neighbours in the cycle, as 3 and 0
    // are; 0 and 2 are not.
    if (nCornerP != kNoCorner && nCornerQ != kNoCorner)
        return ZGroup::IsNextTo(kCorners, nCornerP, nCornerQ);
    const int nCorner = nCornerP != kNoCorner ? nCornerP : nCornerQ;
    const int nSide = nCornerP != kNoCorner ? nQ : nP;
    // A corner lies on the side it starts and on the one ending there: corner 0 belongs to sides 0
    // and 3.
    return nSide == nCorner || nSide == ZGroup::Factorize(kCorners, nCorner - 1);
}

int UniQuad::GetSideCoord(int nSide) { return (nSide + 1) % 2; }

int UniQuad::GetSideDirection(int nSide) { return nSide == 0 || nSide == 1 ? 1 : -1; }

void UniQuad::GetSideEnds(int nSide, Point2D& a, Point2D& b)
{
    GetCorner(nSide, a);
    // The wrap matters for side 3: GetCorner(4) would answer corner 3 again and both ends would
    // coincide.
    GetCorner(ZGroup::Factorize(kCorners, nSide + 1), b);
}

void UniQuad::GetSideNormal(int nSide, Point2D& normal)
{
    static constexpr double kNormalU[kCorners] = {1, 0, -1, 0};
    static constexpr double kNormalV[kCorners] = {0, -1, 0, 1};
    if (nSide >= 0 && nSide < kCorners)
        normal.Set(kNormalU[nSide], kNormalV[nSide]);
}

bool UniQuad::IsInside(const Point2D& point) { return IsInClosed(point.m_x) && IsInClosed(point.m_y); }

bool UniQuad::IsInsideOpen(const Point2D& point) { return IsInOpen(point.m_x) && IsInOpen(point.m_y); }

bool UniQuad::IsOnBoundary(const Point2D& point) { return IsInside(point) && !IsInsideOpen(point); }

// The order carries the meaning: once open inside and outside are ruled out, only the tolerance
// band along the boundary is left to split into corners and sides.
UniQuad::ELocn UniQuad::GetPointLocation(const Point2D& point)
{
    if (IsInsideOpen(point))
        return eLocnInside;
    if (!IsInside(point))
        return eLocnOutside;
    return GetCorner(point) != kNoCorner ? eLocnCorner : eLocnSide;
}

bool UniQuad::LookingInside(const Lineal2D& ray)
{
    if (IsInsideOpen(ray.m_origin))
        return true;
    Point2D ahead;
    ray.GetPoint(kLookAhead, ahead);
    // The step of 1e-5 is far wider than the 1e-10 band, so from (0, 0.5) direction (−1, 0) lands
    // outside. Direction (0, 1) stays on the side and counts as looking inside.
    return GetPointLocation(ahead) != eLocnOutside;
}

void UniQuad::ToUniQuad(Point2D& point)
{
    point.Set(RangeR1::ToRange(0.0, 1.0, point.m_x), RangeR1::ToRange(0.0, 1.0, point.m_y));
}

// The diagonals split the square into four triangles, one per side. (0.7, 0.9) is 0.1 from v = 1
// and 0.3 from u = 1, so it goes to (0.7, 1) on side 1. On a diagonal v is moved, and the centre
// goes to (0.5, 1). The other coordinate is not clamped: (1.5, 1.2) becomes (1, 1.2).
UniQuad::ESide UniQuad::ProjectToBorder(Point2D& point)
{
    const double u = point.m_x;
    const double v = point.m_y;
    bool bToU;  // the point moves across u (onto side 0 or 2), else across v (onto side 3 or 1)
    if (u < 0.5)
        bToU = v < 0.5 ? u < v : u < 1.0 - v;
    else
        bToU = v < 0.5 ? v > 1.0 - u : 1.0 - v > 1.0 - u;
    if (bToU) {
        const bool bLow = u < 0.5;
        point.Set(bLow ? 0.0 : 1.0, v);
        return bLow ? eSideU0 : eSideU1;
    }
    const bool bLow = v < 0.5;
    point.Set(u, bLow ? 0.0 : 1.0);
    return bLow ? eSideV0 : eSideV1;
}

void UniQuad::GetSidePt(int nSide, double t, Point2D& point)
{
    switch (nSide) {
    case eSideU0:
        point.Set(0.0, t);
        break;
    case eSideV1:
        point.Set(t, 1.0);
        break;
    case eSideU1:
        // Sides 2 and 3 run toward decreasing coordinates, hence 1 − t: a quarter along side 2 is
        // (1, 0.75).
        point.Set(1.0, 1.0 - t);
        break;
    default:
        point.Set(1.0 - t, 0.0);
        break;
    }
}

void UniQuad::GetPtNearCorner(int nCorner, double t, Point2D& point)
{
    if (t >= 0.0)
        GetSidePt(nCorner, t, point);
    else
        GetSidePt(ZGroup::Factorize(kCorners, nCorner - 1), 1.0 + t, point);
}

void UniQuad::TranslateSidePoint(double d, Point2D& point)
{
    const int nSide = GetSide(point);
    // The move is not clamped at the corners. (1, 0.6) with d = 0.1 goes to (1, 0.5), since side 2
    // runs downward.
    point[GetSideCoord(nSide)] += GetSideDirection(nSide) * d;
}

void UniQuad::TranslateEdgePoint(double /*d*/, Point2D& /*point*/) {}

void UniQuad::GetNearSidePoint(const Point2D& p, double d, Point2D& out)
{
    out.Set(p.m_x, p.m_y);
    const ESide eSide = GetSide(p);
    if (eSide == eSideNone)
        return;
    Point2D start;
    Point2D end;
    GetSideEnds(eSide, start, end);
    Point2D dir = end - p;
    // The length must be read before Normalize, which makes it 1. At the side's end corner there
    // is no length left and out stays p.
    const double dStep = std::min(d, dir.Norm());
    if (!dir.Normalize())
        return;
    out.Set(p.m_x + dStep * dir.m_x, p.m_y + dStep * dir.m_y);
}

void UniQuad::GetInsidePoint(const Point2D& p, double d, Point2D& out)
{
    Point2D normal;
    // Nothing is written to normal for a point on no side, so returning p itself then relies on a
    // new Point2D being (0, 0).
    GetSideNormal(GetSide(p), normal);
    out.Set(p.m_x + d * normal.m_x, p.m_y + d * normal.m_y);
}

void UniQuad::TransformParamToNeib(Point2D& point)
{
    const ESide eSide = GetSide(point);
    // A corner counts as side 0 or 2, so its u is mirrored; (1, 0.3) becomes (0, 0.3).
    const int nAcross = eSide == eSideU0 || eSide == eSideU1 ? 0 : 1;
    point[nAcross] = 1.0 - point[nAcross];
}

bool UniQuad::GetEnumPoint(int i, int n, int m, Point2D& point)
{
    if (n < 1 || m < 1)
        return false;
    const auto fraction = [](int k, int nCount) { return nCount > 1 ? static_cast<double>(k) / (nCount - 1) : 0.0; };
    // With n = 3 and m = 2, point 4 is column 1 of row 1: (0.5, 1). Keep i from 0 to n·m − 1, as a
    // larger one runs past v = 1.
    point.Set(fraction(i % n, n), fraction(i / n, m));
    return true;
}

// Start with k at 0. With n = 4, k = 5 lies on side 1 at fraction 0.25, which is (0.25, 1).
// Fractions stop short of 1, so a corner comes up once, as the start of its side. k is left alone
// when the result is false.
bool UniQuad::GetNextEdgePoint(int& k, int n, Point2D& point)
{
    if (n <= 0)
        return false;
    // The side index comes from a single-precision quotient.
    const int nSide = static_cast<int>(std::floor(static_cast<float>(k) / static_cast<float>(n)));
    if (nSide >= kCorners)
        return false;
    GetSidePt(nSide, static_cast<double>(k - n * nSide) / n, point);
    ++k;
    return true;
}

bool UniQuad::GetNextEdgePoint(int& k, int n, double dScale, Point2D& point)
{
    if (!GetNextEdgePoint(k, n, point))
        return false;
    // With dScale 0.9, corner 0 moves to (0.05, 0.05). k has already advanced in the call above.
    point.Set(0.5 + dScale * (point.m_x - 0.5), 0.5 + dScale * (point.m_y - 0.5));
    return true;
}

}  // namespace ZQ
