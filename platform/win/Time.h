#pragma once
// The millisecond timer that stamps modifications. Monotonic; tests may freeze and advance it.
#include "platform/win/WinTypes.h"

DWORD timeGetTime();

namespace platform {
// A time the timer has not passed yet (timeGetTime() <= it), cheaper to take than a reading of the timer: the
// system's coarse clock plus a margin far wider than the coarse clock ever lags. A caller that only needs to know
// whether the timer is still behind a value of its own can skip reading it. While frozen, the frozen value.
DWORD TimeNotYetReached();

// While frozen, timeGetTime answers the frozen value; Advance moves it on. Unfreeze returns to the clock.
void FreezeTime(DWORD ms);
void AdvanceTime(DWORD ms);
void UnfreezeTime();
}  // namespace platform
