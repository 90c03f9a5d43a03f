// Tool and status bars: their elements decided by the owner's update handlers, clicks sent as commands, their
// places in the parent; and the form view, a dialog template as a child that never ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/dlg/CFormView.h"
#include "platform/afx/dlg/CStatusBar.h"
#include "platform/afx/dlg/CToolBar.h"
#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "platform/afx/wnd/WndApi.h"
#include "platform/win/Resource.h"
#include "tests/platform/afx/wnd/WndTestSupport.h"

namespace {

constexpr UINT ID_CHECKED = 33001;    // an update handler checks it and sets its text
constexpr UINT ID_HANDLED = 33002;    // a command handler, no update handler
constexpr UINT ID_UNHANDLED = 33003;  // nothing at all
constexpr UINT ID_DISABLED = 33004;   // an update handler disables it
constexpr UINT ID_INDICATOR = 33005;  // a status pane with a string
constexpr UINT IDD_FORM_VIEW = 130;
constexpr UINT IDD_POPUP_VIEW = 131;
constexpr UINT IDC_FIELD = 1300;

const char kIndicator[] = "NUM";
// Both templates below share this one field, so they differ only in being a child or a popup.
const DLGITEM_RES kFormItems[] = {{WC_EDIT, "", IDC_FIELD, WS_VISIBLE | WS_TABSTOP, 4, 4, 50, 12}};
const DLGTEMPLATE_RES kFormView = {WS_CHILD, "", "DejaVu Sans", 8, 0, 0, 80, 30, kFormItems, 1};
const DLGTEMPLATE_RES kPopupView = {WS_POPUP, "", "DejaVu Sans", 8, 0, 0, 80, 30, kFormItems, 1};
// The string is stored without its terminator, hence the size minus 1.
const platform::ResourceEntry kResources[] = {
    {RT_STRING, MAKEINTRESOURCE(ID_INDICATOR), kIndicator, sizeof kIndicator - 1},
    {RT_DIALOG, MAKEINTRESOURCE(IDD_FORM_VIEW), &kFormView, sizeof kFormView},
    {RT_DIALOG, MAKEINTRESOURCE(IDD_POPUP_VIEW), &kPopupView, sizeof kPopupView},
};
const platform::ResourceTable kResourceTable(kResources, std::size(kResources));

// Stands in for the frame that owns the bars: it records the commands it hears and decides the
// state of the elements.
class Owner : public CWnd {
public:
    std::vector<UINT> m_commands;
    // Counts the calls of OnUpdateChecked only. OnUpdateDisabled does not touch it.
    int m_nUpdates = 0;

protected:
    void OnChecked() { m_commands.push_back(ID_CHECKED); }
    void OnHandled() { m_commands.push_back(ID_HANDLED); }
    // Shared by ID_CHECKED and ID_INDICATOR. The same check and text show as a checked button on
    // the tool bar and as a popped-out pane on the status bar.
    void OnUpdateChecked(CCmdUI* pCmdUI)
    {
        ++m_nUpdates;
        pCmdUI->SetCheck(1);
        pCmdUI->SetText("Ln 3");
    }
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};

// ID_HANDLED has a command entry and no update entry, and ID_UNHANDLED has neither. That
// difference decides which of them a bar disables by itself.
BEGIN_MESSAGE_MAP(Owner, CWnd)
    ON_COMMAND(ID_CHECKED, OnChecked)
    ON_COMMAND(ID_HANDLED, OnHandled)
    ON_UPDATE_COMMAND_UI(ID_CHECKED, OnUpdateChecked)
    ON_UPDATE_COMMAND_UI(ID_DISABLED, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR, OnUpdateChecked)
END_MESSAGE_MAP()

class ControlBars : public wndtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        platform::RegisterControlClasses();
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, "Owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    }
    // Sends only the release of the button, at the element's middle in client coordinates. The
    // cast is unchecked, so bar must be a control bar.
    void Click(CWnd& bar, int nIndex)
    {
        CRect rc;
        static_cast<CControlBar&>(bar).GetItemRect(nIndex, &rc);
        bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y));
    }

    Owner m_owner;
};

