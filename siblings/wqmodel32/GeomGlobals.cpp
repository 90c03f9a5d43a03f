/*
 * Defines the geometry library's shared settings, each starting from its header default.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/GeomGlobals.h"

namespace ZQ {

double dglMaxWireFrameSegm = kDefaultMaxWireFrameSegm;
double dglReallocationToler = kDefaultReallocationToler;
UINT uGeomCurSchema2 = kCurrentGeomSchema;

}  // namespace ZQ
