#pragma once
// The host-services menu of a control, a tight family: MenuOI holds the control's context menu, loaded from the
// control's menu resource, and the items a host added to it; MenuItemOI is the COM face of one such item that a
// control hands to its host. The stand-ins keep what they are told and record the calls (siblings/CallRecord.h).
#include "generation/Generation.h"

#include <memory>
#include <vector>

#include "control/typelib/SolvixLib.h"
#include "platform/afx/wnd/CMenu.h"
#include "platform/com/ComPart.h"
#include "platform/com/Guid.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

// The interface of a host's menu item.
inline constexpr IID IID_MenuItemWQ = platform::MakeGUID("DE6F0F95-67D5-4729-A448-6913DFF60531");

// A host's item of the menu: its command identifier, the code it is announced with, and whether it sits in a
// sub-menu of the host (it has a parent menu).
struct AFX_EXT_CLASS MenuItemEntry {
    UINT nId = 0;
    UINT nCode = 0;
    bool bHasParent = false;
};

class AFX_EXT_CLASS MenuOI : public RefObj {
public:
    MenuOI();
    // Cuts its sub-menu objects loose (a host may still hold one) and gives back its references to them.
    ~MenuOI() override;

    // IMenu_WQ and IUnknown: the menu's part, with a reference; anything else E_NOINTERFACE.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    // The pop-up at that position of the loaded menu as a menu object of its own, kept by this menu (one
    // reference) and the same object on every request; null when the menu has no pop-up there.
    MenuOI* GetSubMenu(int nPos);

    // Loads the menu resource of that identifier through the resource chain; nKind is the menu's kind (1: a
    // context menu). Answers whether it is loaded.
    bool LoadMenuResource(UINT nId, int nKind);
    bool IsLoaded() const { return m_menu.GetSafeHmenu() != nullptr; }
    CMenu& GetMenu() { return m_menu; }
    // The host's item of that identifier; null when the host added none.
    const MenuItemEntry* FindItem(UINT nId) const;
    // A host's item: appended to the first pop-up, or to a new sub-menu of it when bInSubMenu.
    void AddItem(UINT nId, UINT nCode, LPCSTR pszText, bool bInSubMenu);

private:
    struct XMenu : platform::ComPart<MenuOI, IMenu_WQ> {
        using ComPart::ComPart;
    };
    // A sub-menu's handle belongs to the menu it sits in: the sub-menu object only borrows it.
    bool m_bBorrowed = false;
    CMenu m_menu;
    std::vector<MenuItemEntry> m_items;
    // By position; null where none was asked for yet.
    std::vector<MenuOI*> m_subMenus;
    XMenu m_xMenu{this};
};

class AFX_EXT_CLASS MenuItemOI : public RefObj {
public:
    explicit MenuItemOI(const MenuItemEntry& item) : m_item(item) {}
    // IUnknown and the menu item's interface: the object with a reference; anything else E_NOINTERFACE.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    const MenuItemEntry& GetItem() const { return m_item; }

private:
    struct XItem : platform::ComPart<MenuItemOI, IUnknown> {
        using ComPart::ComPart;
    };
    MenuItemEntry m_item;
    XItem m_xItem{this};
};

}  // namespace ZQ
