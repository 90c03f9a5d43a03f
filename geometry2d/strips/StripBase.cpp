#include "generation/Generation.h"

#include "geometry2d/strips/StripBase.h"
#include "geometry2d/strips/StripBase_impl.h"
#include "geometry2d/strips/StripBase_posn.h"
#include "geometry2d/strips/StripBase_restructure.h"

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"

namespace ZQ {

// The strip base the library exports whole.
template class StripBase<MLine, Point2D>;

}  // namespace ZQ
