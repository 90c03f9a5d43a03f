/*
 * Keeps menus as records in one process-wide table keyed by handle, with Win32-style functions
 * over it and the CMenu class on top. Functions that read or change items hold the table's lock
 * and find the item through FindItem, by position or by command id. A popup item names its submenu
 * by handle, so destroying a menu also destroys the menus below it. A CMenu destroys the menu it
 * holds, while the wrapper FromHandle hands out belongs to the menu's record. UpdateMenuCmdUI
 * walks a menu and lets a command target set the state of its items.
 */
#include "platform/afx/wnd/CMenu.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/afx/AfxResource.h"
#include "platform/afx/wnd/CCmdUI.h"
#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "platform/afx/wnd/ScriptedUser.h"
#include "platform/win/WinError.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

// The flags an item keeps.
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED;
// Answers for an item that cannot be found; used as a position it lies past the end of a menu.
constexpr UINT kNotThere = static_cast<UINT>(-1);
// Handles count up from here and are never reused.
constexpr UINT_PTR kFirstMenu = 0x40000;

// A popup item has nID 0 and its menu in hSubMenu; in other items hSubMenu is null.
struct MenuItem {
    UINT nFlags;  // MF_POPUP, MF_SEPARATOR and the state flags
    UINT_PTR nID;
    HMENU hSubMenu;
    std::string strText;
};

struct MenuRecord {
    std::vector<MenuItem> items;
    // The wrapper made on demand by CMenu::FromHandle; it lives as long as the record.
    std::unique_ptr<CMenu> pTemporary;
};

struct Menus {
    std::recursive_mutex lock;
    UINT_PTR nNext = kFirstMenu;
    std::map<HMENU, std::unique_ptr<MenuRecord>> byHandle;
};

Menus& TheMenus()
{
    // Never destroyed: objects with static storage (a global CWnd or CMenu) may reach it while the
    // process ends.
    static Menus& menus = *new Menus;
    return menus;
}

// The caller holds the lock.
MenuRecord* Find(HMENU hMenu)
{
    auto& byHandle = TheMenus().byHandle;
    auto it = byHandle.find(hMenu);
    if (it == byHandle.end()) {
        // The error is set here, so callers only need to return their own failure value.
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return nullptr;
    }
    return it->second.get();
}

// Names an item by record and index because inserting and erasing need the position. It holds only
// while the lock is held and the items stay as they are.
struct ItemRef {
    MenuRecord* pMenu = nullptr;
    std::size_t nIndex = 0;
    MenuItem* operator->() const { return &pMenu->items[nIndex]; }
    explicit operator bool() const { return pMenu != nullptr; }
};

// The item by position, or the first item with the command id in the menu or its popups.
ItemRef FindItem(HMENU hMenu, UINT uItem, UINT uFlags)
{
    MenuRecord* pMenu = Find(hMenu);
    if (!pMenu)
        return {};
    // A position looks at this menu alone and does not go into popups.
    if (uFlags & MF_BYPOSITION) {
        if (uItem < pMenu->items.size())
            return {pMenu, uItem};
        return {};
    }
    // The search goes depth first: a popup's contents come before the items after it. If a popup
    // holds id 10 and a later item of this menu has 10 too, the one in the popup is found. Popup
    // items themselves cannot be found by id.
    for (std::size_t i = 0; i < pMenu->items.size(); ++i) {
        const MenuItem& item = pMenu->items[i];
        if (item.nFlags & MF_POPUP) {
            if (ItemRef found = FindItem(item.hSubMenu, uItem, uFlags))
                return found;
        } else if (!(item.nFlags & MF_SEPARATOR) && item.nID == uItem) {
            return {pMenu, i};
        }
    }
    return {};
}

