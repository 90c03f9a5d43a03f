/*
 * Exercises the tool bar, status bar, status box, gradient painter and small window helpers. The
 * Bars fixture gives each of its tests a fresh visible parent, whose message map decides the state
 * of the bars' elements when they ask for it on idle. The painter and the truncation are tested
 * without any window. The last test puts a tool bar and an XML tree together and compares the
 * parent's picture with a stored one.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "dialogs/bars/CDlgToolBar.h"
#include "dialogs/bars/QVDC.h"
#include "dialogs/bars/StatusBox.h"
#include "dialogs/bars/WindowFunctions.h"
#include "dialogs/files/XMLTree.h"
#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/wnd/WndApi.h"
#include "platform/gdi/CImageDC.h"
#include "platform/win/Resource.h"
#include "tests/dialogs/files/XmlTestSupport.h"
#include "tests/platform/afx/dlg/DlgTestSupport.h"
#include "tests/platform/win/WinTestSupport.h"
#include "tests/support/Fixtures.h"

namespace ZQ {
namespace {

constexpr UINT ID_OPEN = 34001;
constexpr UINT ID_SAVE = 34002;
constexpr UINT IDS_READY = 34003;
const char kReady[] = "Ready to load";
// The length leaves out the terminating NUL.
const platform::ResourceEntry kResources[] = {{RT_STRING, MAKEINTRESOURCE(IDS_READY), kReady, sizeof kReady - 1}};
const platform::ResourceTable kResourceTable(kResources, std::size(kResources));

// A dialog-like parent that decides the bars' elements: Open is checked, Save has no handler at all.
class Parent : public CWnd {
public:
    // Counts how often a bar asked about Open.
    int m_nUpdates = 0;

protected:
    // Empty but needed: the update handler sets only the check and not the enabled state, so the
    // bar looks for a command handler and would disable Open if it found none.
    void OnOpen() {}
    void OnUpdateOpen(CCmdUI* pCmdUI)
    {
        ++m_nUpdates;
        pCmdUI->SetCheck(1);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Parent, CWnd)
    ON_COMMAND(ID_OPEN, OnOpen)
    ON_UPDATE_COMMAND_UI(ID_OPEN, OnUpdateOpen)
END_MESSAGE_MAP()

class Bars : public testing::Test {
protected:
    void SetUp() override
    {
        platform::RegisterControlClasses();
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 240, 160), nullptr, 0));
    }
    void TearDown() override { platform::DestroyAllWindows(); }

    Parent m_parent;
};

TEST_F(Bars, DialogBarsAskTheirParentOnlyWhileVisible)
{
    CDlgToolBar tools;
    ASSERT_TRUE(tools.Create(&m_parent));
    const UINT ids[] = {ID_OPEN, ID_SAVE};
    tools.SetButtons(ids, 2);
    // TRUE asks for elements without a handler to be disabled, which hits Save.
    EXPECT_EQ(tools.OnIdleUpdateCmdUI(TRUE, 0), 0);
    EXPECT_EQ(tools.GetButtonStyle(0), static_cast<UINT>(TBBS_CHECKED));
    EXPECT_EQ(tools.GetButtonStyle(1), static_cast<UINT>(TBBS_DISABLED));
    tools.ShowWindow(SW_HIDE);
    // Clearing the check by hand makes a further update visible: had the hidden bar asked its
    // parent, Open would be checked again.
    tools.SetButtonStyle(0, TBBS_BUTTON);
    tools.OnIdleUpdateCmdUI(TRUE, 0);
    EXPECT_EQ(tools.GetButtonStyle(0), static_cast<UINT>(TBBS_BUTTON));

    CDlgStatusBar status;
    ASSERT_TRUE(status.Create(&m_parent));
    status.SetIndicators(ids, 2);
    status.OnIdleUpdateCmdUI(FALSE, 0);
    // A status pane shows a check by popping out.
    EXPECT_TRUE(status.GetPaneStyle(0) & SBPS_POPOUT);
    EXPECT_FALSE(status.GetPaneStyle(1) & SBPS_DISABLED);  // without bDisableIfNoHndler
    // One question came from the visible tool bar and one from the status bar; the hidden tool bar
    // added none.
    EXPECT_EQ(m_parent.m_nUpdates, 2);
}

TEST_F(Bars, AStatusBoxShowsStringsByIdAndKeepsItsTextForMissingOnes)
{
    StatusBox box;
    box.SetMessageID(IDS_READY);  // no window yet: nothing
    ASSERT_TRUE(box.Create(WS_VISIBLE, CRect(0, 130, 240, 150), &m_parent, 5));
    box.SetMessageID(IDS_READY);
    CString strText;
    box.GetWindowText(strText);
    EXPECT_STREQ(strText.GetString(), kReady);
    // No string has this id, so the earlier text stays.
    box.SetMessageID(IDS_READY + 1000);
    box.GetWindowText(strText);
    EXPECT_STREQ(strText.GetString(), kReady);
}

TEST(QVDC, GradientRunsPixelByPixelFromLeftToRight)
{
    CImageDC dc(12, 4, RGB(9, 9, 9));
    QVDC painter(&dc);
    // The fill covers 0 to 10 across and 0 to 3 down, right and bottom excluded. The end colour's
    // weight is x / right, 5 / 10 at pixel 5, and the fraction of the mixed colour is cut off.
    painter.GradientFill(CRect(5, 1, 10, 3), RGB(0, 190, 0), RGB(0, 255, 0));  // left and top are not used
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 190, 0));
    EXPECT_EQ(dc.GetPixel(5, 2), RGB(0, 222, 0));  // 190 * 0.5 + 255 * 0.5 = 222.5
    EXPECT_EQ(dc.GetPixel(9, 1), RGB(0, 248, 0));  // 190 * 0.1 + 255 * 0.9 = 248.5
    EXPECT_EQ(dc.GetPixel(10, 0), RGB(9, 9, 9));
    EXPECT_EQ(dc.GetPixel(0, 3), RGB(9, 9, 9));
    // A painter without a device context must do nothing.
    QVDC none;
    none.GradientFill(CRect(0, 0, 5, 5), 0, 0);
}

// Down means towards minus infinity, not towards zero: -1.25 with one decimal scales to -12.5,
// drops to -13 and gives -1.3. Negative decimals cut before the point: 1234 with -2 becomes 12.34,
// then 12, then 1200.
TEST(WindowFunctions, TruncateMovesDownToTheDecimals)
{
    const struct {
        double x;
        int n;
        double expected;
    } cases[] = {{2.999, 2, 2.99}, {-1.25, 1, -1.3}, {0.5, 0, 0.0}, {-0.5, 0, -1.0}, {1234.0, -2, 1200.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(qvTruncate(c.x, c.n), c.expected, 1e-12) << c.x << " " << c.n;
}

// Decimals far beyond what a double holds, either way: a finite value stays finite.
TEST(WindowFunctions, TruncateKeepsFiniteValuesFiniteForAnyDecimals)
{
    constexpr double kMax = std::numeric_limits<double>::max();
    // For -1.5 with -400 the next multiple below is -10^400, which no double holds, so the result
    // stops at the lowest finite value. For -1e-300 with 310 the factor alone overflows although
    // the product would be only about -1e10, and the value is returned unchanged.
    const struct {
        double x;
        int n;
        double expected;
    } cases[] = {{1e300, 10, 1e300},   {1.5, 400, 1.5},  {1.5, -400, 0.0},         {-1.5, -400, -kMax},
                 {0.0, 400, 0.0},      {kMax, 0, kMax},  {-kMax, -308, -kMax},     {1.5, INT_MIN, 0.0},
                 {1.5, INT_MAX, 1.5},  {-1e-300, 310, -1e-300}};
    for (const auto& c : cases)
        EXPECT_EQ(qvTruncate(c.x, c.n), c.expected) << c.x << " " << c.n;
    // The decimals crowd around 308, where powers of ten leave the range of a double, and include
    // INT_MIN, whose negation does not fit an int.
    for (const double x : {kMax, 1e300, 1.5, 1e-300, std::numeric_limits<double>::denorm_min()})
        for (const double signedX : {x, -x})
            for (const int n : {INT_MIN, -400, -309, -308, -300, -20, 0, 20, 300, 308, 309, 400, INT_MAX})
                EXPECT_TRUE(std::isfinite(qvTruncate(signedX, n))) << signedX << " " << n;
    // Only finite input promises a finite result; NaN stays NaN.
    EXPECT_TRUE(std::isnan(qvTruncate(std::nan(""), 2)));
}

TEST_F(Bars, MenuItemsAreFoundByTheirExactTextAndWindowsMoveInTheirParent)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, ID_OPEN, "&Open");
    menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
    menu.AppendMenu(MF_STRING, ID_SAVE, "Save");
    // The ampersand is part of the text compared. The separator holds position 1, so Save is found
    // at 2.
    EXPECT_EQ(qvFindMenuItem(&menu, "Open"), -1);
    EXPECT_EQ(qvFindMenuItem(&menu, "&Open"), 0);
    EXPECT_EQ(qvFindMenuItem(&menu, "Save"), 2);
    EXPECT_EQ(qvFindMenuItem(&menu, "save"), -1);
    EXPECT_EQ(qvFindMenuItem(nullptr, "Save"), -1);

    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "child", WS_VISIBLE, CRect(10, 20, 50, 40), &m_parent, 9));
    // The offset is added to the place within the parent and the size is kept: 10 + 5 = 15 and 20
    // - 3 = 17, still 40 by 20.
    qvMoveWindow(&child, &m_parent, 5, -3);
    CRect rc;
    child.GetWindowRect(&rc);
    m_parent.ScreenToClient(&rc);
    EXPECT_EQ(rc, CRect(15, 17, 55, 37));
    // With either window null the call moves nothing.
    qvMoveWindow(&child, nullptr, 5, 5);
    qvMoveWindow(nullptr, &m_parent, 5, 5);
    child.GetWindowRect(&rc);
    m_parent.ScreenToClient(&rc);
    EXPECT_EQ(rc, CRect(15, 17, 55, 37));
}

TEST_F(Bars, AToolBarOverAnXmlTreeLooksAsTheReference)
{
    wintest::TempFolder folder;
    folder.Write("tree.xml", ZQ::test::ReadFixture("dialogs/tree.xml"));
    // Declared before the tree, so that the file outlives the tree it is attached to.
    xmltest::ItemFile file(folder.System("tree.xml").c_str());
    CDlgToolBar tools;
    ASSERT_TRUE(tools.Create(&m_parent));
    // The separator takes index 1, which is why the texts go to 0 and 2.
    const UINT ids[] = {ID_OPEN, ID_SEPARATOR, ID_SAVE};
    tools.SetButtons(ids, 3);
    tools.SetButtonText(0, "Open");
    tools.SetButtonText(2, "Save");
    tools.OnIdleUpdateCmdUI(TRUE, 0);
    XMLTree tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | WS_BORDER | TVS_HASLINES | TVS_HASBUTTONS, CRect(4, 30, 236, 156), &m_parent, 7));
    tree.AttachFile(&file);
    ASSERT_TRUE(tree.Load());
    tree.InitExpand();
    CString strPath("A\\B\\first");
    tree.SelectItem(tree.GetItemHandle(strPath));
    dlgtest::ExpectMatchesReference(m_parent.m_hWnd, "xmltree-toolbar.png");
    // The nodes the tree hands out are owned here and freed when the test ends.
    std::vector<std::unique_ptr<XMLNode>> nodes;
    tree.DoForAll(0);
    for (const char* pszPath : {"A\\B\\first", "A\\second"}) {
        CString strNode(pszPath);
        nodes.emplace_back(tree.GetNode(tree.GetItemHandle(strNode)));
    }
}

}  // namespace
}  // namespace ZQ
