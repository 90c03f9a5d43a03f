#pragma once
// The keyboard and mouse as the system reads them (GetKeyState, GetCursorPos): a state that tests and hosts
// set, since no device stands behind a headless window.
#include "platform/afx/wnd/WndTypes.h"

// The high bit (a negative answer) when the key is down, the low bit when it is toggled on.
SHORT GetKeyState(int nVirtKey);
SHORT GetAsyncKeyState(int vKey);
// FALSE when the position cannot be read (platform::SetCursorReadable(false)) or the pointer is null.
BOOL GetCursorPos(LPPOINT lpPoint);
BOOL SetCursorPos(int X, int Y);

namespace platform {
void SetKeyDown(int nVirtKey, bool bDown);
void SetKeyToggled(int nVirtKey, bool bToggled);
void SetCursorReadable(bool bReadable);
// All keys up and untoggled, the cursor readable at (0, 0).
void ResetInputState();
}  // namespace platform
