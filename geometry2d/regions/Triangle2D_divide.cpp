/*
 * Finds points at which a triangle can be filleted, collapsed or divided, and carries out the
 * division. The point searches solve for a length along side 0 with SolveSideAndAngles, then turn
 * it into a point; they change nothing in the triangle. DivideSide alone alters it, replacing one
 * vertex pointer and handing the other part to the caller.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/Triangle2D.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "geometry2d/primitives/Corner2D.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/regions/SolverBase.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/RangeR1.h"
#include "siblings/wqcore32/S1.h"
#include "siblings/wqcore32/ZGroup.h"

namespace ZQ {

namespace {
// Collapse through the projection of V2 once a base angle is this share of the maximum.
constexpr double kCollapseAngleShare = 0.9;
// V2 this close to the line of side 0 is kept kNearFootClearance away from its foot on the side.
constexpr double kNearFootHeight = 0.0000999999;
constexpr double kNearFootClearance = 1e-4;
constexpr double kNearFootClearanceSq = kNearFootClearance * kNearFootClearance;
constexpr double kNearFootStep = 1e-9;
}  // namespace

bool Triangle2D::GetFilletBlendPoints(double r, FilletContext& ctx) const
{
    // Corner 0: the arriving side V2 → V0, the leaving side V0 → V1.
    MLine arriving;
    MLine leaving;
    Corner2D corner(&arriving, &leaving);
    GetCorner(0, corner);
    if (!corner.GetFilletBlendPoints(r, ctx.m_pt, &ctx.m_dTangentDist))
        return false;
    // The default stays in the context even if the fit test below fails, and so do the blend
    // points and the tangent distance; only m_dSecondLength marks success.
    if (ctx.m_dFirstLength < 0.0)
        ctx.m_dFirstLength = GetSideLength(2);
    const double dLeaving = GetSideLength(0);
    if (ctx.m_dTangentDist > ctx.m_dFirstLength || ctx.m_dTangentDist > dLeaving)
        return false;
    ctx.m_dSecondLength = dLeaving;
    return true;
}

int Triangle2D::GetAspectPoint(double h, double dAngle, double p[2]) const
{
    if (dAngle <= zTolerance)
        return 0;
    const double beta = GetCornerAngle(1);
    if (beta < zTolerance)
        return 0;
    const double t = std::tan(dAngle);
    const double u = std::tan(beta);
    const double c = GetSideLength(0);
    double aRoots[2];
    // With c = 1, h = 0.68 and both angles π/4, t and u are 1 and the equation is 2x² − 2x + 0.32
    // = 0. Its roots 0.2 and 0.8 give the values 1.13 and 0.28.
    const int nRoots = SolverBase::SolveSquareEquation((1.0 + u * u) * t, u * h - 2.0 * t * u * u * c - t * h,
                                                       u * c * (t * u * c - h), aRoots);
    int n = 0;
    for (int i = 0; i < nRoots; ++i) {
        const double x = aRoots[i];
        // A root at c would give a length of 0. Negative roots drop out with the one at 0, but a
        // root beyond c passes and gives a negative value.
        if (std::fabs(x - c) >= zTolerance && x >= zTolerance)
            p[n++] = (c - x) / std::sin(beta);
    }
    if (n == 2 && p[0] < p[1])
        std::swap(p[0], p[1]);
    return n;
}

int Triangle2D::GetValidCollapsePoint(double dMaxAngle, Point2D& out) const
{
    if (GetCornerAngle(1) <= kCollapseAngleShare * dMaxAngle || GetCornerAngle(2) <= kCollapseAngleShare * dMaxAngle) {
        const MLine side(m_pCorn[0], m_pCorn[1]);
        side.FindPtToLineProjection(*m_pCorn[2], &out);
        return 1;
    }
    // Seen from side 0, side 1 appears under its smallest angle at V0, so if that already exceeds
    // the maximum no point of the side can do better.
    if (GetCornerAngle(0) > dMaxAngle - zTolerance)
        return 0;
    // The point X of side 0 that sees side 1 under the maximum angle: in the triangle V1 X V2 the side V1 X
    // lies opposite the angle at V2.
    const double beta = GetCornerAngle(1);
    // d is measured from V1, hence the subtraction below. With 80° at V1 and V2, side 1 of length
    // 1 and a maximum of 85°, d = sin 15° / sin 85° ≈ 0.26.
    const double d = SolveSideAndAngles(GetSideLength(1), beta, zPi - beta - dMaxAngle);
    return GetSidePointNat(0, GetSideLength(0) - d, out) ? 1 : -1;
}

int Triangle2D::GetValidDivisionPoint0(double dMaxAngle, Point2D& out, double /*dUnused*/) const
{
    // For a point X on side 0 the angle V0 X V2 is never smaller than the one at V1, so a lower
    // maximum cannot be met.
    if (dMaxAngle < GetCornerAngle(1))
        return 0;
    const double alpha = GetCornerAngle(0);
    // d runs from V0 to the X where V0 X V2 equals the maximum. For 60° at V0, side 2 of length 2
    // and a maximum of 90°, d = 2 · sin 30° = 1; on a base of 3 that is fraction 1/3.
    const double d = SolveSideAndAngles(GetSideLength(2), alpha, zPi - alpha - dMaxAngle);
    const double dBase = GetSideLength(0);
    if (dBase < zTolerance)
        return -1;
    // The rest of the side, from X to V1, must keep twice the valid tolerance of corner 1.
    if (2.0 * GetCornerValidToler(1) > dBase - d)
        return 0;
    GetSidePoint(0, d / dBase, out);
    return 1;
}

