/*
 * Draws a title bar that opens and closes one page beneath it. A click goes to
 * ChangeExpansionState, which makes the page's window if needed, has the panel shift the panes
 * below, then shows or hides the page and flips the open flag. Create has to run first, because it
 * stores the view, panel and index on which the toggle relies.
 */
#include "generation/Generation.h"

#include "dialogs/pages/Pane.h"

#include "dialogs/bars/QVDC.h"
#include "dialogs/bars/WindowFunctions.h"
#include "dialogs/pages/CQVPropertyPage.h"
#include "dialogs/pages/PropertyPanel.h"
#include "platform/afx/wnd/WindowDC.h"
#include "platform/afx/wnd/WndApi.h"

namespace ZQ {

namespace {

// One class for every pane of the process, on a white background. The headless window layer has no cursors or
// icons, so none are given.
LPCTSTR PaneClass()
{
    static const LPCTSTR s_pszClass =
        AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return s_pszClass;
}

}  // namespace

BEGIN_MESSAGE_MAP(Pane, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

Pane::Pane(CWnd*) {}

Pane::~Pane()
{
    // The page dies with its pane, so a caller must neither delete it nor hand it to a second
    // pane.
    delete m_pPage;
}

Pane* Pane::Construct(CQVPropertyPage* pPage)
{
    auto* pPane = new Pane;
    pPane->m_pPage = pPage;
    return pPane;
}

int Pane::Create(PropertyPanel* pPanel, CFormView* pView, CRect& rect, int nIndex)
{
    m_pView = pView;
    m_pPanel = pPanel;
    m_nIndex = nIndex;
    if (!CreateEx(0, PaneClass(), kWindowName, WS_CHILD | WS_VISIBLE | WS_BORDER, rect, pView, kPaneId))
        return 0;
    ShowWindow(SW_SHOW);
    DisplayTitle();
    return rect.Height();
}

BOOL Pane::CanExpand()
{
    // An open pane passes this test too; Expand turns it away itself.
    return IsVisible() && m_pPage;
}

BOOL Pane::IsVisible() const
{
    // Tests the child style and not WS_VISIBLE, so a pane hidden by Show still counts.
    return GetSafeHwnd() && (GetStyle() & WS_CHILD);
}

void Pane::ChangeExpansionState()
{
    if (!m_pPanel || !m_pPage)
        return;
    CWnd* pToggle = GetSafeHwnd() ? GetDlgItem(kToggleId) : nullptr;
    if (!m_pPage->GetSafeHwnd() && !m_pPage->CreateChild(m_pView))
        return;
    CRect rcPage;
    m_pPage->GetWindowRect(&rcPage);
    const int h = rcPage.Height();
    // The panel shifts just the panes with a higher index, so this pane's own rectangle still
    // holds when it is read below. A page 120 high sends 120 on opening and -120 on closing.
    m_pPanel->OnExpand(m_nIndex, m_bExpanded ? -h : h);
    if (m_bExpanded) {
        if (pToggle)
            pToggle->SetWindowText(kClosedMark);
        m_pPage->ShowWindow(SW_HIDE);
    }
    else {
        if (pToggle)
            pToggle->SetWindowText(kOpenMark);
        CRect rcPane;
        GetWindowRect(&rcPane);
        // GetWindowRect answers screen coordinates, but a child window is moved in its parent's
        // client coordinates. The page keeps its left edge and size; its top becomes the pane's
        // bottom.
        if (m_pView) {
            m_pView->ScreenToClient(&rcPane);
            m_pView->ScreenToClient(&rcPage);
        }
        m_pPage->MoveWindow(rcPage.left, rcPane.bottom, rcPage.Width(), h, TRUE);
        m_pPage->ShowWindow(SW_SHOW);
    }
    // Flipped last, because the sign of the shift and the branch above depend on the old state.
    m_bExpanded = !m_bExpanded;
}

void Pane::Expand()
{
    if (!IsVisible() || m_bExpanded)
        return;
    ChangeExpansionState();
    // The toggle may have given up without a page window, so the handle is tested again.
    if (m_pPage && m_pPage->GetSafeHwnd()) {
        m_pPage->Invalidate();
        m_pPage->UpdateWindow();
    }
    Invalidate();
    UpdateWindow();
}

void Pane::DisplayTitle()
{
    if (CWnd* pTitle = GetSafeHwnd() ? GetDlgItem(kTitleId) : nullptr)
        pTitle->SetWindowText(m_strTitle);
}

void Pane::SetTitle(const char* pszTitle)
{
    m_strTitle = pszTitle ? pszTitle : "";
    DisplayTitle();
}

void Pane::Shift(int dy)
{
    if (!GetSafeHwnd())
        return;
    qvMoveWindow(this, m_pView, 0, dy);
    if (m_pPage && m_pPage->GetSafeHwnd())
        qvMoveWindow(m_pPage, m_pView, 0, dy);
}

void Pane::Show(int bShow)
{
    if (!GetSafeHwnd())
        return;
    // A closed page keeps its window hidden: showing it would lay it over the panes below.
    if (m_pPage && m_pPage->GetSafeHwnd() && (m_bExpanded || !bShow))
        m_pPage->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void Pane::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    QVDC(&dc).GradientFill(rc, kGradientFrom, kGradientTo);
    dc.SetBkMode(TRANSPARENT);
    // A minus sign, with a vertical stroke over it while the page is closed.
    const int h = rc.bottom - rc.top;
    // With a client height of 24, a is 12 and h / 4 is 6: the bar covers x 12 to 24, as LineTo
    // leaves out its end point, and the stroke crosses its middle at x 18.
    const int a = h / 2;
    dc.MoveTo(a, a);
    dc.LineTo(a + 2 * (h / 4) + 1, a);
    if (!m_bExpanded) {
        dc.MoveTo(a + h / 4, a - h / 4);
        dc.LineTo(a + h / 4, a + h / 4);
    }
    if (!m_strTitle.IsEmpty()) {
        rc.OffsetRect(0, h / 10);
        const CSize size = dc.GetTextExtent(m_strTitle, m_strTitle.GetLength());
        dc.TextOut(rc.left + (rc.Width() - size.cx) / 2, rc.top + (rc.Height() - size.cy) / 2, m_strTitle);
    }
}

void Pane::OnLButtonDown(UINT, CPoint)
{
    Default();
    ChangeExpansionState();
    // The plus or minus sign depends on the open flag, so the bar is redrawn after the toggle.
    Invalidate();
    UpdateWindow();
}

}  // namespace ZQ
