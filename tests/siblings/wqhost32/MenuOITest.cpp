// The host-services menu stand-in: the menu it loads through the resource chain, the host's items it knows,
// and the COM face of an item.
#include <gtest/gtest.h>

#include <iterator>

#include "platform/com/CComPtr.h"
#include "platform/com/IDispatch.h"
#include "platform/win/Resource.h"
#include "siblings/CallRecord.h"
#include "siblings/wqhost32/MenuOI.h"

namespace {

constexpr UINT kMenuId = 4223;
// MF_END marks the last entry of a level: the popup closes the top level and "Only" closes the
// popup.
const MENUITEM_RES kMenu[] = {
    {MF_POPUP | MF_END, 0, "_POPUP_"},
    {MF_END, 100, "Only"},
};
const platform::ResourceEntry kResources[] = {{RT_MENU, MAKEINTRESOURCE(kMenuId), kMenu, sizeof kMenu}};
// Constructed before the tests run; nothing refers to it by name, yet the menu is then found by
// its id.
const platform::ResourceTable kResourceTable(kResources, std::size(kResources));

TEST(MenuOI, LoadsItsMenuAndKnowsOnlyTheHostsItems)
{
    ZQ::MenuOI menu;
    callrecord::Clear();
    // No resource has this id. The failed call is recorded all the same, so 4224 is the first
    // entry checked below.
    EXPECT_FALSE(menu.LoadMenuResource(kMenuId + 1, 1));
    ASSERT_TRUE(menu.LoadMenuResource(kMenuId, 1));
    EXPECT_EQ(callrecord::CallsOf("MenuOI::").front(), "MenuOI::LoadMenuResource(4224,1)");
    EXPECT_EQ(menu.FindItem(100), nullptr);  // the menu's own items are the control's

    // The arguments are the item's id, its code, its text and whether it belongs under a parent
    // entry.
    menu.AddItem(200, 12, "Top", false);
    menu.AddItem(201, 13, "Nested", true);
    CMenu* pPopup = menu.GetMenu().GetSubMenu(0);
    ASSERT_NE(pPopup, nullptr);
    // "Only", "Top" and the entry that opens the sub-menu; "Nested" sits one level down and is not
    // counted.
    EXPECT_EQ(pPopup->GetMenuItemCount(), 3u);
    EXPECT_NE(pPopup->GetMenuState(201, MF_BYCOMMAND), static_cast<UINT>(-1));  // found through the sub-menu
    ASSERT_NE(menu.FindItem(201), nullptr);
    EXPECT_EQ(menu.FindItem(201)->nCode, 13u);
    EXPECT_TRUE(menu.FindItem(201)->bHasParent);
    EXPECT_FALSE(menu.FindItem(200)->bHasParent);
}

TEST(MenuItemOI, AnswersTheMenuItemInterfaceOnOneCount)
{
    // Starts without a reference; the query below takes the first one, and the smart pointers then
    // keep the item alive.
    auto* pItem = new ZQ::MenuItemOI({7, 8, true});
    CComPtr<IUnknown> spItem;
    ASSERT_EQ(pItem->QueryInterface(ZQ::IID_MenuItemWQ, reinterpret_cast<void**>(spItem.Receive())), S_OK);
    CComPtr<IUnknown> spUnknown;
    ASSERT_EQ(spItem->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(spUnknown.Receive())), S_OK);
    // Asking for IUnknown through the item's interface has to lead to the same address, since COM
    // compares identity that way.
    EXPECT_EQ(spUnknown.p, spItem.p);
    IUnknown* pOther = nullptr;
    EXPECT_EQ(spItem->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pOther)), E_NOINTERFACE);
    EXPECT_EQ(pOther, nullptr);
    // One reference for each of the two smart pointers; the refused query added none.
    EXPECT_EQ(pItem->GetRefCount(), 2u);
}

}  // namespace
