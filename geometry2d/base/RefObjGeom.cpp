/*
 * Supplies the runtime class and the do-nothing default hooks for reference-counted geometry
 * objects.
 */
#include "generation/Generation.h"

#include "geometry2d/base/RefObjGeom.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(RefObjGeom, RefObj)

void RefObjGeom::PushState() {}

bool RefObjGeom::IsModified() { return false; }

}  // namespace ZQ
