/*
 * Describes the shape of the strip around a position: its tangent, the two lines meeting there,
 * and how two strips meet. Inside an element both sides come from that element; at an end the
 * neighbour is fetched, and the pair is put in strip order, incoming before outgoing.
 */
#include "generation/Generation.h"

#include "geometry2d/strips/MLineStrip.h"
#include "geometry2d/strips/StripPointProxy2D.h"
#include "geometry2d/strips/StripPosn.h"

namespace ZQ {

bool StripPosn::GetTangentVect(Point2D& t)
{
    const MLine* e = GetLine();
    if (!e)
        return false;
    UpdateRatio();
    // The ratio is turned into a length from the element's start, since the tangent is asked for
    // by distance.
    return e->GetTangentAt(e->GetLength(0.0, m_dRatio), t);
}

bool StripPosn::IsTangential(StripPosn& other, bool* pSameDirection)
{
    Point2D a;
    Point2D b;
    if (!GetTangentVect(a) || !other.GetTangentVect(b) || !a.IsCollinear(b, kCollinearTol))
        return false;
    // Written only when the tangents are collinear; otherwise the caller's value stays as it was.
    if (pSameDirection)
        *pSameDirection = a.Prod(b) >= 0.0;
    return true;
}

void StripPosn::GetCorner(Corner2D& corner)
{
    MLine* e = GetLine();
    if (!e)
        return;
    if (m_eLocn == MLine::eLocnInside) {
        corner.CreateLines(true);
        Point2D split;
        GetPoint(split);
        corner.m_pFirst->SetP(e->P->m_x, e->P->m_y);
        corner.m_pFirst->SetQ(split.m_x, split.m_y);
        corner.m_pSecond->SetQ(e->Q->m_x, e->Q->m_y);
        // Init runs last, when the end points and the copied state are in place.
        for (MLine* part : {corner.m_pFirst, corner.m_pSecond}) {
            part->CopyState(*e);
            part->Init();
        }
        return;
    }
    POSITION pos = m_posElem;
    // Any location other than Q is handled as the start here, with the previous element as
    // neighbour.
    const bool bAtEnd = m_eLocn == MLine::eLocnAtQ;
    m_pStrip->GetNextCyclic(pos, bAtEnd);
    MLine* neighbour = m_pStrip->GetAt(pos);
    corner = bAtEnd ? Corner2D(e, neighbour) : Corner2D(neighbour, e);
}

bool StripPosn::GetProxy(StripPointProxy2D& proxy)
{
    MLine* e = GetLine();
    if (!e)
        return false;
    if (m_eLocn == MLine::eLocnInside) {
        UpdateRatio();
        proxy = StripPointProxy2D(e, e);
        // Both sides are the same element, so the ratio is what tells where on it the point lies;
        // at a vertex it is 0.
        proxy.m_dRatio = m_dRatio;
        return true;
    }
    if (m_eLocn != MLine::eLocnAtP && m_eLocn != MLine::eLocnAtQ)
        return false;
    const bool bAtEnd = m_eLocn == MLine::eLocnAtQ;
    POSITION pos = m_posElem;
    m_pStrip->GetNextLinked(pos, bAtEnd);
    // The end of an open strip has no linked neighbour and so gives no proxy.
    if (!pos)
        return false;
    MLine* neighbour = m_pStrip->GetAt(pos);
    proxy = bAtEnd ? StripPointProxy2D(e, neighbour) : StripPointProxy2D(neighbour, e);
    proxy.m_dRatio = 0.0;
    return true;
}

Corner2D::ECornerLocn StripPosn::GetIntersectionType(StripPosn& other, Point2D** ppCommon)
{
    StripPointProxy2D mine;
    StripPointProxy2D theirs;
    // When either side has no proxy, ppCommon is left unwritten.
    if (!GetProxy(mine) || !other.GetProxy(theirs))
        return Corner2D::eCornerUndef;
    return mine.GetProxyLocation(theirs, ppCommon);
}

}  // namespace ZQ
