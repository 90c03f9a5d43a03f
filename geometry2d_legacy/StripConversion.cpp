// Legacy strips from current ones and back: the points first, then the elements on the points at the same
// places, so that an end shared by two elements in the source is one object in the result too.
#include "generation/Generation.h"

#include <vector>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/strips/MLineStrip.h"
#include "geometry2d_legacy/ConnectorPlaces.h"
#include "geometry2d_legacy/TwinRecords.h"

namespace ZQ {

MLineStrip::MLineStrip(const ZqMLineStrip& current) : MLineStrip() { CopyFromZq(current); }

MLineStrip& MLineStrip::operator=(const ZqMLineStrip& current)
{
    CopyFromZq(current);
    return *this;
}

void MLineStrip::CopyFromZq(const ZqMLineStrip& current)
{
    m_eClosed = twin::IsClosed(current) ? eTriTrue : eTriFalse;
    const std::vector<ZqPoint2D*> connectors = twin::Connectors(current);
    ConnectorPlaces<ZqPoint2D, Point2D> places(connectors.size());
    for (ZqPoint2D* p : connectors) {
        auto* pt = new Point2D(*p);
        m_connectors.AddTail(pt);
        places.Add(p, pt);
    }
    for (ZqMLine* e : twin::Elements(current)) {
        if (!e)
            continue;
        // An element of the arc kind that is no arc still joins its neighbours: it comes over as a straight
        // line rather than leaving a gap in the strip.
        const ZqMArc* arc = twin::IsArcKind(*e) ? twin::AsArc(twin::Up(e)) : nullptr;
        MLine* line = arc ? new MArc(*arc) : new MLine(*e);
        // The conversion made the line its own ends; the strip's points take their place.
        Point2D* const pMadeP = line->GetP();
        Point2D* const pMadeQ = line->GetQ();
        line->SetPRef(places.Find(twin::GetP(*e)));
        line->SetQRef(places.Find(twin::GetQ(*e)));
        line->m_bOwnsEnds = false;
        delete pMadeP;
        delete pMadeQ;
        AddTail(line);
    }
}

void MLineStrip::CopyToZq(ZqMLineStrip& current) const
{
    ConnectorPlaces<Point2D, ZqPoint2D> places(static_cast<std::size_t>(m_connectors.GetCount()));
    for (POSITION pos = m_connectors.GetHeadPosition(); pos;) {
        Point2D* pt = m_connectors.GetNext(pos);
        ZqPoint2D* p = twin::NewPoint();
        pt->CopyTo(twin::Up(p));
        twin::AppendConnector(current, p);
        places.Add(pt, p);
    }
    for (POSITION pos = GetHeadPosition(); pos;) {
        MLine* e = GetNext(pos);
        if (!e)
            continue;
        ZqPoint2D* const p = places.Find(e->GetP());
        ZqPoint2D* const q = places.Find(e->GetQ());
        twin::AppendElement(current, e->CloneZQ(p, q));
    }
}

}  // namespace ZQ
