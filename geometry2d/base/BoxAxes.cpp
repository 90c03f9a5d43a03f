/*
 * Each question about a box is answered one axis at a time by the two ranges, and the two answers
 * are then combined. The functions keep no state, and a point passed by reference is rewritten in
 * place.
 */
#include "generation/Generation.h"

#include "geometry2d/base/BoxAxes.h"

#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

namespace {
// Relies on the enumerators from eLocnAtMin to eLocnAtBoth being consecutive.
bool IsAtLimit(RangeR1::ELocn eLocn) { return eLocn >= RangeR1::eLocnAtMin && eLocn <= RangeR1::eLocnAtBoth; }

// An empty range holds nothing, so a point cannot lie on it.
bool IsOutside(RangeR1::ELocn eLocn) { return eLocn == RangeR1::eLocnUndef || eLocn >= RangeR1::eLocnOut; }
}  // namespace

Range2D::ELocn BoxAxes::GetPointLocation(const RangeR1& rx, const RangeR1& ry, double x, double y)
{
    const RangeR1::ELocn eX = rx.GetPointLocation(x, zTolerance);
    const RangeR1::ELocn eY = ry.GetPointLocation(y, zTolerance);
    if (eX == RangeR1::eLocnIn && eY == RangeR1::eLocnIn)
        return Range2D::eLocnInside;
    // Must precede the limit tests: in a box 10 by 5 from the origin, (10, 7) has x at its limit
    // yet lies outside, while (10, 2) goes on to be an edge point.
    if (IsOutside(eX) || IsOutside(eY))
        return Range2D::eLocnOutside;
    if (IsAtLimit(eX) && IsAtLimit(eY))
        return Range2D::eLocnCorner;
    return Range2D::eLocnEdge;
}

bool BoxAxes::ToUniQuad(const RangeR1& rx, const RangeR1& ry, double& x, double& y, bool bClamp)
{
    double u = x;
    double v = y;
    if (!rx.ToUnitRange(u) || !ry.ToUnitRange(v)) {
        if (!bClamp)
            return false;
        // Start again from the caller's point, because u may already be a fraction when v fails.
        // In that box (12, 2.5) is clamped to (10, 2.5) and gives (1, 0.5).
        u = x;
        v = y;
        ToRange(rx, ry, u, v);
        if (!rx.ToUnitRange(u) || !ry.ToUnitRange(v))
            return false;
    }
    x = u;
    y = v;
    return true;
}

void BoxAxes::ToRange(const RangeR1& rx, const RangeR1& ry, double& x, double& y)
{
    rx.ToRange(x);
    ry.ToRange(y);
}

void BoxAxes::GetCorners(const RangeR1& rx, const RangeR1& ry, double aCorners[4][2])
{
    const double aX[4] = {rx.GetMin(), rx.GetMax(), rx.GetMax(), rx.GetMin()};
    const double aY[4] = {ry.GetMin(), ry.GetMin(), ry.GetMax(), ry.GetMax()};
    for (int i = 0; i < 4; ++i) {
        aCorners[i][0] = aX[i];
        aCorners[i][1] = aY[i];
    }
}

double BoxAxes::GetDiagLengthSq(const RangeR1& rx, const RangeR1& ry)
{
    const double sx = rx.GetSize();
    const double sy = ry.GetSize();
    return sx * sx + sy * sy;
}

}  // namespace ZQ
