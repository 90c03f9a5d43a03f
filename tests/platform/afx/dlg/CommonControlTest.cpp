// The track bar and the tab control as models: what the user's keys and clicks do to them, and what their
// parent hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/dlg/CDialog.h"
#include "platform/afx/dlg/CEdit.h"
#include "platform/afx/dlg/CSliderCtrl.h"
#include "platform/afx/dlg/CTabCtrl.h"
#include "platform/afx/dlg/CTreeCtrl.h"
#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/wnd/WndApi.h"
#include "platform/win/Resource.h"
#include "tests/platform/afx/dlg/DlgTestSupport.h"
#include "tests/platform/afx/wnd/WndTestSupport.h"

namespace {

constexpr UINT IDD_CONTROLS = 110;
constexpr UINT IDC_HORZ = 1100;
constexpr UINT IDC_VERT = 1101;
constexpr UINT IDC_TABS = 1102;

// The columns are class, text, id, style, then x, y, width and height in dialog units.
const DLGITEM_RES kItems[] = {
    {TRACKBAR_CLASS, "", IDC_HORZ, WS_VISIBLE | TBS_HORZ | TBS_BOTH, 7, 7, 100, 14},
    {TRACKBAR_CLASS, "", IDC_VERT, WS_VISIBLE | TBS_VERT, 110, 7, 14, 50},
    {WC_TABCONTROL, "", IDC_TABS, WS_VISIBLE, 7, 30, 100, 40},
};
const DLGTEMPLATE_RES kControls = {WS_POPUP, "Controls", "DejaVu Sans", 8, 0, 0, 130, 75, kItems,
                                   static_cast<int>(std::size(kItems))};
const platform::ResourceEntry kResources[] = {{RT_DIALOG, MAKEINTRESOURCE(IDD_CONTROLS), &kControls, sizeof kControls}};
// No later line names this table. The dialog is created from IDD_CONTROLS alone, so the template
// has to be found through it.
const platform::ResourceTable kResourceTable(kResources, std::size(kResources));

// Logs scrolls as "H|V:code:pos:id" and notifications as "N:id:code"; answers the notifications that ask
// (TCN_SELCHANGING, TVN_SELCHANGING, TVN_ITEMEXPANDING) with m_nVeto.
class ControlsDialog : public CDialog {
public:
    ControlsDialog() : CDialog(IDD_CONTROLS) {}
    std::vector<std::string> m_log;
    // Zero consents to a change, anything else refuses it. It stays in force until a test sets it
    // again.
    LRESULT m_nVeto = 0;

protected:
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) { Log("H", nSBCode, nPos, pScrollBar); }
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) { Log("V", nSBCode, nPos, pScrollBar); }
    // Returning TRUE tells the sender that *pResult holds the answer. Other notifications are
    // logged too but go on to CDialog, so they never carry m_nVeto.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
        // Notification codes are negative numbers kept in an unsigned field, and the cast logs
        // them as signed. The expected strings in the tests must use the same cast.
        m_log.push_back("N:" + std::to_string(wParam) + ":" + std::to_string(static_cast<int>(pHeader->code)));
        if (pHeader->code == TCN_SELCHANGING || pHeader->code == TVN_SELCHANGING || pHeader->code == TVN_ITEMEXPANDING) {
            *pResult = m_nVeto;
            return TRUE;
        }
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
    DECLARE_MESSAGE_MAP()

private:
    // A line step to the right on the horizontal bar gives "H:1:0:1100". The id is 0 when the
    // message names no control.
    void Log(const char* pszBar, UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        m_log.push_back(std::string(pszBar) + ":" + std::to_string(nSBCode) + ":" + std::to_string(nPos) + ":" +
                        std::to_string(pScrollBar ? pScrollBar->GetDlgCtrlID() : 0));
    }
};

BEGIN_MESSAGE_MAP(ControlsDialog, CDialog)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

