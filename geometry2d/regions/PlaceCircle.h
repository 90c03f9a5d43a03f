#pragma once
#include "generation/Generation.h"

#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/regions/Place.h"

namespace ZQ {

// A circular selection region; the caller sets m_circle directly.
class AFX_EXT_CLASS PlaceCircle : public Place {
public:
    PlaceCircle() : Place(eDimArea) {}

    // The line meets the circle or lies inside it.
    bool IsIntersection(MLine* pLine) override;
    // Moves the centre into the frame; the radius stays.
    void ToLocal(Frame2D& frame) override;
    Place* Replicate() override;
    // Strictly inside: the points of the circle itself are not in the place.
    bool IsIn(Point2D& point) override;
    // The circle of another circle place.
    void Copy(Place* pOther) override;

    Circle2D m_circle;
};

}  // namespace ZQ
