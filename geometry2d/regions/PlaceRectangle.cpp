/*
 * Tests points against the box in m_range, open by kTolerance at its edges; Copy ignores null and
 * places of another class or dimension.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/PlaceRectangle.h"

#include "geometry2d/primitives/Point2D.h"

namespace ZQ {

Place* PlaceRectangle::Replicate() { return ReplicateAs<PlaceRectangle>(); }

bool PlaceRectangle::IsIn(Point2D& point)
{
    const double xy[2] = {point.m_x, point.m_y};
    return m_range.IsInOpen(xy, kTolerance);
}

void PlaceRectangle::Copy(Place* pOther)
{
    if (auto* pRect = dynamic_cast<PlaceRectangle*>(pOther); pRect && pRect->m_nDim == eDimArea)
        m_range.Copy(pRect->m_range);
}

}  // namespace ZQ
