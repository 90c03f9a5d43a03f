// Focus, capture and the input state.
#include <array>
#include <atomic>
#include <mutex>

#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/InputState.h"
#include "platform/afx/wnd/WindowTree.h"

namespace {

// Virtual key codes index the two tables directly, so the functions below turn away a code outside
// 0 to 255 before they touch them.
constexpr std::size_t kKeys = 256;

// One lock covers both key tables, the cursor and the readable flag, so a reader never sees a
// reset half done.
struct InputState {
    std::mutex lock;
    std::array<bool, kKeys> abDown{};
    std::array<bool, kKeys> abToggled{};
    POINT cursor{0, 0};
    bool bCursorReadable = true;
};

// The state is built on the first call, and C++ makes that thread-safe, so callers do not depend
// on the order of static initialisation.
InputState& TheInput()
{
    static InputState input;
    return input;
}

// The focus and the capture are the UI thread's.
HWND g_hFocus = nullptr;
HWND g_hCapture = nullptr;

}  // namespace

SHORT GetKeyState(int nVirtKey)
{
    if (nVirtKey < 0 || static_cast<std::size_t>(nVirtKey) >= kKeys)
        return 0;
    InputState& input = TheInput();
    std::lock_guard guard(input.lock);
    // The top bit makes the SHORT negative, so callers can test a held key with "< 0". A key both
    // down and toggled gives 0x8001, one only toggled gives 1.
    constexpr auto kDown = static_cast<SHORT>(0x8000);
    return static_cast<SHORT>((input.abDown[nVirtKey] ? kDown : 0) | (input.abToggled[nVirtKey] ? 1 : 0));
}

SHORT GetAsyncKeyState(int vKey) { return GetKeyState(vKey); }

BOOL GetCursorPos(LPPOINT lpPoint)
{
    InputState& input = TheInput();
    std::lock_guard guard(input.lock);
    // On FALSE the caller's point is left as it was.
    if (!lpPoint || !input.bCursorReadable)
        return FALSE;
    *lpPoint = input.cursor;
    return TRUE;
}

BOOL SetCursorPos(int X, int Y)
{
    InputState& input = TheInput();
    std::lock_guard guard(input.lock);
    input.cursor = POINT{X, Y};
    return TRUE;
}

namespace platform {

void SetKeyDown(int nVirtKey, bool bDown)
{
    if (nVirtKey < 0 || static_cast<std::size_t>(nVirtKey) >= kKeys)
        return;
    InputState& input = TheInput();
    std::lock_guard guard(input.lock);
    input.abDown[nVirtKey] = bDown;
}

void SetKeyToggled(int nVirtKey, bool bToggled)
{
    if (nVirtKey < 0 || static_cast<std::size_t>(nVirtKey) >= kKeys)
        return;
    InputState& input = TheInput();
    std::lock_guard guard(input.lock);
    input.abToggled[nVirtKey] = bToggled;
}

void SetCursorReadable(bool bReadable)
{
    InputState& input = TheInput();
    std::lock_guard guard(input.lock);
    input.bCursorReadable = bReadable;
}

void ResetInputState()
{
    InputState& input = TheInput();
    std::lock_guard guard(input.lock);
    input.abDown.fill(false);
    input.abToggled.fill(false);
    input.cursor = POINT{0, 0};
    input.bCursorReadable = true;
}

// Compares handles without asking whether the window still exists, so it also works while the
// window is being taken down.
void ForgetInputOf(HWND hWnd)
{
    // A window that goes takes the focus and the capture with it, without messages: it is past hearing them.
    if (g_hFocus == hWnd)
        g_hFocus = nullptr;
    if (g_hCapture == hWnd)
        g_hCapture = nullptr;
}

}  // namespace platform

HWND SetFocus(HWND hWnd)
{
    // Null passes this test on purpose: it is the way to take the focus from everyone.
    if (hWnd && (!::IsWindow(hWnd) || !::IsWindowEnabled(hWnd)))
        return nullptr;
    // A stale handle counts as no focus, so a dead window is never sent WM_KILLFOCUS.
    const HWND hOld = ::IsWindow(g_hFocus) ? g_hFocus : nullptr;
    if (hOld == hWnd)
        return hOld;
    if (hOld)
        ::SendMessage(hOld, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
    // The new focus is stored between the two messages: GetFocus still names the old window inside
    // WM_KILLFOCUS and already names the new one inside WM_SETFOCUS.
    g_hFocus = hWnd;
    if (hWnd)
        ::SendMessage(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(hOld), 0);
    return hOld;
}

HWND GetFocus() { return ::IsWindow(g_hFocus) ? g_hFocus : nullptr; }

HWND SetCapture(HWND hWnd)
{
    if (hWnd && !::IsWindow(hWnd))
        return nullptr;
    const HWND hOld = ::GetCapture();
    // The capture changes hands before the old owner is told, so a GetCapture call in its handler
    // gets the new owner.
    g_hCapture = hWnd;
    if (hOld && hOld != hWnd)
        ::SendMessage(hOld, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
    return hOld;
}

HWND GetCapture() { return ::IsWindow(g_hCapture) ? g_hCapture : nullptr; }

BOOL ReleaseCapture()
{
    const HWND hOld = ::GetCapture();
    // Cleared before the message, so a handler that calls ReleaseCapture again finds no capture
    // and causes no second message.
    g_hCapture = nullptr;
    if (hOld)
        ::SendMessage(hOld, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
