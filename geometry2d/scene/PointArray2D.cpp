#include "generation/Generation.h"

#include "geometry2d/scene/PointArray2D.h"

namespace ZQ {

void PointArray2D::Set(unsigned nIndex, double x, double y)
{
    if (nIndex < GetSize())
        m_points[nIndex].Set(x, y);
}

void PointArray2D::InsertAt(unsigned nAt, const PointArray2D& other)
{
    // A copy first: the other may be this array.
    const std::vector<Zq2d> points = other.m_points;
    m_points.insert(m_points.begin() + nAt, points.begin(), points.end());
}

}  // namespace ZQ
