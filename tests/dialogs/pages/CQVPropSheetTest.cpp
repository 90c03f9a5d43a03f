// Sheets by messages: the first page shown at once, switching by a click on a tab, removal, the table of page
// templates that holds twenty, and pages that the host frees after removing them.
#include "generation/Generation.h"

#include "dialogs/pages/CQVPropSheet.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/afx/dlg/CDialog.h"
#include "platform/afx/wnd/WndApi.h"
#include "tests/dialogs/pages/PagesTestSupport.h"
#include "tests/platform/afx/collections/ExpectAfxException.h"

namespace ZQ {
namespace {

using namespace pagetest;

class Sheet : public uitest::WidgetTest {
protected:
    void SetUp() override
    {
        uitest::WidgetTest::SetUp();
        ASSERT_TRUE(m_host.Create(IDD_HOST, nullptr));
        m_host.ShowWindow(SW_SHOW);
        ASSERT_TRUE(m_sheet.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 220), &m_host, IDC_SHEET));
        m_sheet.SetParent(&m_host, IDC_AREA);
    }
    void ClickTab(int i)
    {
        CRect rc;
        ASSERT_TRUE(m_sheet.GetItemRect(i, &rc));
        m_sheet.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y));
        m_sheet.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y));
    }

    CDialog m_host;
    LogPage m_a{m_log, "a"};
    LogPage m_b{m_log, "b"};
    LogPage m_c{m_log, "c"};
    CQVPropSheet m_sheet;
};

TEST_F(Sheet, FirstPageShowsAtOnceAndATabClickSwitchesAndDeactivatesAllOthers)
{
    ASSERT_TRUE(m_sheet.AddPage(&m_a, IDD_PAGE_A, "A"));
    EXPECT_EQ(m_log, (uitest::Log{"a:set", "a:update"}));
    ASSERT_TRUE(m_a.m_hWnd);
    EXPECT_TRUE(m_a.IsWindowVisible());
    EXPECT_TRUE(m_a.IsActivePage());
    ASSERT_TRUE(m_sheet.AddPage(&m_b, IDD_PAGE_B, "B"));
    ASSERT_TRUE(m_sheet.AddPage(&m_c, IDD_PAGE_C, "C"));
    EXPECT_EQ(m_log.size(), 2u);  // later pages wait until their tab is chosen
    EXPECT_FALSE(m_b.m_hWnd);
    EXPECT_EQ(m_sheet.GetItemCount(), 3);

    m_log.clear();
    ClickTab(1);
    // The page that was never shown is told too.
    EXPECT_EQ(m_log, (uitest::Log{"b:set", "b:update", "a:kill", "c:kill"}));
    EXPECT_EQ(m_sheet.GetCurrentPage(), &m_b);
    EXPECT_TRUE(m_b.IsWindowVisible());
    EXPECT_FALSE(m_a.IsWindowVisible());
    EXPECT_FALSE(m_a.IsActivePage());
    EXPECT_FALSE(m_c.m_hWnd);
    EXPECT_EQ(m_sheet.GetActivePageClassName(), CString("CQVPropertyPage"));

    // Over the area, less the height of its tab, inside the sheet's borders.
    CRect rcArea;
    m_host.GetDlgItem(IDC_AREA)->GetWindowRect(&rcArea);
    CRect rcTab;
    m_sheet.GetItemRect(1, &rcTab);
    const int cx = ::GetSystemMetrics(SM_CXBORDER);
    const int cy = ::GetSystemMetrics(SM_CYBORDER);
    CRect rcPage;
    m_b.GetWindowRect(&rcPage);
    EXPECT_EQ(rcPage, CRect(rcArea.left + cx, rcArea.top + cy, rcArea.right - cx,
                            rcArea.bottom - rcTab.Height() - 3 * cy));

    m_log.clear();
    ClickTab(1);  // the tab already chosen: nothing happens
    m_sheet.ShowCurPageContents(1);
    m_sheet.ShowCurPageContents(7);
    m_sheet.ShowCurPageContents(-1);
    EXPECT_TRUE(m_log.empty());

    // Enter and Escape in a page neither apply nor cancel anything: the page stays.
    m_b.SendMessage(WM_COMMAND, IDOK, 0);
    m_b.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(m_b.IsWindowVisible());

    m_sheet.Show(FALSE);
    EXPECT_FALSE(m_sheet.IsWindowVisible());
    EXPECT_FALSE(m_a.IsWindowVisible() || m_b.IsWindowVisible());
    m_sheet.Show(TRUE);
    EXPECT_TRUE(m_sheet.IsWindowVisible());
    EXPECT_TRUE(m_a.IsWindowVisible() && m_b.IsWindowVisible());
    EXPECT_FALSE(m_c.m_hWnd);
}

