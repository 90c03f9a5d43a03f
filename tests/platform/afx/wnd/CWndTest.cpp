// The window tree: parents, Z order, ids, text, state, rectangles; and every call on a window that is not
// there.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/InputState.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "platform/win/WinError.h"
#include "tests/platform/afx/wnd/WndTestSupport.h"

using wndtest::LogWnd;

namespace {

// Builds one parent with three children and checks how order, ids, text, visibility and
// coordinates follow from that tree. Later tests put null and destroyed handles through the raw
// window calls, then look at threads, the input state and the mouse wheel. SetUp makes the tree
// anew for each WindowTree test, so a test is free to reorder, reparent or destroy its windows.
// The LogWnd objects write to the fixture's m_log under their short names, which is how the wheel
// test sees who got a message.
class WindowTree : public wndtest::WindowTest {
protected:
    // P at (100, 50), 300 x 200 with a 2-pixel frame (WS_DLGFRAME gives 3: we use WS_BORDER, 1); children A, B,
    // C made in that order with ids 1, 2, 3.
    void SetUp() override
    {
        WindowTest::SetUp();
        // The one-pixel border takes a pixel from each side, so the client area is 298 x 198 and
        // starts at (101, 51). The coordinate test depends on these numbers.
        ASSERT_TRUE(m_parent.CreateTop(CRect(100, 50, 400, 250), WS_VISIBLE | WS_BORDER));
        ASSERT_TRUE(m_a.CreateChild(&m_parent, 1, CRect(10, 10, 60, 40)));
        // B alone names its style, to have WS_GROUP for the style check. WS_VISIBLE has to be
        // repeated here, or the visibility test would start with a hidden window.
        ASSERT_TRUE(m_b.CreateChild(&m_parent, 2, CRect(20, 20, 70, 50), WS_VISIBLE | WS_GROUP));
        ASSERT_TRUE(m_c.CreateChild(&m_parent, 3, CRect(30, 30, 80, 60)));
    }

