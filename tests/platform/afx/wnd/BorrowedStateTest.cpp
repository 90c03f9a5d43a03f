// What the window layer lends for a scope comes back when the scope throws: the thread's current message around
// a handler that throws, and a window's context (GetDC) held for a scope.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/WindowDC.h"
#include "tests/platform/afx/wnd/WndTestSupport.h"

using wndtest::LogWnd;

namespace {

constexpr UINT kOuter = WM_USER + 1;
constexpr UINT kFailing = WM_USER + 2;

struct HandlerFailed : std::runtime_error {
    HandlerFailed() : std::runtime_error("handler failed") {}
};

// Its handler of kFailing throws; its handler of kOuter sends kFailing to the window, catches what it throws and
// notes the message the thread is handling afterwards.
class ThrowingWnd : public LogWnd {
public:
    using LogWnd::LogWnd;
    UINT m_nCurrentAfterThrow = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kFailing)
            throw HandlerFailed();
        if (message == kOuter) {
            try {
                SendMessage(kFailing);
            } catch (const HandlerFailed&) {
            }
            m_nCurrentAfterThrow = AfxGetCurrentMessage()->message;
            return 0;
        }
        return LogWnd::WindowProc(message, wParam, lParam);
    }
};

class BorrowedState : public wndtest::WindowTest {};

TEST_F(BorrowedState, AHandlerThatThrowsGivesTheThreadsCurrentMessageBack)
{
    ThrowingWnd wnd(m_log, "W");
    ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 50, 40)));
    const UINT nBefore = AfxGetCurrentMessage()->message;
    wnd.SendMessage(kOuter);
    EXPECT_EQ(wnd.m_nCurrentAfterThrow, kOuter);
    EXPECT_EQ(AfxGetCurrentMessage()->message, nBefore);
}

TEST_F(BorrowedState, AWindowsContextGoesBackWhenItsScopeThrows)
{
    LogWnd wnd(m_log, "W");
    ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 50, 40)));
    CDC* pHeld = nullptr;
    EXPECT_THROW(
        {
            const platform::ScopedWindowDC dc(&wnd);
            pHeld = dc.Get();
            throw HandlerFailed();
        },
        HandlerFailed);
    ASSERT_NE(pHeld, nullptr);
    EXPECT_EQ(wnd.ReleaseDC(pHeld), 0);  // given back already

    // A context the window gave before the scope is taken over.
    CDC* pGiven = wnd.GetDC();
    ASSERT_NE(pGiven, nullptr);
    EXPECT_THROW(
        {
            const platform::ScopedWindowDC dc(&wnd, pGiven);
            throw HandlerFailed();
        },
        HandlerFailed);
    EXPECT_EQ(wnd.ReleaseDC(pGiven), 0);

    const platform::ScopedWindowDC none(nullptr);
    EXPECT_EQ(none.Get(), nullptr);
}

}  // namespace
