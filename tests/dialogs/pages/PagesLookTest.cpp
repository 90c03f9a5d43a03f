// A window with a tool bar, a tree and a sheet of pages, with an open pane below, against its reference image.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "dialogs/bars/CDlgToolBar.h"
#include "dialogs/files/QVTreeCtrl.h"
#include "dialogs/pages/CQVPropSheet.h"
#include "dialogs/pages/PropertyPanel.h"
#include "platform/afx/dlg/CStatic.h"
#include "platform/afx/wnd/WndApi.h"
#include "tests/dialogs/pages/PagesTestSupport.h"
#include "tests/platform/afx/dlg/DlgTestSupport.h"

namespace ZQ {
namespace {

using namespace pagetest;

constexpr UINT ID_FIRST = 35001;
constexpr UINT ID_SECOND = 35002;
constexpr UINT IDC_LOOK_TREE = 35010;
constexpr UINT IDC_LOOK_AREA = 35011;
constexpr UINT IDC_LOOK_VIEW = 35012;

using PagesLook = uitest::WidgetTest;

TEST_F(PagesLook, ASheetWithPagesATreeAToolBarAndAnOpenPane)
{
    // One popup window holds the widgets, so a single image shows them together.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "Host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 360, 260), nullptr, 0));
    CDlgToolBar tools;
    ASSERT_TRUE(tools.Create(&host));
    const UINT ids[] = {ID_FIRST, ID_SEPARATOR, ID_SECOND};
    tools.SetButtons(ids, 3);
    // Button indexes count the separator too: 0 is the first button, 1 the separator and 2 the
    // second button.
    tools.SetButtonText(0, "First");
    tools.SetButtonText(2, "Second");

    QVTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | WS_BORDER | TVS_HASLINES | TVS_HASBUTTONS, CRect(4, 30, 120, 160), &host,
                            IDC_LOOK_TREE));
    HTREEITEM hModel = tree.InsertItem("Model");
    tree.InsertItem("Strips", hModel);
    tree.InsertItem("Regions", hModel);
    tree.InsertItem("Styles");
    tree.InitExpand();

    CStatic area;
    // The area is created hidden and lends only its rectangle: it starts 24 pixels below the
    // sheet's top, which leaves room for the tabs, and lies 4 pixels inside the other edges.
    ASSERT_TRUE(area.Create("", WS_CHILD, CRect(128, 54, 352, 156), &host, IDC_LOOK_AREA));
    CQVPropSheet sheet;
    ASSERT_TRUE(sheet.Create(WS_CHILD | WS_VISIBLE, CRect(124, 30, 356, 160), &host, IDC_SHEET));
    sheet.SetParent(&host, IDC_LOOK_AREA);
    LogPage first(m_log, "first");
    LogPage second(m_log, "second");
    sheet.AddPage(&first, IDD_PAGE_A, "General");
    sheet.AddPage(&second, IDD_PAGE_B, "Display");
    CRect rcTab;
    sheet.GetItemRect(1, &rcTab);
    // Clicks the centre of the second tab, index 1, as a user would, so that the second page is
    // the one in the image. The tab has a rectangle only once its page was added.
    sheet.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcTab.CenterPoint().x, rcTab.CenterPoint().y));
    // Both pages use the same control list and edit id, so the text is set through the page it
    // belongs to.
    second.SetDlgItemText(IDC_PAGE_EDIT, "12.5");

    CFormView view(IDD_VIEW);
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(4, 164, 356, 256), &host, IDC_LOOK_VIEW));
    PropertyPanel panel;
    panel.AddPane(new CQVPropertyPage(IDD_PAGE_C, nullptr))->SetTitle("Open pane");
    panel.AddPane(new CQVPropertyPage(IDD_PAGE_C, nullptr))->SetTitle("Closed pane");
    panel.SetPaneSize(200, 20);
    panel.Create(&view, CPoint(0, 0));
    // Only the first pane is opened, so the image holds both states of a pane.
    panel.GetPane(0)->Expand();

    dlgtest::ExpectMatchesFixture(host.m_hWnd, "dialogs/pages-sheet-tree-toolbar.png");
}

}  // namespace
}  // namespace ZQ
