#include "platform/win/Time.h"

#include <atomic>
#include <chrono>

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
void FreezeTime(DWORD ms)
{
    g_frozenValue = ms;
    g_frozen = true;
}
void AdvanceTime(DWORD ms) { g_frozenValue += ms; }
void UnfreezeTime() { g_frozen = false; }
}  // namespace platform
