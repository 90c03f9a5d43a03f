/*
 * Implements a pair of scalar ranges by passing each operation on to its x and y range. Geometry
 * that needs both axes at once, such as corners, the diagonal, point location and unit-square
 * conversion, goes to the BoxAxes helpers, which RangeR12D calls too, so the two classes share one
 * calculation.
 */
#include "generation/Generation.h"

#include "geometry2d/base/Range2D.h"

#include <cmath>

#include "geometry2d/base/BoxAxes.h"
#include "geometry2d/base/RangeR12D.h"

namespace ZQ {

Range2D& Range2D::operator+=(const Range2D& other)
{
    m_range[0] += other.m_range[0];
    m_range[1] += other.m_range[1];
    return *this;
}

void Range2D::CopyTo(RangeR12D& box) const
{
    box.m_range[0].Copy(m_range[0]);
    box.m_range[1].Copy(m_range[1]);
}

void Range2D::GetCorners(double aCorners[4][2]) const { BoxAxes::GetCorners(m_range[0], m_range[1], aCorners); }

double Range2D::GetDiagLength() const { return std::sqrt(GetDiagLengthSq()); }

double Range2D::GetDiagLengthSq() const { return BoxAxes::GetDiagLengthSq(m_range[0], m_range[1]); }

void Range2D::GetDimensions(double aSize[2]) const
{
    aSize[0] = m_range[0].GetLength();
    aSize[1] = m_range[1].GetLength();
}

Range2D::ELocn Range2D::GetPointLocation(double x, double y) const
{
    return BoxAxes::GetPointLocation(m_range[0], m_range[1], x, y);
}

void Range2D::ToRange(double& x, double& y) const { BoxAxes::ToRange(m_range[0], m_range[1], x, y); }

bool Range2D::ToUniQuad(double& x, double& y, bool bClamp) const
{
    return BoxAxes::ToUniQuad(m_range[0], m_range[1], x, y, bClamp);
}

bool Range2D::Unite(const Range2D& other)
{
    // Both axes are united before the results are combined; with the calls inside the || a grown x
    // would leave y untouched.
    const bool bX = m_range[0].Unite(other.m_range[0]);
    const bool bY = m_range[1].Unite(other.m_range[1]);
    return bX || bY;
}

void Range2D::Reset()
{
    m_range[0].Reset();
    m_range[1].Reset();
}

bool Range2D::In(const double p[2]) const { return m_range[0].In(p[0]) && m_range[1].In(p[1]); }

bool Range2D::Include(double x, double y)
{
    // As in Unite, y has to be included even when x already grew.
    const bool bX = m_range[0].Include(x);
    const bool bY = m_range[1].Include(y);
    return bX || bY;
}

// One empty axis makes the whole pair empty, even if the other still holds values.
bool Range2D::IsEmpty() const { return m_range[0].IsEmpty() || m_range[1].IsEmpty(); }

void Range2D::SetEmpty()
{
    m_range[0].SetEmpty();
    m_range[1].SetEmpty();
}

}  // namespace ZQ
