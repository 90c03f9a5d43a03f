/*
 * Supplies the defaults that concrete places inherit: questions answer false or undefined, and
 * edits do nothing, until a class overrides them. Create picks the class from the dimension code,
 * and Replicate builds on it, filling the new object through the virtual Copy. The element is a
 * plain pointer that nothing here frees.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/Place.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/AreaLocator.h"
#include "geometry2d/regions/Place0D.h"
#include "geometry2d/regions/Place1D.h"
#include "geometry2d/regions/Place2D.h"
#include "geometry2d/strips/MLineStrip.h"

namespace ZQ {

double Place::GetTolerance(double dMagnitude) { return MLine::GetCrossingTolerance(dMagnitude); }

double Place::GetMagnitude(const Point2D& point)
{
    // std::max would drop a NaN passed second, since comparisons with it are false, so both
    // coordinates are tested first.
    if (std::isnan(point.m_x) || std::isnan(point.m_y))
        return HUGE_VAL;
    return std::max(std::fabs(point.m_x), std::fabs(point.m_y));
}

Place* Place::Create(unsigned char dim)
{
    switch (dim) {
    case eDimPoint:
        return new Place0D();
    case eDimLine:
        return new Place1D();
    case eDimArea:
        return new Place2D();
    default:
        return nullptr;
    }
}

Elemt* Place::DetachElem()
{
    Elemt* pElem = m_pElem;
    m_pElem = nullptr;
    return pElem;
}

bool Place::IsIntersection(MLine*) { return false; }

void Place::ToLocal(Frame2D&) {}

Place* Place::Replicate()
{
    Place* pCopy = Create(m_nDim);
    if (pCopy)
        pCopy->Copy(this);
    return pCopy;
}

bool Place::IsValid()
{
    if (!m_pElem)
        return false;
    unsigned char bytes[4];
    std::memcpy(bytes, static_cast<const void*>(m_pElem), sizeof bytes);
    // Four bytes of 0xDD give false; four zero bytes give true.
    const bool bFilled = bytes[0] != 0 && bytes[1] == bytes[0] && bytes[2] == bytes[0] && bytes[3] == bytes[0];
    return !bFilled;
}

ISection* Place::CreateDump() { return nullptr; }

bool Place::IsIncident(Place*) { return false; }

bool Place::IsSameGeom(Place*) { return false; }

bool Place::IsIn(Point2D&) { return false; }

bool Place::GetAny(Point2D&) { return false; }

unsigned char Place::GetLocationWRT(Area&) { return MLineStrip::eLocnStripUndef; }

// Calls the virtual Area overload, so a class whose Area overload goes through a locator must
// override this one too, or the two would call each other without end.
unsigned char Place::GetLocationWRT(AreaLocator& locator) { return GetLocationWRT(locator.GetArea()); }

bool Place::Merge(Place*) { return false; }

void Place::Copy(Place*) {}

}  // namespace ZQ