// A new item from Win32 arguments; false for a popup that names no menu.
bool MakeItem(UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem, MenuItem& item)
{
    // Flags that only say how to find an item, such as MF_BYPOSITION, are dropped here. A null
    // text becomes an empty one.
    item = MenuItem{uFlags & (kStateFlags | MF_POPUP | MF_SEPARATOR), uIDNewItem, nullptr,
                    lpNewItem && !(uFlags & MF_SEPARATOR) ? lpNewItem : ""};
    if (uFlags & MF_POPUP) {
        // For a popup the id argument carries the submenu's handle.
        item.hSubMenu = reinterpret_cast<HMENU>(uIDNewItem);
        item.nID = 0;
        if (!Find(item.hSubMenu))
            return false;
    }
    return true;
}

HMENU NewMenu()
{
    Menus& menus = TheMenus();
    std::lock_guard guard(menus.lock);
    const auto hMenu = reinterpret_cast<HMENU>(menus.nNext);
    // The handles run 0x40000, 0x40004, 0x40008 and so on.
    menus.nNext += 4;
    menus.byHandle.emplace(hMenu, std::make_unique<MenuRecord>());
    return hMenu;
}

// Appends the resource's items from index i up to the end of the level (MF_END); false when the level has
// no end within the table.
bool AppendFromResource(HMENU hMenu, const MENUITEM_RES* pItems, std::size_t nCount, std::size_t& i)
{
    while (i < nCount) {
        // The nested calls share i, so a popup's entries are consumed by the call made for it.
        // With a popup at 0 and its items at 1 and 2, the second marked MF_END, this loop goes on
        // at 3.
        const MENUITEM_RES& res = pItems[i++];
        const UINT nFlags = res.wFlags & ~static_cast<UINT>(MF_END);
        if (nFlags & MF_POPUP) {
            const HMENU hSub = ::CreatePopupMenu();
            // hSub is not yet linked to hMenu, so a failure has to destroy it here. Submenus
            // already appended go when the caller destroys hMenu.
            if (!AppendFromResource(hSub, pItems, nCount, i)) {
                ::DestroyMenu(hSub);
                return false;
            }
            ::AppendMenu(hMenu, nFlags, reinterpret_cast<UINT_PTR>(hSub), res.pszText);
        } else {
            ::AppendMenu(hMenu, nFlags, res.wID, res.pszText);
        }
        // Tested after the nested call, because a popup that ends its level is still followed by
        // its own items.
        if (res.wFlags & MF_END)
            return true;
    }
    return false;
}

}  // namespace

HMENU CreateMenu() { return NewMenu(); }
HMENU CreatePopupMenu() { return NewMenu(); }

HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName)
{
    const HRSRC hResource = FindResource(hInstance, lpMenuName, RT_MENU);
    const auto* pItems = static_cast<const MENUITEM_RES*>(LockResource(LoadResource(hInstance, hResource)));
    if (!pItems)
        return nullptr;
    // The number of whole entries bounds the walk, so a table without its MF_END is refused and
    // not read past its end.
    const std::size_t nCount = SizeofResource(hInstance, hResource) / sizeof(MENUITEM_RES);
    const HMENU hMenu = ::CreateMenu();
    std::size_t i = 0;
    if (!AppendFromResource(hMenu, pItems, nCount, i)) {
        ::DestroyMenu(hMenu);
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    return hMenu;
}

BOOL DestroyMenu(HMENU hMenu)
{
    // Declared outside the block so that the record is destroyed after the lock is released. The
    // handle has left the table by then, and a second destroy of it answers FALSE.
    std::unique_ptr<MenuRecord> record;
    {
        Menus& menus = TheMenus();
        std::lock_guard guard(menus.lock);
        auto it = menus.byHandle.find(hMenu);
        if (it == menus.byHandle.end()) {
            SetLastError(ERROR_INVALID_MENU_HANDLE);
            return FALSE;
        }
        record = std::move(it->second);
        menus.byHandle.erase(it);
    }
    // The wrapper goes with the record, and its destructor would otherwise try to destroy this
    // handle once more. Pointers obtained from FromHandle for this menu end here.
    if (record->pTemporary)
        record->pTemporary->m_hMenu = nullptr;
    for (const MenuItem& item : record->items)
        if (item.nFlags & MF_POPUP)
            ::DestroyMenu(item.hSubMenu);
    return TRUE;
}

BOOL IsMenu(HMENU hMenu)
{
    std::lock_guard guard(TheMenus().lock);
    return TheMenus().byHandle.count(hMenu) != 0;
}

BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem)
{
    // The position lies past any real one, and InsertMenu brings it down to the item count.
    return ::InsertMenu(hMenu, kNotThere, uFlags | MF_BYPOSITION, uIDNewItem, lpNewItem);
}

BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem)
{
    std::lock_guard guard(TheMenus().lock);
    MenuItem item;
    if (!MakeItem(uFlags, uIDNewItem, lpNewItem, item))
        return FALSE;
    if (uFlags & MF_BYPOSITION) {
        MenuRecord* pMenu = Find(hMenu);
        if (!pMenu)
            return FALSE;
        // A position past the end appends: 9 in a menu of 3 items becomes 3.
        const std::size_t nAt = std::min<std::size_t>(uPosition, pMenu->items.size());
        pMenu->items.insert(pMenu->items.begin() + static_cast<std::ptrdiff_t>(nAt), item);
        return TRUE;
    }
    // Without MF_BYPOSITION the new item goes in front of the one with that id, in whichever popup
    // holds it, which need not be hMenu itself.
    const ItemRef before = FindItem(hMenu, uPosition, uFlags);
    if (!before)
        return FALSE;
    before.pMenu->items.insert(before.pMenu->items.begin() + static_cast<std::ptrdiff_t>(before.nIndex), item);
    return TRUE;
}

// uFlags both selects the item and describes its replacement. The whole item is overwritten, so a
// check mark or gray state that is not passed again is lost; CCmdUI::SetText reads the state first
// for this reason.
BOOL ModifyMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem)
{
    std::lock_guard guard(TheMenus().lock);
    const ItemRef target = FindItem(hMenu, uPosition, uFlags);
    MenuItem item;
    if (!target || !MakeItem(uFlags, uIDNewItem, lpNewItem, item))
        return FALSE;
    *target.operator->() = item;
    return TRUE;
}

namespace {
// Takes the item out of its menu; false when it is not there. hSubMenu receives a popup item's menu.
bool TakeItem(HMENU hMenu, UINT uPosition, UINT uFlags, HMENU& hSubMenu)
{
    std::lock_guard guard(TheMenus().lock);
    const ItemRef target = FindItem(hMenu, uPosition, uFlags);
    if (!target)
        return false;
    // Read before the erase, after which the same index would name the following item.
    hSubMenu = (target->nFlags & MF_POPUP) ? target->hSubMenu : nullptr;
    target.pMenu->items.erase(target.pMenu->items.begin() + static_cast<std::ptrdiff_t>(target.nIndex));
    return true;
}
}  // namespace

// A popup's menu stays in the table with a valid handle, and the caller becomes responsible for
// it.
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    HMENU hSubMenu = nullptr;
    return TakeItem(hMenu, uPosition, uFlags, hSubMenu);
}

BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    HMENU hSubMenu = nullptr;
    if (!TakeItem(hMenu, uPosition, uFlags, hSubMenu))
        return FALSE;
    // The item is already out of its menu, so no item is left there naming the destroyed submenu.
    if (hSubMenu)
        ::DestroyMenu(hSubMenu);
    return TRUE;
}

DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck)
{
    std::lock_guard guard(TheMenus().lock);
    const ItemRef target = FindItem(hMenu, uIDCheckItem, uCheck);
    if (!target)
        return kNotThere;
    const DWORD nPrevious = target->nFlags & MF_CHECKED;
    // uCheck carries both the way to find the item and its new state; only the check bit is
    // changed.
    target->nFlags = (target->nFlags & ~static_cast<UINT>(MF_CHECKED)) | (uCheck & MF_CHECKED);
    return nPrevious;
}

BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable)
{
    std::lock_guard guard(TheMenus().lock);
    const ItemRef target = FindItem(hMenu, uIDEnableItem, uEnable);
    if (!target)
        return -1;
    constexpr UINT kEnableFlags = MF_GRAYED | MF_DISABLED;
    const BOOL nPrevious = static_cast<BOOL>(target->nFlags & kEnableFlags);
    // MF_ENABLED is zero, so clearing both bits and adding none is what enables an item.
    target->nFlags = (target->nFlags & ~kEnableFlags) | (uEnable & kEnableFlags);
    return nPrevious;
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags)
{
    std::lock_guard guard(TheMenus().lock);
    const ItemRef target = FindItem(hMenu, uId, uFlags);
    if (!target)
        return kNotThere;
    UINT nState = target->nFlags;
    // A popup with three items adds 0x300 to its flags.
    if (nState & MF_POPUP)
        if (const MenuRecord* pSub = Find(target->hSubMenu))
            nState |= static_cast<UINT>(pSub->items.size()) << 8;  // a popup tells its item count, as in Win32
    return nState;
}

int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags)
{
    // Emptied before the lookup, so that a missing item still leaves a terminated string.
    if (lpString && cchMax > 0)
        lpString[0] = '\0';
    std::lock_guard guard(TheMenus().lock);
    const ItemRef target = FindItem(hMenu, uIDItem, flags);
    if (!target)
        return 0;
    const std::string& strText = target->strText;
    // A null buffer asks for the length without the terminator; CMenu::GetMenuString sizes its
    // buffer this way.
    if (!lpString)
        return static_cast<int>(strText.size());
    if (cchMax <= 0)
        return 0;
    // One place is kept for the terminator: with cchMax 4, "Open" is copied as "Ope" and the
    // answer is 3.
    const std::size_t nCopied = std::min<std::size_t>(strText.size(), static_cast<std::size_t>(cchMax) - 1);
    strText.copy(lpString, nCopied);
    lpString[nCopied] = '\0';
    return static_cast<int>(nCopied);
}

int GetMenuItemCount(HMENU hMenu)
{
    std::lock_guard guard(TheMenus().lock);
    const MenuRecord* pMenu = Find(hMenu);
    return pMenu ? static_cast<int>(pMenu->items.size()) : -1;
}

