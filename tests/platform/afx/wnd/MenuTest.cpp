// Resources compiled into the program, menus built from them, and commands routed to their handlers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/afx/AfxResource.h"
#include "platform/afx/CDynLinkLibrary.h"
#include "platform/afx/wnd/CCmdUI.h"
#include "platform/afx/wnd/CMenu.h"
#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "platform/afx/wnd/ScriptedUser.h"
#include "platform/win/Module.h"
#include "platform/win/WinError.h"
#include "tests/platform/afx/wnd/WndTestSupport.h"

using ::testing::ElementsAreArray;

namespace {

// Puts a small resource table into the test program and follows it up to a running command.
// Entries are found by module, type and name, a menu template is turned into nested menus, the
// owner's handlers set the state of the items, and a scripted choice reaches the owner as a posted
// command. The Menus fixture loads the menu and resets the scripted user before each test, since
// the script is shared by the whole program. MenuOwner has handlers for only some of the ids, and
// the tests depend on those gaps.
constexpr UINT kMenuId = 223;
constexpr UINT kBrokenMenuId = 224;
constexpr UINT kSave = 3306;
constexpr UINT kSurface = 3307;
constexpr UINT kWire = 3308;
constexpr UINT kTransient = 3349;
constexpr UINT kPersistent = 3348;
constexpr UINT kHelp = 3305;
// Has no entry in MenuOwner's message map, and neither has kSave.
constexpr UINT kUnhandled = 3313;

// A context menu shaped like the control's: one popup holding items, separators and a nested popup.
const MENUITEM_RES kMenu[] = {
    {MF_POPUP | MF_END, 0, "_POPUP_"},
    {MF_GRAYED, kSave, "Save Model As"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kSurface, "Surface"},
    {MF_STRING, kWire, "Wire Frame"},
    {MF_STRING, kUnhandled, "Full Screen"},
    {MF_POPUP, 0, "Advanced"},
    {MF_POPUP | MF_END, 0, "Style"},
    {MF_CHECKED, kTransient, "Transient"},
    {MF_END, kPersistent, "Persistent"},
    {MF_END, kHelp, "&Help"},
};
// A popup whose items never end.
const MENUITEM_RES kBrokenMenu[] = {
    {MF_POPUP | MF_END, 0, "_POPUP_"},
    {MF_STRING, kSave, "Save"},
};
const char kSurfaceHelp[] = "Draws the model solid";
// Contains a zero byte, so its size of 5 must come from the table and cannot be found by looking
// for a terminator.
const unsigned char kModelBytes[] = {'M', 'Z', 'Q', 0, 1};

// The string entry is measured without its terminating zero, 21 characters. Whoever loads it must
// go by the size and add the terminator.
const platform::ResourceEntry kResources[] = {
    {RT_MENU, MAKEINTRESOURCE(kMenuId), kMenu, sizeof kMenu},
    {RT_MENU, MAKEINTRESOURCE(kBrokenMenuId), kBrokenMenu, sizeof kBrokenMenu},
    {RT_STRING, MAKEINTRESOURCE(kSurface), kSurfaceHelp, sizeof kSurfaceHelp - 1},
    {"QVMODEL", "QVMODEL_RESOURCE", kModelBytes, sizeof kModelBytes},
};
// A namespace-scope object, built before the tests run; no test registers the entries itself. It
// must stay below kResources, because such objects are initialised in the order of their
// definition.
const platform::ResourceTable kResourceTable(kResources, std::size(kResources));

TEST(Resources, AreFoundByModuleTypeAndName)
{
    const HMODULE hProgram = GetModuleHandleA(nullptr);
    const HRSRC hModel = FindResource(hProgram, "qvmodel_resource", "QVMODEL");  // names ignore case
    ASSERT_NE(hModel, nullptr);
    EXPECT_EQ(SizeofResource(hProgram, hModel), sizeof kModelBytes);
    // The address is that of the array itself, so a resource is handed out in place and not
    // copied.
    EXPECT_EQ(LockResource(LoadResource(hProgram, hModel)), static_cast<const void*>(kModelBytes));
    // A null module stands for the program, so both searches must give the same handle.
    EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(kMenuId), RT_MENU), FindResource(hProgram, MAKEINTRESOURCE(kMenuId), RT_MENU));

    EXPECT_EQ(FindResource(hProgram, "OTHER", "QVMODEL"), nullptr);
    // The type exists here and only the name is missing; the search below fails on the type
    // already and reports a different error.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(FindResource(hProgram, "QVMODEL_RESOURCE", "NOTYPE"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
    // Another module's table is not the program's.
    EXPECT_EQ(FindResource(platform::ModuleFromAddress(reinterpret_cast<const void*>(&::LoadResource)),
                           "QVMODEL_RESOURCE", "QVMODEL"),
              nullptr);
    // A failed search can be passed on unchecked: null goes through loading and locking and comes
    // out as null.
    EXPECT_EQ(LockResource(LoadResource(hProgram, nullptr)), nullptr);
    EXPECT_EQ(SizeofResource(hProgram, nullptr), 0u);
}

