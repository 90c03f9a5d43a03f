/*
 * Implements a place on a single point, reached through the base's element pointer. One flag
 * decides whether the destructor deletes that point: it is set when the place allocates the point
 * and cleared when the element is handed out. Comparisons with another place come down to IsIn,
 * and both location questions to the locator's answer.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/Place0D.h"

#include <algorithm>

#include "geometry2d/primitives/DebugSection.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/AreaLocator.h"
#include "geometry2d/strips/Area.h"

namespace ZQ {

Place0D::Place0D(const Point2D& point) : Place(eDimPoint)
{
    m_pElem = new Point2D(point);
    m_bOwnsPoint = true;
}

Place0D::Place0D(Point2D* pPoint) : Place(eDimPoint) { m_pElem = pPoint; }

Place0D::~Place0D()
{
    if (m_bOwnsPoint)
        delete Pt();
}

Place0D* Place0D::Get0D(Place* pPlace)
{
    return pPlace && pPlace->m_nDim == eDimPoint ? static_cast<Place0D*>(pPlace) : nullptr;
}

Point2D* Place0D::Pt() const { return static_cast<Point2D*>(m_pElem); }

Elemt* Place0D::DetachElem()
{
    // Left set, the flag would make the destructor delete whatever point m_pElem was given next.
    m_bOwnsPoint = false;
    return Place::DetachElem();
}

// The base check comes first because it rejects a null element before Pt() is dereferenced.
bool Place0D::IsValid() { return Place::IsValid() && Pt()->IsValid(); }

ISection* Place0D::CreateDump()
{
    if (!Pt())
        return nullptr;
    ISection* pSection = Pt()->CreateDump();
    if (pSection)
        DebugSection::Name(pSection, DebugSection::NameOf(kDumpName, this));
    return pSection;
}

bool Place0D::IsIncident(Place* pOther) { return Get0D(pOther) && IsSameGeom(pOther); }

bool Place0D::IsSameGeom(Place* pOther)
{
    const Place0D* pPoint = Get0D(pOther);
    return pPoint && pPoint->Pt() && IsIn(pPoint->P());
}

bool Place0D::IsIn(Point2D& point)
{
    // The larger magnitude of the two points sets the tolerance: for (3, -8) and (2, 5) it is
    // taken at 8.
    return Pt() && Pt()->IsSame(&point, GetTolerance(std::max(GetMagnitude(P()), GetMagnitude(point))));
}

bool Place0D::GetAny(Point2D& point)
{
    if (!Pt())
        return false;
    point.Copy(*Pt(), false);
    return true;
}

unsigned char Place0D::GetLocationWRT(Area& area)
{
    AreaLocator locator(area, false);
    return GetLocationWRT(locator);
}

unsigned char Place0D::GetLocationWRT(AreaLocator& locator)
{
    if (!Pt())
        return MLineStrip::eLocnStripUndef;
    switch (locator.LocatePoint(P())) {
    case MLineStrip::eLocnInside:
        return MLineStrip::eLocnStripInside;
    case MLineStrip::eLocnOutside:
        return MLineStrip::eLocnStripOutside;
    default:
        return MLineStrip::eLocnStripBoundary;
    }
}

void Place0D::Copy(Place* pOther)
{
    const Place0D* pPoint = Get0D(pOther);
    if (!pPoint || !pPoint->Pt() || pPoint == this)
        return;
    if (!Pt()) {
        m_pElem = new Point2D();
        m_bOwnsPoint = true;
    }
    // An existing point is overwritten in place, so when it belongs to the caller, the caller's
    // point changes too.
    Pt()->Copy(*pPoint->Pt(), false);
}

void Place0D::Dp() { DebugSection::Dump(CreateDump(), this); }

}  // namespace ZQ
