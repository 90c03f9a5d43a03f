/*
 * Draws a fresh stamp from ModifiableMin and stores it as the update time.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/UpdatableBasic.h"

#include "siblings/wqcore32/ModifiableMin.h"

namespace ZQ {

void UpdatableBasic::SetUpdatedNow() { m_nTimeUpdated = ModifiableMin::NewStamp(); }

}  // namespace ZQ