TEST(Resources, StringsLoadDirectlyAndThroughTheChain)
{
    char szText[8];
    // Eight bytes take seven characters and the zero, so the text is cut to "Draws t" and the
    // answer is 7.
    EXPECT_EQ(LoadString(nullptr, kSurface, szText, sizeof szText), 7);
    EXPECT_STREQ(szText, "Draws t");
    // An unknown id empties the buffer, which still held the text of the load before.
    EXPECT_EQ(LoadString(nullptr, 9999, szText, sizeof szText), 0);
    EXPECT_STREQ(szText, "");
    EXPECT_EQ(LoadString(nullptr, kSurface, nullptr, 5), 0);

    CString text("kept");
    EXPECT_TRUE(text.LoadString(kSurface));
    EXPECT_STREQ(text, kSurfaceHelp);
    text = "kept";
    // Unlike the raw call, a failed load into a CString leaves the old text in place.
    EXPECT_FALSE(text.LoadString(9999));
    EXPECT_STREQ(text, "kept");
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(kMenuId), RT_MENU), AfxGetResourceHandle());
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(9999), RT_MENU), nullptr);
}

// ---- menus -------------------------------------------------------------------------------------------------

class Menus : public wndtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The script and the recorded questions are static, so what an earlier test left would
        // otherwise show up in this one.
        platform::ScriptedUser::Reset();
        ASSERT_TRUE(m_menu.LoadMenu(kMenuId));
        // The loaded menu has a single entry, the popup, and the items used by the tests are
        // inside it.
        m_pPopup = m_menu.GetSubMenu(0);
        ASSERT_NE(m_pPopup, nullptr);
    }

    CMenu m_menu;
    // Taken from m_menu and not deleted here; it is of use only as long as m_menu keeps its menu.
    CMenu* m_pPopup = nullptr;
};

