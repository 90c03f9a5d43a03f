/*
 * Fills, searches and frees a list of places, and saves and restores the data words of the
 * elements they stand on. PushData and PopData walk the places in the same order, which is what
 * pairs each word with its element.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/Set.h"

#include "geometry2d/primitives/Elemt.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/Place0D.h"
#include "geometry2d/regions/Place1D.h"

namespace ZQ {

template class QVPtrListBase2<Place>;

Set::~Set() { Clear(); }

void Set::AddElements(unsigned char dim, CPtrList& elements)
{
    if (!IsElementDim(dim))
        return;
    for (POSITION pos = elements.GetHeadPosition(); pos;) {
        // The list must hold pointers stored as Elemt, and dim must tell their real class, as
        // neither cast is checked.
        auto* pElem = static_cast<Elemt*>(elements.GetNext(pos));
        if (dim == Place::eDimPoint)
            AddTail(new Place0D(static_cast<Point2D*>(pElem)));
        else
            AddTail(Place1D::Refer(static_cast<MLine*>(pElem)));
    }
}

POSITION Set::FindPlaceGeom(Point2D& point, unsigned char dim) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        // GetNext moves pos past the place, so its position is kept for the answer.
        const POSITION at = pos;
        Place* pPlace = GetNext(pos);
        if (pPlace && (dim > Place::eDimLine || pPlace->m_nDim == dim) && pPlace->IsIn(point))
            return at;
    }
    return nullptr;
}

int Set::GetPlaceCount(unsigned char dim) const
{
    if (!IsElementDim(dim))
        return 0;
    int count = 0;
    for (POSITION pos = GetHeadPosition(); pos;) {
        const Place* pPlace = GetNext(pos);
        if (pPlace && pPlace->m_nDim == dim)
            ++count;
    }
    return count;
}

Set::DataWords Set::PushData(unsigned char dim, bool bClear)
{
    DataWords words;
    if (!IsElementDim(dim))
        return words;
    ForElements(dim, [&](Elemt& elem) {
        words.push_back(elem.GetData());
        if (bClear)
            elem.SetData(0);
    });
    return words;
}

bool Set::PopData(unsigned char dim, const DataWords& words)
{
    size_t count = 0;
    // Counting first keeps the iterator within the words and avoids a partial restore. Only the
    // number is compared, so the list must not be reordered between push and pop.
    ForElements(dim, [&](Elemt&) { ++count; });
    if (!IsElementDim(dim) || count != words.size())
        return false;
    auto it = words.begin();
    ForElements(dim, [&](Elemt& elem) { elem.SetData(*it++); });
    return true;
}

}  // namespace ZQ