class CommonControls : public wndtest::WindowTest {
protected:
    // Both bars start with range 0 to 10, page 3 and the thumb at 5, and the numbers in the tests
    // follow from that. The tests clear the log before the steps they check, so that nothing from
    // the setup counts.
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(m_dlg.Create(IDD_CONTROLS));
        m_pHorz = m_dlg.GetDlgItem(IDC_HORZ);
        m_pVert = m_dlg.GetDlgItem(IDC_VERT);
        m_pTabs = m_dlg.GetDlgItem(IDC_TABS);
        for (CWnd* pBar : {m_pHorz, m_pVert}) {
            pBar->SendMessage(TBM_SETRANGE, FALSE, MAKELPARAM(0, 10));
            pBar->SendMessage(TBM_SETPAGESIZE, 0, 3);
            pBar->SendMessage(TBM_SETPOS, TRUE, 5);
        }
    }

    // Returns the index the tab really got, which can be lower than nIndex when that lies past the
    // end.
    int InsertTab(int nIndex, const char* pszText)
    {
        // TCITEM serves both setting and getting, so its text pointer is not const. The cast is
        // there because inserting only has to read the text.
        TCITEM item{TCIF_TEXT, 0, 0, const_cast<char*>(pszText), 0, 0, 0};
        return static_cast<int>(m_pTabs->SendMessage(TCM_INSERTITEM, static_cast<WPARAM>(nIndex),
                                                     reinterpret_cast<LPARAM>(&item)));
    }
    // Gives the middle of a tab's header in the control's client coordinates, packed as a mouse
    // message expects. nTab must be the index of an existing tab.
    LPARAM Center(int nTab)
    {
        CRect rc;
        m_pTabs->SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(nTab), reinterpret_cast<LPARAM>(&rc));
        return MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y);
    }

    ControlsDialog m_dlg;
    // The three pointers are fetched in SetUp and are of use only while the dialog's window
    // exists.
    CWnd* m_pHorz = nullptr;
    CWnd* m_pVert = nullptr;
    CWnd* m_pTabs = nullptr;
};

// One row of the table: a thumb position, one message to one bar, and the position and log that
// must follow. An empty log means the parent must hear nothing.
struct ScrollCase {
    const char* pszName;
    UINT nControl;
    int nStartPos;
    UINT nMessage;
    WPARAM wParam;
    int nEndPos;
    std::vector<std::string> aLog;
};

class TrackBarKeys : public CommonControls, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(TrackBarKeys, MoveTheThumbAndTellTheParent)
{
    const ScrollCase& c = GetParam();
    CWnd* pBar = m_dlg.GetDlgItem(static_cast<int>(c.nControl));
    // Setting the position and clearing the log first makes each row independent of the fixture's
    // starting values.
    pBar->SendMessage(TBM_SETPOS, TRUE, c.nStartPos);
    m_dlg.m_log.clear();
    pBar->SendMessage(c.nMessage, c.wParam, 0);
    EXPECT_EQ(pBar->SendMessage(TBM_GETPOS), c.nEndPos);
    EXPECT_EQ(m_dlg.m_log, c.aLog);
}

// The tail of a log entry, naming the bar that sent it: ":1100" for the horizontal one.
const std::string kH = ":" + std::to_string(IDC_HORZ);
const std::string kV = ":" + std::to_string(IDC_VERT);

