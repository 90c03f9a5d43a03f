#pragma once
#include "generation/Generation.h"

#include "geometry2d/regions/Place.h"
#include "geometry2d/base/RangeR12D.h"

namespace ZQ {

// An axis-aligned rectangular selection region; the caller sets m_range directly. It meets no line and stays
// where it is under a change of frame.
class AFX_EXT_CLASS PlaceRectangle : public Place {
public:
    PlaceRectangle() : Place(eDimArea) {}

    Place* Replicate() override;
    // Strictly inside: the points of the edges are not in the place.
    bool IsIn(Point2D& point) override;
    // The box of another rectangle place.
    void Copy(Place* pOther) override;

    RangeR12D m_range;
};

}  // namespace ZQ
