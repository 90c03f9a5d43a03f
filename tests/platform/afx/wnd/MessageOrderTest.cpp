// The messages a window's life sends, and to whom, in order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "tests/platform/afx/wnd/WndTestSupport.h"

using ::testing::ElementsAreArray;
using wndtest::LogWnd;
using wndtest::MessageLog;

namespace {

// Runs one step at a time on a parent and its child and compares the whole log with the expected
// lines, so a missing, extra or misplaced message fails the case. The windows share one log, and
// the letter before the colon tells who received the message. The steps cover creation,
// destruction, moving, painting, focus and capture. The WindowLife tests then look at how a window
// and its C++ object end together, or one before the other.
constexpr UINT kChildId = 7;

// A parent P (top-level, 200 x 100 at (10, 20)) with a child C (40 x 30 at (5, 6), id 7) made before the step;
// the log holds what the step alone sent.
struct OrderCase {
    const char* pszName;
    // Zero means that no child window is made beforehand and the step creates it. A hidden child
    // therefore needs some other bit, such as WS_CHILD.
    DWORD dwChildStyle;
    DWORD dwChildExStyle;
    std::function<void(LogWnd& parent, LogWnd& child)> step;
    // Lines in the order received, each with the window's name in front; an empty list demands
    // silence.
    std::vector<std::string> expected;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.pszName; }

class MessageOrder : public wndtest::WindowTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(MessageOrder, StepSendsItsMessagesInOrder)
{
    const OrderCase& c = GetParam();
    LogWnd parent(m_log, "P");
    LogWnd child(m_log, "C");
    ASSERT_TRUE(parent.CreateTop(CRect(10, 20, 210, 120)));
    if (c.dwChildStyle != 0) {
        ASSERT_TRUE(child.CreateChild(&parent, kChildId, CRect(5, 6, 45, 36), c.dwChildStyle, c.dwChildExStyle));
    }
    // Pumping comes before clearing, so that paints still pending from the creation do not end up
    // in the step's log.
    platform::PumpWaitingMessages();
    m_log.Clear();
    c.step(parent, child);
    EXPECT_THAT(m_log.lines, ElementsAreArray(c.expected));
}

// Sizes and positions are those of the client area: a 40 x 30 child at (5, 6) with a border
// reports 38 x 28 at (6, 7). A child going away is announced to the parent first, whereas a parent
// gets its own DESTROY before the child's and its NCDESTROY last.
const OrderCase kOrderCases[] = {
    {"CreateVisibleChild", 0, 0,
     [](LogWnd& parent, LogWnd& child) { child.CreateChild(&parent, kChildId, CRect(5, 6, 45, 36)); },
     {"C:NCCREATE", "C:CREATE C", "C:SIZE 0 40x30", "C:MOVE 5,6", "C:SHOWWINDOW 1", "P:PARENTNOTIFY CREATE C"}},
    {"CreateHiddenChildWithoutParentNotify", 0, 0,
     [](LogWnd& parent, LogWnd& child) {
         // Without WS_VISIBLE there is no SHOWWINDOW, and the extended style suppresses the notice
         // to the parent.
         child.CreateChild(&parent, kChildId, CRect(5, 6, 45, 36), 0, WS_EX_NOPARENTNOTIFY);
     },
     {"C:NCCREATE", "C:CREATE C", "C:SIZE 0 40x30", "C:MOVE 5,6"}},
    {"CreateBorderedChildReportsItsClientArea", 0, 0,
     [](LogWnd& parent, LogWnd& child) { child.CreateChild(&parent, kChildId, CRect(5, 6, 45, 36), WS_BORDER); },
     {"C:NCCREATE", "C:CREATE C", "C:SIZE 0 38x28", "C:MOVE 6,7", "P:PARENTNOTIFY CREATE C"}},
    {"DestroyChild", WS_VISIBLE, 0, [](LogWnd&, LogWnd& child) { child.DestroyWindow(); },
     {"P:PARENTNOTIFY DESTROY C", "C:DESTROY", "C:NCDESTROY"}},
    {"DestroyParentTakesTheChild", WS_VISIBLE, 0, [](LogWnd& parent, LogWnd&) { parent.DestroyWindow(); },
     {"P:DESTROY", "C:DESTROY", "C:NCDESTROY", "P:NCDESTROY"}},
    {"MoveAndSize", WS_VISIBLE, 0, [](LogWnd&, LogWnd& child) { child.MoveWindow(8, 9, 50, 20); },
     {"C:SIZE 0 50x20", "C:MOVE 8,9"}},
    {"MoveOnly", WS_VISIBLE, 0, [](LogWnd&, LogWnd& child) { child.MoveWindow(8, 9, 40, 30); }, {"C:MOVE 8,9"}},
    {"SameRectangleSendsNothing", WS_VISIBLE, 0, [](LogWnd&, LogWnd& child) { child.MoveWindow(5, 6, 40, 30); }, {}},
    {"InvalidateAndUpdate", WS_VISIBLE, 0,
     [](LogWnd&, LogWnd& child) {
         // ERASEBKGND follows PAINT in the log because the background is erased during the
         // painting, when BeginPaint asks for it.
         child.Invalidate();
         child.UpdateWindow();
         child.UpdateWindow();  // nothing pending any more
     },
     {"C:PAINT", "C:ERASEBKGND"}},
    {"InvalidateWithoutEraseThenPump", WS_VISIBLE, 0,
     [](LogWnd&, LogWnd& child) {
         // FALSE asks for no erasing, so PAINT comes alone; here the pump delivers it and not
         // UpdateWindow.
         child.Invalidate(FALSE);
         platform::PumpWaitingMessages();
     },
     {"C:PAINT"}},
    {"PumpPaintsVisibleWindowsOnly", WS_CHILD, 0,
     [](LogWnd& parent, LogWnd& child) {
         parent.Invalidate();
         // The child was made without WS_VISIBLE, so its invalid area brings no paint.
         child.Invalidate();
         platform::PumpWaitingMessages();
     },
     {"P:PAINT", "P:ERASEBKGND"}},
    {"HideAndShow", WS_VISIBLE, 0,
     [](LogWnd&, LogWnd& child) {
         // ShowWindow answers whether the window was visible before: true, then false twice. The
         // second hide changes nothing and sends nothing.
         EXPECT_TRUE(child.ShowWindow(SW_HIDE));
         EXPECT_FALSE(child.ShowWindow(SW_HIDE));
         EXPECT_FALSE(child.ShowWindow(SW_SHOW));
     },
     {"C:SHOWWINDOW 0", "C:SHOWWINDOW 1"}},
    {"DisableAndEnable", WS_VISIBLE, 0,
     [](LogWnd&, LogWnd& child) {
         // EnableWindow answers whether the window was disabled before, hence false, true, true;
         // the repeated disabling sends no message.
         EXPECT_FALSE(child.EnableWindow(FALSE));
         EXPECT_TRUE(child.EnableWindow(FALSE));
         EXPECT_TRUE(child.EnableWindow(TRUE));
     },
     {"C:ENABLE 0", "C:ENABLE 1"}},
    {"FocusMovesWithKillBeforeSet", WS_VISIBLE, 0,
     [](LogWnd& parent, LogWnd& child) {
         parent.SetFocus();
         // The answer is the window that had the focus. It hears of the loss before the new one
         // hears of the gain.
         EXPECT_EQ(child.SetFocus(), &parent);
         EXPECT_EQ(CWnd::GetFocus(), &child);
     },
     {"P:SETFOCUS from -", "P:KILLFOCUS to C", "C:SETFOCUS from P"}},
    {"DisabledWindowTakesNoFocus", WS_VISIBLE | WS_DISABLED, 0,
     [](LogWnd&, LogWnd& child) {
         EXPECT_EQ(child.SetFocus(), nullptr);
         EXPECT_EQ(CWnd::GetFocus(), nullptr);
     },
     {}},
    {"CaptureChangeTellsTheLoser", WS_VISIBLE, 0,
     [](LogWnd& parent, LogWnd& child) {
         parent.SetCapture();
         // Only the window losing the capture is told. On release that is C, with no successor,
         // logged as "-".
         EXPECT_EQ(child.SetCapture(), &parent);
         ::ReleaseCapture();
         EXPECT_EQ(CWnd::GetCapture(), nullptr);
     },
     {"P:CAPTURECHANGED to C", "C:CAPTURECHANGED to -"}},
    {"DestroyedWindowLosesFocusQuietly", WS_VISIBLE, 0,
     [](LogWnd& parent, LogWnd& child) {
         child.SetFocus();
         // C gets no KILLFOCUS while it is destroyed, and P later takes the focus from nobody, not
         // from a dead window.
         child.DestroyWindow();
         EXPECT_EQ(CWnd::GetFocus(), nullptr);
         parent.SetFocus();
     },
     {"C:SETFOCUS from -", "P:PARENTNOTIFY DESTROY C", "C:DESTROY", "C:NCDESTROY", "P:SETFOCUS from -"}},
};

INSTANTIATE_TEST_SUITE_P(Windows, MessageOrder, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

// A window that refuses its creation in WM_CREATE is destroyed again and Create fails.
class RefusingWnd : public LogWnd {
public:
    using LogWnd::LogWnd;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        // The base handler is called for its log line only; its result is dropped, and -1 refuses
        // the window.
        LogWnd::OnCreate(lpCreateStruct);
        return -1;
    }
    DECLARE_MESSAGE_MAP()
};

// MFC dispatches through the map, so this entry is what brings WM_CREATE to the refusing handler
// before LogWnd's.
BEGIN_MESSAGE_MAP(RefusingWnd, LogWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class WindowLife : public wndtest::WindowTest {};

TEST_F(WindowLife, RefusalInCreateDestroysTheWindowAndFails)
{
    RefusingWnd wnd(m_log, "R");
    EXPECT_FALSE(wnd.CreateTop(CRect(0, 0, 10, 10)));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    // A refused window still gets the full pair of destroy messages, so clean-up done there also
    // runs in this case.
    EXPECT_THAT(m_log.lines, ElementsAreArray({"R:NCCREATE", "R:CREATE R", "R:DESTROY", "R:NCDESTROY"}));
    EXPECT_EQ(platform::WindowCount(), 0);
}

// An object that deletes itself after its window is gone (PostNcDestroy) may be destroyed by its window.
class SelfDeletingWnd : public CWnd {
public:
    explicit SelfDeletingWnd(bool& bDeleted) : m_bDeleted(bDeleted) {}
    ~SelfDeletingWnd() override { m_bDeleted = true; }
    // Nothing may touch the object after this, and it must have been made with new.
    void PostNcDestroy() override { delete this; }

private:
    // A reference to the test's variable, because a member of the object could not be read after
    // the deletion.
    bool& m_bDeleted;
};

TEST_F(WindowLife, PostNcDestroyMayDeleteTheObject)
{
    bool bDeleted = false;
    auto* pWnd = new SelfDeletingWnd(bDeleted);
    ASSERT_TRUE(pWnd->CreateEx(0, nullptr, "S", 0, CRect(0, 0, 10, 10), nullptr, 0));
    // Copied now, since pWnd dangles once the window is destroyed.
    const HWND hWnd = pWnd->m_hWnd;
    EXPECT_TRUE(::DestroyWindow(hWnd));
    EXPECT_TRUE(bDeleted);
    EXPECT_FALSE(::IsWindow(hWnd));
}

TEST_F(WindowLife, ObjectGoingOutOfScopeDestroysItsWindowAndChildren)
{
    HWND hParent = nullptr, hChild = nullptr;
    {
        LogWnd parent(m_log, "P");
        ASSERT_TRUE(parent.CreateTop(CRect(0, 0, 50, 50)));
        hParent = parent.m_hWnd;
        // Made without a C++ object of its own, so only the parent's destruction can remove it.
        hChild = ::CreateWindowEx(0, nullptr, "raw", WS_CHILD, 0, 0, 5, 5, hParent, nullptr, nullptr, nullptr);
        ASSERT_NE(hChild, nullptr);
    }
    EXPECT_FALSE(::IsWindow(hParent));
    EXPECT_FALSE(::IsWindow(hChild));
}

}  // namespace
