/*
 * Intersects lines and rays with the boundary of the unit square and places points around boundary
 * positions. GetIntersection tries the four side lines through CrossSideLine, and
 * GetRayIntersection then sorts and filters its two crossings by their parameter along the ray.
 * The corner and side samplers each work out a start angle and a step and leave the points to
 * SampleArc, which writes two doubles per sample.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/UniQuad.h"

#include <cmath>

#include "geometry2d/primitives/Lineal2D.h"
#include "geometry2d/primitives/Point2D.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

namespace {
enum class ECross { eNone, ePoint, eAlong };

// The crossing of the line with the side line where coordinate nAxis equals x.
ECross CrossSideLine(const Lineal2D& line, int nAxis, double x, Point2D& out)
{
    const double d = line.m_dir[nAxis];
    // Guards the division below: a line this close to parallel either runs along the side line or
    // misses it, and out stays unwritten in both cases.
    if (std::fabs(d) < zTolerance)
        return std::fabs(line.m_origin[nAxis] - x) <= zTolerance ? ECross::eAlong : ECross::eNone;
    line.GetPoint((x - line.m_origin[nAxis]) / d, out);
    return ECross::ePoint;
}

// Samples on an arc of radius r about the centre: n angles after the start, one step apart.
void SampleArc(const Point2D& centre, double r, double dStart, double dStep, int n, double* pOut)
{
    // The callers divide the sweep by n + 1, so counting from 1 to n leaves out both ends.
    for (int k = 1; k <= n; ++k) {
        const double a = dStart + k * dStep;
        *pOut++ = centre.m_x + r * std::cos(a);
        *pOut++ = centre.m_y + r * std::sin(a);
    }
}
}  // namespace

int UniQuad::GetIntersection(const Lineal2D& line, Point2D aPoints[2])
{
    // The side lines in the order they are tried: u = 0, u = 1, v = 0, v = 1.
    static constexpr int kAxis[4] = {0, 0, 1, 1};
    static constexpr double kValue[4] = {0, 1, 0, 1};
    int nFound = 0;
    int nResult = -1;
    for (int i = 0; i < 4 && nResult < 0; ++i) {
        Point2D& crossing = aPoints[nFound];
        const ECross eCross = CrossSideLine(line, kAxis[i], kValue[i], crossing);
        // The line u = 0 ends here at the first test, before a crossing is stored, so kAlongSide
        // does not promise usable points.
        if (eCross == ECross::eAlong)
            nResult = kAlongSide;
        else if (eCross == ECross::ePoint && GetPointLocation(crossing) != eLocnOutside) {
            // A line through a corner meets two side lines at one point. The equal crossing is not
            // counted, and slot 1 is free for the next candidate.
            if (nFound == 1 && aPoints[0] != aPoints[1])
                nResult = SameClosedSide(aPoints[0], aPoints[1]) ? kAlongSide : 2;
            nFound = 1;
        }
    }
    if (nResult < 0)
        nResult = nFound;
    // Crossings are accepted up to 1e-10 outside, so they are clamped before they are handed out.
    if (nResult > 0)
        ToUniQuad(aPoints[0]);
    if (nResult > 1)
        ToUniQuad(aPoints[1]);
    return nResult;
}

int UniQuad::GetRayIntersection(const Lineal2D& ray, Point2D* pPoints)
{
    if (!pPoints)
        return 0;
    const int n = GetIntersection(ray, pPoints);
    if (n <= 0 || n == 1 || n == kAlongSide)
        return n;
    const double t0 = ray.FindPtToLineProjection(pPoints[0], nullptr);
    const double t1 = ray.FindPtToLineProjection(pPoints[1], nullptr);
    if (t0 < -zTolerance && t1 < -zTolerance)
        return 0;
    const bool bAhead0 = t0 >= zTolerance;
    const bool bAhead1 = t1 >= zTolerance;
    // The crossing that leads goes first: the nearer one ahead, or without one ahead the one at the origin.
    bool bSwap;
    int nResult;
    if (bAhead0 && bAhead1) {
        bSwap = t0 > t1;
        nResult = 2;
    } else if (bAhead0 || bAhead1) {
        // From (0.25, 0.5) along (1, 0) the parameters are −0.25 and 0.75: the exit at u = 1 goes
        // first and the result is 1. From (0, 0.5) they are 0 and 1, so the crossing at the origin
        // counts too, but goes second.
        bSwap = bAhead1;
        nResult = (bAhead1 ? t0 : t1) < -zTolerance ? 1 : 2;
    } else {
        bSwap = t0 < t1;
        nResult = 1;
    }
    if (bSwap) {
        const Point2D first(pPoints[0]);
        pPoints[0].Copy(pPoints[1], false);
        pPoints[1].Copy(first, false);
    }
    return nResult;
}

bool UniQuad::MakeStepFromCorner(const Point2D& c, const Point2D& p1, const Point2D& p2, double d, Point2D& out)
{
    Point2D e1 = p1 - c;
    Point2D e2 = p2 - c;
    if (!e1.Normalize() || !e2.Normalize())
        return false;
    Point2D dir = e1 + e2;
    dir *= 0.5;
    // Fails when the two unit directions cancel out, which leaves no bisector. For c (0, 0), p1
    // (1, 0) and p2 (0, 1) it is (0.7071, 0.7071).
    if (dir.Normalize()) {
        if (c.GetOrientation(&p1, &p2) < 0.0)
            dir.SwapDirection();
    } else {
        dir.MakeOrtho(e2, true);
    }
    out.Set(c.m_x + d * dir.m_x, c.m_y + d * dir.m_y);
    return true;
}

void UniQuad::SampleCornerProxy(int nCorner, double r, int n, double* pOut)
{
    if (n <= 0 || !pOut)
        return;
    Point2D corner;
    Point2D opposite;
    GetCorner(nCorner, corner);
    GetCorner(GetOppos(nCorner), opposite);
    // The quarter circle is centred on the diagonal. For corner 0 it starts at 0°, and n = 2 gives
    // samples at 30° and 60°.
    const double dStart = (opposite - corner).GetPolarAngle() - 0.25 * zPi;
    SampleArc(corner, r, dStart, zHalfPi / (n + 1), n, pOut);
}

void UniQuad::SampleSidePointProxy(const Point2D& p, double r, int n, double* pOut)
{
    const ESide eSide = GetSide(p);
    if (n <= 0 || !pOut || eSide == eSideNone)
        return;
    Point2D corner;
    GetCorner(GetNearestCorner(p), corner);
    // From (0, 0.1) the radius is capped at 0.09999. At a corner itself the cap is 0 and the
    // samples all fall on p.
    const double dMaxRadius = kSideSampleRadiusShare * p.Dist(&corner);
    Point2D normal;
    GetSideNormal(eSide, normal);
    // The half circle is centred on the inward normal: on side 0 with n = 3 the angles are −45°,
    // 0° and 45°.
    SampleArc(p, r > dMaxRadius ? dMaxRadius : r, normal.GetPolarAngle() - zHalfPi, zPi / (n + 1), n, pOut);
}

}  // namespace ZQ
