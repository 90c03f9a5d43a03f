#include "generation/Generation.h"

#include "geometry2d/base/QVPtrListBase2.h"

#include "geometry2d/primitives/Elemt.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/base/QVPair.h"
#include "geometry2d/base/QVPtrList.h"

namespace ZQ {

// The instances the library exports whole; the other element types get theirs with their classes.
template class QVPtrListCore<Elemt, CPtrList>;
template class QVPtrListCore<MLine, CPtrList>;
template class QVPtrListCore<Point2D, CPtrList>;
template class QVPtrListCore<QVPair<Point2D>, CPtrList>;
template class QVPtrListBase2<Elemt>;
template class QVPtrListBase2<MLine>;
template class QVPtrListBase2<Point2D>;
template class QVPtrListBase2<QVPair<Point2D>>;
template class QVPtrList<MLine>;
template class QVPtrList<Point2D>;
template class QVPtrList<QVPair<Point2D>>;
#if ZQ_LEGACY
// The previous generation's strips, point lists and near-pair sets stand on its object list.
template class QVPtrListCore<MLine, CObList>;
template class QVPtrListCore<Point2D, CObList>;
template class QVPtrListCore<QVPair<Point2D>, CObList>;
template class QVPtrListBase<MLine>;
template class QVPtrListBase<Point2D>;
template class QVPtrListBase<QVPair<Point2D>>;
#endif

}  // namespace ZQ
