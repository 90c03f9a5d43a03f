// The posted queue (also across threads) and timers on the virtual clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "platform/win/Time.h"
#include "platform/win/WinError.h"
#include "tests/platform/afx/wnd/WndTestSupport.h"

using ::testing::ElementsAreArray;
using wndtest::MessageLog;

namespace {

// Logs WM_USER + n as "USER n w", and on WM_USER + 1 posts WM_USER + 2 to itself.
class QueueWnd : public CWnd {
public:
    explicit QueueWnd(MessageLog& log) : m_log(log) {}
    MessageLog& m_log;

protected:
    LRESULT OnUser(WPARAM wParam, LPARAM) { return Log(0, wParam); }
    LRESULT OnUser1(WPARAM wParam, LPARAM)
    {
        // The message is posted, not sent, so it goes behind whatever is already waiting and its
        // handler runs only after this one has returned. It carries wParam + 1, which lets a test
        // see which message caused it: 10 here gives "USER 2 11" later.
        PostMessage(WM_USER + 2, wParam + 1);
        return Log(1, wParam);
    }
    LRESULT OnUser2(WPARAM wParam, LPARAM) { return Log(2, wParam); }
    LRESULT Log(int n, WPARAM wParam)
    {
        // The parameter is the last field after a space;
        // PostsFromOtherThreadsArriveWholeAndInOrder parses the line on that.
        m_log.Add("W", "USER " + std::to_string(n) + " " + std::to_string(wParam));
        return 0;
    }
    void OnTimer(UINT_PTR nIDEvent) { m_log.Add("W", "TIMER " + std::to_string(nIDEvent)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(QueueWnd, CWnd)
    ON_MESSAGE(WM_USER, OnUser)
    ON_MESSAGE(WM_USER + 1, OnUser1)
    ON_MESSAGE(WM_USER + 2, OnUser2)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class PostQueue : public wndtest::WindowTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first. A failed ASSERT in SetUp keeps gtest from running the test
        // body, so the tests may use m_wnd without checking its handle.
        WindowTest::SetUp();
        ASSERT_TRUE(m_wnd.CreateEx(0, nullptr, "W", 0, CRect(0, 0, 10, 10), nullptr, 0));
    }
    // The log is inherited from the base fixture, so it exists before this member is built and
    // outlives it.
    QueueWnd m_wnd{m_log};
};

TEST_F(PostQueue, PostedMessagesWaitForThePumpAndComeInOrder)
{
    EXPECT_TRUE(m_wnd.PostMessage(WM_USER, 1));
    EXPECT_TRUE(m_wnd.PostMessage(WM_USER + 1, 10));
    EXPECT_TRUE(m_wnd.PostMessage(WM_USER, 2));
    EXPECT_TRUE(m_log.lines.empty());
    // Three are waiting here; the fourth comes into being only when OnUser1 runs inside the pump.
    EXPECT_EQ(platform::PostedMessageCount(), 3);
    EXPECT_EQ(platform::PumpWaitingMessages(), 4);  // what a handler posts is pumped in the same round
    EXPECT_THAT(m_log.lines, ElementsAreArray({"W:USER 0 1", "W:USER 1 10", "W:USER 0 2", "W:USER 2 11"}));
    EXPECT_EQ(platform::PumpWaitingMessages(), 0);
}

TEST_F(PostQueue, PeekFiltersByWindowAndMessage)
{
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "O", 0, CRect(0, 0, 1, 1), nullptr, 0));
    // The other window's message is posted first, so the peek for m_wnd has to pass over the head
    // of the queue to find its own.
    other.PostMessage(WM_USER + 5);
    m_wnd.PostMessage(WM_USER + 7);
    MSG message{};
    // PM_NOREMOVE leaves the message queued for the next peek. With both bounds zero there is no
    // message filter, only the window filter.
    ASSERT_TRUE(::PeekMessage(&message, m_wnd, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_USER + 7));
    // A null window takes messages for any window of this thread. The range from WM_USER + 6 to
    // WM_USER + 9 lets + 7 through and keeps out + 5, although + 5 is older.
    ASSERT_TRUE(::PeekMessage(&message, nullptr, WM_USER + 6, WM_USER + 9, PM_REMOVE));
    EXPECT_EQ(message.hwnd, m_wnd.m_hWnd);
    // The only message of m_wnd was removed above; the one still queued belongs to the other
    // window and must not show up here.
    EXPECT_FALSE(::PeekMessage(&message, m_wnd, 0, 0, PM_REMOVE));
    ASSERT_TRUE(::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.hwnd, other.m_hWnd);
    EXPECT_FALSE(::PeekMessage(nullptr, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(PostQueue, MessagesToAWindowThatWentAreDropped)
{
    CWnd doomed;
    ASSERT_TRUE(doomed.CreateEx(0, nullptr, "D", 0, CRect(0, 0, 1, 1), nullptr, 0));
    EXPECT_TRUE(doomed.PostMessage(WM_USER));
    // The handle is copied out because DestroyWindow clears m_hWnd, and the later post needs the
    // old value.
    const HWND hDoomed = doomed.m_hWnd;
    doomed.DestroyWindow();
    // The post itself succeeded, yet the pump must count nothing: a dropped message is neither
    // delivered nor included in the number returned.
    EXPECT_EQ(platform::PumpWaitingMessages(), 0);
    EXPECT_FALSE(::PostMessage(hDoomed, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_FALSE(::PostThreadMessage(0xFFFFFF, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));
}

TEST_F(PostQueue, QuitComesAfterThePostedMessagesAndStopsThePump)
{
    m_wnd.PostMessage(WM_USER, 1);
    ::PostQuitMessage(3);
    // The quit was requested before this call, but the waiting WM_USER goes first, so the pump
    // still answers TRUE.
    EXPECT_TRUE(::AfxPumpMessage());
    MSG message{};
    // Peeking without removal shows the quit and its exit code in wParam, and leaves it for the
    // pump calls below.
    ASSERT_TRUE(::PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(message.wParam, 3u);
    EXPECT_EQ(platform::PumpWaitingMessages(), 0);  // the quit stays for the loop that ends on it
    // This call takes the WM_QUIT and reports FALSE once. The quit is used up by that, so the next
    // call finds an empty queue and answers TRUE.
    EXPECT_FALSE(::AfxPumpMessage());
    EXPECT_TRUE(::AfxPumpMessage());  // nothing waiting: nothing done
    EXPECT_THAT(m_log.lines, ElementsAreArray({"W:USER 0 1"}));
}

// Threads post while the window's thread waits (with a bound) and pumps; every message arrives once, each
// thread's in its own order.
TEST_F(PostQueue, PostsFromOtherThreadsArriveWholeAndInOrder)
{
    constexpr int kThreads = 4;
    constexpr int kPerThread = 250;
    const HWND hWnd = m_wnd.m_hWnd;
    std::vector<std::thread> threads;
    // Atomic because the posting threads may all add to it. They record failures here and leave
    // the checking to the test's own thread.
    std::atomic<int> nFailed{0};
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // The parameter encodes sender and sequence: thread 2 posts its message 17 as 2017.
            // This works only while kPerThread stays at 1000 or below.
            for (int i = 0; i < kPerThread; ++i)
                if (!::PostMessage(hWnd, WM_USER, static_cast<WPARAM>(t * 1000 + i), 0))
                    ++nFailed;
        });
    int nPumped = 0;
    // The round limit ends the loop even if a message gets lost: at most 1000 waits of 50 ms, so
    // the test fails on the count and does not hang.
    for (int nRounds = 0; nPumped < kThreads * kPerThread && nRounds < 1000; ++nRounds) {
        platform::WaitForPostedMessage(50);
        nPumped += platform::PumpWaitingMessages();
    }
    // The threads are joined before any ASSERT, since an ASSERT returns from the function and
    // destroying a joinable std::thread ends the process.
    for (auto& thread : threads)
        thread.join();
    // Picks up what was posted after the loop ran out of rounds; normally this adds zero.
    nPumped += platform::PumpWaitingMessages();
    EXPECT_EQ(nFailed, 0);
    ASSERT_EQ(nPumped, kThreads * kPerThread);
    // next[t] is the sequence number expected from thread t. The line "W:USER 0 2017" gives n =
    // 2017, so thread 2 must be at 17, and its counter moves to 18. A lost, doubled or overtaken
    // message breaks the match.
    std::vector<int> next(kThreads, 0);
    for (const std::string& line : m_log.lines) {
        const int n = std::stoi(line.substr(line.rfind(' ') + 1));
        EXPECT_EQ(n % 1000, next[n / 1000]++) << line;
    }
}

TEST_F(PostQueue, WaitingForAPostEndsWithinItsBound)
{
    // Nothing is queued, so the wait runs out its 10 ms and reports FALSE.
    EXPECT_FALSE(platform::WaitForPostedMessage(10));
    std::thread poster([hWnd = m_wnd.m_hWnd] { ::PostMessage(hWnd, WM_USER, 9, 0); });
    // The post may arrive before or during the wait; both must give TRUE. The 5000 ms are only an
    // upper bound for a slow machine.
    EXPECT_TRUE(platform::WaitForPostedMessage(5000));
    poster.join();
    // Waiting does not take the message out, so it is still there to be pumped.
    EXPECT_EQ(platform::PumpWaitingMessages(), 1);
}

// ---- timers ------------------------------------------------------------------------------------------------

struct TimerStep {
    DWORD nAdvance;  // milliseconds the clock moves before the pump
    int nTimers;     // WM_TIMER the pump then delivers
};

// The steps of a case run one after another on the same timer, so their advances add up.
struct TimerCase {
    const char* pszName;
    UINT nElapse;
    std::vector<TimerStep> steps;
};

void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.pszName; }

class TimerOnVirtualClock : public PostQueue, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerOnVirtualClock, FiresWhenDue)
{
    const TimerCase& c = GetParam();
    ASSERT_EQ(m_wnd.SetTimer(5, c.nElapse, nullptr), 5u);
    int nStep = 0;
    for (const TimerStep& step : c.steps) {
        // Cleared in each step so that the count below covers this step's pump alone.
        m_log.Clear();
        platform::AdvanceTime(step.nAdvance);
        platform::PumpWaitingMessages();
        EXPECT_EQ(static_cast<int>(m_log.lines.size()), step.nTimers) << "step " << nStep;
        for (const std::string& line : m_log.lines)
            EXPECT_EQ(line, "W:TIMER 5");
        ++nStep;
    }
}

// In the second case 350 ms cover three periods but give one message, and the next period counts
// from that pump: it fires at 450, not at 400. In the third case a period of 0 behaves as 10:
// silent at 9, firing at 10 and again at 20.
const TimerCase kTimerCases[] = {
    {"NotBeforeItsPeriod", 100, {{0, 0}, {99, 0}, {1, 1}, {0, 0}, {99, 0}, {1, 1}}},
    {"ManyPeriodsAtOnceGiveOneMessage", 100, {{350, 1}, {0, 0}, {99, 0}, {1, 1}}},
    {"PeriodBelowTheMinimumIsRaised", 0, {{0, 0}, {9, 0}, {1, 1}, {10, 1}}},
};

INSTANTIATE_TEST_SUITE_P(Timers, TimerOnVirtualClock, ::testing::ValuesIn(kTimerCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

class Timers : public PostQueue {};

TEST_F(Timers, KilledOrReplacedTimersStopOrRestart)
{
    m_wnd.SetTimer(1, 100, nullptr);
    m_wnd.SetTimer(2, 100, nullptr);
    platform::AdvanceTime(60);
    // Setting an existing id again replaces the timer, so timer 2 is now due at 60 + 100 = 160.
    m_wnd.SetTimer(2, 100, nullptr);  // restarts its period
    EXPECT_TRUE(m_wnd.KillTimer(1));
    EXPECT_FALSE(m_wnd.KillTimer(1));
    // The clock stands at 100, when both original timers would have fired: timer 1 is killed and
    // timer 2 waits for 160, which the next advance of 60 reaches.
    platform::AdvanceTime(40);
    platform::PumpWaitingMessages();
    EXPECT_TRUE(m_log.lines.empty());
    platform::AdvanceTime(60);
    platform::PumpWaitingMessages();
    EXPECT_THAT(m_log.lines, ElementsAreArray({"W:TIMER 2"}));
}

TEST_F(Timers, ClockIsTheSystemsMillisecondClock)
{
    const DWORD nStart = timeGetTime();
    platform::AdvanceTime(250);
    // Exact equality needs a clock that stands still between calls. The unsigned difference stays
    // right even if the counter wraps.
    EXPECT_EQ(timeGetTime() - nStart, 250u);
    platform::UnfreezeTime();
    const DWORD nReal = timeGetTime();
    EXPECT_LE(timeGetTime() - nReal, 1000u);  // the monotonic clock again
}

// A timer procedure gets no context pointer, so it finds its list through this global. It points
// at a local of the test and is valid only while that test runs.
std::vector<UINT_PTR>* g_pFired = nullptr;
void CALLBACK TimerProc(HWND, UINT, UINT_PTR nID, DWORD) { g_pFired->push_back(nID); }

TEST_F(Timers, ProcedureTimersAndThreadTimersCallTheProcedure)
{
    std::vector<UINT_PTR> fired;
    g_pFired = &fired;
    m_wnd.SetTimer(7, 50, &TimerProc);
    // Without a window the id passed in is not used; the returned one identifies the timer and is
    // needed to kill it.
    const UINT_PTR nThreadTimer = ::SetTimer(nullptr, 0, 50, &TimerProc);
    EXPECT_NE(nThreadTimer, 0u);
    platform::AdvanceTime(50);
    platform::PumpWaitingMessages();
    // Both timers fall due at 50 and are called in the order they were set.
    EXPECT_THAT(fired, ElementsAreArray({UINT_PTR{7}, nThreadTimer}));
    EXPECT_TRUE(m_log.lines.empty());  // the procedure takes the place of WM_TIMER
    // A thread timer belongs to no window that could take it along when destroyed. It is killed
    // here, before the list behind g_pFired goes out of scope.
    EXPECT_TRUE(::KillTimer(nullptr, nThreadTimer));
}

TEST_F(Timers, WindowThatGoesTakesItsTimers)
{
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "O", 0, CRect(0, 0, 1, 1), nullptr, 0));
    const HWND hOther = other.m_hWnd;
    other.SetTimer(3, 10, nullptr);
    other.DestroyWindow();
    EXPECT_FALSE(::KillTimer(hOther, 3));
    EXPECT_EQ(::SetTimer(hOther, 3, 10, nullptr), 0u);
    // Another thread's window gets no timer from here.
    UINT_PTR nFromThread = 1;
    // Joined in the same statement, so the result is complete before it is read. It starts at 1,
    // so a 0 can only come from the call.
    std::thread([&] { nFromThread = ::SetTimer(m_wnd.m_hWnd, 4, 10, nullptr); }).join();
    EXPECT_EQ(nFromThread, 0u);
}

}  // namespace
