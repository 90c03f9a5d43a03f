// Hooks chained on a window they do not own: the order in which they see messages, unhooking in any order, and
// the window's end taking every hook off before its own procedure ends it.
#include "generation/Generation.h"

#include "dialogs/base/CAIMsgHook.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/afx/wnd/WndApi.h"
#include "tests/dialogs/WidgetTestSupport.h"

namespace ZQ {
namespace {

constexpr UINT kProbe = WM_USER + 7;

// The window's own procedure: it logs what reaches it.
std::vector<std::string>* g_pLog = nullptr;

// Answers a probe with 100 plus its number, so a sender that gets 101 knows that probe 1 came this
// far and that the answer passed back through the hooks unchanged.
LRESULT OwnProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kProbe)
        g_pLog->push_back("own " + std::to_string(wParam));
    if (msg == WM_NCDESTROY)
        g_pLog->push_back("own NCDESTROY");
    return msg == kProbe ? 100 + static_cast<LRESULT>(wParam) : ::DefWindowProc(hWnd, msg, wParam, lParam);
}

class NamedHook : public CAIMsgHook {
public:
    explicit NamedHook(std::string strName) : m_strName(std::move(strName)) {}
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == kProbe)
            g_pLog->push_back(m_strName + " " + std::to_string(wParam));
        // Probe 99 takes the other way down: Default has no arguments and relies on the thread's
        // current message, while the base WindowProc gets the message as parameters.
        if (msg == kProbe && wParam == 99)
            return Default();  // the current message, passed on
        return CAIMsgHook::WindowProc(msg, wParam, lParam);
    }
    std::string m_strName;
};

// A type of its own, so that the catch below takes this throw and nothing else.
struct HookFailed : std::runtime_error {
    HookFailed() : std::runtime_error("hook failed") {}
};

// On probe 1 it sends probe 13 to the window, whose handling throws here, catches the throw and passes its own
// message on (Default).
class CatchingHook : public CAIMsgHook {
public:
    explicit CatchingHook(HWND hWnd) : m_hWnd(hWnd) {}
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // Thrown before the probe is passed on, so the window's own procedure never logs 13.
        if (msg == kProbe && wParam == 13)
            throw HookFailed();
        if (msg == kProbe && wParam == 1) {
            try {
                ::SendMessage(m_hWnd, kProbe, 13, 0);
            } catch (const HookFailed&) {
            }
            // The nested send made probe 13 the current message. Unless the throw put probe 1 back
            // on its way out, this call would pass on the wrong one.
            return Default();
        }
        return CAIMsgHook::WindowProc(msg, wParam, lParam);
    }
    HWND m_hWnd;
};

class MsgHook : public uitest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // The window procedure is a free function and reaches the running test's log only through
        // this pointer, so it is set before the window exists.
        g_pLog = &m_calls;
        // The static runs the registration once per process; registering the same class name again
        // for the next test would fail.
        static const bool bRegistered = [] {
            WNDCLASS wc{0, OwnProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "HookTarget"};
            return ::RegisterClass(&wc) != 0;
        }();
        ASSERT_TRUE(bRegistered);
        m_hWnd = ::CreateWindowEx(0, "HookTarget", "", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        // This object wraps the handle without owning the window, so hooks are put on a window
        // that is not theirs.
        m_pWnd = CWnd::FromHandle(m_hWnd);
    }

    std::vector<std::string> m_calls;
    HWND m_hWnd = nullptr;
    CWnd* m_pWnd = nullptr;
};

TEST_F(MsgHook, NewestHookSeesAMessageFirstAndPassesItDownToTheOwnProcedure)
{
    NamedHook first("first");
    NamedHook second("second");
    ASSERT_TRUE(first.HookWindow(m_pWnd));
    ASSERT_TRUE(second.HookWindow(m_pWnd));
    EXPECT_EQ(::SendMessage(m_hWnd, kProbe, 1, 0), 101);
    EXPECT_EQ(::SendMessage(m_hWnd, kProbe, 99, 0), 199);  // through Default()
    EXPECT_EQ(m_calls, (std::vector<std::string>{"second 1", "first 1", "own 1", "second 99", "first 99", "own 99"}));
}