TEST_F(ControlBars, ToolButtonsTakeTheirStateFromTheUpdateHandlersAndClicksBecomeCommands)
{
    CToolBar bar;
    ASSERT_TRUE(bar.Create(&m_owner));
    // The indices used below follow this order: 0 checked, 1 separator, 2 handled, 3 unhandled, 4
    // disabled.
    const UINT ids[] = {ID_CHECKED, ID_SEPARATOR, ID_HANDLED, ID_UNHANDLED, ID_DISABLED};
    ASSERT_TRUE(bar.SetButtons(ids, 5));
    EXPECT_EQ(bar.GetButtonStyle(1), static_cast<UINT>(TBBS_SEPARATOR));
    EXPECT_EQ(bar.CommandToIndex(ID_HANDLED), 2);
    EXPECT_EQ(bar.CommandToIndex(12345), -1);

    bar.OnUpdateCmdUI(&m_owner, FALSE);  // elements without handlers keep their state
    EXPECT_EQ(bar.GetButtonStyle(0), static_cast<UINT>(TBBS_CHECKED));
    EXPECT_STREQ(bar.GetButtonText(0).GetString(), "Ln 3");
    EXPECT_EQ(bar.GetButtonStyle(3), static_cast<UINT>(TBBS_BUTTON));
    EXPECT_EQ(bar.GetButtonStyle(4), static_cast<UINT>(TBBS_DISABLED));
    // TRUE lets the bar disable a command for want of a handler. Button 3 changes from plain to
    // disabled, and button 2 stays because the owner has a command handler for it.
    bar.OnUpdateCmdUI(&m_owner, TRUE);  // now a command nobody handles is disabled, a handled one is not
    EXPECT_EQ(bar.GetButtonStyle(2), static_cast<UINT>(TBBS_BUTTON));
    EXPECT_EQ(bar.GetButtonStyle(3), static_cast<UINT>(TBBS_DISABLED));

    for (int i = 0; i < bar.GetCount(); ++i)
        Click(bar, i);
    // All five elements were clicked, but the separator and the two disabled buttons send nothing.
    EXPECT_EQ(m_owner.m_commands, (std::vector<UINT>{ID_CHECKED, ID_HANDLED}));

    // A check box button flips its own state on each click, without an update handler.
    bar.SetButtonStyle(2, TBBS_CHECKBOX);
    Click(bar, 2);
    EXPECT_EQ(bar.GetButtonStyle(2), static_cast<UINT>(TBBS_CHECKBOX | TBBS_CHECKED));
    Click(bar, 2);
    EXPECT_EQ(bar.GetButtonStyle(2), static_cast<UINT>(TBBS_CHECKBOX));

    CRect rcBar, rcOwner;
    bar.GetWindowRect(&rcBar);
    m_owner.GetWindowRect(&rcOwner);
    EXPECT_EQ(rcBar.top, rcOwner.top);
    EXPECT_EQ(rcBar.Width(), rcOwner.Width());
    // The bar takes the full width at the owner's top edge and a fixed height.
    EXPECT_EQ(rcBar.Height(), CToolBar::kHeight);
    EXPECT_FALSE(bar.SetButtonText(9, "x"));
}

