#pragma once
#include "generation/Generation.h"

#include <cinttypes>

#include "geometry2d/regions/Place.h"

namespace ZQ {

// A point place. It frees the points it made itself (from a point value, or when a copy needed one) and never
// a point it was given.
class AFX_EXT_CLASS Place0D : public Place {
public:
    // The debugging viewer's name of the picture, applied to the place's address.
    static constexpr const char* kDumpName = "Place0D %#8" PRIxPTR;

    Place0D() : Place(eDimPoint) {}
    // On a new copy of the point.
    explicit Place0D(const Point2D& point);
    // Refers to the caller's point.
    explicit Place0D(Point2D* pPoint);
    Place0D(const Place0D&) = delete;
    Place0D& operator=(const Place0D&) = delete;
    ~Place0D() override;

    // The place itself when it is a point place, else null.
    static Place0D* Get0D(Place* pPlace);

    Point2D& P() const { return *Pt(); }
    Point2D* Pt() const;
    // Whether the place frees its point.
    bool OwnsPoint() const { return m_bOwnsPoint; }

    Elemt* DetachElem() override;
    bool IsValid() override;
    // The point's picture named after the place; null without a point.
    ISection* CreateDump() override;
    bool IsIncident(Place* pOther) override;
    // The other is a point place whose point lies within the tolerance of this one.
    bool IsSameGeom(Place* pOther) override;
    // Each coordinate within the tolerance at the coordinates' magnitude (GetTolerance).
    bool IsIn(Point2D& point) override;
    bool GetAny(Point2D& point) override;
    // Inside (1), outside (4) or on the boundary (2) of the area.
    unsigned char GetLocationWRT(Area& area) override;
    unsigned char GetLocationWRT(AreaLocator& locator) override;
    // From a point place with a point: the coordinates and state of its point, into an own point made first
    // when this place has none.
    void Copy(Place* pOther) override;
    // The picture handed to the library's debugging sink.
    void Dp();

private:
    bool m_bOwnsPoint = false;
};

}  // namespace ZQ