int Triangle2D::GetValidDivisionPoint(double dMaxAngle, double dAngle2, double dMinLength, Point2D& out) const
{
    if (dMaxAngle < GetCornerAngle(1))
        return 0;
    const double alpha = GetCornerAngle(0);
    const double e = GetSideLength(2);
    if (GetMinSideLength(0) > GetSideLength(0) || GetMinSideLength(2) > e)
        return -1;
    const double v = GetCornerValidToler(0);
    const auto validLength = [v](double f) { return f < v ? v + kAboveToler : f; };
    double f = validLength(SolveSideAndAngles(e, alpha, zPi - alpha - dMaxAngle));
    // The second length puts the angle dAngle2 at V2 in the part next to V0. The shorter cut wins,
    // which also drops one that came out as zUndefined.
    f = std::min(f, validLength(SolveSideAndAngles(e, alpha, dAngle2)));
    const double h = std::sin(alpha) * e;
    if (h < kNearFootHeight) {
        // l is half the stretch of side 0 lying within kNearFootClearance of V2: h = 6e-5 gives l
        // = 8e-5. The height test above keeps the root's argument positive.
        const double l = std::sqrt(kNearFootClearanceSq - h * h);
        const double c = std::cos(alpha) * e;
        // A cut inside that stretch moves just before it, toward V0, but only if it then stays
        // more than the clearance away from V0.
        if (RangeR1::In(f, c - l, c + l, zTolerance) && c - l > kNearFootClearance)
            f = c - l - kNearFootStep;
    }
    // Applied last, so the minimum length overrides the clearance from V2. If it pushes the cut
    // past V1, GetSidePointNat refuses it and the result is −1.
    if (dMinLength > f)
        f = dMinLength + kAboveToler;
    return GetSidePointNat(0, f, out) ? 1 : -1;
}

// For side 0 with bSecond this becomes V0, P, V2 and the new triangle P, V1, V2. Each part
// replaces one vertex in its place, which keeps the orientation. A given p is used as it is, and t
// is then ignored.
Triangle2D* Triangle2D::DivideSide(BYTE i, double t, bool bSecond, Point2D* p)
{
    if (m_bOwns)
        return nullptr;  // its vertices cannot be shared with the new triangle
    const int k = i % 3;
    std::unique_ptr<Point2D> pMade;
    if (!p) {
        pMade = std::make_unique<Point2D>();
        GetSidePoint(static_cast<WORD>(k), t, *pMade);
        p = pMade.get();
    }
    // Copies the vertices before any is replaced. Should this allocation throw, the triangle is
    // still unchanged and pMade frees the new point.
    auto pNew = std::make_unique<Triangle2D>(this);
    const int nNext = ZGroup::Factorize(3, k + 1);
    if (bSecond) {
        m_pCorn[nNext] = p;
        pNew->m_pCorn[k] = p;
    } else {
        m_pCorn[k] = p;
        pNew->m_pCorn[nNext] = p;
    }
    pMade.release();  // the caller's from now on
    return pNew.release();
}

}  // namespace ZQ
