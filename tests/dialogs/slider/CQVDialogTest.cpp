// The dialog base: child dialogs placed into placeholders, Enter and Escape in a child, the current edit handed
// to the slider master; and the demonstration dialog that wires the widgets, with its look against a reference.
#include "generation/Generation.h"

#include "dialogs/base/CQVDialog.h"

#include <gtest/gtest.h>

#include <string>

#include "dialogs/UiResources.h"
#include "dialogs/edit/AIBaseState.h"
#include "dialogs/slider/CTestDlg.h"
#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/wnd/WindowDC.h"
#include "platform/afx/wnd/WndApi.h"
#include "platform/win/Resource.h"
#include "tests/dialogs/WidgetTestSupport.h"
#include "tests/platform/afx/dlg/DlgTestSupport.h"

namespace ZQ {
namespace {

constexpr UINT IDD_HOST = 3001;
constexpr UINT IDD_PANEL = 3002;
constexpr UINT IDC_PLACEHOLDER = 3100;
constexpr UINT IDC_PANEL_EDIT = 3101;
constexpr UINT IDC_MISSING = 3199;

// The placeholder has no WS_VISIBLE: it only lends its rectangle to the child dialog.
const DLGITEM_RES kHostItems[] = {{WC_STATIC, "", IDC_PLACEHOLDER, 0, 10, 10, 80, 30}};
const DLGTEMPLATE_RES kHost = {WS_POPUP | WS_CAPTION, "Host", "DejaVu Sans", 8, 0, 0, 120, 60, kHostItems, 1};
// The panel's template is 80 by 30 units, the same size as the placeholder above.
const DLGITEM_RES kPanelItems[] = {{WC_EDIT, "", IDC_PANEL_EDIT, WS_VISIBLE | WS_TABSTOP, 2, 2, 40, 12}};
const DLGTEMPLATE_RES kPanel = {WS_CHILD, "", "DejaVu Sans", 8, 0, 0, 80, 30, kPanelItems, 1};
const platform::ResourceEntry kResources[] = {
    {RT_DIALOG, MAKEINTRESOURCE(IDD_HOST), &kHost, sizeof kHost},
    {RT_DIALOG, MAKEINTRESOURCE(IDD_PANEL), &kPanel, sizeof kPanel},
};
const platform::ResourceTable kResourceTable(kResources, std::size(kResources));

// Notes what its children tell it.
class HostDialog : public CQVDialog {
public:
    HostDialog() : CQVDialog(IDD_HOST) {}
    // Keeps the last report only, so a test can compare the sender and the code that came through
    // the message.
    void OnChildModified(CQVDialog* pChild, UINT nCode) override
    {
        m_pModified = pChild;
        m_nCode = nCode;
    }
    CQVDialog* m_pModified = nullptr;
    UINT m_nCode = 0;
};

using DialogBase = uitest::WidgetTest;

// Separates the capacity of the child array from its count: lowering the count from 5 to 3 keeps
// the 5 slots but puts slots 3 and 4 out of reach.
TEST_F(DialogBase, ChildArrayGrowsButNeverShrinksAndRefusesIndexesOutside)
{
    CQVDialog dialog(IDD_HOST);
    CQVDialog child(IDD_PANEL);
    dialog.SetChildCount(5, false);
    EXPECT_TRUE(dialog.SetChild(4, &child, IDC_PLACEHOLDER));
    dialog.SetChildCount(3, true);
    EXPECT_EQ(dialog.GetChildCapacity(), 5);
    EXPECT_EQ(dialog.GetChildCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dialog.GetChild(i), nullptr);
    // 3 and 4 are still within the capacity but past the count; -1 and 1 << 30 lie outside both.
    for (int i : {3, 4, -1, 1 << 30})
        EXPECT_FALSE(dialog.SetChild(i, &child, IDC_MISSING)) << i;
    // The index is valid here, so it is the null child that is refused.
    EXPECT_FALSE(dialog.SetChild(0, nullptr, IDC_MISSING));
    EXPECT_EQ(child.GetPlaceholderId(), IDC_PLACEHOLDER);  // a refused call changed nothing
    EXPECT_EQ(dialog.GetChild(4), nullptr);
    // A negative count is taken as 0.
    dialog.SetChildCount(-2, false);
    EXPECT_EQ(dialog.GetChildCount(), 0);
}

TEST_F(DialogBase, ChildrenArePlacedOverTheirPlaceholdersAtInitialisation)
{
    HostDialog host;
    CQVDialog panel(IDD_PANEL);
    CQVDialog lost(IDD_PANEL);
    CSliderDyna master;
    host.SetChildCount(2, true);
    host.SetChild(0, &panel, IDC_PLACEHOLDER);
    // No control in the host's template has this id, so this child has no place to go.
    host.SetChild(1, &lost, IDC_MISSING);
    // The master is attached to the host alone and before Edit; the panel is expected to have
    // received it once the children are made.
    host.AttachSliderMaster(&master);
    // Edit returns with the dialog still open, and by then the host's initialisation has created
    // the children's windows.
    ASSERT_TRUE(host.Edit(nullptr));
    ASSERT_TRUE(panel.m_hWnd);
    EXPECT_TRUE(panel.IsWindowVisible());
    EXPECT_TRUE(panel.IsChild());
    CRect rcPanel;
    CRect rcPlaceholder;
    panel.GetWindowRect(&rcPanel);
    host.GetDlgItem(IDC_PLACEHOLDER)->GetWindowRect(&rcPlaceholder);
    EXPECT_EQ(rcPanel, rcPlaceholder);
    EXPECT_EQ(panel.GetSliderMaster(), &master);
    // Made, but without its placeholder it stays hidden.
    EXPECT_TRUE(lost.m_hWnd);
    EXPECT_FALSE(lost.IsWindowVisible());
    EXPECT_FALSE(lost.CreateAsChild(&host));
    // A CWnd object without a window cannot be a parent, even when a placeholder id is given.
    CWnd notAWindow;
    EXPECT_FALSE(lost.CreateAsChild(&notAWindow, IDC_PLACEHOLDER));
    EXPECT_FALSE(lost.CreateChild(nullptr));

    // The message carries the child's address in WPARAM and the code in LPARAM; the host hands
    // both to OnChildModified.
    host.SendMessage(WM_QV_CHILD_MODIFIED, reinterpret_cast<WPARAM>(&panel), 7);
    EXPECT_EQ(host.m_pModified, &panel);
    EXPECT_EQ(host.m_nCode, 7u);
    EXPECT_EQ(host.DoVerb(1, 2), eIterGoOn);
}

TEST_F(DialogBase, EnterAndEscapeDoNotCloseAChild)
{
    HostDialog host;
    CQVDialog panel(IDD_PANEL);
    ASSERT_TRUE(host.Edit(nullptr));
    ASSERT_TRUE(panel.CreateAsChild(&host, IDC_PLACEHOLDER));
    // Enter reaches a dialog as the command IDOK and Escape as IDCANCEL, so the commands are sent
    // directly.
    panel.SendMessage(WM_COMMAND, IDOK, 0);
    panel.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(panel.IsWindowVisible());
    // The host is not a child, so the same command does close it.
    host.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(host.IsWindowVisible());
}

TEST_F(DialogBase, EditorListAndSetupOfTheEdits)
{
    HostDialog host;
    CObList editors;
    // The list holds plain pointers to dialogs; Unregister takes the dialog's own pointer out.
    editors.AddTail(&host);
    host.AttachEditorList(&editors);
    host.Unregister();
    EXPECT_TRUE(editors.IsEmpty());
    host.Unregister();  // not there any more: nothing happens

    CQVDialog panel(IDD_PANEL);
    ASSERT_TRUE(host.Edit(nullptr));
    ASSERT_TRUE(panel.CreateAsChild(&host, IDC_PLACEHOLDER));
    CQVEdit edit;
    // The edit can be subclassed only now, since its window is made together with the panel.
    ASSERT_TRUE(edit.SubclassDlgItem(IDC_PANEL_EDIT, &panel));
    // Changing the shared state does not reach an edit that already exists; the edit takes the new
    // precision when its dialog runs UpdateSetup.
    aibaseState.SetPrecision(2);
    EXPECT_EQ(edit.GetPrecision(), AIBaseState::kDefaultPrecision);
    panel.UpdateSetup();
    EXPECT_EQ(edit.GetPrecision(), 2);
}

TEST_F(DialogBase, ASliderInAChildDialogMovesOncePerKey)
{
    // The child passes the slider's notification on to its parent, which reflects it back to the slider too.
    HostDialog host;
    CQVDialog panel(IDD_PANEL);
    ASSERT_TRUE(host.Edit(nullptr));
    ASSERT_TRUE(panel.CreateAsChild(&host, IDC_PLACEHOLDER));
    CQVEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(IDC_PANEL_EDIT, &panel));
    CSliderDyna slider;
    ASSERT_TRUE(uitest::CreateControl(slider, TRACKBAR_CLASS, WS_VISIBLE | TBS_VERT, CRect(60, 0, 75, 40), panel, 3102));
    panel.AttachSliderMaster(&slider);
    edit.SetControllerRange(0.0, 10.0, true);
    edit.SetVal(5.0);
    panel.SetCurrent(&edit);
    // 5 is the middle of [0, 10]. The inner zone starts at position 12 and is 96 long, so the
    // thumb stands at 12 + 5 * 96 / 10 = 60.
    ASSERT_EQ(slider.GetPos(), 60);
    slider.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    // 61 and not 62: the notification reflected a second time must not count as another step. The
    // value is then 49 * 10 / 96, about 5.104.
    EXPECT_EQ(slider.GetPrevPosn(), 61);
    EXPECT_DOUBLE_EQ(edit.GetVal(), (61 - 12) * 10.0 / 96);
}

// Opens the demonstration dialog anew for each test, after the base fixture is set up, so no test
// sees the focus or values another one left behind.
class DemoDialog : public uitest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        ASSERT_TRUE(m_dialog.Edit(nullptr));
    }
    CTestDlg m_dialog;
};

