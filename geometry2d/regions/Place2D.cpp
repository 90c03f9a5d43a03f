#include "generation/Generation.h"

#include "geometry2d/regions/Place2D.h"

#include <cmath>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/regions/Set1D.h"
#include "geometry2d/regions/Set2D.h"

namespace ZQ {

namespace {

// The enclosed area: the shoelace sum over the chords, and for each arc the segment between it and its chord.
// A loop without elements counts by its points. The chords are summed relative to the loop's first point: over
// coordinates far from the origin the products would cancel to nothing.
double LoopSize(const MLineStrip& loop)
{
    const auto& points = loop.GetConnectors();
    if (loop.IsEmpty() && points.IsEmpty())
        return 0.0;
    const Point2D& origin = loop.IsEmpty() ? *points.GetHead() : *loop.GetHead()->GetP();
    const auto cross = [&origin](const Point2D& p, const Point2D& q) {
        return (p.m_x - origin.m_x) * (q.m_y - origin.m_y) - (q.m_x - origin.m_x) * (p.m_y - origin.m_y);
    };
    double dTwice = 0.0;
    if (loop.IsEmpty()) {
        for (POSITION pos = points.GetHeadPosition(); pos;) {
            const Point2D* p = points.GetNext(pos);
            dTwice += cross(*p, pos ? *points.GetAt(pos) : *points.GetHead());
        }
        return std::fabs(0.5 * dTwice);
    }
    for (POSITION pos = loop.GetHeadPosition(); pos;) {
        const MLine* e = loop.GetNext(pos);
        dTwice += cross(*e->GetP(), *e->GetQ());
        if (e->IsStraight())
            continue;
        // A left-turning arc bulges to the right of its chord: it adds to a counter-clockwise loop.
        const double dAngle = e->GetCentralAngle();
        const double r = static_cast<const MArc*>(e)->GetRadius();
        const double dSegment = 0.5 * r * r * (std::fabs(dAngle) - std::sin(std::fabs(dAngle)));
        dTwice += 2.0 * (dAngle > 0.0 ? dSegment : -dSegment);
    }
    return std::fabs(0.5 * dTwice);
}

}  // namespace

Place2D* Place2D::Get2D(Place* pPlace) { return dynamic_cast<Place2D*>(pPlace); }

void Place2D::Copy(Place* pOther)
{
    if (Place2D* pArea = Get2D(pOther); pArea && pArea != this)
        m_area.Copy(pArea->m_area);
}

bool Place2D::IsIn(Point2D& point)
{
    const MLineStrip::ELocn eLocn = m_area.GetPointLocation(point, false, nullptr);
    return eLocn >= MLineStrip::eLocnOnElement && eLocn <= MLineStrip::eLocnInside;
}

void Place2D::GetBoundary(Set1D& set) { set.Copy(m_area); }

void Place2D::RemovePlacesFrom(Set1D& set, ETri which) { set.RemovePlaces(m_area, which); }

bool Place2D::Unite(Place2D& a, Place2D& b)
{
    if (!Set2D::IsBoundaryIntersection(a, b))
        return false;
    Set2D result;
    if (!result.Combine(a, b, Set2D::eOpUnion) || result.GetCount() != 1)
        return false;
    Copy(result.GetHead());
    return true;
}

double Place2D::GetSize() const
{
    double dSize = GetLoopSize(0);
    for (int i = 1; i <= m_area.GetLoopCount(); ++i)
        dSize -= GetLoopSize(i);
    return dSize;
}

double Place2D::GetLoopSize(int i) const
{
    const MLineStrip* pLoop = const_cast<Area&>(m_area).GetLoop(i);
    return pLoop ? LoopSize(*pLoop) : 0.0;
}

}  // namespace ZQ
