// The polygon's contact search walks its elements as segments, which live in the regions' floor.
#include "generation/Generation.h"

#include "geometry2d/strips/WQPolygon.h"

#include "geometry2d/regions/SmartRect.h"

namespace ZQ {

ETri WQPolygon::FindContact(unsigned char side, const Lineal2D& line, StripPosnBase& posn, bool bForward)
{
    return SmartRect::FindContact(*this, side, line, posn, bForward);
}

}  // namespace ZQ
