#include "generation/Generation.h"

#include "geometry2d/primitives/Corner2D.h"

#include "geometry2d/base/Rect.h"
#include "geometry2d/base/Rectangle.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/Triangle2D.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

bool Corner2D::FitRectangle(const Rect& size, Rectangle& out)
{
    Point2D u1;
    Point2D u2;
    if (!GetTangent(true, u1) || !GetTangent(false, u2))
        return false;
    const double b = u1.Angle(u2);
    if (b < zTolerance)
        return false;
    const Point2D& apex = *m_pFirst->Q;
    const int q = GetContainedQudrant();
    if (q >= 0) {
        out.Position(static_cast<BYTE>(q), apex, size);
        return true;
    }
    // The rectangle touches the first side with its corner ca and the second with cb; the triangle of the apex,
    // cb and ca gives cb's distance from the apex along the second side.
    const auto ca = static_cast<BYTE>(Rect::GetTouchCorner(u1, false));
    const auto cb = static_cast<BYTE>(Rect::GetTouchCorner(u2, true));
    const double phi = u2.GetPolarAngle();
    double beta = 0.0;
    double s = 0.0;
    if ((ca - cb) % 2 != 0) {
        Point2D side;
        size.GetVect(cb, ca, side);
        Point2D back(u2);
        back.SwapDirection();
        beta = back.Angle(side);
        s = Rect::IsHorizontalSide(ca, cb) ? size.m_dWidth : size.m_dHeight;
    } else {
        const double phi2 = phi <= -zTolerance ? phi + z2Pi : phi;
        const double delta = size.GetDiagAngle();
        beta = zModulod(phi2, zHalfPi) + (zFactorN(phi2, zHalfPi) % 2 != 0 ? zHalfPi - delta : delta);
        s = size.GetDiagLength();
    }
    const double dDist = Triangle2D::SolveSideAndAngles(s, beta, zPi - b - beta);
    // No triangle, or one whose corner cb would lie behind the apex: the rectangle does not fit.
    if (dDist == zUndefined || dDist < -zTolerance)
        return false;
    Point2D corner;
    corner.SetPolar(dDist, phi);
    out.Position(cb, corner + apex, size);
    return true;
}

}  // namespace ZQ
