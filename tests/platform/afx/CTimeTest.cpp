/*
 * Checks points in time and time spans, with the current time and the time zone both pinned so
 * that local fields have known values. TimeZone holds the zone for the length of a scope, and the
 * wall clock override is set just around the reading of the current time.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/afx/CTime.h"

namespace {
// Runs a test in a fixed time zone and puts the previous one back.
class TimeZone {
public:
    // The zone is process-wide state, and tzset is needed after each change to make the C library
    // take it up.
    explicit TimeZone(const char* tz)
    {
        if (const char* old = std::getenv("TZ"))
            m_old = old, m_had = true;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~TimeZone()
    {
        if (m_had)
            ::setenv("TZ", m_old.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::string m_old;
    // Tells an unset TZ from an empty one, so the destructor can restore either.
    bool m_had = false;
};
}  // namespace

TEST(CTime, FixedWallClockAndLocalFields)
{
    // The sign in a POSIX zone string counts westward, so -1 lies ahead of UTC and hour 3 becomes
    // 4.
    TimeZone utcPlusOne("CET-1");  // one hour east of UTC, no daylight saving in January
    platform::SetWallClockForTest(1704164645);  // 2024-01-02 03:04:05 UTC
    const CTime now = CTime::GetCurrentTime();
    platform::ClearWallClockForTest();
    EXPECT_EQ(now.GetTime(), 1704164645);
    EXPECT_EQ(now.GetYear(), 2024);
    EXPECT_EQ(now.GetMonth(), 1);
    EXPECT_EQ(now.GetDay(), 2);
    EXPECT_EQ(now.GetHour(), 4);
    EXPECT_EQ(now.GetMinute(), 4);
    EXPECT_EQ(now.GetSecond(), 5);
    EXPECT_STREQ(now.Format("%H:%M:%S %d.%m.%y  "), "04:04:05 02.01.24  ");
    EXPECT_STREQ(now.FormatGmt("%Y-%m-%d %H"), "2024-01-02 03");
    EXPECT_STREQ(now.Format(""), "");
    EXPECT_EQ(CTime(2024, 1, 2, 4, 4, 5), now);
    EXPECT_NE(CTime::GetCurrentTime(), now);  // back on the real clock
}

TEST(CTime, ArithmeticWithSpans)
{
    const CTime a(1000000);
    const CTimeSpan span(1, 2, 3, 4);
    // 86400 + 2 * 3600 + 3 * 60 + 4 = 93784; the getters below return the parts, so GetHours gives
    // 2 and not 26.
    EXPECT_EQ(span.GetTotalSeconds(), 93784);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_EQ(span.GetMinutes(), 3);
    EXPECT_EQ(span.GetSeconds(), 4);
    const CTime b = a + span;
    EXPECT_EQ(b - a, span);
    EXPECT_TRUE(a < b && b > a && a != b && a <= a);
    CTime c = b;
    c -= span;
    EXPECT_EQ(c, a);
}
