#include "generation/Generation.h"

#include "siblings/wqcore32/ModifiableMin.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "platform/win/Time.h"

namespace ZQ {

namespace {
std::atomic<DWORD>& LastStamp()
{
    static std::atomic<DWORD> s_nLast{0};
    return s_nLast;
}

DWORD NextAfter(DWORD nLast)
{
    // Stamps taken faster than one a millisecond run ahead of the timer; while they are known to be ahead, the
    // next is the last plus one whatever the timer reads, and reading it would be most of a stamp's cost.
    if (nLast != UINT32_MAX && nLast >= platform::TimeNotYetReached())
        return nLast + 1;
    return std::max(timeGetTime(), nLast + 1);
}
}  // namespace

ModifiableMin::ModifiableMin() : m_nTimeModified(NewStamp()) {}

DWORD ModifiableMin::NewStamp()
{
    std::atomic<DWORD>& last = LastStamp();
    DWORD nLast = last.load();
    DWORD nNew = NextAfter(nLast);
    while (!last.compare_exchange_weak(nLast, nNew))
        nNew = NextAfter(nLast);
    return nNew;
}

DWORD ModifiableMin::GetLastStamp() { return LastStamp().load(); }

DWORD ModifiableMin::GetEditStartTime() { return NextAfter(LastStamp().load()) - 1; }

}  // namespace ZQ
