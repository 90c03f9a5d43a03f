/*
 * Converts between seconds since 1970 and calendar fields through the C library: mktime on the way
 * in, localtime_r or gmtime_r on the way out. Format and FormatGmt differ only in the breakdown
 * they hand to FormatTm. The current time comes from the system clock unless a fixed time is
 * switched on.
 */
#include "platform/afx/CTime.h"

#include <atomic>

#include "platform/afx/CException.h"

namespace {
std::atomic<bool> g_clockFixed{false};
std::atomic<std::time_t> g_fixedTime{0};

CString FormatTm(LPCTSTR pszFormat, const std::tm& tm)
{
    if (!pszFormat)
        AfxThrowInvalidArgException();
    if (!*pszFormat)
        return CString();
    // strftime answers 0 both for "too small" and for an empty result; grow until the text fits or it is
    // plainly empty.
    constexpr std::size_t kMaxLength = 1 << 16;
    // The size includes the terminator: a text of 300 characters fails at 128 and 256 and fits at
    // 512.
    for (std::size_t size = 128; size <= kMaxLength; size *= 2) {
        CString out;
        char* buf = out.GetBuffer(static_cast<int>(size));
        const std::size_t n = std::strftime(buf, size, pszFormat, &tm);
        if (n > 0) {
            out.ReleaseBuffer(static_cast<int>(n));
            return out;
        }
    }
    return CString();
}
}  // namespace

// Widening each part first keeps the products out of int arithmetic; 1 day, 2 hours, 3 minutes and
// 4 seconds give 93784.
CTimeSpan::CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
    : m_timeSpan(static_cast<std::time_t>(lDays) * 86400 + static_cast<std::time_t>(nHours) * 3600 +
                 static_cast<std::time_t>(nMins) * 60 + nSecs)
{
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    std::tm tm{};
    tm.tm_year = nYear - 1900;
    tm.tm_mon = nMonth - 1;
    tm.tm_mday = nDay;
    tm.tm_hour = nHour;
    tm.tm_min = nMin;
    tm.tm_sec = nSec;
    tm.tm_isdst = nDST;
    // mktime carries fields outside their range over: month 14 of 2023 becomes February 2024.
    m_time = std::mktime(&tm);
    if (m_time == static_cast<std::time_t>(-1))
        AfxThrowInvalidArgException();
}

CTime CTime::GetCurrentTime()
{
    if (g_clockFixed.load())
        return CTime(g_fixedTime.load());
    return CTime(std::time(nullptr));
}

std::tm CTime::Local() const
{
    std::tm tm{};
    if (!localtime_r(&m_time, &tm))
        AfxThrowInvalidArgException();
    return tm;
}

CString CTime::Format(LPCTSTR pszFormat) const { return FormatTm(pszFormat, Local()); }

CString CTime::FormatGmt(LPCTSTR pszFormat) const
{
    std::tm tm{};
    if (!gmtime_r(&m_time, &tm))
        AfxThrowInvalidArgException();
    return FormatTm(pszFormat, tm);
}

namespace platform {
void SetWallClockForTest(std::time_t time)
{
    // The time is stored before the flag, so a thread that sees the flag set also reads this time.
    g_fixedTime = time;
    g_clockFixed = true;
}
void ClearWallClockForTest() { g_clockFixed = false; }
}  // namespace platform
