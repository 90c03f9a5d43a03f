#pragma once
// The millisecond timer that stamps modifications. Monotonic; tests may freeze and advance it.
#include "platform/win/WinTypes.h"

DWORD timeGetTime();

namespace platform {
// While frozen, timeGetTime answers the frozen value; Advance moves it on. Unfreeze returns to the clock.
void FreezeTime(DWORD ms);
void AdvanceTime(DWORD ms);
void UnfreezeTime();
}  // namespace platform
