/*
 * Supplies the runtime class data that DECLARE_DYNAMIC declares for the clip-plane array.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/ClipPlaneArray.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(ClipPlaneArray, CObject)

}  // namespace ZQ
