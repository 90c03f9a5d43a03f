#include "generation/Generation.h"

#include "siblings/wqmodel32/ProfileForm.h"

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/strips/MLineStrip.h"

namespace ZQ {

bool ProfileStoresWhole(const MLineStrip& strip)
{
    if (strip.IsEmpty())
        return true;
    const auto& points = strip.GetConnectors();
    const int nPoints = strip.GetConnectorCount();
    // The closed flag is stored as IsClosed answers it; loading builds one element per point when it is set.
    const int nElements = strip.IsClosed() ? nPoints : nPoints - 1;
    if (nPoints == 0 || strip.GetElementCount() != nElements)
        return false;
    POSITION posPoint = points.GetHeadPosition();
    for (POSITION pos = strip.GetHeadPosition(); pos;) {
        const MLine* pElement = strip.GetNext(pos);
        const Point2D* pStart = points.GetNext(posPoint);
        const Point2D* pEnd = posPoint ? points.GetAt(posPoint) : points.GetHead();
        if (!pElement || pElement->GetP() != pStart || pElement->GetQ() != pEnd)
            return false;
    }
    return true;
}

}  // namespace ZQ
