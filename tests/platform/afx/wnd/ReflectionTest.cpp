// Notifications from a control to its parent: what the control takes back (reflection), what the parent sees;
// and window procedures chained by subclassing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/afx/wnd/CWnd.h"
#include "platform/gdi/CGdiObject.h"
#include "tests/platform/afx/wnd/WndTestSupport.h"

using ::testing::ElementsAreArray;
using wndtest::MessageLog;

namespace {

constexpr UINT kChildId = 21;
constexpr WORD kTakenCode = 0x0300;    // the control handles it alone
constexpr WORD kSharedCode = 0x0200;   // the control handles it and lets the parent see it (_EX, FALSE)
constexpr WORD kParentCode = 0x0100;   // only the parent handles it
// Negative, as notification codes of WM_NOTIFY usually are. They pass through the WORD in
// NotifyCase and must get their sign back before they are compared.
constexpr int kTakenNotify = -551;
constexpr int kParentNotify = -552;

// One shared brush, since the handler returns its handle and the case table expects that same
// handle. Being a function-local static, it is built on first use, which is already during the
// initialisation of the table.
CBrush& ControlBrush()
{
    static CBrush brush(RGB(200, 255, 200));
    return brush;
}

class ParentWnd : public CWnd {
public:
    explicit ParentWnd(MessageLog& log) : m_log(log) {}
    MessageLog& m_log;

protected:
    void OnTaken() { m_log.Add("P", "COMMAND taken"); }
    void OnShared() { m_log.Add("P", "COMMAND shared"); }
    void OnParentCode() { m_log.Add("P", "COMMAND parent"); }
    // Each handler that answers a WM_NOTIFY sets a different result: 5 and 7 in the parent, 3 in
    // the control. The value returned by SendMessage thus shows who had the last word.
    void OnTakenNotify(NMHDR*, LRESULT* pResult)
    {
        m_log.Add("P", "NOTIFY taken");
        *pResult = 5;
    }
    void OnParentNotify(NMHDR* pNMHDR, LRESULT* pResult)
    {
        m_log.Add("P", "NOTIFY parent from " + std::to_string(pNMHDR->idFrom));
        *pResult = 7;
    }
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        // Logged before the base call, because the base reflects from inside it. That puts the
        // parent's line ahead of the control's, unlike for commands and notifications.
        m_log.Add("P", "VSCROLL " + std::to_string(nSBCode) + " " + std::to_string(nPos));
        CWnd::OnVScroll(nSBCode, nPos, pScrollBar);  // the base reflects to the scrolling control
    }
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        m_log.Add("P", "CTLCOLOR " + std::to_string(nCtlColor));
        // The base offers the message to the control and returns its brush, or the default one if
        // the control gives none. Without this call the control would never be asked.
        return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    }

    DECLARE_MESSAGE_MAP()
};

// The parent also has entries for the codes the control takes. Only so does the absence of a "P"
// line prove that the control stopped the message, and the raw child can show the same code
// arriving here.
BEGIN_MESSAGE_MAP(ParentWnd, CWnd)
    ON_CONTROL(kTakenCode, kChildId, OnTaken)
    ON_CONTROL(kSharedCode, kChildId, OnShared)
    ON_CONTROL(kParentCode, kChildId, OnParentCode)
    ON_NOTIFY(kTakenNotify, kChildId, OnTakenNotify)
    ON_NOTIFY(kParentNotify, kChildId, OnParentNotify)
    ON_WM_VSCROLL()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// A control that takes some of its notifications back and sees all of them first (OnChildNotify).