// Key steps report position 0 whatever the thumb does, so a parent has to ask the bar for it.
// PageDown from 9 would reach 12 and stops at 10; PageUp from 5 gives 5 - 3 = 2. A key that cannot
// move the thumb, like Left at 0, is still reported, while a key the bar has no use for is not.
INSTANTIATE_TEST_SUITE_P(
    Table, TrackBarKeys,
    ::testing::Values(ScrollCase{"LineRight", IDC_HORZ, 5, WM_KEYDOWN, VK_RIGHT, 6, {"H:1:0" + kH}},
                      ScrollCase{"LineLeftAtTheStart", IDC_HORZ, 0, WM_KEYDOWN, VK_LEFT, 0, {"H:0:0" + kH}},
                      ScrollCase{"PageDownStopsAtTheEnd", IDC_HORZ, 9, WM_KEYDOWN, VK_NEXT, 10, {"H:3:0" + kH}},
                      ScrollCase{"PageUp", IDC_HORZ, 5, WM_KEYDOWN, VK_PRIOR, 2, {"H:2:0" + kH}},
                      ScrollCase{"Home", IDC_HORZ, 5, WM_KEYDOWN, VK_HOME, 0, {"H:6:0" + kH}},
                      ScrollCase{"End", IDC_HORZ, 5, WM_KEYDOWN, VK_END, 10, {"H:7:0" + kH}},
                      ScrollCase{"KeyReleaseEndsTheTrack", IDC_HORZ, 5, WM_KEYUP, VK_RIGHT, 5, {"H:8:0" + kH}},
                      ScrollCase{"OtherKey", IDC_HORZ, 5, WM_KEYDOWN, VK_SPACE, 5, {}},
                      ScrollCase{"VerticalBarScrollsVertically", IDC_VERT, 5, WM_KEYDOWN, VK_UP, 4, {"V:0:0" + kV}}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(CommonControls, TrackBarKeepsItsThumbInsideTheRangeWithoutNotifying)
{
    m_dlg.m_log.clear();
    m_pHorz->SendMessage(TBM_SETPOS, TRUE, 50);
    EXPECT_EQ(m_pHorz->SendMessage(TBM_GETPOS), 10);
    // Narrowing the range pulls the thumb along, from 10 to the new end at 4.
    m_pHorz->SendMessage(TBM_SETRANGEMAX, TRUE, 4);
    EXPECT_EQ(m_pHorz->SendMessage(TBM_GETPOS), 4);
    // The range is packed into two 16-bit halves, so the lower one must be read as signed to give
    // -5 back. The thumb at 4 lies inside the new range and stays, which the check after the
    // disabled key relies on.
    m_pHorz->SendMessage(TBM_SETRANGE, TRUE, MAKELPARAM(-5, 20));
    EXPECT_EQ(m_pHorz->SendMessage(TBM_GETRANGEMIN), -5);
    EXPECT_EQ(m_pHorz->SendMessage(TBM_GETRANGEMAX), 20);
    // The setter answers with the line size it replaces, here the initial 1.
    EXPECT_EQ(m_pHorz->SendMessage(TBM_SETLINESIZE, 0, 2), 1);
    EXPECT_EQ(m_pHorz->SendMessage(TBM_GETLINESIZE), 2);
    EXPECT_EQ(m_pHorz->SendMessage(TBM_GETPAGESIZE), 3);
    EXPECT_TRUE(m_dlg.m_log.empty());

    // The key is sent straight to the window, so it is the bar itself that has to ignore it while
    // disabled.
    m_pHorz->EnableWindow(FALSE);
    m_pHorz->SendMessage(WM_KEYDOWN, VK_RIGHT);
    EXPECT_EQ(m_pHorz->SendMessage(TBM_GETPOS), 4);
    EXPECT_TRUE(m_dlg.m_log.empty());
}

TEST_F(CommonControls, DraggingTheThumbTracksThenSetsThePosition)
{
    CRect rc;
    m_pHorz->GetClientRect(&rc);
    m_dlg.m_log.clear();
    m_pHorz->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 5));  // the left end
    m_pHorz->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rc.right, 5));
    m_pHorz->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rc.right, 5));
    // Code 5 is a step of the drag, 4 the final position and 8 the end of the track. The press at
    // the left end already moves the thumb from 5 to 0, and the release repeats the last position
    // 10 before it ends the track.
    EXPECT_EQ(m_dlg.m_log,
              (std::vector<std::string>{"H:5:0" + kH, "H:5:10" + kH, "H:4:10" + kH, "H:8:0" + kH}));
    EXPECT_EQ(m_pHorz->SendMessage(TBM_GETPOS), 10);
    // The release must also give the mouse capture back, or later mouse messages would keep going
    // to the bar.
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    m_pHorz->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(0, 5));  // no longer dragging
    EXPECT_EQ(m_pHorz->SendMessage(TBM_GETPOS), 10);
}