TEST_F(Sheet, RemovedPagesTakeTheirTemplatesAndTabsButKeepTheirWindows)
{
    m_sheet.AddPage(&m_a, IDD_PAGE_A, "A");
    m_sheet.AddPage(&m_b, IDD_PAGE_B, "B");
    m_sheet.AddPage(&m_c, IDD_PAGE_C, "C");
    EXPECT_TRUE(m_sheet.RemovePage(&m_b));
    EXPECT_FALSE(m_sheet.RemovePage(&m_b));
    EXPECT_EQ(m_sheet.FindPage(&m_b), -1);
    EXPECT_EQ(m_sheet.FindPage(&m_c), 1);
    EXPECT_EQ(m_sheet.GetItemCount(), 2);
    ClickTab(1);
    // Made from its own template, which has no edit, not from the removed page's.
    ASSERT_TRUE(m_c.m_hWnd);
    EXPECT_EQ(m_c.GetDlgItem(IDC_PAGE_EDIT), nullptr);
    EXPECT_NE(m_a.GetDlgItem(IDC_PAGE_EDIT), nullptr);

    // A page without its template is refused its window and stays inactive; the others are untouched.
    LogPage broken(m_log, "broken");
    ASSERT_TRUE(m_sheet.AddPage(&broken, 5199, "Broken"));
    m_log.clear();
    ClickTab(2);
    EXPECT_FALSE(broken.m_hWnd);
    EXPECT_FALSE(broken.IsActivePage());
    EXPECT_EQ(m_log, (uitest::Log{"a:kill", "c:kill"}));
    EXPECT_FALSE(m_c.IsWindowVisible());
    EXPECT_TRUE(m_sheet.RemovePage(&broken));
    ClickTab(1);
    EXPECT_TRUE(m_c.IsWindowVisible());

    EXPECT_TRUE(ThrowsInvalidArg([&] { m_sheet.RemovePage(2); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { m_sheet.CreatePage(-1); }));
    m_sheet.RemovePage(0);
    EXPECT_TRUE(m_a.m_hWnd);  // neither hidden nor destroyed
    EXPECT_FALSE(m_a.IsWindowVisible());  // hidden already when page c was chosen
    m_sheet.RemoveAll();
    EXPECT_EQ(m_sheet.GetPageCount(), 0);
    EXPECT_EQ(m_sheet.GetItemCount(), 0);
    EXPECT_EQ(m_sheet.GetCurrentPage(), nullptr);
    EXPECT_TRUE(m_c.IsWindowVisible());
    EXPECT_TRUE(ThrowsInvalidArg([&] { m_sheet.GetActivePageClassName(); }));
}

TEST_F(Sheet, ACurrentPageRemovedAndFreedIsNotTouchedAgain)
{
    auto pFreed = std::make_unique<LogPage>(m_log, "freed");
    m_sheet.AddPage(pFreed.get(), IDD_PAGE_A, "Freed");
    m_sheet.AddPage(&m_b, IDD_PAGE_B, "B");
    ASSERT_EQ(m_sheet.GetCurrentPage(), pFreed.get());
    m_sheet.RemovePage(pFreed.get());
    EXPECT_EQ(m_sheet.GetCurrentPage(), nullptr);
    pFreed.reset();
    m_sheet.ShowCurPageContents(0);  // would hide the freed page if it were still the current one
    EXPECT_EQ(m_sheet.GetCurrentPage(), &m_b);
}

TEST_F(Sheet, ATwentyFirstPageIsRefusedAndItsSlotComesBackAfterARemoval)
{
    std::vector<std::unique_ptr<LogPage>> pages;
    for (int i = 0; i <= CQVPropSheet::kMaxPages; ++i)
        pages.push_back(std::make_unique<LogPage>(m_log, "p" + std::to_string(i)));
    for (int i = 0; i < CQVPropSheet::kMaxPages; ++i)
        ASSERT_TRUE(m_sheet.AddPage(pages[i].get(), IDD_PAGE_A, "p"));
    EXPECT_FALSE(m_sheet.AddPage(pages.back().get(), IDD_PAGE_C, "last"));
    EXPECT_EQ(m_sheet.GetPageCount(), CQVPropSheet::kMaxPages);
    EXPECT_EQ(m_sheet.GetItemCount(), CQVPropSheet::kMaxPages);
    EXPECT_EQ(m_sheet.FindPage(pages.back().get()), -1);
    EXPECT_FALSE(m_sheet.AddPage(nullptr, IDD_PAGE_C, "none"));

    m_sheet.RemovePage(3);
    ASSERT_TRUE(m_sheet.AddPage(pages.back().get(), IDD_PAGE_C, "last"));
    m_sheet.ShowCurPageContents(CQVPropSheet::kMaxPages - 1);
    ASSERT_TRUE(pages.back()->m_hWnd);
    EXPECT_EQ(pages.back()->GetDlgItem(IDC_PAGE_EDIT), nullptr);  // its own template
    m_sheet.ShowCurPageContents(CQVPropSheet::kMaxPages - 2);
    EXPECT_NE(pages[CQVPropSheet::kMaxPages - 1]->GetDlgItem(IDC_PAGE_EDIT), nullptr);
}

}  // namespace
}  // namespace ZQ
