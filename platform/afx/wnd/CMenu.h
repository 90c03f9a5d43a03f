#pragma once
// Menus: a tree of items (text, command id or popup, check and enable state) reached by handle. Menus are
// made empty, built item by item, or loaded from a module's RT_MENU resource (an array of MENUITEM_RES).
// Items are addressed by command id (MF_BYCOMMAND, searched through the popups too) or by position
// (MF_BYPOSITION). Every call on a destroyed or unknown menu, or for an item that is not there, answers
// failure (FALSE, 0, -1 or null as its Win32 form) instead of crashing.
#include <vector>

#include "platform/afx/CObject.h"
#include "platform/afx/CString.h"
#include "platform/afx/wnd/WndTypes.h"

class CCmdTarget;
class CWnd;

#define MF_STRING 0x0000
#define MF_ENABLED 0x0000
#define MF_UNCHECKED 0x0000
#define MF_BYCOMMAND 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_CHECKED 0x0008
#define MF_POPUP 0x0010
#define MF_END 0x0080  // resources only: the last item of its popup
#define MF_BYPOSITION 0x0400
#define MF_SEPARATOR 0x0800

#define TPM_LEFTALIGN 0x0000
#define TPM_LEFTBUTTON 0x0000
#define TPM_RIGHTBUTTON 0x0002
#define TPM_NONOTIFY 0x0080
#define TPM_RETURNCMD 0x0100

// One item of an RT_MENU resource, in order; a popup's items follow it, its last one marked MF_END, and the
// last item of the whole menu is marked MF_END too.
struct MENUITEM_RES {
    WORD wFlags;
    WORD wID;
    LPCSTR pszText;
};

HMENU CreateMenu();
HMENU CreatePopupMenu();
// From the module's RT_MENU resource; null (ERROR_RESOURCE_NAME_NOT_FOUND) when missing, and with
// ERROR_INVALID_DATA for a table whose popups do not end.
HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName);
// Destroys the menu and its popups.
BOOL DestroyMenu(HMENU hMenu);
BOOL IsMenu(HMENU hMenu);
BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
BOOL ModifyMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
// DeleteMenu destroys a popup item's menu; RemoveMenu leaves it to the caller.
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
// The previous check or enable state; (DWORD)-1 / -1 when the item is not there.
DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);
BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags);
int GetMenuItemCount(HMENU hMenu);
// The command id at the position; (UINT)-1 for a popup, 0 for a separator, (UINT)-1 when not there.
UINT GetMenuItemID(HMENU hMenu, int nPos);
HMENU GetSubMenu(HMENU hMenu, int nPos);
// Sends WM_INITMENUPOPUP to the owner (unless TPM_NONOTIFY), then takes the scripted user's choice
// (ScriptedUser.h; the question is "TrackPopupMenu: x,y"). A choice that names no enabled command item of
// the menu counts as no choice. With TPM_RETURNCMD the answer is the command chosen, 0 for none; otherwise
// WM_COMMAND is posted to the owner for a choice, and the answer is TRUE. FALSE for a menu or owner that is
// not there.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect);

class CMenu : public CObject {
    DECLARE_DYNCREATE(CMenu)
public:
    CMenu() = default;
    // Destroys the menu it holds.
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }  // NOLINT: converts implicitly, as callers rely on

    // An object for the menu that the menu keeps until it is destroyed; null for a menu that is not there.
    static CMenu* FromHandle(HMENU hMenu);
    BOOL Attach(HMENU hMenu);
    HMENU Detach();

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // Through the resource chain (AfxFindResourceHandle).
    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    BOOL DestroyMenu();

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    UINT GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const;
    CMenu* GetSubMenu(int nPos) const;
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);
};

namespace platform {
// What a frame does before a popup opens: every command item of the menu is offered to the target's update
// handlers (CCmdUI, CN_UPDATE_COMMAND_UI); with bDisableIfNoHndler an item that has no command handler
// either is disabled.
void UpdateMenuCmdUI(CMenu* pMenu, CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
}  // namespace platform
