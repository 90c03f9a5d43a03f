/*
 * Emits the one instantiation that the header's extern template declaration promises.
 */
#include "generation/Generation.h"

#include "geometry2d/base/WQPair.h"

namespace ZQ {

template class WQPair<POSITION>;

}  // namespace ZQ
