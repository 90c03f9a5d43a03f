// Panes and panels by messages: the stack laid out from a point with the panel's pane size, a click that opens
// a page under its pane and moves the panes below, and back.
#include "generation/Generation.h"

#include "dialogs/pages/PropertyPanel.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/afx/dlg/CButton.h"
#include "platform/afx/dlg/CStatic.h"
#include "platform/afx/wnd/WndApi.h"
#include "tests/dialogs/pages/PagesTestSupport.h"

namespace ZQ {
namespace {

using namespace pagetest;

constexpr int kWidth = 150;
constexpr int kHeight = 20;
constexpr int kLeft = 5;
constexpr int kTop = 10;

class Panel : public uitest::WidgetTest {
protected:
    void SetUp() override
    {
        uitest::WidgetTest::SetUp();
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 600), nullptr, 0));
        ASSERT_TRUE(m_view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 600), &m_host, 1));
        const std::pair<const char*, UINT> pages[] = {{"a", IDD_PAGE_A}, {"b", IDD_PAGE_B}, {"c", IDD_PAGE_C}};
        for (int i = 0; i < 3; ++i)
            m_pPanes[i] = m_panel.AddPane(new LogPage(m_log, pages[i].first, pages[i].second));
        m_panel.SetPaneSize(kWidth, kHeight);
        m_panel.Create(&m_view, CPoint(kLeft, kTop));
    }
    // The window's place in the view's client area.
    CRect Place(CWnd* pWnd)
    {
        CRect rc;
        pWnd->GetWindowRect(&rc);
        m_view.ScreenToClient(&rc);
        return rc;
    }
    void Click(Pane* pPane) { pPane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3)); }

    CWnd m_host;
    CFormView m_view{IDD_VIEW};
    PropertyPanel m_panel;
    Pane* m_pPanes[3] = {};
};

TEST_F(Panel, PanesStackFromThePointWithThePanelsSize)
{
    EXPECT_TRUE(m_panel.IsInitExOK());
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(m_pPanes[i]->m_hWnd);
        EXPECT_EQ(Place(m_pPanes[i]), CRect(kLeft, kTop + i * kHeight, kLeft + kWidth, kTop + (i + 1) * kHeight)) << i;
        EXPECT_EQ(m_pPanes[i]->GetDlgCtrlID(), static_cast<int>(Pane::kPaneId));
        EXPECT_TRUE(m_pPanes[i]->IsWindowVisible());
        EXPECT_TRUE(m_pPanes[i]->CanExpand());
        EXPECT_FALSE(m_pPanes[i]->IsExpanded());
        EXPECT_FALSE(m_pPanes[i]->GetPage()->m_hWnd);  // pages wait until their pane opens
    }
    // A pane without a window or without a page cannot open.
    Pane loose;
    EXPECT_FALSE(loose.CanExpand());
    loose.ChangeExpansionState();
    loose.Expand();
    EXPECT_FALSE(loose.IsExpanded());
}

TEST_F(Panel, AClickOpensThePageUnderItsPaneAndMovesThePanesBelow)
{
    Pane* pPane = m_pPanes[1];
    CButton toggle;
    ASSERT_TRUE(toggle.Create("+", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pPane, Pane::kToggleId));
    CStatic title;
    ASSERT_TRUE(title.Create("", WS_CHILD | WS_VISIBLE, CRect(20, 0, 100, 10), pPane, Pane::kTitleId));
    pPane->SetTitle("Second");
    EXPECT_EQ(uitest::TextOf(title), "Second");

    const CRect rcBelow = Place(m_pPanes[2]);
    Click(pPane);
    CQVPropertyPage* pPage = pPane->GetPage();
    ASSERT_TRUE(pPage->m_hWnd);
    EXPECT_TRUE(pPage->IsWindowVisible());
    EXPECT_TRUE(pPane->IsExpanded());
    EXPECT_EQ(uitest::TextOf(toggle), Pane::kOpenMark);
    const CRect rcPage = Place(pPage);
    EXPECT_GT(rcPage.Height(), 0);
    EXPECT_EQ(rcPage.top, Place(pPane).bottom);
    EXPECT_EQ(Place(m_pPanes[2]), rcBelow + CPoint(0, rcPage.Height()));
    EXPECT_EQ(Place(m_pPanes[0]).top, kTop);  // panes above stay

    Click(pPane);
    EXPECT_FALSE(pPane->IsExpanded());
    EXPECT_FALSE(pPage->IsWindowVisible());
    EXPECT_EQ(uitest::TextOf(toggle), Pane::kClosedMark);
    EXPECT_EQ(Place(m_pPanes[2]), rcBelow);

    // Showing the panel again leaves a closed page closed.
    m_panel.Show(FALSE);
    EXPECT_FALSE(pPane->IsWindowVisible());
    m_panel.Show(TRUE);
    EXPECT_TRUE(pPane->IsWindowVisible());
    EXPECT_FALSE(pPage->IsWindowVisible());
}

TEST_F(Panel, ExpandingAllKeepsEveryPaneRightUnderThePageAbove)
{
    m_pPanes[0]->Expand();
    m_pPanes[0]->Expand();  // already open: stays open
    EXPECT_TRUE(m_pPanes[0]->IsExpanded());
    m_panel.ExpandAll();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(m_pPanes[i]->IsExpanded()) << i;
        EXPECT_EQ(Place(m_pPanes[i]->GetPage()).top, Place(m_pPanes[i]).bottom) << i;
        if (i < 2) {
            EXPECT_EQ(Place(m_pPanes[i + 1]).top, Place(m_pPanes[i]->GetPage()).bottom) << i;
        }
    }
    EXPECT_EQ(m_log, (uitest::Log{}));  // opening a pane does not make its page the active one
}

}  // namespace
}  // namespace ZQ
