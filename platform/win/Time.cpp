#include "platform/win/Time.h"

#include <time.h>

#include <atomic>
#include <cstdint>

namespace {
std::atomic<bool> g_frozen{false};
std::atomic<DWORD> g_frozenValue{0};

// The clock's milliseconds, wrapping at 2^32 as the timer does; the monotonic clocks share their start, so that
// the coarse one bounds the precise one.
DWORD MillisecondsOf(clockid_t clock)
{
    timespec now{};
    ::clock_gettime(clock, &now);
    return static_cast<DWORD>(static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                              static_cast<std::uint64_t>(now.tv_nsec) / 1000000u);
}
}  // namespace

DWORD timeGetTime()
{
    if (g_frozen.load())
        return g_frozenValue.load();
    // The timer wraps at 2^32 ms like the original; callers compare stamps, not absolute times.
    return MillisecondsOf(CLOCK_MONOTONIC);
}

namespace platform {
DWORD TimeNotYetReached()
{
    if (g_frozen.load())
        return g_frozenValue.load();
    // The coarse clock is the monotonic one as of the last tick, a few milliseconds behind at most.
    constexpr std::uint64_t kMarginMs = 1000;
    const DWORD nMs = MillisecondsOf(CLOCK_MONOTONIC_COARSE);
    // Near the timer's wrap the bound is the largest time, which holds whatever the timer reads.
    return nMs > UINT32_MAX - kMarginMs ? UINT32_MAX : static_cast<DWORD>(nMs + kMarginMs);
}

void FreezeTime(DWORD ms)
{
    g_frozenValue = ms;
    g_frozen = true;
}
void AdvanceTime(DWORD ms) { g_frozenValue += ms; }
void UnfreezeTime() { g_frozen = false; }
}  // namespace platform