    // Members are destroyed in reverse order, so the children go before the parent, and all four
    // go before m_log, which lives in the base class.
    LogWnd m_parent{m_log, "P"};
    LogWnd m_a{m_log, "A"};
    LogWnd m_b{m_log, "B"};
    LogWnd m_c{m_log, "C"};
};

// Walks from the topmost child down through GW_HWNDNEXT until there is no next sibling. Only
// direct children are listed, and a parent without any gives an empty vector.
std::vector<std::string> ZOrder(CWnd& parent)
{
    std::vector<std::string> names;
    for (CWnd* pWnd = parent.GetWindow(GW_CHILD); pWnd; pWnd = pWnd->GetWindow(GW_HWNDNEXT))
        names.push_back(wndtest::NameOf(pWnd));
    return names;
}

// A new child goes below its older siblings: A, made first, is on top and has no previous window,
// while C is the last.
TEST_F(WindowTree, ChildrenKeepTheirOrderOfCreationFromTheTop)
{
    EXPECT_EQ(ZOrder(m_parent), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(m_b.GetWindow(GW_HWNDPREV), &m_a);
    EXPECT_EQ(m_a.GetWindow(GW_HWNDPREV), nullptr);
    EXPECT_EQ(m_a.GetWindow(GW_HWNDLAST), &m_c);
    EXPECT_EQ(m_c.GetParent(), &m_parent);
    EXPECT_EQ(m_parent.GetParent(), nullptr);
    // IsChild asks whether the argument lies below the window it is called on, so swapping the two
    // turns the answer round.
    EXPECT_TRUE(m_parent.IsChild(&m_b));
    EXPECT_FALSE(m_b.IsChild(&m_parent));
    EXPECT_EQ(m_b.GetStyle() & (WS_CHILD | WS_GROUP), static_cast<DWORD>(WS_CHILD | WS_GROUP));
}

// The steps build on each other: A B C becomes C A B, then A B C again, then A C B. The zero
// coordinates are ignored because of SWP_NOMOVE and SWP_NOSIZE.
TEST_F(WindowTree, SetWindowPosReordersSiblings)
{
    EXPECT_TRUE(m_c.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(ZOrder(m_parent), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_TRUE(m_c.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(ZOrder(m_parent), (std::vector<std::string>{"A", "B", "C"}));
    // Right behind A.
    EXPECT_TRUE(m_c.SetWindowPos(&m_a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(ZOrder(m_parent), (std::vector<std::string>{"A", "C", "B"}));
    // A window that is no sibling changes nothing.
    EXPECT_FALSE(m_c.SetWindowPos(&m_parent, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(ZOrder(m_parent), (std::vector<std::string>{"A", "C", "B"}));
}

TEST_F(WindowTree, IdsFindTheirChild)
{
    EXPECT_EQ(m_parent.GetDlgItem(2), &m_b);
    EXPECT_EQ(m_b.GetDlgCtrlID(), 2);
    EXPECT_EQ(m_parent.GetDlgItem(99), nullptr);
    // Read straight after the failed lookup, since a later call may set the last error anew.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CONTROL_ID_NOT_FOUND));
    // The answer is the old id. The next lookup shows that the parent searches by the current id
    // and not by the one given at creation.
    EXPECT_EQ(m_b.SetDlgCtrlID(12), 2);
    EXPECT_EQ(m_parent.GetDlgItem(12), &m_b);
}

TEST_F(WindowTree, TextIsKeptAndCut)
{
    m_b.SetWindowText("Hello window");
    CString text;
    m_b.GetWindowText(text);
    EXPECT_STREQ(text, "Hello window");
    EXPECT_EQ(m_b.GetWindowTextLength(), 12);
    char szShort[6];
    // Six bytes hold five characters and the terminating zero. The answer counts the characters
    // copied, 5, and not the full length of 12.
    EXPECT_EQ(m_b.GetWindowText(szShort, sizeof szShort), 5);
    EXPECT_STREQ(szShort, "Hello");
    // Goes through the parent by id, so this text lands in C, whose id is 3.
    m_parent.SetDlgItemText(3, "third");
    EXPECT_EQ(m_parent.GetDlgItemText(3, text), 5);
    EXPECT_STREQ(text, "third");
}

TEST_F(WindowTree, VisibilityNeedsEveryAncestor)
{
    EXPECT_TRUE(m_b.IsWindowVisible());
    m_parent.ShowWindow(SW_HIDE);
    EXPECT_FALSE(m_b.IsWindowVisible());
    // Hiding the parent leaves the child's own style bit set. The bit alone therefore does not
    // tell whether a window can be seen; IsWindowVisible also looks at the ancestors.
    EXPECT_TRUE(m_b.GetStyle() & WS_VISIBLE);
}

TEST_F(WindowTree, RectanglesAndCoordinates)
{
    CRect rc;
    m_parent.GetClientRect(&rc);
    EXPECT_EQ(rc, CRect(0, 0, 298, 198));
    m_b.GetWindowRect(&rc);
    // B sits at (20, 20) in the client area, so its left edge is 101 + 20 = 121 and its top 51 +
    // 20 = 71; adding 50 x 30 gives the other corner.
    EXPECT_EQ(rc, CRect(121, 71, 171, 101));  // the parent's client area starts at (101, 51) on the screen
    CPoint point(5, 5);
    m_b.ClientToScreen(&point);
    // B has no frame, so its client origin is (121, 71), and (5, 5) becomes (126, 76).
    EXPECT_EQ(point, CPoint(126, 76));
    m_a.ScreenToClient(&point);
    // A's client origin on the screen is (111, 61): 126 - 111 = 15 and 76 - 61 = 15.
    EXPECT_EQ(point, CPoint(15, 15));
    CRect rcInA(0, 0, 10, 10);
    m_b.MapWindowPoints(&m_a, &rcInA);
    // B lies 10 pixels right of and below A, so both corners move by (10, 10) and the size stays.
    EXPECT_EQ(rcInA, CRect(10, 10, 20, 20));
    m_b.MoveWindow(CRect(0, 0, 5, 6));
    m_b.GetClientRect(&rc);
    EXPECT_EQ(rc, CRect(0, 0, 5, 6));
}

TEST_F(WindowTree, ReparentingMovesTheChild)
{
    // SetParent answers the former parent. C leaves the parent's list and enters A's, which the
    // two order checks confirm.
    EXPECT_EQ(m_c.SetParent(&m_a), &m_parent);
    EXPECT_EQ(ZOrder(m_parent), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(ZOrder(m_a), (std::vector<std::string>{"C"}));
    // A window cannot become a child of its own descendant.
    EXPECT_EQ(m_a.SetParent(&m_c), nullptr);
    // C follows its new parent: destroying A takes C along, though C was created under m_parent.
    m_a.DestroyWindow();
    EXPECT_FALSE(::IsWindow(m_c.m_hWnd));
}

TEST_F(WindowTree, RawChildGetsATemporaryObjectUntilItGoes)
{
    // Made by the raw call with no CWnd attached, so there is no permanent object for it. For a
    // child window the menu argument carries the id, here 9.
    const HWND hRaw =
        ::CreateWindowEx(0, nullptr, "raw", WS_CHILD, 0, 0, 5, 5, m_parent.m_hWnd, reinterpret_cast<HMENU>(9),
                         nullptr, nullptr);
    CWnd* pRaw = m_parent.GetDlgItem(9);
    ASSERT_NE(pRaw, nullptr);
    EXPECT_EQ(pRaw->m_hWnd, hRaw);
    EXPECT_EQ(CWnd::FromHandlePermanent(hRaw), nullptr);
    // A second lookup gives the same temporary object and not another one for the same handle.
    EXPECT_EQ(CWnd::FromHandle(hRaw), pRaw);
}

// ---- failures ----------------------------------------------------------------------------------------------

class BadWindows : public wndtest::WindowTest {};

struct BadCall {
    const char* pszName;
    std::function<bool(HWND)> call;  // true when the call answered failure
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of BadCall. Failures
// then show the name instead of raw bytes.
void PrintTo(const BadCall& c, std::ostream* os) { *os << c.pszName; }

class BadWindowCall : public wndtest::WindowTest, public ::testing::WithParamInterface<BadCall> {};

// A null handle and the handle of a window that is gone: a failure answer, the last error saying why.
TEST_P(BadWindowCall, FailsWithInvalidWindowHandle)
{
    LogWnd wnd(m_log, "W");
    ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
    // Saved first, since the object no longer holds the handle once its window is destroyed.
    const HWND hGone = wnd.m_hWnd;
    wnd.DestroyWindow();
    for (HWND hWnd : {static_cast<HWND>(nullptr), hGone}) {
        // Cleared for each handle, so an error left by an earlier call cannot satisfy the check
        // below.
        SetLastError(ERROR_SUCCESS);
        EXPECT_TRUE(GetParam().call(hWnd)) << (hWnd ? "destroyed" : "null");
        // The null handle is held only to the failure answer; the error code is compared for the
        // destroyed window alone.
        if (hWnd) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
        }
    }
}

// Each lambda turns one call's own way of failing (FALSE, 0 or null) into true. Posting, timers
// and focus skip the null handle, because null has a meaning of its own there: a thread message, a
// timer without a window, and taking the focus away.
const BadCall kBadCalls[] = {
    {"IsWindow", [](HWND h) { return !::IsWindow(h); }},
    {"SendMessage", [](HWND h) { return ::SendMessage(h, WM_USER, 1, 2) == 0; }},
    {"PostMessageToGone", [](HWND h) { return h == nullptr || !::PostMessage(h, WM_USER, 1, 2); }},
    {"SetWindowText", [](HWND h) { return !::SetWindowText(h, "x"); }},
    {"GetWindowText",
     [](HWND h) {
         // Filled beforehand, so the check proves that the failing call wrote an empty string and
         // did not just leave the buffer alone.
         char sz[4] = "abc";
         return ::GetWindowText(h, sz, 4) == 0 && sz[0] == '\0';
     }},
    {"GetWindowRect",
     [](HWND h) {
         RECT rc;
         return !::GetWindowRect(h, &rc);
     }},
    {"MoveWindow", [](HWND h) { return !::MoveWindow(h, 0, 0, 5, 5, TRUE); }},
    {"ShowWindow", [](HWND h) { return !::ShowWindow(h, SW_SHOW); }},
    {"DestroyWindow", [](HWND h) { return !::DestroyWindow(h); }},
    {"GetDlgItem", [](HWND h) { return ::GetDlgItem(h, 1) == nullptr; }},
    {"GetParent", [](HWND h) { return ::GetParent(h) == nullptr; }},
    {"SetWindowLong", [](HWND h) { return ::SetWindowLong(h, GWL_USERDATA, 5) == 0 && ::GetWindowLong(h, GWL_USERDATA) == 0; }},
    {"SetTimer", [](HWND h) { return h == nullptr || ::SetTimer(h, 1, 10, nullptr) == 0; }},
    {"InvalidateRect", [](HWND h) { return !::InvalidateRect(h, nullptr, TRUE); }},
    {"BeginPaint",
     [](HWND h) {
         PAINTSTRUCT ps;
         return ::BeginPaint(h, &ps) == nullptr;
     }},
    {"SetFocus", [](HWND h) { return h == nullptr || ::SetFocus(h) == nullptr; }},
    {"CreateChildOfIt",
     [](HWND h) { return ::CreateWindowEx(0, nullptr, "c", WS_CHILD, 0, 0, 1, 1, h, nullptr, nullptr, nullptr) == nullptr; }},
    {"FromHandle", [](HWND h) { return CWnd::FromHandle(h) == nullptr; }},
};

// The entry names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Windows, BadWindowCall, ::testing::ValuesIn(kBadCalls),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(BadWindows, UnknownClassAndChildWithoutParentFail)
{
    EXPECT_EQ(::CreateWindowEx(0, "NoSuchClass", "x", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    CWnd wnd;
    // CWnd::Create makes child windows, so a null parent is an error even though the style given
    // here is 0.
    EXPECT_FALSE(wnd.Create(nullptr, "x", 0, CRect(0, 0, 1, 1), nullptr, 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TLW_WITH_WSCHILD));
    // Neither failed creation may leave a half-made window behind.
    EXPECT_EQ(platform::WindowCount(), 0);
}

// The second window is made right after the first is gone, when a reused handle would be most
// likely. A stale handle must not come to name a new window.
TEST_F(BadWindows, HandlesAreNeverReused)
{
    LogWnd first(m_log, "1");
    ASSERT_TRUE(first.CreateTop(CRect(0, 0, 1, 1)));
    const HWND hFirst = first.m_hWnd;
    first.DestroyWindow();
    LogWnd second(m_log, "2");
    ASSERT_TRUE(second.CreateTop(CRect(0, 0, 1, 1)));
    EXPECT_NE(second.m_hWnd, hFirst);
    EXPECT_FALSE(::IsWindow(hFirst));
}

TEST_F(BadWindows, SendingFromAnotherThreadIsRefused)
{
    LogWnd wnd(m_log, "W");
    ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 1, 1)));
    // Drops the messages of the creation, so that the log can be expected empty at the end.
    m_log.Clear();
    // Starts at -1, so the 0 checked below must come from the refused call.
    LRESULT lResult = -1;
    DWORD nError = 0;
    std::thread([&] {
        lResult = ::SendMessage(wnd.m_hWnd, WM_USER, 0, 0);
        // The last error is kept per thread, so it has to be read on the thread that made the
        // call.
        nError = GetLastError();
    }).join();
    EXPECT_EQ(lResult, 0);
    EXPECT_EQ(nError, static_cast<DWORD>(ERROR_WINDOW_OF_OTHER_THREAD));
    EXPECT_TRUE(m_log.lines.empty());
}

// ---- input state -------------------------------------------------------------------------------------------

TEST_F(BadWindows, KeyStateAndCursorComeFromTheInputState)
{
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
    platform::SetKeyDown(VK_CONTROL, true);
    // A key that is down sets the high bit of the 16-bit answer, which makes it negative. The
    // toggle is the low bit, tested on its own below while the key is still down.
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    platform::SetKeyToggled(VK_CONTROL, true);
    EXPECT_EQ(GetKeyState(VK_CONTROL) & 1, 1);
    // Key codes outside the table, below or above, answer 0 like a key that is up.
    EXPECT_EQ(GetKeyState(-1), 0);
    EXPECT_EQ(GetKeyState(1000), 0);
    ::SetCursorPos(40, 30);
    POINT point{};
    EXPECT_TRUE(::GetCursorPos(&point));
    EXPECT_EQ(CPoint(point), CPoint(40, 30));
    platform::SetCursorReadable(false);
    EXPECT_FALSE(::GetCursorPos(&point));
    EXPECT_FALSE(::GetCursorPos(nullptr));
}

// ---- the mouse wheel ---------------------------------------------------------------------------------------

// A window that takes the wheel: it logs the unpacked turn and answers whether it scrolled (a turn away from
// the user only).
class WheelWnd : public LogWnd {
public:
    using LogWnd::LogWnd;

protected:
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
    {
        Log("MOUSEWHEEL " + std::to_string(nFlags) + " " + std::to_string(zDelta) + " " + std::to_string(pt.x) + "," +
            std::to_string(pt.y));
        return zDelta > 0;
    }
    DECLARE_MESSAGE_MAP()
};

// Messages without an entry here go on to LogWnd's map, so WheelWnd still logs its other messages.
BEGIN_MESSAGE_MAP(WheelWnd, LogWnd)
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

// The turn is signed (a notch towards the user is -120 in the high word), the point is a signed screen point,
// and a child without a handler of its own hands the turn to its parent, whose answer is the message's.
TEST_F(WindowTree, TheWheelUnpacksItsTurnAndGoesUpToAWindowThatTakesIt)
{
    WheelWnd top(m_log, "W");
    ASSERT_TRUE(top.CreateTop(CRect(0, 0, 200, 100)));
    LogWnd child(m_log, "K");
    ASSERT_TRUE(child.CreateChild(&top, 7, CRect(10, 10, 60, 40)));
    LogWnd lone(m_log, "L");
    ASSERT_TRUE(lone.CreateTop(CRect(0, 0, 50, 50)));
    // The child case expects a line from W, because K has no wheel handler. The lone window has
    // neither a handler nor a parent, so the message ends with 0 and no line. Key flags add up:
    // MK_SHIFT 4 and MK_LBUTTON 1 give the logged 5.
    struct Case {
        CWnd* pTarget;
        short zDelta;
        WORD wKeys;
        int x, y;
        LRESULT lExpected;
        std::vector<std::string> log;
    } const cases[] = {
        {&top, WHEEL_DELTA, MK_CONTROL, 15, 25, TRUE, {"W:MOUSEWHEEL 8 120 15,25"}},
        {&child, -2 * WHEEL_DELTA, MK_SHIFT | MK_LBUTTON, -5, 300, FALSE, {"W:MOUSEWHEEL 5 -240 -5,300"}},
        {&lone, WHEEL_DELTA, 0, 1, 1, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(wndtest::NameOf(k.pTarget));
        m_log.Clear();
        // The casts keep the bit pattern: -240 travels as 65296 in the high word, and reading that
        // word back as a short gives -240 again.
        const WPARAM wParam = MAKEWPARAM(k.wKeys, static_cast<WORD>(k.zDelta));
        // The same holds for the point: x = -5 is packed as 65531 and has to come out as -5, as on
        // a screen left of the primary one.
        const LPARAM lParam = MAKELPARAM(static_cast<WORD>(k.x), static_cast<WORD>(k.y));
        EXPECT_EQ(k.pTarget->SendMessage(WM_MOUSEWHEEL, wParam, lParam), k.lExpected);
        EXPECT_EQ(m_log.lines, k.log);
    }
}

}  // namespace
