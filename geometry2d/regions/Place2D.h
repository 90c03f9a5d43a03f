#pragma once
#include "generation/Generation.h"

#include "geometry2d/base/ETri.h"
#include "geometry2d/regions/Place.h"
#include "geometry2d/strips/Area.h"

namespace ZQ {

class Set1D;

// An area place: a region bounded by an outer loop and the holes cut out of it. The place owns its area, and
// the area its loops; copies of a place never share them.
class AFX_EXT_CLASS Place2D : public Place {
public:
    Place2D() : Place(eDimArea) {}
    Place2D(const Place2D&) = delete;
    Place2D& operator=(const Place2D&) = delete;
    ~Place2D() override = default;

    // The place itself when it is an area place of this class, else null (circles and rectangles are not).
    static Place2D* Get2D(Place* pPlace);

    // From another area place: a copy of its area, replacing this one's.
    void Copy(Place* pOther) override;
    // On a loop or inside the region.
    bool IsIn(Point2D& point) override;

    // Appends the boundary to the set: point and line places on a new copy of every loop.
    void GetBoundary(Set1D& set);
    // Takes out of the set its places inside the area (which 0), outside it (1) or on its boundary (-1).
    void RemovePlacesFrom(Set1D& set, ETri which);
    // The union of a and b into this place, which may be either of them. False, nothing changed, when the
    // boundaries of a and b do not meet (apart, or one inside the other) or the union is not one area.
    bool Unite(Place2D& a, Place2D& b);
    // The union with the other place into this one, as Unite(*this, other).
    bool Unite(Place2D& other) { return Unite(*this, other); }
    // The selected flag of every element and point of every loop.
    void SetClosed(bool bFlag) { m_area.SetSelectedAll(bFlag); }
    // The size of the region: the outer loop's enclosed area less the holes', arcs with their curves.
    double GetSize() const;
    // The area that loop i (0 the outer loop, 1 to n the holes) encloses, arcs with their curves; 0 for another i.
    double GetLoopSize(int i) const;
    // The area's debug dump.
    void Dp() const { m_area.Dp(); }

    Area m_area;
};

}  // namespace ZQ