class ReflectingWnd : public CWnd {
public:
    explicit ReflectingWnd(MessageLog& log) : m_log(log) {}
    MessageLog& m_log;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        m_log.Add("C", "CHILDNOTIFY " + std::to_string(message));
        // The base call looks up the reflection entries of the map. Without it the control would
        // log the message but handle none of it.
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    void OnTaken() { m_log.Add("C", "REFLECT taken"); }
    // The return value decides what happens next: FALSE lets the message go on to the parent after
    // this handler, TRUE would end it here. A plain ON_CONTROL_REFLECT handler has no such choice
    // and always ends it.
    BOOL OnShared()
    {
        m_log.Add("C", "REFLECT shared");
        return FALSE;
    }
    void OnTakenNotify(NMHDR*, LRESULT* pResult)
    {
        m_log.Add("C", "REFLECT notify");
        *pResult = 3;
    }
    void VScroll(UINT nSBCode, UINT nPos)
    {
        m_log.Add("C", "REFLECT VSCROLL " + std::to_string(nSBCode) + " " + std::to_string(nPos));
    }
    HBRUSH CtlColor(CDC*, UINT nCtlColor)
    {
        m_log.Add("C", "REFLECT CTLCOLOR " + std::to_string(nCtlColor));
        // Only an edit's colour gets a brush. A null answer means the control makes no choice, and
        // the default brush is used.
        return nCtlColor == CTLCOLOR_EDIT ? &ControlBrush() : nullptr;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingWnd, CWnd)
    ON_CONTROL_REFLECT(kTakenCode, OnTaken)
    ON_CONTROL_REFLECT_EX(kSharedCode, OnShared)
    ON_NOTIFY_REFLECT(kTakenNotify, OnTakenNotify)
    ON_WM_VSCROLL_REFLECT()
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

enum class ChildKind { reflecting, raw };

// The answer of the default processing (a default brush for WM_CTLCOLORxxx).
constexpr LRESULT kDefaultAnswer = -1;

// One message sent to the parent: who the child is, what is sent, the answer SendMessage must give
// and the log lines in their exact order.
struct NotifyCase {
    const char* pszName;
    ChildKind kind;
    UINT message;
    WORD nCode;  // WM_COMMAND, WM_NOTIFY: the code; WM_VSCROLL: the scroll code
    LRESULT lExpected;
    std::vector<std::string> expected;
};

void PrintTo(const NotifyCase& c, std::ostream* os) { *os << c.pszName; }

class Notification : public wndtest::WindowTest, public ::testing::WithParamInterface<NotifyCase> {};

// The control sends to its parent what a control of the platform would send.
TEST_P(Notification, ReachesTheControlFirstAndTheParentUnlessTaken)
{
    const NotifyCase& c = GetParam();
    ParentWnd parent(m_log);
    ReflectingWnd reflecting(m_log);
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "P", WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    HWND hChild = nullptr;
    // Either child has the same id, so the parent's map entries fit both.
    if (c.kind == ChildKind::reflecting) {
        ASSERT_TRUE(reflecting.Create(nullptr, "C", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, kChildId));
        hChild = reflecting.m_hWnd;
    } else {
        // Created through the API with no CWnd of its own, so there is no object to reflect to and
        // the parent handles everything. For a child window the menu argument carries the id.
        hChild = ::CreateWindowEx(0, nullptr, "raw", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kChildId)), nullptr, nullptr);
    }
    const auto lChild = reinterpret_cast<LPARAM>(hChild);
    // The cast through short restores the sign: -551 is held in the WORD as 0xFDD9 and becomes
    // 0xFFFFFDD9, the form the map entry compares with. A direct cast would give 0x0000FDD9 and
    // match nothing.
    NMHDR header{hChild, kChildId, static_cast<UINT>(static_cast<short>(c.nCode))};
    LRESULT lResult = 0;
    switch (c.message) {
    // WM_COMMAND packs the id in the low word and the code in the high one. WM_VSCROLL below has
    // the scroll code low and the position, 42, high.
    case WM_COMMAND: lResult = parent.SendMessage(WM_COMMAND, MAKEWPARAM(kChildId, c.nCode), lChild); break;
    case WM_NOTIFY:
        lResult = parent.SendMessage(WM_NOTIFY, kChildId, reinterpret_cast<LPARAM>(&header));
        break;
    case WM_VSCROLL: lResult = parent.SendMessage(WM_VSCROLL, MAKEWPARAM(c.nCode, 42), lChild); break;
    default: lResult = parent.SendMessage(c.message, 0, lChild); break;
    }
    EXPECT_THAT(m_log.lines, ElementsAreArray(c.expected));
    // The default brush is a handle known only at run time, so for those cases the expected value
    // is fetched from DefWindowProc with the same message.
    EXPECT_EQ(lResult, c.lExpected == kDefaultAnswer ? ::DefWindowProc(parent, c.message, 0, 0) : c.lExpected);
}

// These two stand before the table because it copies them, and objects in one source file are
// initialised in the order they are defined.
const std::string kCommandNotify = "C:CHILDNOTIFY " + std::to_string(WM_COMMAND);
const std::string kNotifyNotify = "C:CHILDNOTIFY " + std::to_string(WM_NOTIFY);

