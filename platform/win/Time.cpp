#include "platform/win/Time.h"

#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdint>

namespace {
std::atomic<bool> g_frozen{false};
std::atomic<DWORD> g_frozenValue{0};
}  // namespace

DWORD timeGetTime()
{
    if (g_frozen.load())
        return g_frozenValue.load();
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The timer wraps at 2^32 ms like the original; callers compare stamps, not absolute times.
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

namespace platform {
DWORD TimeNotYetReached()
{
    if (g_frozen.load())
        return g_frozenValue.load();
    // The coarse clock is the monotonic one as of the last tick, a few milliseconds behind at most.
    constexpr std::uint64_t kMarginMs = 1000;
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    const auto nMs = static_cast<DWORD>(static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                                        static_cast<std::uint64_t>(now.tv_nsec) / 1000000u);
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