TEST_F(CommonControls, TabsSelectByClickWithTheParentsConsent)
{
    EXPECT_EQ(m_pTabs->SendMessage(TCM_GETCURSEL), -1);
    EXPECT_EQ(InsertTab(0, "One"), 0);
    EXPECT_EQ(InsertTab(5, "Three"), 1);  // past the end: appended
    // Index 1 pushes "Three" along, so the order is now One, Two, Three.
    EXPECT_EQ(InsertTab(1, "Two"), 1);
    EXPECT_EQ(m_pTabs->SendMessage(TCM_GETITEMCOUNT), 3);
    EXPECT_EQ(m_pTabs->SendMessage(TCM_GETCURSEL), 0);  // the first tab inserted is selected
    CRect rc0, rc1;
    ASSERT_TRUE(m_pTabs->SendMessage(TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc0)));
    ASSERT_TRUE(m_pTabs->SendMessage(TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rc1)));
    // Neighbouring headers share an edge and a row, with no gap between them.
    EXPECT_EQ(rc1.left, rc0.right);
    EXPECT_EQ(rc1.top, rc0.top);
    EXPECT_FALSE(m_pTabs->SendMessage(TCM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&rc1)));

    // Both strings are built exactly as OnNotify writes them.
    const std::string kChanging = "N:" + std::to_string(IDC_TABS) + ":" + std::to_string(static_cast<int>(TCN_SELCHANGING));
    const std::string kChange = "N:" + std::to_string(IDC_TABS) + ":" + std::to_string(static_cast<int>(TCN_SELCHANGE));
    m_dlg.m_log.clear();
    m_pTabs->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Center(2));
    EXPECT_EQ(m_pTabs->SendMessage(TCM_GETCURSEL), 2);
    // The question comes before the change and the report after it.
    EXPECT_EQ(m_dlg.m_log, (std::vector<std::string>{kChanging, kChange}));

    m_dlg.m_log.clear();
    // With the veto set, the parent is asked but the selection stays at 2 and no TCN_SELCHANGE
    // follows.
    m_dlg.m_nVeto = 1;
    m_pTabs->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Center(1));
    EXPECT_EQ(m_pTabs->SendMessage(TCM_GETCURSEL), 2);
    EXPECT_EQ(m_dlg.m_log, std::vector<std::string>{kChanging});

    m_dlg.m_log.clear();
    m_pTabs->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Center(2));  // the selected tab: nothing to change
    // The answer is the index selected before, 2. An index with no tab, as in the call with 7
    // below, gives -1.
    EXPECT_EQ(m_pTabs->SendMessage(TCM_SETCURSEL, 0), 2);        // by program: no notification
    EXPECT_TRUE(m_dlg.m_log.empty());
    EXPECT_EQ(m_pTabs->SendMessage(TCM_SETCURSEL, 7), -1);
}

TEST_F(CommonControls, TabItemsKeepTheSelectionWhereItWas)
{
    InsertTab(0, "A");
    InsertTab(1, "B");
    m_pTabs->SendMessage(TCM_SETCURSEL, 1);
    // The selection belongs to the tab, not to the number: A, B becomes Z, A, B and the selected
    // index goes from 1 to 2.
    InsertTab(0, "Z");
    EXPECT_EQ(m_pTabs->SendMessage(TCM_GETCURSEL), 2);  // still on "B"
    char szText[8] = {};
    // A text size of 2 leaves room for one character and its terminator, just enough for "B".
    TCITEM item{TCIF_TEXT | TCIF_PARAM, 0, 0, szText, 2, 0, 0};
    ASSERT_TRUE(m_pTabs->SendMessage(TCM_GETITEM, 2, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(szText, "B");
    // Removing a tab before the selected one moves the index down with it, from 2 to 1.
    m_pTabs->SendMessage(TCM_DELETEITEM, 0);
    EXPECT_EQ(m_pTabs->SendMessage(TCM_GETCURSEL), 1);
    // Removing the selected tab itself leaves no selection; the neighbour "A" does not inherit it.
    m_pTabs->SendMessage(TCM_DELETEITEM, 1);
    EXPECT_EQ(m_pTabs->SendMessage(TCM_GETCURSEL), -1);
    EXPECT_FALSE(m_pTabs->SendMessage(TCM_DELETEITEM, 5));
    m_pTabs->SendMessage(TCM_DELETEALLITEMS);
    EXPECT_EQ(m_pTabs->SendMessage(TCM_GETITEMCOUNT), 0);

    // The display area lies below the headers, and the conversion goes both ways.
    CRect rc(0, 0, 100, 80);
    // FALSE turns the control's rectangle into its display area, TRUE turns a display area back
    // into the control's rectangle.
    m_pTabs->SendMessage(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rc));
    EXPECT_GT(rc.top, 0);
    m_pTabs->SendMessage(TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(rc, CRect(0, 0, 100, 80));
}

// An edit that takes its own EN_CHANGE back, as the system's edit classes do.
class CountingEdit : public CEdit {
public:
    int m_nChanges = 0;

protected:
    // Runs when the parent hands the EN_CHANGE it received back to the edit that sent it.
    void OnChange() { ++m_nChanges; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CountingEdit, CEdit)
    ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
END_MESSAGE_MAP()

TEST_F(CommonControls, WrappersMadeByProgramWorkTheirModelsAndTakeReflectedNotifications)
{
    // A plain CWnd has no handler for EN_CHANGE, so the notification is free to be reflected.
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "Parent", WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    CountingEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 80, 25), &parent, 5));
    edit.SendMessage(WM_CHAR, 'a');
    EXPECT_EQ(edit.m_nChanges, 1);
    CString strText;
    edit.GetWindowText(strText);
    EXPECT_STREQ(strText.GetString(), "a");

    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE, CRect(5, 30, 150, 50), &parent, 6));
    slider.SetRange(-1000, 100000);  // wider than the packed form's 16 bits
    int nMin = 0, nMax = 0;
    slider.GetRange(nMin, nMax);
    EXPECT_EQ(nMin, -1000);
    EXPECT_EQ(nMax, 100000);
    // The position is clamped in full width as well: 200000 becomes 100000.
    slider.SetPos(200000);
    EXPECT_EQ(slider.GetPos(), 100000);
    // The setter answers with the page size it replaces. It is still 20, so widening the range did
    // not change it.
    EXPECT_EQ(slider.SetPageSize(50), 20);

    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(5, 55, 150, 95), &parent, 7));
    EXPECT_EQ(tabs.InsertItem(0, "x"), 0);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    EXPECT_EQ(tabs.GetItemCount(), 1);
}