TEST_F(DemoDialog, StartsWithTheEditAsTheSlidersClient)
{
    EXPECT_TRUE(m_dialog.IsCurrent(&m_dialog.m_edit));
    EXPECT_EQ(m_dialog.m_slider.GetClient(), &m_dialog.m_edit);
    EXPECT_EQ(uitest::TextOf(m_dialog.m_edit), "2.0000");
    EXPECT_EQ(uitest::TextOf(m_dialog.m_zedit), "2.5000");
    // The inner zone starts at 12, and the thumb stands 19 positions into it.
    EXPECT_EQ(m_dialog.m_slider.GetPos(), 12 + 19);
    EXPECT_TRUE(m_dialog.m_zedit.GetStrip().IsWindowVisible());
}

TEST_F(DemoDialog, FocusMovesTheSliderAndDraggingItShowsTheValue)
{
    ::SetFocus(m_dialog.m_editTransient.m_hWnd);
    EXPECT_TRUE(m_dialog.IsCurrent(&m_dialog.m_editTransient));
    EXPECT_EQ(m_dialog.m_slider.GetClient(), &m_dialog.m_editTransient);
    // A slider has one client, so the edit that lost it no longer has a controller.
    EXPECT_EQ(m_dialog.m_edit.GetController(), nullptr);
    EXPECT_EQ(m_dialog.m_slider.GetPos(), 60);  // 0 in the middle of [-20, 20]
    m_dialog.m_slider.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    // Here the value range [-20, 20] spreads over the whole track of 120 positions: 61 * 40 / 120
    // - 20 = 0.3333. Over the inner 96 positions a step would give 0.4167.
    EXPECT_EQ(uitest::TextOf(m_dialog.m_editTransient), "0.3333");
    // Releasing the key ends the move; until then the transient edit keeps the value it was moved
    // to.
    m_dialog.m_slider.SendMessage(WM_KEYUP, VK_DOWN, 0);
    // The end of the move: the dialog shows the value, and the transient edit falls back to 0.
    EXPECT_EQ(uitest::TextOf(*m_dialog.GetDlgItem(IDC_TEST_VALUE)), "   0.3333");
    EXPECT_EQ(uitest::TextOf(m_dialog.m_editTransient), "0.0000");

    // A focus message that names no numeric edit is ignored.
    CWnd other;
    m_dialog.SendMessage(WM_QV_SET_FOCUS, reinterpret_cast<WPARAM>(&other), 0);
    EXPECT_TRUE(m_dialog.IsCurrent(&m_dialog.m_editTransient));
    // The dialog reads the edit named in the message, not the current one, which is still the
    // transient edit.
    m_dialog.SendMessage(WM_QV_EDITBOX_CHANGED, reinterpret_cast<WPARAM>(&m_dialog.m_edit), 0);
    EXPECT_EQ(m_dialog.m_dValue, 2.0);
}

