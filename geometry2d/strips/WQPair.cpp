/*
 * Instantiates the pair template for list positions, emitting its member code here.
 */
#include "generation/Generation.h"

#include "geometry2d/strips/WQPair.h"

namespace ZQ {

template class WQPair<POSITION>;

}  // namespace ZQ
