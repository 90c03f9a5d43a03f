#include <gtest/gtest.h>

#include "platform/win/DebugOutput.h"
#include "platform/win/Time.h"

TEST(Time, FrozenClockAnswersAndAdvances)
{
    platform::FreezeTime(1000);
    EXPECT_EQ(timeGetTime(), 1000u);
    platform::AdvanceTime(5);
    EXPECT_EQ(timeGetTime(), 1005u);
    platform::UnfreezeTime();
}

TEST(Time, LiveClockNeverGoesBack)
{
    DWORD a = timeGetTime();
    DWORD b = timeGetTime();
    EXPECT_LE(a, b);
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
