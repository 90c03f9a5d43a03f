#pragma once
// The clipboard of the process: one owner at a time between OpenClipboard and CloseClipboard; data are
// global-memory blocks that the clipboard owns once set. Calls out of turn (not open, open by another
// window) fail with ERROR_CLIPBOARD_NOT_OPEN / ERROR_ACCESS_DENIED instead of touching the data.
#include "platform/afx/wnd/WndTypes.h"
#include <string>

#include "platform/win/GlobalMemory.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_METAFILEPICT 3
#define CF_DIB 8
#define CF_ENHMETAFILE 14

BOOL OpenClipboard(HWND hWndNewOwner);
BOOL CloseClipboard();
// Empties the clipboard, freeing its data; the opener becomes its owner.
BOOL EmptyClipboard();
// Takes over the block (it must not be freed by the caller afterwards) and answers it; null on failure, when
// the caller keeps the block.
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
// The clipboard's block of the format, still the clipboard's; null when there is none.
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT format);

namespace platform {
// The clipboard's text (CF_TEXT), empty when none; and an empty clipboard, for tests.
std::string ClipboardText();
void ClearClipboard();
}  // namespace platform
