// Property sheets: pages made when first shown, switching with the active page's consent, OK, Apply and
// Cancel reaching the pages made so far, and the scripted user's answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/dlg/CDataExchange.h"
#include "platform/afx/dlg/CPropertySheet.h"
#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "platform/afx/wnd/ScriptedUser.h"
#include "platform/afx/wnd/WndApi.h"
#include "platform/win/Resource.h"
#include "tests/platform/afx/wnd/WndTestSupport.h"

using platform::ScriptedUser;

namespace {

// Drives a two-page sheet and checks the exact order in which its pages are called. The fixture
// adds the "count" page, whose edit must hold a number, and the "plain" page, which has no
// controls. Both write to one shared log, so the order across pages can be compared as a single
// list. Modal tests queue an answer before DoModal; the others call Create and use tabs, buttons
// or keys.
constexpr UINT IDD_PAGE_COUNT = 140;
constexpr UINT IDD_PAGE_PLAIN = 141;
constexpr UINT IDD_PAGE_POPUP = 142;
constexpr UINT IDC_COUNT = 1400;
constexpr UINT IDS_PLAIN = 1401;

const char kPlainCaption[] = "Plain";
const DLGITEM_RES kCountItems[] = {{WC_EDIT, "", IDC_COUNT, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10, 10, 60, 12}};
const DLGTEMPLATE_RES kCountPage = {WS_CHILD, "Count", "DejaVu Sans", 8, 0, 0, 120, 60, kCountItems, 1};
// The caption "unused" must not appear on the tab: the page is built with IDS_PLAIN, whose text
// replaces it.
const DLGTEMPLATE_RES kPlainPage = {WS_CHILD, "unused", "DejaVu Sans", 8, 0, 0, 150, 40, nullptr, 0};
// A page has to be a child window, so WS_POPUP makes this template unfit and the sheet must not be
// made.
const DLGTEMPLATE_RES kPopupPage = {WS_POPUP, "Popup", "DejaVu Sans", 8, 0, 0, 50, 40, nullptr, 0};
// The string's size leaves out the closing zero: "Plain" counts 5, not 6.
const platform::ResourceEntry kResources[] = {
    {RT_DIALOG, MAKEINTRESOURCE(IDD_PAGE_COUNT), &kCountPage, sizeof kCountPage},
    {RT_DIALOG, MAKEINTRESOURCE(IDD_PAGE_PLAIN), &kPlainPage, sizeof kPlainPage},
    {RT_DIALOG, MAKEINTRESOURCE(IDD_PAGE_POPUP), &kPopupPage, sizeof kPopupPage},
    {RT_STRING, MAKEINTRESOURCE(IDS_PLAIN), kPlainCaption, sizeof kPlainCaption - 1},
};
const platform::ResourceTable kResourceTable(kResources, std::size(kResources));

// Logs "name:set|kill|apply|reset|query" into a shared log.
class LogPage : public CPropertyPage {
public:
    // The log is held by reference and must outlive the page.
    LogPage(std::vector<std::string>& log, const char* pszName, UINT nIDTemplate, UINT nIDCaption = 0)
        : CPropertyPage(nIDTemplate, nIDCaption), m_log(log), m_strName(pszName)
    {
    }
    int m_nCount = 3;
    // The answer OnQueryCancel gives; FALSE keeps the sheet open on Cancel.
    BOOL m_bMayCancel = TRUE;

    BOOL OnSetActive() override { return Log("set"), CPropertyPage::OnSetActive(); }
    // Logged before the base class decides, so a refused switch leaves a "kill" too. The base
    // reads the controls into the members and refuses when the text does not parse.
    BOOL OnKillActive() override { return Log("kill"), CPropertyPage::OnKillActive(); }
    BOOL OnApply() override { return Log("apply"), CPropertyPage::OnApply(); }
    void OnReset() override { Log("reset"); }
    BOOL OnQueryCancel() override { return Log("query"), m_bMayCancel; }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Only this template has the edit. On the plain page the exchange would fail for want of
        // the control.
        if (GetTemplateID() == IDD_PAGE_COUNT)
            DDX_Text(pDX, IDC_COUNT, m_nCount);
    }

private:
    void Log(const char* pszEvent) { m_log.push_back(m_strName + ":" + pszEvent); }
    std::vector<std::string>& m_log;
    std::string m_strName;
};