// For WM_COMMAND the answer is 1 if anyone handled it and 0 if nobody did. With kSharedCode the
// control's FALSE lets the parent's handler run too, giving three lines. The numbers in the log
// are the plain values of the constants: SB_THUMBTRACK is 5, SB_LINEDOWN 1, CTLCOLOR_EDIT 1 and
// CTLCOLOR_STATIC 6.
const NotifyCase kNotifyCases[] = {
    {"ControlTakesItsCommand", ChildKind::reflecting, WM_COMMAND, kTakenCode, 1, {kCommandNotify, "C:REFLECT taken"}},
    {"ExtendedReflectionLetsTheParentSeeIt", ChildKind::reflecting, WM_COMMAND, kSharedCode, 1,
     {kCommandNotify, "C:REFLECT shared", "P:COMMAND shared"}},
    {"CommandTheControlDoesNotHandle", ChildKind::reflecting, WM_COMMAND, kParentCode, 1,
     {kCommandNotify, "P:COMMAND parent"}},
    {"CommandNobodyHandlesAnswersZero", ChildKind::reflecting, WM_COMMAND, 0x0999, 0, {kCommandNotify}},
    {"RawControlsCommandGoesToTheParent", ChildKind::raw, WM_COMMAND, kTakenCode, 1, {"P:COMMAND taken"}},
    {"ControlTakesItsNotification", ChildKind::reflecting, WM_NOTIFY, static_cast<WORD>(kTakenNotify), 3,
     {kNotifyNotify, "C:REFLECT notify"}},
    {"NotificationForTheParent", ChildKind::reflecting, WM_NOTIFY, static_cast<WORD>(kParentNotify), 7,
     {kNotifyNotify, "P:NOTIFY parent from 21"}},
    {"RawControlsNotificationGoesToTheParent", ChildKind::raw, WM_NOTIFY, static_cast<WORD>(kTakenNotify), 5,
     {"P:NOTIFY taken"}},
    {"ScrollReflectsToTheSlider", ChildKind::reflecting, WM_VSCROLL, SB_THUMBTRACK, 0,
     {"P:VSCROLL 5 42", "C:CHILDNOTIFY " + std::to_string(WM_VSCROLL), "C:REFLECT VSCROLL 5 42"}},
    {"ScrollOfARawControlStaysWithTheParent", ChildKind::raw, WM_VSCROLL, SB_LINEDOWN, 0, {"P:VSCROLL 1 42"}},
    {"ControlChoosesItsEditColour", ChildKind::reflecting, WM_CTLCOLOREDIT, 0,
     reinterpret_cast<LRESULT>(&ControlBrush()),
     {"P:CTLCOLOR 1", "C:CHILDNOTIFY " + std::to_string(WM_CTLCOLOREDIT), "C:REFLECT CTLCOLOR 1"}},
    {"NoBrushFromTheControlLeavesTheDefault", ChildKind::reflecting, WM_CTLCOLORSTATIC, 0, kDefaultAnswer,
     {"P:CTLCOLOR 6", "C:CHILDNOTIFY " + std::to_string(WM_CTLCOLORSTATIC), "C:REFLECT CTLCOLOR 6"}},
};

INSTANTIATE_TEST_SUITE_P(Controls, Notification, ::testing::ValuesIn(kNotifyCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

// ---- subclassing -------------------------------------------------------------------------------------------

MessageLog* g_pHookLog = nullptr;
// The procedure each hook replaced, as returned by SetWindowLong. The hooks are plain functions,
// so their links are kept in globals.
WNDPROC g_pfnBeforeFirst = nullptr;
WNDPROC g_pfnBeforeSecond = nullptr;

LRESULT FirstHook(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_USER)
        g_pHookLog->Add("hook1", "USER " + std::to_string(wParam));
    // Every message is passed on, whether logged or not; the window depends on that for all its
    // other messages.
    return ::CallWindowProc(g_pfnBeforeFirst, hWnd, msg, wParam, lParam);
}

LRESULT SecondHook(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_USER) {
        g_pHookLog->Add("hook2", "USER " + std::to_string(wParam));
        // A hook that does not call the next procedure ends the chain: neither the first hook nor
        // the window sees this message.
        if (wParam == 0)
            return 99;  // swallowed here
    }
    return ::CallWindowProc(g_pfnBeforeSecond, hWnd, msg, wParam, lParam);
}

