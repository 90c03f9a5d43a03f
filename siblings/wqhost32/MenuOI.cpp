/*
 * Wraps a Win32 menu in a reference-counted object and keeps a separate list of the items a host
 * adds. The resource is loaded first; sub-menu objects are then made on request around handles
 * that the parent menu still owns. Added items go into the list and, if there is one, the first
 * pop-up, while FindItem reads the list alone.
 */
#include "generation/Generation.h"

#include "siblings/wqhost32/MenuOI.h"

#include <algorithm>

#include "siblings/CallRecord.h"

namespace ZQ {

MenuOI::MenuOI() = default;

MenuOI::~MenuOI()
{
    // A sub-menu object can outlive this one, so its handle is detached before m_menu destroys the
    // whole menu.
    for (MenuOI* pSub : m_subMenus) {
        if (!pSub)
            continue;
        pSub->m_menu.Detach();
        pSub->Release();
    }
    if (m_bBorrowed)
        m_menu.Detach();
}

HRESULT MenuOI::QueryInterface(REFIID riid, void** ppvObject)
{
    return platform::ComQueryInterface(riid, ppvObject, {{IID_IMenu_WQ, &m_xMenu}});
}

MenuOI* MenuOI::GetSubMenu(int nPos)
{
    callrecord::Record("MenuOI", "GetSubMenu", nPos);
    const CMenu* pPopup = nPos >= 0 ? m_menu.GetSubMenu(nPos) : nullptr;
    if (!pPopup)
        return nullptr;
    // Asking for position 2 first makes three slots, with 0 and 1 left null until they are
    // requested.
    if (m_subMenus.size() <= static_cast<size_t>(nPos))
        m_subMenus.resize(nPos + 1, nullptr);
    MenuOI*& pSub = m_subMenus[nPos];
    if (!pSub) {
        pSub = new MenuOI;
        pSub->AddRef();
        pSub->m_bBorrowed = true;
        pSub->m_menu.Attach(pPopup->GetSafeHmenu());
    }
    return pSub;
}

bool MenuOI::LoadMenuResource(UINT nId, int nKind)
{
    callrecord::Record("MenuOI", "LoadMenuResource", nId, nKind);
    if (!IsLoaded())
        m_menu.LoadMenu(nId);
    return IsLoaded();
}

const MenuItemEntry* MenuOI::FindItem(UINT nId) const
{
    const auto it = std::find_if(m_items.begin(), m_items.end(), [nId](const MenuItemEntry& e) { return e.nId == nId; });
    return it == m_items.end() ? nullptr : &*it;
}

void MenuOI::AddItem(UINT nId, UINT nCode, LPCSTR pszText, bool bInSubMenu)
{
    callrecord::Record("MenuOI", "AddItem", nId, nCode, pszText, bInSubMenu);
    // The item is listed even when there is no pop-up to show it; growing the vector can
    // invalidate pointers FindItem gave out.
    m_items.push_back({nId, nCode, bInSubMenu});
    CMenu* pPopup = m_menu.GetSubMenu(0);
    if (!pPopup)
        return;
    if (!bInSubMenu) {
        pPopup->AppendMenu(MF_STRING, nId, pszText);
        return;
    }
    const HMENU hSub = ::CreatePopupMenu();
    ::AppendMenu(hSub, MF_STRING, nId, pszText);
    // The parent pop-up owns hSub from here on and destroys it with itself.
    pPopup->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), "Host");
}

HRESULT MenuItemOI::QueryInterface(REFIID riid, void** ppvObject)
{
    return platform::ComQueryInterface(riid, ppvObject, {{IID_MenuItemWQ, &m_xItem}});
}

}  // namespace ZQ