class PropertySheets : public wndtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ScriptedUser::Reset();
        m_sheet.AddPage(&m_count);
        m_sheet.AddPage(&m_plain);
    }
    void TearDown() override
    {
        ScriptedUser::Reset();
        WindowTest::TearDown();
    }
    // A click on the tab as the user gives it.
    void ClickTab(int nTab)
    {
        CRect rc;
        m_sheet.GetTabControl()->GetItemRect(nTab, &rc);
        // Sent, not posted, so the switch has been made or refused when this returns.
        m_sheet.GetTabControl()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y));
    }
    void TypeCount(const char* pszText) { m_count.GetDlgItem(IDC_COUNT)->SetWindowText(pszText); }

    // Members are destroyed in reverse order: first the sheet, which refers to the pages, then the
    // pages, which refer to the log. Keep this order.
    std::vector<std::string> m_log;
    LogPage m_count{m_log, "count", IDD_PAGE_COUNT};
    LogPage m_plain{m_log, "plain", IDD_PAGE_PLAIN, IDS_PLAIN};
    CPropertySheet m_sheet{"Settings"};
};

TEST_F(PropertySheets, OkAppliesThePagesMadeSoFarAndEndsTheModalSheet)
{
    ScriptedUser::AnswerDialog(IDOK);
    EXPECT_EQ(m_sheet.DoModal(), IDOK);
    // The plain page was never shown, so it has no window and is not asked to apply.
    EXPECT_EQ(m_log, (std::vector<std::string>{"count:set", "count:kill", "count:apply"}));
    EXPECT_EQ(ScriptedUser::Questions().back(), "Dialog: Settings");
    EXPECT_EQ(m_sheet.m_hWnd, nullptr);
    EXPECT_EQ(m_count.m_hWnd, nullptr);
    m_log.clear();
    // The same sheet and pages can be run again after the windows are gone. Cancel asks the page
    // first and then resets it, with no "kill".
    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);  // no answer: the user cancels
    EXPECT_EQ(m_log, (std::vector<std::string>{"count:set", "count:query", "count:reset"}));
}

TEST_F(PropertySheets, TabsSwitchPagesWithTheActivePagesConsent)
{
    ASSERT_TRUE(m_sheet.Create());
    EXPECT_EQ(m_sheet.GetTabControl()->GetItemCount(), 2);
    EXPECT_EQ(m_plain.m_hWnd, nullptr);  // made when first shown
    CString strTab;
    TCITEM item{TCIF_TEXT, 0, 0, nullptr, 0, 0, 0};
    char szText[32] = {};
    item.pszText = szText;
    // GetItem writes into the caller's buffer, up to this size.
    item.cchTextMax = sizeof szText;
    m_sheet.GetTabControl()->GetItem(1, &item);
    EXPECT_STREQ(szText, kPlainCaption);

    ClickTab(1);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
    EXPECT_TRUE(m_plain.IsWindowVisible());
    EXPECT_FALSE(m_count.IsWindowVisible());
    CRect rcArea, rcPage;
    m_plain.GetWindowRect(&rcPage);
    m_sheet.GetTabControl()->GetWindowRect(&rcArea);
    EXPECT_TRUE(rcArea.PtInRect(rcPage.TopLeft()));

    ClickTab(0);
    TypeCount("seven");  // the count page does not let go of a text that is no number
    ClickTab(1);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
    // The tab control must go back to the old tab as well, or it would show a selection the sheet
    // does not have.
    EXPECT_EQ(m_sheet.GetTabControl()->GetCurSel(), 0);
    EXPECT_FALSE(m_sheet.SetActivePage(1));
    // An unknown button is refused without asking the page, so it adds nothing to the log.
    EXPECT_FALSE(m_sheet.PressButton(99));
    m_sheet.PressButton(PSBTN_OK);
    EXPECT_TRUE(m_sheet.IsWindowVisible());  // OK refused too
    TypeCount("7");
    EXPECT_TRUE(m_sheet.SetActivePage(&m_plain));
    EXPECT_EQ(m_count.m_nCount, 7);
    // The last four "count:kill" entries are the refused tab click, the refused SetActivePage, the
    // refused OK, and the switch that succeeds once the text is "7".
    EXPECT_EQ(m_log, (std::vector<std::string>{"count:set", "count:kill", "plain:set", "plain:kill", "count:set",
                                               "count:kill", "count:kill", "count:kill", "count:kill", "plain:set"}));
}

