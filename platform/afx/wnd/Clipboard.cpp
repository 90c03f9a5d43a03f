/*
 * Keeps one clipboard for the process as a map from format to memory block, with a mutex around
 * each access. OpenClipboard marks it open for a window; emptying, setting and getting data check
 * that mark, while the format query and the platform functions work without it. Blocks stay after
 * CloseClipboard, so the next opener finds them. The mutex is not recursive, so code that holds it
 * must not call another function that takes it.
 */
#include "platform/afx/wnd/Clipboard.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/win/WinError.h"

namespace {

struct Clipboard {
    std::mutex lock;
    bool bOpen = false;
    HWND hOpener = nullptr;
    std::map<UINT, HGLOBAL> data;

    // Whether the clipboard is open; ERROR_CLIPBOARD_NOT_OPEN when not. The caller holds the lock.
    bool CheckOpen() const
    {
        if (!bOpen)
            SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return bOpen;
    }

    void FreeData()
    {
        for (auto& [nFormat, hMem] : data)
            ::GlobalFree(hMem);
        data.clear();
    }
};

Clipboard& TheClipboard()
{
    static Clipboard clipboard;
    return clipboard;
}

}  // namespace

BOOL OpenClipboard(HWND hWndNewOwner)
{
    Clipboard& clipboard = TheClipboard();
    std::lock_guard guard(clipboard.lock);
    // The same window may open it again, and null counts as an opener like the others. One
    // CloseClipboard then ends it, since opens are not counted.
    if (clipboard.bOpen && clipboard.hOpener != hWndNewOwner) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    clipboard.bOpen = true;
    clipboard.hOpener = hWndNewOwner;
    return TRUE;
}

BOOL CloseClipboard()
{
    Clipboard& clipboard = TheClipboard();
    std::lock_guard guard(clipboard.lock);
    if (!clipboard.CheckOpen())
        return FALSE;
    clipboard.bOpen = false;
    clipboard.hOpener = nullptr;
    return TRUE;
}

BOOL EmptyClipboard()
{
    Clipboard& clipboard = TheClipboard();
    std::lock_guard guard(clipboard.lock);
    if (!clipboard.CheckOpen())
        return FALSE;
    clipboard.FreeData();
    return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem)
{
    Clipboard& clipboard = TheClipboard();
    std::lock_guard guard(clipboard.lock);
    if (!clipboard.CheckOpen())
        return nullptr;
    if (!::GlobalLock(hMem)) {  // not a block of ours
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // A block set again under its own format is the one already held, so it must not be freed
    // before it is stored.
    if (auto it = clipboard.data.find(uFormat); it != clipboard.data.end() && it->second != hMem)
        ::GlobalFree(it->second);
    clipboard.data[uFormat] = hMem;
    return hMem;
}

HANDLE GetClipboardData(UINT uFormat)
{
    Clipboard& clipboard = TheClipboard();
    std::lock_guard guard(clipboard.lock);
    if (!clipboard.CheckOpen())
        return nullptr;
    auto it = clipboard.data.find(uFormat);
    return it == clipboard.data.end() ? nullptr : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    Clipboard& clipboard = TheClipboard();
    std::lock_guard guard(clipboard.lock);
    return clipboard.data.count(format) != 0;
}

namespace platform {

std::string ClipboardText()
{
    Clipboard& clipboard = TheClipboard();
    std::lock_guard guard(clipboard.lock);
    auto it = clipboard.data.find(CF_TEXT);
    if (it == clipboard.data.end())
        return {};
    const auto* pText = static_cast<const char*>(::GlobalLock(it->second));
    const SIZE_T nSize = ::GlobalSize(it->second);
    // strnlen stops at the block's end when no terminator comes first. In an 8-byte block holding
    // "abc" and a zero, the text is 3 characters.
    return pText ? std::string(pText, strnlen(pText, nSize)) : std::string();
}

void ClearClipboard()
{
    Clipboard& clipboard = TheClipboard();
    std::lock_guard guard(clipboard.lock);
    clipboard.FreeData();
    clipboard.bOpen = false;
    clipboard.hOpener = nullptr;
}

}  // namespace platform
