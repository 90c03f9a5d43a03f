#include "shared/Generation.h"

#include "geometry2d/regions/Set1D.h"

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/Place0D.h"
#include "geometry2d/regions/Place1D.h"

namespace ZQ {

void Set1D::AddLine(MLine* pLine)
{
    if (pLine)
        AddTail(Place1D::Refer(pLine));
}

void Set1D::AddPoint(Point2D* pPoint)
{
    if (pPoint)
        AddTail(new Place0D(pPoint));
}

void Set1D::AddIntersection(Place* p, Place* q)
{
    if (!p || !q || p->m_nDim > Place::eDimLine || q->m_nDim > Place::eDimLine)
        return;
    Place0D* pPoint = Place0D::Get0D(p);
    Place* pOther = q;
    if (!pPoint) {
        pPoint = Place0D::Get0D(q);
        pOther = p;
    }
    if (pPoint && pPoint->Pt() && pOther->IsIncident(pPoint))
        AddTail(new Place0D(pPoint->P()));
}

void Set1D::Intersect(Place* q)
{
    Set1D result;
    for (POSITION pos = GetHeadPosition(); pos;)
        result.AddIntersection(GetNext(pos), q);
    Clear();
    Extend(&result);
}

bool Set1D::SubtractSubPlace(Place* pPlace, Place* pSub)
{
    if (!pPlace || !pSub)
        return true;
    if (pPlace->m_nDim == Place::eDimPoint)
        return !pSub->IsIncident(pPlace);
    Place1D* pLine = Place1D::Get1D(pPlace);
    Place0D* pCut = Place0D::Get0D(pSub);
    if (pLine && pCut && pLine->IsIncident(pCut)) {
        if (Place1D* pRest = pLine->Subtract(pCut->P()))
            AddTail(pRest);
    }
    return true;
}

bool Set1D::IsValid() const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        Place* pPlace = GetNext(pos);
        if (!pPlace || !pPlace->IsValid())
            return false;
    }
    return true;
}

bool Set1D::IsValidEx() const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        const Place1D* pLine = Place1D::Get1D(GetNext(pos));
        if (!pLine || !pLine->Line())
            continue;
        for (unsigned char end = 0; end < 2; ++end) {
            Point2D* pEnd = pLine->Line()->GetEnd2(end);
            if (!pEnd)
                continue;
            const POSITION at = FindPlaceGeom(*pEnd, Place::eDimPoint);
            if (at && Place0D::Get0D(GetAt(at))->Pt() != pEnd)
                return false;
        }
    }
    return true;
}

template <class Keep>
void Set1D::ListElementsIf(unsigned char dim, CPtrList& list, Keep keep) const
{
    if (!IsElementDim(dim))
        return;
    ForElements(dim, [&](Elemt& elem) {
        if (keep(elem))
            list.AddTail(&elem);
    });
}

void Set1D::ListElements(unsigned char dim, CPtrList& list) const
{
    ListElementsIf(dim, list, [](const Elemt&) { return true; });
}

void Set1D::ListElements(unsigned char dim, Elemt::EBool eAttr, bool bValue, CPtrList& list) const
{
    ListElementsIf(dim, list, [&](const Elemt& elem) { return elem.IsOn(eAttr) == bValue; });
}

void Set1D::ListModifiedElements(unsigned char dim, DWORD time, bool bValue, CPtrList& list) const
{
    ListElementsIf(dim, list, [&](const Elemt& elem) { return elem.IsModified(time) == bValue; });
}

void Set1D::ListPlaces(unsigned char dim, CPtrList& list) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        Place* pPlace = GetNext(pos);
        if (pPlace && pPlace->m_nDim == dim)
            list.AddTail(pPlace);
    }
}

}  // namespace ZQ
