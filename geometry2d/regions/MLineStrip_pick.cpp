// Picking on a polyline. Defined with the selections, the layer above the strips.
#include "generation/Generation.h"

#include "geometry2d/strips/MLineStrip.h"

#include "geometry2d/regions/SelectionItem.h"
#include "geometry2d/strips/StripPosn.h"

namespace ZQ {

bool MLineStrip::ListElementsAt(const Point2D& pt, double dTol, QVPtrListBase2<SelectionItem>& items)
{
    StripPosn posn(this, false);
    // DistPt also fills posn with the nearest position, which the steps below refine.
    if (DistPt(pt, &posn) > dTol)
        return false;
    MLine* e = posn.GetLine();
    if (e) {
        Point2D foot(posn.m_pt[0], posn.m_pt[1]);
        // The parameter and ratio are set from the foot first, because the location is then
        // derived from the ratio.
        posn.m_dParam = e->GetNatParam(foot);
        posn.m_dRatio = e->GetPointPosition(foot);
        posn.GetLocationFromRatio();
    } else {
        posn.UpdateFromPoint(this);
    }
    posn.SnapToPoint(dTol);
    // The element is read again after the snap, so that the cases below work with the position as
    // it now stands.
    e = posn.GetLine();
    const auto item = [](void* pObject, SelectionItem::EItemType eType) { return new SelectionItem(pObject, eType); };
    switch (posn.m_eLocn) {
    case MLine::eLocnInside:
        items.AddTail(item(e, SelectionItem::eItemTypeMLine));
        break;
    case MLine::eLocnAtP: {
        // Without an element, only a strip that is a lone connector has something to pick: its
        // point.
        if (!e) {
            if (!IsConnector())
                return false;
            items.AddHead(item(GetFirstPoint(), SelectionItem::eItemType2DPoint));
            return true;
        }
        items.AddTail(item(e, SelectionItem::eItemTypeMLine));
        POSITION pos = posn.m_posElem;
        GetPrevLinked(pos);
        if (pos)
            items.AddTail(item(GetAt(pos), SelectionItem::eItemTypeMLine));
        // AddHead puts the point before the elements, so a pick at a joint lists the point, then
        // this element, then its linked neighbour if there is one.
        items.AddHead(item(e->P, SelectionItem::eItemType2DPoint));
        break;
    }
    case MLine::eLocnAtQ: {
        items.AddTail(item(e, SelectionItem::eItemTypeMLine));
        POSITION pos = posn.m_posElem;
        GetNextLinked(pos);
        if (pos)
            items.AddTail(item(GetAt(pos), SelectionItem::eItemTypeMLine));
        items.AddHead(item(e->Q, SelectionItem::eItemType2DPoint));
        break;
    }
    default:
        break;
    }
    // The list is not emptied on entry, so items it already held also make this true.
    return !items.IsEmpty();
}

}  // namespace ZQ
