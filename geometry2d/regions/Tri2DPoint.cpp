/*
 * Prepares, copies and reads back the record that takes a query point into a triangle location and
 * brings the results out. Construction runs through Reset before anything is copied in, because
 * neither Copy nor the point constructor fills all the fields.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/Tri2DPoint.h"

#include <algorithm>

#include "geometry2d/primitives/Point2DInfo.h"

namespace ZQ {

Tri2DPoint::Tri2DPoint(const Point2D& point, double dTol, double dAngleTol)
{
    Reset();
    m_point.Copy(point, false);
    m_dTol = dTol;
    m_dAngleTol = dAngleTol;
}

// Reset has to come first: Copy skips the three flags and m_dTol, so a copy of a record with
// tolerance 0.001 ends up with zTolerance and cleared flags.
Tri2DPoint::Tri2DPoint(const Tri2DPoint& other) : CObject(other)
{
    Reset();
    Copy(other);
}

void Tri2DPoint::Reset()
{
    m_point.Set(0.0, 0.0);
    m_nLocn = eLocnInside;
    m_nIndex = -1;
    m_bMeasure = 0;
    m_bQuick = 0;
    m_bSnap = 0;
    m_dSideDist = 0.0;
    m_dTol = zTolerance;
    m_dAngleTol = kDefaultAngleTol;
    std::fill(m_aCornerAngle, m_aCornerAngle + 3, zUndefined);
    std::fill(m_aSideAngle, m_aSideAngle + 3, zUndefined);
    std::fill(m_aSideDist, m_aSideDist + 3, -1.0);
    std::fill(m_aVertexDist, m_aVertexDist + 3, -1.0);
}

void Tri2DPoint::Copy(const Tri2DPoint& other)
{
    m_nLocn = other.m_nLocn;
    m_nIndex = other.m_nIndex;
    m_dSideDist = other.m_dSideDist;
    m_point.Copy(other.m_point, false);
    m_dAngleTol = other.m_dAngleTol;
    std::copy(other.m_aCornerAngle, other.m_aCornerAngle + 3, m_aCornerAngle);
    std::copy(other.m_aSideAngle, other.m_aSideAngle + 3, m_aSideAngle);
    std::copy(other.m_aSideDist, other.m_aSideDist + 3, m_aSideDist);
    std::copy(other.m_aVertexDist, other.m_aVertexDist + 3, m_aVertexDist);
}

void Tri2DPoint::GetPtInfo(Point2DInfo& info) const
{
    info.m_point.Copy(m_point, false);
    info.m_dTol = m_dTol;
    info.m_dAngleTol = m_dAngleTol;
}

bool Tri2DPoint::IsOnEdge(bool bEdgesOnly) const
{
    return m_nLocn == eLocnEdge || (!bEdgesOnly && m_nLocn == eLocnCorner);
}

// Fails right after Reset, when nothing is measured and the index is −1. A distance below
// zTolerance, practically at the start vertex, also counts as unusable.
bool Tri2DPoint::IsValidSidePosn() const { return m_bMeasure && m_dSideDist >= zTolerance && m_nIndex >= 0; }

}  // namespace ZQ
