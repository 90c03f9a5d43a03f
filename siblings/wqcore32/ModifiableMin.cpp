#include "generation/Generation.h"

#include "siblings/wqcore32/ModifiableMin.h"

#include <algorithm>
#include <atomic>

#include "platform/win/Time.h"

namespace ZQ {

namespace {
std::atomic<DWORD>& LastStamp()
{
    static std::atomic<DWORD> s_nLast{0};
    return s_nLast;
}

DWORD NextAfter(DWORD nLast) { return std::max(timeGetTime(), nLast + 1); }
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