TEST_F(Menus, LoadFromTheResourceTable)
{
    EXPECT_EQ(m_menu.GetMenuItemCount(), 1u);
    CString text;
    EXPECT_EQ(m_menu.GetMenuString(0, text, MF_BYPOSITION), 7);
    EXPECT_STREQ(text, "_POPUP_");
    // Ten entries follow the outer popup in the template, but three of them (Style, Transient,
    // Persistent) belong to nested popups, which leaves seven at this level.
    ASSERT_EQ(m_pPopup->GetMenuItemCount(), 7u);
    // In the order of position: a separator has the id 0, and an item that opens a popup answers
    // -1, since it has no command.
    const std::vector<UINT> ids = {kSave, 0, kSurface, kWire, kUnhandled, static_cast<UINT>(-1), kHelp};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(m_pPopup->GetMenuItemID(i), ids[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(m_pPopup->GetMenuState(kSave, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(m_pPopup->GetMenuState(1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    // By command the search goes through the nested popups.
    EXPECT_EQ(m_menu.GetMenuState(kTransient, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(m_menu.GetMenuString(kHelp, text, MF_BYCOMMAND), 5);
    EXPECT_STREQ(text, "&Help");  // the accelerator mark stays in the text
    CMenu* pAdvanced = m_pPopup->GetSubMenu(5);
    ASSERT_NE(pAdvanced, nullptr);
    // Advanced holds only Style, and Style holds Transient and Persistent. MF_END closes a level,
    // so a misread one would show in this count.
    EXPECT_EQ(pAdvanced->GetSubMenu(0)->GetMenuItemCount(), 2u);
    EXPECT_EQ(m_pPopup->GetSubMenu(0), nullptr);  // not a popup
}

TEST_F(Menus, CheckAndEnableAnswerThePreviousState)
{
    // Persistent is three popups below m_menu, so this also shows that a change by command reaches
    // nested items.
    EXPECT_EQ(m_menu.CheckMenuItem(kPersistent, MF_BYCOMMAND | MF_CHECKED), static_cast<UINT>(MF_UNCHECKED));
    EXPECT_EQ(m_menu.CheckMenuItem(kTransient, MF_BYCOMMAND | MF_UNCHECKED), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(m_menu.GetMenuState(kPersistent, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    // Position 0 is Save, which the template greys. The answer is the state before the call, and
    // the next line reads the new one.
    EXPECT_EQ(m_pPopup->EnableMenuItem(0, MF_BYPOSITION | MF_ENABLED), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(m_pPopup->GetMenuState(kSave, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), 0u);
    // Items that are not there.
    EXPECT_EQ(m_menu.CheckMenuItem(4711, MF_BYCOMMAND | MF_CHECKED), static_cast<UINT>(-1));
    // Position 40 is past the end; -1 sets a missing item apart from MF_ENABLED, which is 0.
    EXPECT_EQ(m_menu.EnableMenuItem(40, MF_BYPOSITION), static_cast<UINT>(-1));
    CString text("x");
    EXPECT_EQ(m_menu.GetMenuString(4711, text, MF_BYCOMMAND), 0);
    // A failed lookup empties the string, where CString::LoadString would have kept it.
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(Menus, BuildingAndRemovingItems)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    EXPECT_TRUE(menu.AppendMenu(MF_STRING, 1, "One"));
    EXPECT_TRUE(menu.AppendMenu(MF_STRING, 3, "Three"));
    // With MF_BYCOMMAND the 3 is the id to insert before and not a position, so the order becomes
    // 1, 2, 3.
    EXPECT_TRUE(menu.InsertMenu(3, MF_BYCOMMAND | MF_STRING, 2, "Two"));
    // Replaces the first item, its id included: 10, 2, 3.
    EXPECT_TRUE(menu.ModifyMenu(0, MF_BYPOSITION | MF_STRING | MF_CHECKED, 10, "Ten"));
    // With MF_POPUP the number is taken as a menu handle, and 12345 is not one. The item is
    // refused, so the later count stays right.
    EXPECT_FALSE(menu.AppendMenu(MF_POPUP, 12345, "no such popup"));
    EXPECT_EQ(menu.GetMenuItemID(0), 10u);
    EXPECT_EQ(menu.GetMenuItemID(1), 2u);
    EXPECT_TRUE(menu.DeleteMenu(2, MF_BYCOMMAND));
    // The id is gone after the first removal, so a second one fails and takes nothing else away.
    EXPECT_FALSE(menu.DeleteMenu(2, MF_BYCOMMAND));
    EXPECT_EQ(menu.GetMenuItemCount(), 2u);
    // Kept so that the raw calls below can be tried on a menu that no longer exists.
    const HMENU hMenu = menu.m_hMenu;
    EXPECT_TRUE(menu.DestroyMenu());
    EXPECT_FALSE(IsMenu(hMenu));
    // -1 tells a dead menu from an empty one, which would answer 0.
    EXPECT_EQ(GetMenuItemCount(hMenu), -1);
    EXPECT_FALSE(AppendMenu(hMenu, MF_STRING, 1, "x"));
    EXPECT_EQ(CMenu::FromHandle(hMenu), nullptr);
}

TEST_F(Menus, BrokenOrMissingResourceGivesNoMenu)
{
    CMenu broken;
    // The popup has no item marked MF_END, so the reader comes to the end of the resource inside
    // an open level and must stop there by the size.
    EXPECT_FALSE(broken.LoadMenu(kBrokenMenuId));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
    CMenu missing;
    EXPECT_FALSE(missing.LoadMenu(4711));
    EXPECT_EQ(missing.m_hMenu, nullptr);
}

// The owner of the popup: command handlers for some items, update handlers for others.
class MenuOwner : public wndtest::LogWnd {
public:
    using LogWnd::LogWnd;
    // Drives both update handlers: while true, Surface is checked and Wire is greyed with "(off)"
    // in its text.
    bool m_bSolid = true;

protected:
    void OnSurface() { Log("COMMAND surface"); }
    void OnWire() { Log("COMMAND wire"); }
    void OnHelp() { Log("COMMAND help"); }
    void OnUpdateSurface(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bSolid ? 1 : 0); }
    void OnUpdateWire(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(!m_bSolid);
        pCmdUI->SetText(m_bSolid ? "Wire Frame (off)" : "Wire Frame");
    }
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL)
    {
        Log("INITMENUPOPUP");
        // Runs while the menu is about to open, so the states are current before a choice is made.
        // TRUE also disables items that have no handler.
        platform::UpdateMenuCmdUI(pPopupMenu, this, TRUE);
    }
    DECLARE_MESSAGE_MAP()
};

// Help has a command handler but no update handler, the case in which an item has to stay enabled.
BEGIN_MESSAGE_MAP(MenuOwner, wndtest::LogWnd)
    ON_COMMAND(kSurface, OnSurface)
    ON_COMMAND(kWire, OnWire)
    ON_COMMAND(kHelp, OnHelp)
    ON_UPDATE_COMMAND_UI(kSurface, OnUpdateSurface)
    ON_UPDATE_COMMAND_UI(kWire, OnUpdateWire)
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

TEST_F(Menus, UpdateHandlersSetTheItemsAndItemsWithoutHandlersAreDisabled)
{
    MenuOwner owner(m_log, "O");
    ASSERT_TRUE(owner.CreateTop(CRect(0, 0, 10, 10)));
    // The template greys Save, so it is enabled first; otherwise the grey state checked below
    // would prove nothing.
    m_pPopup->EnableMenuItem(kSave, MF_BYCOMMAND | MF_ENABLED);
    platform::UpdateMenuCmdUI(m_pPopup, &owner, TRUE);
    EXPECT_EQ(m_pPopup->GetMenuState(kSurface, MF_BYCOMMAND) & (MF_CHECKED | MF_GRAYED), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(m_pPopup->GetMenuState(kWire, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    CString text;
    m_pPopup->GetMenuString(kWire, text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "Wire Frame (off)");
    EXPECT_EQ(m_pPopup->GetMenuState(kHelp, MF_BYCOMMAND) & MF_GRAYED, 0u);  // a command handler, no update one
    EXPECT_EQ(m_pPopup->GetMenuState(kSave, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));  // none
    // Without disabling, an item without handlers keeps its state.
    m_pPopup->EnableMenuItem(kSave, MF_BYCOMMAND | MF_ENABLED);
    platform::UpdateMenuCmdUI(m_pPopup, &owner, FALSE);
    EXPECT_EQ(m_pPopup->GetMenuState(kSave, MF_BYCOMMAND) & MF_GRAYED, 0u);

    // With a handler info passed in, MFC's OnCmdMsg only reports who would take the command and
    // does not run the handler.
    AFX_CMDHANDLERINFO info{nullptr};
    EXPECT_TRUE(owner.OnCmdMsg(kHelp, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &owner);
    EXPECT_FALSE(owner.OnCmdMsg(kSave, CN_COMMAND, nullptr, &info));
}

struct TrackCase {
    const char* pszName;
    // Set to an id, it becomes the scripted user's choice; left empty, the menu is tracked as if
    // the user had cancelled it.
    std::optional<UINT> choice;  // none: no script
    UINT nFlags;
    // Holds the chosen id under TPM_RETURNCMD, or 0 for no choice. Without that flag it is TRUE
    // even if nothing was chosen.
    BOOL bExpected;
    std::vector<std::string> expected;
};

void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.pszName; }

// Derives from Menus, so each case starts with a freshly loaded menu and an empty script.
class TrackPopup : public Menus, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(TrackPopup, TakesTheScriptedChoice)
{
    const TrackCase& c = GetParam();
    MenuOwner owner(m_log, "O");
    ASSERT_TRUE(owner.CreateTop(CRect(0, 0, 10, 10), 0));  // hidden: nothing to paint
    m_log.Clear();
    if (c.choice)
        platform::ScriptedUser::ChooseMenuCommand(*c.choice);
    EXPECT_EQ(m_pPopup->TrackPopupMenu(c.nFlags, 15, 25, &owner), c.bExpected);
    // The command is posted and not sent, so its handler runs only when the queue is pumped.
    platform::PumpWaitingMessages();
    EXPECT_THAT(m_log.lines, ElementsAreArray(c.expected));
    // The menu is asked for once in each case, also when it is cancelled or the choice is refused.
    EXPECT_THAT(platform::ScriptedUser::Questions(), ElementsAreArray({"TrackPopupMenu: 15,25"}));
}

// The two Wire cases belong together. With notification, OnUpdateWire greys the item and the
// choice yields 0; with TPM_NONOTIFY no update runs, the item stays enabled as in the template,
// and its id is returned.
const TrackCase kTrackCases[] = {
    {"ChosenCommandIsPostedToTheOwner", kSurface, TPM_RIGHTBUTTON, TRUE, {"O:INITMENUPOPUP", "O:COMMAND surface"}},
    {"CommandInANestedPopup", kHelp, TPM_RIGHTBUTTON, TRUE, {"O:INITMENUPOPUP", "O:COMMAND help"}},
    {"ReturnedCommandIsNotPosted", kSurface, TPM_RETURNCMD, static_cast<BOOL>(kSurface), {"O:INITMENUPOPUP"}},
    {"NoScriptIsCancelled", std::nullopt, TPM_RETURNCMD, 0, {"O:INITMENUPOPUP"}},
    {"NoScriptWithoutReturnPostsNothing", std::nullopt, TPM_RIGHTBUTTON, TRUE, {"O:INITMENUPOPUP"}},
    {"DisabledItemCannotBeChosen", kWire, TPM_RETURNCMD, 0, {"O:INITMENUPOPUP"}},
    {"CommandNotInTheMenuCannotBeChosen", 4711, TPM_RIGHTBUTTON, TRUE, {"O:INITMENUPOPUP"}},
    {"NoNotifySkipsTheUpdate", kWire, TPM_RETURNCMD | TPM_NONOTIFY, static_cast<BOOL>(kWire), {}},
};

INSTANTIATE_TEST_SUITE_P(Menus, TrackPopup, ::testing::ValuesIn(kTrackCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(Menus, TrackingWithoutOwnerOrMenuFails)
{
    // The menu is valid here and only the owner is missing; the second call has an owner but no
    // menu.
    EXPECT_FALSE(m_pPopup->TrackPopupMenu(0, 0, 0, nullptr));
    CMenu none;
    wndtest::LogWnd owner(m_log, "O");
    ASSERT_TRUE(owner.CreateTop(CRect(0, 0, 1, 1)));
    EXPECT_FALSE(none.TrackPopupMenu(0, 0, 0, &owner));
    // Both calls must fail before the user is asked anything.
    EXPECT_TRUE(platform::ScriptedUser::Questions().empty());
}

}  // namespace
