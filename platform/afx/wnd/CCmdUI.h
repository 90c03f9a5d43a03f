#pragma once
// The state of one user-interface element of a command (a menu item, or a window such as a tool button) while
// the command's update handler decides it: enabled, checked, its text.
#include "platform/afx/wnd/WndTypes.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;           // the item's position in m_pMenu
    CMenu* m_pMenu = nullptr;    // the menu whose item this is, or null
    CMenu* m_pSubMenu = nullptr; // the popup of the item, when it is one
    CWnd* m_pOther = nullptr;    // the window this is, when not a menu item
    UINT m_nIndexMax = 0;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual void Enable(BOOL bOn = TRUE);
    // 0 unchecked, 1 checked (2, indeterminate, shows as checked on menus).
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE) { SetCheck(bOn ? 1 : 0); }
    virtual void SetText(LPCTSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Offers the element to the target's update handler; with bDisableIfNoHndler, an element whose command has
    // no handler and that no update handler enabled is disabled. Answers whether an update handler ran.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};