TEST_F(DemoDialog, TheStripEditFollowsTypingClampsOnLeavingAndTakesTheStripsMoves)
{
    CZEdit& edit = m_dialog.m_zedit;
    CWnd* pTrack = edit.GetStrip().GetDlgItem(IDC_BUDDY_TRACKBAR);
    ASSERT_NE(pTrack, nullptr);
    EXPECT_EQ(pTrack->SendMessage(TBM_GETPOS), 12);  // 2.5 of [0, 20] in 100 positions
    EXPECT_EQ(uitest::TextOf(*edit.GetStrip().GetDlgItem(IDC_BUDDY_MAX)), "20.0");
    ::SetFocus(edit.m_hWnd);
    uitest::Type(edit, "5");
    // The track follows while the user types, before the edit loses the focus: 5 of 20 is position
    // 25 of 100.
    EXPECT_EQ(pTrack->SendMessage(TBM_GETPOS), 25);
    // 30 is beyond the range and is corrected to 20 only when the focus moves to another edit.
    uitest::Type(edit, "30");
    ::SetFocus(m_dialog.m_edit.m_hWnd);
    EXPECT_EQ(edit.GetValue(), 20.0);
    EXPECT_EQ(uitest::TextOf(edit), "20.0000");
    EXPECT_EQ(pTrack->SendMessage(TBM_GETPOS), 100);
    // Stands in for the track bar's notification to the strip, with the track's handle in LPARAM.
    // One position is 20 / 100 = 0.2, so 20.0 becomes 19.8.
    edit.GetStrip().SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINELEFT, 0), reinterpret_cast<LPARAM>(pTrack->m_hWnd));
    EXPECT_EQ(uitest::TextOf(edit), "19.8000");
    EXPECT_EQ(pTrack->SendMessage(TBM_GETPOS), 99);
    // Enter and Escape in the strip are the dialog's: Escape cancels it, the strip stays.
    edit.GetStrip().SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(m_dialog.IsWindowVisible());
    EXPECT_TRUE(::IsWindow(edit.GetStrip().m_hWnd));
}

TEST_F(DemoDialog, LooksLikeItsReference)
{
    // The template's font is found by fallback, so glyphs may differ by machine; fills and frames may not.
    dlgtest::ExpectMatchesFixture(m_dialog.m_hWnd, "dialogs/test-dialog.png");
    // The edit with the slider is the controlled one.
    EXPECT_EQ(platform::GetWindowPixel(m_dialog.m_edit.m_hWnd, 2, 2), CQVEdit::kControlledColor);
}

}  // namespace
}  // namespace ZQ