TEST_F(PropertySheets, ApplyFollowsTheModifiedPagesAndCancelCanBeRefused)
{
    ASSERT_TRUE(m_sheet.Create());
    CWnd* pApply = m_sheet.GetDlgItem(ID_APPLY_NOW);
    ASSERT_NE(pApply, nullptr);
    EXPECT_FALSE(pApply->IsWindowEnabled());
    m_sheet.SendMessage(WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), reinterpret_cast<LPARAM>(pApply->m_hWnd));
    EXPECT_EQ(m_log, (std::vector<std::string>{"count:set"}));  // a disabled Apply is not clicked
    m_count.SetModified();
    EXPECT_TRUE(pApply->IsWindowEnabled());
    // The page is asked to let go and then to apply, yet stays active, so no second "count:set"
    // follows.
    m_sheet.SendMessage(WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), reinterpret_cast<LPARAM>(pApply->m_hWnd));
    EXPECT_FALSE(pApply->IsWindowEnabled());
    EXPECT_FALSE(m_count.IsModified());
    EXPECT_TRUE(m_sheet.IsWindowVisible());

    m_count.m_bMayCancel = FALSE;
    // Escape in the page's edit goes to the sheet's Cancel, which the page refuses.
    ::PostMessage(m_count.GetDlgItem(IDC_COUNT)->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    // The posted key takes effect only when the queue is pumped.
    platform::PumpWaitingMessages(10);
    EXPECT_TRUE(m_sheet.IsWindowVisible());
    m_count.m_bMayCancel = TRUE;
    ::PostMessage(m_count.GetDlgItem(IDC_COUNT)->m_hWnd, WM_KEYDOWN, VK_RETURN, 0);  // Enter: the sheet's OK
    platform::PumpWaitingMessages(10);
    EXPECT_FALSE(m_sheet.IsWindowVisible());
    // The refused Cancel leaves a "query" without a "reset"; the last "kill" and "apply" come from
    // Enter.
    EXPECT_EQ(m_log, (std::vector<std::string>{"count:set", "count:kill", "count:apply", "count:query", "count:kill",
                                               "count:apply"}));
}

TEST_F(PropertySheets, PagesComeAndGoAndBadSheetsAreNotMade)
{
    ASSERT_TRUE(m_sheet.Create());
    // The page object belongs to the fixture, so only its window goes and it can be added again
    // below.
    m_sheet.RemovePage(&m_count);  // the active one: the next takes its place
    EXPECT_EQ(m_sheet.GetPageCount(), 1);
    EXPECT_EQ(m_sheet.GetActivePage(), &m_plain);
    EXPECT_EQ(m_count.m_hWnd, nullptr);
    EXPECT_EQ(m_sheet.GetTabControl()->GetItemCount(), 1);
    m_sheet.AddPage(&m_count);
    EXPECT_EQ(m_sheet.GetTabControl()->GetItemCount(), 2);
    EXPECT_EQ(m_sheet.GetPage(5), nullptr);

    CPropertySheet empty("Empty");
    EXPECT_EQ(empty.DoModal(), -1);
    std::vector<std::string> log;
    // No resource has the id 999, so this page's template cannot be found.
    LogPage missing(log, "missing", 999);
    LogPage popup(log, "popup", IDD_PAGE_POPUP);
    // Each page gets a sheet of its own, so one failure cannot hide the other.
    for (LogPage* pBad : {&missing, &popup}) {
        CPropertySheet bad("Bad");
        bad.AddPage(pBad);
        EXPECT_EQ(bad.DoModal(), -1);
        EXPECT_EQ(bad.m_hWnd, nullptr);
    }
}

}  // namespace
