/*
 * Scales a rectangle by another's size, classifies points against it and moves a second rectangle
 * into contact with it. Points are located on each axis separately, and the PointRect combines the
 * two answers. Where a size or direction is too small to work with, scaling and moving leave their
 * target as it was.
 */
#include "generation/Generation.h"

#include "geometry2d/base/Rectangle.h"

#include <algorithm>
#include <cmath>

#include "geometry2d/base/Zq2d.h"
#include "geometry2d/base/PointRect.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

Rectangle::Rectangle(bool bUnit)
{
    if (bUnit)
        Set(2, 0.0, 1.0);
}

Rectangle& Rectangle::operator*=(const Rectangle& r)
{
    if (r.IsValidGeom()) {
        for (BYTE i = 0; i < 2; ++i)
            m_range[i].SetLength(GetDimension(i) * r.GetDimension(i));
    }
    return *this;
}

Rectangle& Rectangle::operator/=(const Rectangle& r)
{
    // Besides refusing a flat r, this check keeps the divisors away from zero.
    if (r.IsValidGeom()) {
        for (BYTE i = 0; i < 2; ++i)
            m_range[i].SetLength(GetDimension(i) / r.GetDimension(i));
    }
    return *this;
}

bool Rectangle::IsValidGeom() const { return GetDimension(0) >= kMinSide && GetDimension(1) >= kMinSide; }

void Rectangle::ToDIRect(Rect& size) const
{
    size.m_dWidth = GetDimension(0);
    size.m_dHeight = GetDimension(1);
}

void Rectangle::GetCorner(BYTE i, double* pCorner) const
{
    if (i > 3)
        return;
    double aCorners[4][2];
    GetCorners(aCorners);
    pCorner[0] = aCorners[i][0];
    pCorner[1] = aCorners[i][1];
}

Rect::ELocn Rectangle::GetPointLocation(const double* p, PointRect& r) const
{
    r.m_point.Set(p[0], p[1]);
    r.m_nLocnX = m_range[0].GetPointLocation(p[0], zTolerance);
    r.m_nLocnY = m_range[1].GetPointLocation(p[1], zTolerance);
    // Both axis locations must be set before Update; m_nSide and m_nLocn are read only after it.
    r.Update();
    // Rect::kNoSide is 5, so a point on no side gets no distance here.
    if (r.m_bMeasure && r.m_nSide < 4) {
        double aStart[2];
        GetCorner(r.m_nSide, aStart);
        r.m_dDist = std::hypot(p[0] - aStart[0], p[1] - aStart[1]);
    }
    return static_cast<Rect::ELocn>(r.m_nLocn);
}

void Rectangle::IsNearBoundary(const double p[2], double dTolerance, ETri aNear[2]) const
{
    for (int i = 0; i < 2; ++i)
        aNear[i] = static_cast<ETri>(m_range[i].IsNearLimit(p[i], dTolerance));
}

void Rectangle::MakeContactInDirection(const Zq2d& d, Rectangle& other) const
{
    // p is the axis with the larger part of d, so that d[p] can serve as divisor once it passes
    // the check below.
    const int p = std::fabs(d.m_x) > std::fabs(d.m_y) ? 0 : 1;
    const int q = 1 - p;
    const double dHalfThis = 0.5 * GetDimension(static_cast<BYTE>(p));
    const double dHalfOther = 0.5 * other.GetDimension(static_cast<BYTE>(p));
    if (std::fabs(d[p]) <= zTolerance || dHalfThis <= zTolerance || dHalfOther <= zTolerance)
        return;
    const double hp = dHalfThis + dHalfOther;
    double aShift[2];
    bool bOnQFaces = false;
    if (std::fabs(d[q]) > zTolerance) {
        const double hq = 0.5 * (GetDimension(static_cast<BYTE>(q)) + other.GetDimension(static_cast<BYTE>(q)));
        if (hq <= zTolerance)
            return;
        // v is the travel along p at which the q faces meet. Two 4 × 1 rectangles with d = (2, 1)
        // give v = 2 · 1 = 2, less than hp = 4, so the centres end up (2, 1) apart.
        const double v = std::fabs(d[p] / d[q]) * hq;
        if (v < hp) {
            aShift[p] = v;
            aShift[q] = hq;
            bOnQFaces = true;
        }
    }
    if (!bOnQFaces) {
        aShift[p] = hp;
        aShift[q] = std::fabs(d[q] / d[p]) * hp;
    }
    for (int i = 0; i < 2; ++i) {
        // The shifts so far are plain lengths; d supplies their signs.
        if (d[i] < 0.0)
            aShift[i] = -aShift[i];
    }
    other.SetCenter(m_range[0].GetCenter() + aShift[0], m_range[1].GetCenter() + aShift[1]);
}

}  // namespace ZQ
