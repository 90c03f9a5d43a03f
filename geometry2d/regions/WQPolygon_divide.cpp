/*
 * Splits a polygon through a temporary PolygonTesselator, which fills the caller's list.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/PolygonTesselator.h"
#include "geometry2d/strips/WQPolygon.h"

namespace ZQ {

void WQPolygon::DivideConvex(QVPtrListBase2<WQPolygon>& out)
{
    PolygonTesselator tesselator(this);
    tesselator.Divide(out);
}

}  // namespace ZQ
