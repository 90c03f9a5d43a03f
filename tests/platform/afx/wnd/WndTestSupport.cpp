/*
 * Writes the messages a LogWnd receives as text lines and resets the shared window state around
 * each test. The message map leads to handlers that log first and then pass the message on, so
 * whatever the base sets off appears after its cause. Windows given the same MessageLog write into
 * one common order. WindowTest sets input and clock before a test, then removes windows and queued
 * messages after it.
 */
#include "tests/platform/afx/wnd/WndTestSupport.h"

#include "platform/afx/wnd/InputState.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "platform/win/Time.h"

namespace wndtest {

BEGIN_MESSAGE_MAP(LogWnd, CWnd)
    ON_MESSAGE(WM_NCCREATE, OnNcCreateMessage)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_SHOWWINDOW()
    ON_WM_ENABLE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_PARENTNOTIFY()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CAPTURECHANGED()
    ON_WM_TIMER()
END_MESSAGE_MAP()

std::string NameOf(CWnd* pWnd)
{
    // A window whose CWnd is not a LogWnd fails the cast and becomes "?".
    if (!pWnd)
        return "-";
    auto* pLogWnd = dynamic_cast<LogWnd*>(pWnd);
    return pLogWnd ? pLogWnd->m_strName : "?";
}

// The result of Default must be returned, since a zero answer to WM_NCCREATE makes window creation
// fail.
LRESULT LogWnd::OnNcCreateMessage(WPARAM, LPARAM)
{
    Log("NCCREATE");
    return Default();
}

int LogWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    Log("CREATE " + std::string(lpCreateStruct->lpszName ? lpCreateStruct->lpszName : ""));
    return CWnd::OnCreate(lpCreateStruct);
}

void LogWnd::OnDestroy()
{
    Log("DESTROY");
    CWnd::OnDestroy();
}

void LogWnd::OnNcDestroy()
{
    // Logged first because in MFC the base call leads to PostNcDestroy, where a derived class may
    // delete itself.
    Log("NCDESTROY");
    CWnd::OnNcDestroy();
}

void LogWnd::OnSize(UINT nType, int cx, int cy)
{
    Log("SIZE " + std::to_string(nType) + " " + std::to_string(cx) + "x" + std::to_string(cy));
    CWnd::OnSize(nType, cx, cy);
}

void LogWnd::OnMove(int x, int y)
{
    Log("MOVE " + std::to_string(x) + "," + std::to_string(y));
    CWnd::OnMove(x, y);
}

void LogWnd::OnShowWindow(BOOL bShow, UINT nStatus)
{
    Log("SHOWWINDOW " + std::to_string(bShow));
    CWnd::OnShowWindow(bShow, nStatus);
}

void LogWnd::OnEnable(BOOL bEnable)
{
    Log("ENABLE " + std::to_string(bEnable));
    CWnd::OnEnable(bEnable);
}

void LogWnd::OnPaint()
{
    Log("PAINT");
    ++m_nPaints;
    CWnd::OnPaint();
}

BOOL LogWnd::OnEraseBkgnd(CDC* pDC)
{
    Log("ERASEBKGND");
    return CWnd::OnEraseBkgnd(pDC);
}

void LogWnd::OnParentNotify(UINT message, LPARAM lParam)
{
    // For creation and destruction lParam carries the child's handle.
    Log(std::string("PARENTNOTIFY ") + (message == WM_CREATE ? "CREATE " : message == WM_DESTROY ? "DESTROY " : "? ") +
        NameOf(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))));
    CWnd::OnParentNotify(message, lParam);
}

void LogWnd::OnSetFocus(CWnd* pOldWnd)
{
    Log("SETFOCUS from " + NameOf(pOldWnd));
    CWnd::OnSetFocus(pOldWnd);
}

void LogWnd::OnKillFocus(CWnd* pNewWnd)
{
    Log("KILLFOCUS to " + NameOf(pNewWnd));
    CWnd::OnKillFocus(pNewWnd);
}

void LogWnd::OnCaptureChanged(CWnd* pWnd)
{
    Log("CAPTURECHANGED to " + NameOf(pWnd));
    CWnd::OnCaptureChanged(pWnd);
}

void LogWnd::OnTimer(UINT_PTR nIDEvent)
{
    Log("TIMER " + std::to_string(nIDEvent));
    CWnd::OnTimer(nIDEvent);
}

void WindowTest::SetUp()
{
    platform::ResetInputState();
    platform::FreezeTime(1000);
}

void WindowTest::TearDown()
{
    // Windows go first, because destroying them may post messages that the loop below must still
    // remove.
    platform::DestroyAllWindows();
    MSG message;
    while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
        ;  // a WM_QUIT or thread message a test left behind
    platform::UnfreezeTime();
}

}  // namespace wndtest