class UserWnd : public CWnd {
public:
    explicit UserWnd(MessageLog& log) : m_log(log) {}
    MessageLog& m_log;
    int m_nPreSubclass = 0;

protected:
    // Counts how often an object is told that it is being attached to a window.
    void PreSubclassWindow() override { ++m_nPreSubclass; }
    LRESULT OnUser(WPARAM wParam, LPARAM)
    {
        m_log.Add("W", "USER " + std::to_string(wParam));
        // An answer only this handler gives, such as 13 for wParam 3, so a test can tell the
        // object's map from the control's procedure.
        return 10 + static_cast<LRESULT>(wParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(UserWnd, CWnd)
    ON_MESSAGE(WM_USER, OnUser)
END_MESSAGE_MAP()

class Subclassing : public wndtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Set anew for every test, as gtest builds a fresh fixture, and with it a new log, each
        // time.
        g_pHookLog = &m_log;
    }
};

TEST_F(Subclassing, HooksChainNewestFirstAndRestoreInTurn)
{
    UserWnd wnd(m_log);
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "W", 0, CRect(0, 0, 10, 10), nullptr, 0));
    // SetWindowLong returns the procedure in force until then, which the hook must call to keep
    // the window working.
    g_pfnBeforeFirst = reinterpret_cast<WNDPROC>(::SetWindowLong(wnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&FirstHook)));
    g_pfnBeforeSecond =
        reinterpret_cast<WNDPROC>(::SetWindowLong(wnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&SecondHook)));
    // The second hook's predecessor is the first hook, which is what links the chain.
    EXPECT_EQ(g_pfnBeforeSecond, &FirstHook);

    // The message runs through hook2 and hook1 to the window, and the window's 10 + 1 comes back
    // unchanged through both.
    EXPECT_EQ(wnd.SendMessage(WM_USER, 1), 11);
    EXPECT_EQ(wnd.SendMessage(WM_USER, 0), 99);
    EXPECT_THAT(m_log.lines, ElementsAreArray({"hook2:USER 1", "hook1:USER 1", "W:USER 1", "hook2:USER 0"}));

    // A null procedure is refused and changes nothing.
    EXPECT_EQ(::SetWindowLong(wnd, GWL_WNDPROC, 0), 0);
    EXPECT_EQ(::GetWindowLong(wnd, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&SecondHook));

    ::SetWindowLong(wnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnBeforeSecond));
    ::SetWindowLong(wnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnBeforeFirst));
    // The hooks were taken off in the reverse order of installing them, each putting back what it
    // had found. The log is emptied so that only the window's own line may appear below.
    m_log.Clear();
    EXPECT_EQ(wnd.SendMessage(WM_USER, 2), 12);
    EXPECT_THAT(m_log.lines, ElementsAreArray({"W:USER 2"}));
}

LRESULT ClassProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The one message this procedure answers itself. WM_USER falls to the default processing and
    // gives 0, so it shows whether an object's map is in front.
    if (msg == WM_USER + 1)
        return 500;
    return ::DefWindowProc(hWnd, msg, wParam, lParam);
}

TEST_F(Subclassing, ObjectSubclassingAControlKeepsTheControlsProcedureBehind)
{
    // Static, so the class is registered once per process even if the test is repeated; a second
    // registration of the name would be refused.
    static const ATOM atom = [] {
        WNDCLASS wc{0, &ClassProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "TestControl"};
        return ::RegisterClass(&wc);
    }();
    ASSERT_NE(atom, 0);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "P", 0, CRect(0, 0, 50, 50), nullptr, 0));
    ASSERT_NE(::CreateWindowEx(0, "TestControl", "ctl", WS_CHILD, 0, 0, 10, 10, parent,
                               reinterpret_cast<HMENU>(4), nullptr, nullptr),
              nullptr);
    UserWnd control(m_log);
    // The failed attempt must leave the object unattached, otherwise the next line could not
    // succeed and the count below would not be 1.
    EXPECT_FALSE(control.SubclassDlgItem(5, &parent));  // no such control
    ASSERT_TRUE(control.SubclassDlgItem(4, &parent));
    EXPECT_EQ(control.m_nPreSubclass, 1);
    // The permanent map leads from the handle to this very object, not to a temporary wrapper.
    EXPECT_EQ(CWnd::FromHandlePermanent(control.m_hWnd), &control);
    // The object's map has an entry for WM_USER and answers 10 + 3. The next message has none, so
    // it goes on to ClassProc, the procedure that was replaced.
    EXPECT_EQ(control.SendMessage(WM_USER, 3), 13);      // the object's map
    EXPECT_EQ(control.SendMessage(WM_USER + 1), 500);    // the control's own procedure
    // A window has one object: a second cannot attach.
    UserWnd second(m_log);
    EXPECT_FALSE(second.SubclassWindow(control.m_hWnd));

    // Detaches the object but leaves the window alive. The handle is kept from the return value
    // because the object no longer holds it.
    const HWND hControl = control.UnsubclassWindow();
    EXPECT_EQ(::GetWindowLong(hControl, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&ClassProc));
    // The same message that gave 13 through the object now goes straight to ClassProc and on to
    // the default processing.
    EXPECT_EQ(::SendMessage(hControl, WM_USER, 3, 0), 0);
    EXPECT_EQ(CWnd::FromHandlePermanent(hControl), nullptr);
    EXPECT_EQ(::GetClassInfo(nullptr, "NoSuchClass", nullptr), FALSE);
    WNDCLASS wc{};
    EXPECT_TRUE(::GetClassInfo(nullptr, "TestControl", &wc));
    EXPECT_EQ(wc.lpfnWndProc, &ClassProc);
    EXPECT_EQ(::RegisterClass(&wc), 0);  // a name registered already
}

}  // namespace