TEST_F(ControlBars, StatusPanesShowTheirStringsAndTheUpdateHandlersTexts)
{
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(&m_owner));
    const UINT ids[] = {ID_SEPARATOR, ID_INDICATOR, ID_DISABLED, ID_UNHANDLED};
    // FALSE reports the missing strings, but the four panes exist all the same, as the checks
    // below show.
    EXPECT_FALSE(bar.SetIndicators(ids, 4));  // ID_DISABLED and ID_UNHANDLED have no string: blank panes
    EXPECT_STREQ(bar.GetPaneText(1).GetString(), "NUM");
    EXPECT_TRUE(bar.GetPaneText(2).IsEmpty());
    ASSERT_TRUE(bar.SetPaneText(0, "Ready"));
    // Four panes have the indices 0 to 3, so 4 is refused.
    EXPECT_FALSE(bar.SetPaneText(4, "x"));

    bar.OnUpdateCmdUI(&m_owner, TRUE);
    EXPECT_STREQ(bar.GetPaneText(0).GetString(), "Ready");  // a separator asks nobody
    EXPECT_STREQ(bar.GetPaneText(1).GetString(), "Ln 3");
    // SetCheck(1) in the update handler shows on a pane as the popped-out style.
    EXPECT_TRUE(bar.GetPaneStyle(1) & SBPS_POPOUT);
    // Pane 2 is disabled by its update handler, pane 3 because nobody handles its command.
    EXPECT_TRUE(bar.GetPaneStyle(2) & SBPS_DISABLED);
    EXPECT_TRUE(bar.GetPaneStyle(3) & SBPS_DISABLED);
    // Only pane 1 reaches the counting handler, and one update pass asks it once.
    EXPECT_EQ(m_owner.m_nUpdates, 1);

    // The separator stretches over what the other panes leave; the bar lies along the bottom.
    CRect rcClient, rcFirst, rcLast;
    bar.GetClientRect(&rcClient);
    bar.GetItemRect(0, &rcFirst);
    bar.GetItemRect(3, &rcLast);
    EXPECT_GT(rcFirst.Width(), rcClient.Width() / 2);
    // The last pane ends 2 pixels short of the bar's right edge.
    EXPECT_EQ(rcLast.right, rcClient.right - 2);
    CRect rcBar, rcOwner;
    bar.GetWindowRect(&rcBar);
    m_owner.GetWindowRect(&rcOwner);
    EXPECT_EQ(rcBar.bottom, rcOwner.bottom);
    CStatusBar orphan;
    EXPECT_FALSE(orphan.Create(nullptr));
}

TEST_F(ControlBars, AFormViewIsAChildAtItsPlaceThatEnterAndEscapeDoNotEnd)
{
    CFormView view(IDD_FORM_VIEW);
    // The rectangle is in the parent's client coordinates and wins over the size in the template.
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 20, 210, 120), &m_owner, 77));
    EXPECT_EQ(view.GetParent()->m_hWnd, m_owner.m_hWnd);
    EXPECT_EQ(view.GetDlgCtrlID(), 77);
    EXPECT_TRUE(view.IsWindowVisible());
    CRect rc;
    view.GetWindowRect(&rc);
    m_owner.ScreenToClient(&rc);
    EXPECT_EQ(rc, CRect(10, 20, 210, 120));
    ASSERT_NE(view.GetDlgItem(IDC_FIELD), nullptr);
    // The keys are posted and pumped so that they pass through the message loop, where Enter and
    // Escape would become the commands that end a dialog.
    for (const int nKey : {VK_RETURN, VK_ESCAPE}) {
        ::PostMessage(view.GetDlgItem(IDC_FIELD)->m_hWnd, WM_KEYDOWN, static_cast<WPARAM>(nKey), 0);
        platform::PumpWaitingMessages(10);
    }
    EXPECT_TRUE(view.IsWindowVisible());

    CFormView popup(IDD_POPUP_VIEW);
    // The template must have the child style. A popup template makes the creation fail and leaves
    // no window behind.
    EXPECT_FALSE(popup.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), &m_owner, 78));
    EXPECT_EQ(popup.m_hWnd, nullptr);
    // No template has the id 999, so there is nothing to create from.
    CFormView missing(999);
    EXPECT_FALSE(missing.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), &m_owner, 79));
    // A form view cannot do without a parent, and here the parent is null.
    EXPECT_FALSE(view.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), nullptr, 80));
}

}  // namespace
