/*
 * Answers the place queries by passing them to the circle in m_circle. Copy checks both class and
 * dimension, so null or a place of another kind leaves the circle as it was.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/PlaceCircle.h"

#include "geometry2d/primitives/Frame2D.h"

namespace ZQ {

bool PlaceCircle::IsIntersection(MLine* pLine) { return pLine && m_circle.IsSegmentIntersection(*pLine, true); }

void PlaceCircle::ToLocal(Frame2D& frame) { frame.ToLocal(m_circle.m_centre); }

Place* PlaceCircle::Replicate() { return ReplicateAs<PlaceCircle>(); }

bool PlaceCircle::IsIn(Point2D& point) { return m_circle.GetPointLocation(point, kTolerance) == Circle2D::eLocnInside; }

void PlaceCircle::Copy(Place* pOther)
{
    if (auto* pCircle = dynamic_cast<PlaceCircle*>(pOther); pCircle && pCircle->m_nDim == eDimArea)
        m_circle.Copy(pCircle->m_circle);
}

}  // namespace ZQ
