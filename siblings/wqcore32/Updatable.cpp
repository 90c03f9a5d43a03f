/*
 * Compares the last update stamp with the watched object's state through IsYoungerThan.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/Updatable.h"

#include "siblings/wqcore32/ModifiableMin.h"

namespace ZQ {

bool Updatable::IsUpToDate() const { return !m_pWatched || !m_pWatched->IsYoungerThan(m_nTimeUpdated); }

}  // namespace ZQ
