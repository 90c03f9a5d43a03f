/*
 * Supplies the runtime class data that DECLARE_DYNAMIC declares for the section settings.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/EntityInfoEx.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(EntityInfoEx, RefObj)

}  // namespace ZQ