// The expected log entry for the tree. The id 1103 must match the one the test passes to
// tree.Create.
std::string TreeNote(UINT nCode) { return "N:1103:" + std::to_string(static_cast<int>(nCode)); }

TEST_F(CommonControls, TreeItemsKeepTheirOrderAndExpandAndSelectWithTheParentsConsent)
{
    CTreeCtrl tree;
    // The tree is a child of m_dlg, so its notifications land in the dialog's log and obey
    // m_nVeto.
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES, CRect(0, 0, 150, 120), &m_dlg, 1103));
    const HTREEITEM hModel = tree.InsertItem("Model");
    const HTREEITEM hA = tree.InsertItem("A", hModel);
    const HTREEITEM hB = tree.InsertItem("B", hModel);
    // "First" is inserted last but goes to the front, so Model's children are First, A, B.
    const HTREEITEM hFirst = tree.InsertItem("First", hModel, TVI_FIRST);
    const HTREEITEM hLeaf = tree.InsertItem("Leaf", hA);
    ASSERT_TRUE(hModel && hA && hB && hFirst && hLeaf);
    EXPECT_EQ(tree.GetCount(), 5u);
    EXPECT_EQ(tree.GetRootItem(), hModel);
    EXPECT_EQ(tree.GetChildItem(hModel), hFirst);
    EXPECT_EQ(tree.GetNextSiblingItem(hFirst), hA);
    EXPECT_EQ(tree.GetNextSiblingItem(hA), hB);
    EXPECT_EQ(tree.GetNextSiblingItem(hB), nullptr);
    EXPECT_EQ(tree.GetPrevSiblingItem(hA), hFirst);
    EXPECT_EQ(tree.GetParentItem(hLeaf), hA);
    EXPECT_EQ(tree.GetParentItem(hModel), nullptr);
    EXPECT_STREQ(tree.GetItemText(hFirst).GetString(), "First");
    EXPECT_EQ(tree.InsertItem("x", hModel, hLeaf), nullptr);  // hLeaf is not one of hModel's items
    // A made-up handle must be refused rather than followed as a pointer.
    EXPECT_EQ(tree.InsertItem("x", reinterpret_cast<HTREEITEM>(999)), nullptr);
    EXPECT_TRUE(tree.SetItemData(hB, 42));
    EXPECT_EQ(tree.GetItemData(hB), 42u);

    CRect rcRow;
    EXPECT_FALSE(tree.GetItemRect(hA, &rcRow, FALSE));  // under a collapsed item: not shown
    m_dlg.m_log.clear();
    // The refusal is silent too: the log checked below holds only the pair from expanding Model.
    EXPECT_FALSE(tree.Expand(hLeaf, TVE_EXPAND));  // nothing to expand
    EXPECT_TRUE(tree.Expand(hModel, TVE_EXPAND));
    EXPECT_TRUE(tree.Expand(hModel, TVE_EXPAND));  // already expanded: nothing to tell
    EXPECT_EQ(m_dlg.m_log, (std::vector<std::string>{TreeNote(TVN_ITEMEXPANDING), TreeNote(TVN_ITEMEXPANDED)}));
    EXPECT_EQ(tree.GetItemState(hModel, TVIS_EXPANDED), static_cast<UINT>(TVIS_EXPANDED));
    CRect rcModel;
    ASSERT_TRUE(tree.GetItemRect(hModel, &rcModel, FALSE));
    // TRUE asks for the rectangle of the text alone, which starts to the right of the row's own
    // left edge.
    ASSERT_TRUE(tree.GetItemRect(hB, &rcRow, TRUE));
    // Row tops count visible rows only. Leaf takes none because A is still collapsed.
    EXPECT_EQ(rcRow.top, 3 * rcModel.Height());  // Model, First, A, then B
    EXPECT_GT(rcRow.left, rcModel.left);

    // The user clicks B's text, then Model's button.
    m_dlg.m_log.clear();
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcRow.left + 2, rcRow.top + 2));
    EXPECT_EQ(tree.GetSelectedItem(), hB);
    EXPECT_EQ(tree.GetItemState(hB, TVIS_SELECTED), static_cast<UINT>(TVIS_SELECTED));
    // The full row starts at the button, so a point 2 pixels in hits that and not the text.
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcModel.left + 2, rcModel.top + 2));
    EXPECT_EQ(tree.GetItemState(hModel, TVIS_EXPANDED), 0u);
    // Collapsing Model hides the selected B, yet no selection notification follows the expand
    // pair. The selection stays on an item that is not shown.
    EXPECT_EQ(m_dlg.m_log, (std::vector<std::string>{TreeNote(TVN_SELCHANGING), TreeNote(TVN_SELCHANGED),
                                                      TreeNote(TVN_ITEMEXPANDING), TreeNote(TVN_ITEMEXPANDED)}));

    // Now the parent refuses both questions, so the calls fail and the state stays as the clicks
    // left it.
    m_dlg.m_nVeto = 1;
    EXPECT_FALSE(tree.Expand(hModel, TVE_TOGGLE));
    EXPECT_FALSE(tree.SelectItem(hA));
    EXPECT_EQ(tree.GetSelectedItem(), hB);
    EXPECT_EQ(tree.GetItemState(hModel, TVIS_EXPANDED), 0u);

    // A and Leaf go together, which takes the count from 5 to 3. The veto still set does not stop
    // a deletion.
    EXPECT_TRUE(tree.DeleteItem(hA));  // with its child
    EXPECT_EQ(tree.GetCount(), 3u);
    EXPECT_EQ(tree.GetNextSiblingItem(hFirst), hB);
    // The handle of Leaf went out of use along with its parent.
    EXPECT_FALSE(tree.DeleteItem(hLeaf));
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
}

