#include "shared/Generation.h"

#include "geometry2d/strips/QVPtrListBase2.h"

#include "geometry2d/primitives/Elemt.h"

namespace ZQ {

// The instances the library exports whole; the other element types get theirs with their classes.
template class QVPtrListBase2<Elemt>;

}  // namespace ZQ