TEST_F(MsgHook, UnhookingTheOlderLeavesTheNewerWorking)
{
    NamedHook first("first");
    NamedHook second("second");
    first.HookWindow(m_pWnd);
    second.HookWindow(m_pWnd);
    // Hooking null takes the hook off. The older hook sits between the newer one and the own
    // procedure, so the newer one must be joined to that procedure.
    first.HookWindow(nullptr);
    EXPECT_FALSE(first.IsHooked());
    ::SendMessage(m_hWnd, kProbe, 2, 0);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"second 2", "own 2"}));
    second.HookWindow(nullptr);
    // With the last hook gone the window has its original procedure back, not one that merely
    // forwards to it.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLong(m_hWnd, GWL_WNDPROC)), &OwnProc);
}

TEST_F(MsgHook, UnhookingTheNewerLeavesTheOlderWorking)
{
    NamedHook first("first");
    NamedHook second("second");
    first.HookWindow(m_pWnd);
    second.HookWindow(m_pWnd);
    second.HookWindow(nullptr);
    ::SendMessage(m_hWnd, kProbe, 3, 0);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"first 3", "own 3"}));
    // The lookup gives the hook now at the front, here the older one.
    EXPECT_EQ(CAIMsgHook::FindHook(m_hWnd), &first);
}

TEST_F(MsgHook, DestroyingTheWindowUnhooksAllAndPassesNcDestroyOn)
{
    NamedHook first("first");
    NamedHook second("second");
    first.HookWindow(m_pWnd);
    second.HookWindow(m_pWnd);
    ::DestroyWindow(m_hWnd);
    EXPECT_FALSE(first.IsHooked());
    EXPECT_FALSE(second.IsHooked());
    EXPECT_EQ(CAIMsgHook::FindHook(m_hWnd), nullptr);
    // One entry shows that the own procedure still got the message after the hooks were taken off,
    // and got it once.
    EXPECT_EQ(m_calls, (std::vector<std::string>{"own NCDESTROY"}));
}

TEST_F(MsgHook, AHookDestroyedFirstLeavesTheWindowToItsOwnProcedure)
{
    {
        // The hook ends with this scope while the window lives on; its destructor has to unhook
        // it, or the next probe would call a dead object.
        NamedHook gone("gone");
        gone.HookWindow(m_pWnd);
    }
    EXPECT_EQ(::SendMessage(m_hWnd, kProbe, 4, 0), 104);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"own 4"}));
}

TEST_F(MsgHook, AHandlerThatThrowsGivesTheThreadsCurrentMessageBack)
{
    CatchingHook hook(m_hWnd);
    ASSERT_TRUE(hook.HookWindow(m_pWnd));
    // Probe 1 sends 13, which throws and is caught; Default then passes on 1 and the answer is 100
    // + 1. Had 13 remained current, the log would read "own 13" and the answer would be 113.
    EXPECT_EQ(::SendMessage(m_hWnd, kProbe, 1, 0), 101);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"own 1"}));
}

TEST_F(MsgHook, NoWindowIsNotHookedAndTheHandlerFlagIsKept)
{
    NamedHook hook("hook");
    CWnd gone;  // no window behind it
    EXPECT_FALSE(hook.HookWindow(&gone));
    EXPECT_FALSE(hook.IsHooked());
    // The call returns the previous setting: handlers start enabled, so the first answer is 1 and
    // the second is the 0 just set.
    EXPECT_EQ(hook.EnableHandlers(0), 1);
    EXPECT_EQ(hook.EnableHandlers(1), 0);
}

}  // namespace
}  // namespace ZQ