// A separator gives 0, and a popup or a missing item gives kNotThere. UpdateMenuCmdUI relies on
// this difference.
UINT GetMenuItemID(HMENU hMenu, int nPos)
{
    std::lock_guard guard(TheMenus().lock);
    const ItemRef target = nPos < 0 ? ItemRef{} : FindItem(hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
    if (!target || (target->nFlags & MF_POPUP))
        return kNotThere;
    return (target->nFlags & MF_SEPARATOR) ? 0 : static_cast<UINT>(target->nID);
}

HMENU GetSubMenu(HMENU hMenu, int nPos)
{
    std::lock_guard guard(TheMenus().lock);
    const ItemRef target = nPos < 0 ? ItemRef{} : FindItem(hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
    return target && (target->nFlags & MF_POPUP) ? target->hSubMenu : nullptr;
}

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*)
{
    if (!::IsMenu(hMenu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    if (!::IsWindow(hWnd))
        return FALSE;
    // Sent and not posted, so the window has brought the items up to date before the choice is
    // checked against their state.
    if (!(uFlags & TPM_NONOTIFY))
        ::SendMessage(hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(0, FALSE));
    platform::ScriptedUser::Record("TrackPopupMenu: " + std::to_string(x) + "," + std::to_string(y));
    const std::optional<platform::ModalAnswer> answer = platform::ScriptedUser::Take(platform::ModalKind::popupMenu);
    // From here on 0 means that nothing was chosen, whether for want of a script, by a cancel or
    // because the command is refused below.
    UINT nCommand = answer && answer->nResult != IDCANCEL ? answer->nCommand : 0;
    if (nCommand != 0) {
        // The search by command reaches into submenus, so their items can be chosen as well.
        const UINT nState = ::GetMenuState(hMenu, nCommand, MF_BYCOMMAND);
        if (nState == kNotThere || (nState & (MF_GRAYED | MF_DISABLED)))
            nCommand = 0;  // the user cannot choose what is not there or not enabled
    }
    // The caller gets the command itself and no message is posted. Without this flag the answer is
    // TRUE even when nothing was chosen.
    if (uFlags & TPM_RETURNCMD)
        return static_cast<BOOL>(nCommand);
    if (nCommand != 0)
        ::PostMessage(hWnd, WM_COMMAND, MAKEWPARAM(nCommand, 0), 0);
    return TRUE;
}

// ---- CMenu -------------------------------------------------------------------------------------------------

CMenu::~CMenu()
{
    // Call Detach first when the handle must live on, for example after appending it to another
    // menu as a popup; otherwise that item would name a destroyed menu.
    if (m_hMenu)
        ::DestroyMenu(m_hMenu);
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    Menus& menus = TheMenus();
    std::lock_guard guard(menus.lock);
    MenuRecord* pMenu = hMenu ? Find(hMenu) : nullptr;
    if (!pMenu)
        return nullptr;
    // Each menu has one wrapper, reused by later calls and valid until the menu is destroyed. The
    // record owns it, so callers must not delete it.
    if (!pMenu->pTemporary) {
        pMenu->pTemporary = std::make_unique<CMenu>();
        pMenu->pTemporary->m_hMenu = hMenu;
    }
    return pMenu->pTemporary.get();
}

BOOL CMenu::Attach(HMENU hMenu)
{
    // Taking a second handle would leave the first menu without an owner.
    if (m_hMenu || !::IsMenu(hMenu))
        return FALSE;
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    const HMENU hMenu = m_hMenu;
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCE(nIDResource)); }

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    // Tested before loading, so that a refused call does not create a menu that nobody owns.
    if (m_hMenu)
        return FALSE;
    const HINSTANCE hModule = AfxFindResourceHandle(lpszResourceName, RT_MENU);
    return hModule ? Attach(::LoadMenu(hModule, lpszResourceName)) : FALSE;
}

BOOL CMenu::DestroyMenu()
{
    const BOOL bDestroyed = m_hMenu ? ::DestroyMenu(m_hMenu) : FALSE;
    // Cleared even when the destroy fails, so the destructor does not try the same handle again.
    m_hMenu = nullptr;
    return bDestroyed;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }

int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const
{
    return ::GetMenuString(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

// The first call measures and the second fills. A missing item measures 0, which gives a buffer of
// one character and an empty result.
int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    const int nLength = ::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
    std::string text(static_cast<std::size_t>(nLength) + 1, '\0');
    const int nCopied = ::GetMenuString(m_hMenu, nIDItem, text.data(), nLength + 1, nFlags);
    rString = CString(text.data(), nCopied);
    return nCopied;
}

UINT CMenu::GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
// A position without a popup gives a null handle, which FromHandle turns into a null pointer.
CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->m_hWnd : nullptr, lpRect);
}

namespace platform {
void UpdateMenuCmdUI(CMenu* pMenu, CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (!pMenu || !pTarget)
        return;
    // The count is taken once, so items that an update handler appends are not visited in this
    // pass.
    const int nCount = ::GetMenuItemCount(pMenu->m_hMenu);
    for (int i = 0; i < nCount; ++i) {
        const UINT nID = pMenu->GetMenuItemID(i);
        if (nID == 0)
            continue;  // a separator
        if (nID == kNotThere) {
            // A popup has no command of its own, so its items are updated in its place. If its
            // menu no longer exists, GetSubMenu gives null and the nested call returns at once.
            UpdateMenuCmdUI(pMenu->GetSubMenu(i), pTarget, bDisableIfNoHndler);
            continue;
        }
        CCmdUI state;
        state.m_nID = nID;
        // CCmdUI addresses the item by this position in m_pMenu, so both must be set before
        // DoUpdate runs.
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nIndexMax = static_cast<UINT>(nCount);
        state.m_pMenu = pMenu;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
}  // namespace platform
