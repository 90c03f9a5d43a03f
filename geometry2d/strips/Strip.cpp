#include "generation/Generation.h"

#include "geometry2d/strips/Strip.h"
#include "geometry2d/strips/Strip_edit.h"
#include "geometry2d/strips/Strip_impl.h"

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "siblings/wqcore32/RangeMulti.h"

namespace ZQ {

// The editing strip the library exports whole; the polyline stands on it.
template class Strip<MLine, Point2D>;

}  // namespace ZQ