TEST_F(CommonControls, TheirLookMatchesTheReference)
{
    InsertTab(0, "Shape");
    InsertTab(1, "Grid");
    // The second tab and two thumbs at different positions give the picture a state the fixture
    // does not start with.
    m_pTabs->SendMessage(TCM_SETCURSEL, 1);
    m_pHorz->SendMessage(TBM_SETPOS, TRUE, 8);
    m_pVert->SendMessage(TBM_SETPOS, TRUE, 2);
    dlgtest::ExpectMatchesReference(m_dlg, "controls.png");
}

TEST_F(CommonControls, TreeLinesAndButtonsMatchTheReference)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES, CRect(0, 0, 120, 90), &m_dlg, 1103));
    // The tree is made by program, not from the template, so it is given the font of one of the
    // dialog's controls.
    tree.SendMessage(WM_SETFONT, m_dlg.GetDlgItem(IDC_TABS)->SendMessage(WM_GETFONT));
    const HTREEITEM hModel = tree.InsertItem("Model");
    const HTREEITEM hParts = tree.InsertItem("Parts", hModel);
    tree.InsertItem("Wheel", hParts);
    tree.InsertItem("Axle", hParts);
    const HTREEITEM hViews = tree.InsertItem("Views", hModel);
    // Views is never expanded. "Top" only serves to give it a button, so the picture shows an open
    // and a closed item.
    tree.InsertItem("Top", hViews);
    tree.Expand(hModel, TVE_EXPAND);
    tree.Expand(hParts, TVE_EXPAND);
    tree.SelectItem(hParts);
    dlgtest::ExpectMatchesReference(tree, "tree.png");
}

}  // namespace
