#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/win/DebugOutput.h"
#include "platform/win/Time.h"

namespace {
// The monotonic clock in milliseconds, cut to the timer's 32 bits.
DWORD MonotonicMs()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// Whether the timer, read between two readings of the monotonic clock, lies between them (wrap-aware).
bool Between(DWORD before, DWORD value, DWORD after)
{
    return static_cast<DWORD>(value - before) <= static_cast<DWORD>(after - before);
}
}  // namespace

TEST(Time, FrozenClockAnswersAndAdvances)
{
    platform::FreezeTime(1000);
    EXPECT_EQ(timeGetTime(), 1000u);
    platform::AdvanceTime(5);
    EXPECT_EQ(timeGetTime(), 1005u);
    platform::UnfreezeTime();
    const DWORD before = MonotonicMs();
    const DWORD live = timeGetTime();
    EXPECT_TRUE(Between(before, live, MonotonicMs())) << "the timer stays frozen";
}

// The live timer is the monotonic clock in milliseconds: a wall clock (which may be set back), another unit or
// a timer that stands still all leave the bracket or fail to advance by the time slept.
TEST(Time, LiveClockCountsMillisecondsOfTheMonotonicClock)
{
    DWORD before = MonotonicMs();
    const DWORD first = timeGetTime();
    DWORD after = MonotonicMs();
    EXPECT_TRUE(Between(before, first, after)) << before << " " << first << " " << after;

    constexpr DWORD kSleepMs = 30;
    std::this_thread::sleep_for(std::chrono::milliseconds(kSleepMs));
    before = MonotonicMs();
    const DWORD second = timeGetTime();
    after = MonotonicMs();
    EXPECT_TRUE(Between(before, second, after)) << before << " " << second << " " << after;
    EXPECT_GE(static_cast<DWORD>(second - first), kSleepMs);
}

// The bound is never behind the timer read after it, and not so far ahead that it would promise nothing.
TEST(Time, NotYetReachedBoundsTheTimer)
{
    platform::FreezeTime(7000);
    EXPECT_EQ(platform::TimeNotYetReached(), 7000u);
    platform::UnfreezeTime();
    for (int i = 0; i < 1000; ++i) {
        const DWORD nBound = platform::TimeNotYetReached();
        const DWORD nTime = timeGetTime();
        ASSERT_TRUE(Between(nTime, nBound, nTime + 2000)) << nTime << " " << nBound;
    }
}

TEST(DebugOutput, SinkCapturesMessages)
{
    std::string got;
    auto old = platform::SetDebugSink([&](const std::string& s) { got += s; });
    OutputDebugString("one\n");
    OutputDebugString(nullptr);
    OutputDebugString("two\n");
    platform::SetDebugSink(old);
    EXPECT_EQ(got, "one\ntwo\n");
}
