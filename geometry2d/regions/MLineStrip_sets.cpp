// Polylines cut into places. Defined with the places, the layer above the strips.
#include "generation/Generation.h"

#include "geometry2d/strips/MLineStrip.h"

#include "geometry2d/regions/Set1D.h"
#include "geometry2d/strips/StripStripIntersContext.h"

namespace ZQ {

bool MLineStrip::CalculateIntersection(const MLine& line, Set1D& places)
{
    MakeQueryLines();
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNext(pos)->CalcIntersection(line, places);
    return places.GetCount() > 0;
}

bool StripStripIntersContext::CalculateIntersection(Set1D& places)
{
    if (!m_pStrip1 || !m_pStrip2)
        return false;
    for (POSITION pos = m_pStrip2->GetHeadPosition(); pos;)
        m_pStrip1->CalculateIntersection(*m_pStrip2->GetNext(pos), places);
    return places.GetCount() > 0;
}

}  // namespace ZQ
