#include "generation/Generation.h"

#include "geometry2d/base/QVPtrListBase2.h"

#include "geometry2d/primitives/Elemt.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/base/QVPair.h"
#include "geometry2d/base/QVPtrList.h"

namespace ZQ {

// The instances the library exports whole; the other element types get theirs with their classes.
template class QVPtrListBase2<Elemt>;
template class QVPtrListBase2<MLine>;
template class QVPtrListBase2<Point2D>;
template class QVPtrListBase2<QVPair<Point2D>>;
template class QVPtrList<MLine>;
template class QVPtrList<Point2D>;
template class QVPtrList<QVPair<Point2D>>;

}  // namespace ZQ
