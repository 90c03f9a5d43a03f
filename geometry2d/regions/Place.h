#pragma once
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

struct ISection;

namespace ZQ {

class Area;
class AreaLocator;
class Elemt;
class Frame2D;
class MLine;
class Point2D;

// A region of the plane of a known dimension that answers containment, incidence and intersection questions:
// the members of the sets of places and the selection regions of the 2D scene.
//
// The destructor is virtual so that a place freed through a Place pointer (as the sets and the scene free
// them) releases what its own class owns; a holder that must keep the element takes it first (DetachElem).
class AFX_EXT_CLASS Place {
public:
    // The dimension codes of m_nDim.
    enum EDim : unsigned char {
        eDimPoint = 0,
        eDimLine = 1,
        eDimArea = 2,  // also circles and rectangles
        eDimNone = 5,
    };

    // Points within this of each other are the same; also the location tolerance of lines, circles and boxes.
    static constexpr double kTolerance = 1e-10;
    // The tolerance of point and line places whose coordinates reach dMagnitude: kTolerance, or where it is
    // coarser the rounding of a crossing computed from such coordinates (MLine::GetCrossingTolerance), so that
    // the crossings a set computes far from the origin still lie on their lines and on each other.
    static double GetTolerance(double dMagnitude);
    // The largest magnitude of the point's coordinates; infinite for a coordinate that is not a number.
    static double GetMagnitude(const Point2D& point);

    Place() = default;
    Place(const Place&) = default;
    Place& operator=(const Place&) = default;
    virtual ~Place() = default;

    // A point or line place without element, or an empty area place; null for any other code (circles and
    // rectangles are made by their class).
    static Place* Create(unsigned char dim);

    Elemt* GetElem() const { return m_pElem; }
    // Hands the element to the caller, who owns it from now on (with the ends a line place created); the place
    // keeps its dimension and has no element.
    virtual Elemt* DetachElem();

    virtual bool IsIntersection(MLine* pLine);
    virtual void ToLocal(Frame2D& frame);
    // A new place of the same class and geometry, owned by the caller.
    virtual Place* Replicate();
    // False without an element, or when the element's first four bytes are one repeated non-zero byte (the
    // fill of freed memory).
    virtual bool IsValid();
    // Null for a place without a picture of its own. The caller owns the section's reference.
    virtual ISection* CreateDump();
    virtual bool IsIncident(Place* pOther);
    virtual bool IsSameGeom(Place* pOther);
    virtual bool IsIn(Point2D& point);
    virtual bool GetAny(Point2D& point);
    // Where the place lies against the area, as MLineStrip::ELocnStrip: 1 inside, 2 or 3 on the boundary, 4
    // outside, 6 crossing it; 0 when the place cannot tell.
    virtual unsigned char GetLocationWRT(Area& area);
    // The same through a locator of the area, for many places against one area: GetLocationWRT of its area
    // for a place that has no quicker way.
    virtual unsigned char GetLocationWRT(AreaLocator& locator);
    // The merge of two places; no class merges yet, so false.
    virtual bool Merge(Place* pOther);
    // Takes the geometry of another place of the same kind; others are ignored.
    virtual void Copy(Place* pOther);

    unsigned char m_nDim = eDimNone;
    Elemt* m_pElem = nullptr;

protected:
    explicit Place(unsigned char nDim) : m_nDim(nDim) {}

    // A new place of class T with this one's geometry.
    template <class T>
    Place* ReplicateAs()
    {
        Place* pCopy = new T();
        pCopy->Copy(this);
        return pCopy;
    }
};

}  // namespace ZQ
