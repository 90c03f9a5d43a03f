#include "generation/Generation.h"

#include "geometry2d/regions/Place1D.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/DebugSection.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/AreaLocator.h"
#include "geometry2d/regions/Place0D.h"
#include "geometry2d/regions/Set1D.h"
#include "geometry2d/strips/Area.h"
#include "siblings/wqcore32/RangeEx.h"

namespace ZQ {

void Place1D::StraightenShortArc(MLine& line)
{
    if (!line.IsStraight() && line.GetChordLength() < MArc::kArcTolerance)
        line.MakeFlat();
}

Place1D::Place1D(unsigned char type) : Place(eDimLine) { Create(type); }

Place1D::Place1D(unsigned char type, double x0, double y0, double x1, double y1) : Place1D(type)
{
    Ln().SetP(Point2D(x0, y0));
    Ln().SetQ(Point2D(x1, y1));
}

Place1D::Place1D(MLine* pLine)
{
    if (!pLine)
        return;
    m_nDim = eDimLine;
    m_pElem = pLine;
}

Place1D* Place1D::Refer(MLine* pLine)
{
    auto* pPlace = new Place1D(pLine);
    pPlace->m_bOwnsLine = false;
    return pPlace;
}

Place1D::Place1D(Place1D& other) : Place(eDimLine) { Copy(other); }

Place1D::~Place1D() { FreeLine(); }

void Place1D::FreeLine()
{
    MLine* pLine = Line();
    if (pLine && m_bOwnsLine) {
        if (m_bOwnsP)
            delete pLine->GetP();
        if (m_bOwnsQ)
            delete pLine->GetQ();
        delete pLine;
    }
    m_pElem = nullptr;
    m_bOwnsLine = true;
    m_bOwnsP = m_bOwnsQ = false;
}

void Place1D::Construct()
{
    m_nDim = eDimLine;
    m_pElem = nullptr;
    m_bOwnsLine = true;
    m_bOwnsP = m_bOwnsQ = false;
}

ELineElemType Place1D::ByteToELineElemType(unsigned char type)
{
    return type == eLineElemArc ? eLineElemArc : eLineElemStraight;
}

void Place1D::Create(unsigned char type)
{
    const ELineElemType eType = ByteToELineElemType(type);
    if (Line() && Line()->GetType() == eType)
        return;
    FreeLine();
    m_pElem = MLine::Create(eLineCreateBoth, eType);
    m_bOwnsP = m_bOwnsQ = true;
}

void Place1D::Copy(Place1D& other)
{
    if (!other.Line() || &other == this)
        return;
    Create(static_cast<unsigned char>(other.Line()->GetType()));
    CopyGeom(other);
}

void Place1D::Copy(MLine* pLine)
{
    if (pLine && Line())
        Line()->CopyAllGeom(*pLine);
}

void Place1D::Copy(Place* pOther)
{
    if (Place1D* pLine = Get1D(pOther))
        Copy(*pLine);
}

void Place1D::CopyGeom(Place1D& other)
{
    if (Line() && other.Line())
        Line()->CopyAllGeom(*other.Line());
}

Place1D* Place1D::Get1D(Place* pPlace)
{
    return pPlace && pPlace->m_nDim == eDimLine ? static_cast<Place1D*>(pPlace) : nullptr;
}

void Place1D::ModifyToRange(RangeR1& range)
{
    if (!Line())
        return;
    // An arc's ends slide along its circle: found again from ends a hair apart and its curvature, the circle
    // would be lost (the short arc of no chord is no arc, and the edit is refused, leaving the arc whole).
    if (!Line()->IsStraight()) {
        Line()->ModifyEndPosition(1, range.GetMax());
        Line()->ModifyEndPosition(0, range.GetMin());
    } else {
        Point2D start;
        Line()->GetPointNatural(range.GetMin(), start);
        Line()->ModifyEndPosition(1, range.GetMax());
        Line()->ModifyEnd2(true, start, false);
    }
    StraightenShortArc(*Line());
}

void Place1D::ModifyToRangeEx(RangeEx& range) { ModifyToRange(range); }

bool Place1D::GetCollinearRange(Place* pOther, RangeEx& range) const
{
    const Place1D* pOtherLine = Get1D(pOther);
    if (!Line() || !pOtherLine || !pOtherLine->Line())
        return false;
    const MLine& line = Ln();
    const MLine& other = pOtherLine->Ln();
    RangeR1 covered;
    const double dTol = GetTolerance(*pOtherLine);
    if (line.IsStraight() && other.IsStraight()) {
        // On the carrier within the tolerance: crossings computed on another line lie off it by rounding.
        const Point2D& p = *line.GetP();
        const double dx = line.GetQ()->m_x - p.m_x;
        const double dy = line.GetQ()->m_y - p.m_y;
        const double dLength = std::hypot(dx, dy);
        const auto offCarrier = [&](const Point2D& x) {
            return std::fabs(dx * (x.m_y - p.m_y) - dy * (x.m_x - p.m_x)) > dTol * dLength;
        };
        if (dLength <= dTol || offCarrier(*other.GetP()) || offCarrier(*other.GetQ()) ||
            !line.MLine::GetCollinearRange(other, covered))
            return false;
    } else {
        // Arcs on one circle, whichever way each runs.
        if (!OnOneCircle(line, other) || !static_cast<const MArc&>(line).GetCollinearRange(other, covered))
            return false;
    }
    RangeEx whole;
    GetParamRange(whole);
    if (!covered.Intersect(whole) || covered.GetLength() < dTol)
        return false;
    range = covered;
    return true;
}

bool Place1D::OnOneCircle(const MLine& a, const MLine& b)
{
    if (a.GetType() != eLineElemArc || b.GetType() != eLineElemArc)
        return false;
    Circle2D circle;
    Circle2D otherCircle;
    if (!static_cast<const MArc&>(a).GetCircle(circle) || !static_cast<const MArc&>(b).GetCircle(otherCircle))
        return false;
    const double dMagnitude = std::max(a.GetEndMagnitude(), b.GetEndMagnitude());
    const double dTol = std::max(kSameCircleTol, Place::GetTolerance(dMagnitude));
    if (std::fabs(circle.m_dRadius - otherCircle.m_dRadius) > dTol)
        return false;
    // An arc's centre is found from its ends and radius, and the rounding of the ends moves it by the radius over
    // the half chord times that rounding: a short piece cut from a circle has its centre far off the circle's. The
    // arc with the shorter chord lies on the other's circle when its ends and middle do.
    const bool bShorterA = a.GetChordLength() < b.GetChordLength();
    const MLine& shorter = bShorterA ? a : b;
    const Circle2D& longer = bShorterA ? otherCircle : circle;
    Point2D middle;
    shorter.GetPoint(0.5, middle);
    const Point2D* const points[] = {shorter.GetP(), shorter.GetQ(), &middle};
    for (const Point2D* p : points) {
        if (!(std::fabs(p->Dist(&longer.m_centre) - longer.m_dRadius) <= dTol))
            return false;
    }
    return true;
}

double Place1D::GetTolerance(const Place1D& other) const
{
    return Place::GetTolerance(std::max(Line() ? Ln().GetEndMagnitude() : 0.0,
                                        other.Line() ? other.Ln().GetEndMagnitude() : 0.0));
}

void Place1D::GetParamRange(RangeEx& range) const
{
    range.Set(0.0, Line() ? Line()->GetLength() : 0.0);
    range.ClearEndMarks();
}

Point2D* Place1D::BifurcateEnd(unsigned char end)
{
    if (!Line() || end > 1)
        return nullptr;
    bool& bOwns = end == 0 ? m_bOwnsP : m_bOwnsQ;
    Point2D* pFormer = Line()->BifurcateEnd(end);
    if (!bOwns)
        pFormer = nullptr;
    bOwns = m_bOwnsLine;
    return pFormer;
}

Point2D* Place1D::ReplaceEnd(unsigned char end, Point2D* pPoint)
{
    if (!Line() || end > 1)
        return nullptr;
    bool& bOwns = end == 0 ? m_bOwnsP : m_bOwnsQ;
    Point2D* pFormer = bOwns ? Line()->GetEnd2(end) : nullptr;
    Line()->SetEnd(end, pPoint);
    bOwns = false;
    StraightenShortArc(*Line());
    return pFormer;
}

MLine* Place1D::ReplicateLine() const
{
    return Line() ? MLine::Create(eLineCreateBoth, Line()->GetType()) : nullptr;
}

void Place1D::Reverse()
{
    if (!Line())
        return;
    Line()->SwapEnds();
    std::swap(m_bOwnsP, m_bOwnsQ);
}

void Place1D::SetEnd(unsigned char end, double x, double y)
{
    if (!Line() || end > 1)
        return;
    if (Point2D* pEnd = Line()->GetEnd2(end))
        pEnd->Set(x, y);
}

Place1D* Place1D::Subtract(Point2D& point)
{
    if (!Line())
        return nullptr;
    auto* pArc = dynamic_cast<MArc*>(Line());
    const bool bCircle = pArc && !pArc->IsStraight() && pArc->InitSafe(true);
    // The rest's place is made first: once the line is broken, nothing may throw before the rest is held.
    auto pPlace = std::make_unique<Place1D>();
    MLine* pRest = Line()->BreakAtPoint(point);
    if (!pRest)
        return nullptr;
    pPlace->m_pElem = pRest;
    // Both parts of an arc stay on its circle, which is not found again from their ends: near a half circle's
    // end a cut leaves a part whose chord falls short of the diameter by less than the rounding, where a centre
    // found again would be the chord's middle, as far off as the square root of that shortfall. Their angles
    // follow the new ends.
    if (bCircle) {
        auto* pSecond = static_cast<MArc*>(pRest);
        pSecond->m_centre.Copy(pArc->m_centre, false);
        for (MArc* pPart : {pArc, pSecond})
            pPart->SetSweepAngleInit();
    }
    for (MLine* pPart : {Line(), pRest})
        StraightenShortArc(*pPart);
    pPlace->m_bOwnsQ = m_bOwnsQ;
    m_bOwnsQ = m_bOwnsLine;
    return pPlace.release();
}

Elemt* Place1D::DetachElem()
{
    m_bOwnsLine = true;
    m_bOwnsP = m_bOwnsQ = false;
    return Place::DetachElem();
}

bool Place1D::IsValid() { return Place::IsValid() && Line()->IsValidEx(); }

ISection* Place1D::CreateDump()
{
    if (!Line())
        return nullptr;
    ISection* pSection = Line()->CreateDump(true);
    if (pSection)
        DebugSection::Name(pSection, DebugSection::NameOf(kDumpName, this));
    return pSection;
}

bool Place1D::IsIncident(Place* pOther)
{
    const Place0D* pPoint = Place0D::Get0D(pOther);
    return pPoint && pPoint->Pt() && IsIn(pPoint->P());
}

bool Place1D::IsIn(Point2D& point)
{
    if (!Line())
        return false;
    // An element takes a point up to kNearDistFactor times the tolerance asked with as lying on it: where the
    // rounding is coarser than kTolerance, that rounding is the band, and the element is asked with that much less.
    const double dRounding = GetTolerance(std::max(Line()->GetEndMagnitude(), GetMagnitude(point)));
    // A curved arc locates a point within its radial tolerance (MArc::kArcTolerance) of its circle as on it: a point
    // farther from it than the weld is another boundary's, as a circle with a radius that much larger or smaller is.
    const double dWeld = std::max(Set1D::kWeldTolerance, dRounding);
    if (!Line()->IsStraight() && !Line()->IsZeroLength() && !(Line()->DistSegm(point, nullptr) <= dWeld))
        return false;
    return Line()->GetPointLocation(point, std::max(kTolerance, dRounding / MLine::kNearDistFactor)) ==
           MLine::eLocnInside;
}

unsigned char Place1D::GetLocationWRT(Area& area)
{
    AreaLocator locator(area, false);
    return GetLocationWRT(locator);
}

unsigned char Place1D::GetLocationWRT(AreaLocator& locator)
{
    if (!Line())
        return MLineStrip::eLocnStripUndef;
    return static_cast<unsigned char>(locator.LocateLine(Ln()));
}

bool Place1D::GetAny(Point2D& point)
{
    if (!Line())
        return false;
    Line()->GetPoint(kAnyParam, point);
    return true;
}

}  // namespace ZQ
