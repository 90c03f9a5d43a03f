// The control bars: layout and painting shared by both kinds, the tool bar's buttons and the status bar's panes.
#include <algorithm>

#include "platform/afx/dlg/CStatusBar.h"
#include "platform/afx/dlg/CToolBar.h"
#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/wnd/WndApi.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/DCScope.h"

// Lays out, paints and updates both bars from one list of items, each with an id, a style and a
// text. Layout works out the rectangles afresh whenever painting, hit testing or a repaint of one
// item needs them, asking the derived class for each width. Command state comes in through
// UpdateItems: every item with a command is put to the target's handlers, and their answers become
// style bits and texts. A click on a tool bar button goes the other way, as WM_COMMAND to the
// parent.
IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {

// The bars' font, as the dialogs' ("MS Sans Serif" falls back to the default face where it is missing).
constexpr int kFontTenths = 80;
constexpr const char* kFontFace = "MS Sans Serif";
// Spacing in pixels: around a label, the width of a tool bar separator, the least width of an element.
constexpr int kItemMargin = 6;
constexpr int kSeparatorWidth = 8;
constexpr int kMinItemWidth = 23;
// Kept free at the left, top and bottom of the items, and at the right when a stretching pane
// takes up the rest.
constexpr int kBarInset = 2;

void FillRect(CDC& dc, const CRect& rc, COLORREF crColor)
{
    CBrush brush(crColor);
    dc.FillRect(&rc, &brush);
}

// Runs the element through the target's update handlers and gives back what they asked for.
CBarCmdUI UpdateItem(CControlBar* pBar, CCmdTarget* pTarget, BOOL bDisableIfNoHndler, UINT nID, int nIndex, int nCount)
{
    CBarCmdUI state;
    state.m_nID = nID;
    state.m_nIndex = static_cast<UINT>(nIndex);
    state.m_nIndexMax = static_cast<UINT>(nCount);
    state.m_pOther = pBar;
    // The handlers only record their answers in this local object; the bar changes later, when
    // UpdateItems reads them.
    state.DoUpdate(pTarget, bDisableIfNoHndler);
    return state;
}

}  // namespace

// Besides the value, this sets the flag that marks the enabled state as settled by a handler.
void CBarCmdUI::Enable(BOOL bOn)
{
    m_bEnable = bOn;
    m_bEnableChanged = TRUE;
}

// A recorded 0 is not the same as no answer: 0 clears the check mark, while no answer leaves it as
// it was.
void CBarCmdUI::SetCheck(int nCheck) { m_nCheck = nCheck; }
void CBarCmdUI::SetText(LPCTSTR lpszText) { m_strText = CString(lpszText); }

// ---- CControlBar --------------------------------------------------------------------------------------------

BOOL CControlBar::CreateBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID, int nHeight)
{
    // The bar's place is worked out from the parent's client area, so a live parent is required.
    if (!pParentWnd || !::IsWindow(pParentWnd->GetSafeHwnd()))
        return FALSE;
    // Made only once; CStatusBar::Create has already made it by now, to measure its height.
    if (!m_font.GetSafeHandle())
        m_font.CreatePointFont(kFontTenths, kFontFace);
    CRect rcParent;
    pParentWnd->GetClientRect(&rcParent);
    // In a parent 400 high, a bar of 24 with CBRS_ALIGN_BOTTOM starts at 376; without that bit it
    // starts at 0.
    const int top = (dwStyle & CBRS_ALIGN_BOTTOM) ? rcParent.bottom - nHeight : 0;
    const CRect rc(0, top, rcParent.Width(), top + nHeight);
    // The alignment bits have done their work in choosing the top and are removed, so that the
    // window doesn't receive them as styles.
    return CWnd::Create(nullptr, "", (dwStyle | WS_CHILD) & ~(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM), rc, pParentWnd, nID);
}

// An index out of range gives 0, which is also ID_SEPARATOR, so the answer alone doesn't prove
// that the item exists.
UINT CControlBar::GetItemID(int nIndex) const
{
    return IsValidIndex(nIndex) ? m_aItems[static_cast<std::size_t>(nIndex)].nID : 0;
}

int CControlBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_aItems[static_cast<std::size_t>(i)].nID == nIDFind)
            return i;
    return -1;
}

// Returns one rectangle per item, in item order. With a client width of 400 and widths of 0, 60
// and 40, the stretching pane gets 400 - 4 - 100 = 296, and the items span 2 to 298, 298 to 358
// and 358 to 398.
std::vector<CRect> CControlBar::Layout() const
{
    CRect rcClient(0, 0, 0, 0);
    // Before the window exists the client area counts as empty, so texts are still measured but
    // the rectangles have no height.
    if (m_hWnd)
        GetClientRect(&rcClient);
    // Serves only for measuring text, so a layout needs no paint in progress.
    CImageDC dc(1, 1);
    std::vector<int> aWidths;
    int nFixed = 0, nStretching = 0;
    {
        const platform::ScopedSelection font(dc, m_font.GetSafeHandle() ? const_cast<CFont*>(&m_font) : nullptr);
        for (const Item& item : m_aItems) {
            aWidths.push_back(ItemWidth(dc, item));
            nFixed += aWidths.back();
            // A width of 0 is the mark of a stretching item, not a real width.
            nStretching += aWidths.back() == 0 ? 1 : 0;
        }
    }
    // When the fixed items alone are wider than the bar, the share stays at 0 instead of going
    // negative. Several stretching items share equally, and the division's remainder stays free at
    // the right.
    const int nShare = nStretching ? std::max(0, rcClient.Width() - 2 * kBarInset - nFixed) / nStretching : 0;
    std::vector<CRect> aRects;
    int x = kBarInset;
    for (const int cx : aWidths) {
        const int nWidth = cx == 0 ? nShare : cx;
        aRects.emplace_back(x, kBarInset, x + nWidth, std::max<int>(kBarInset, rcClient.bottom - kBarInset));
        x += nWidth;
    }
    return aRects;
}

// Lays out the whole bar to answer for one item; a loop over the items should call Layout once, as
// OnPaint does.
void CControlBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (!lpRect)
        return;
    *lpRect = IsValidIndex(nIndex) ? Layout()[static_cast<std::size_t>(nIndex)] : CRect(0, 0, 0, 0);
}

void CControlBar::DrawItemText(CDC& dc, const CString& strText, const CRect& rc, bool bCenter, bool bEnabled) const
{
    if (strText.IsEmpty())
        return;
    const platform::ScopedSelection font(dc, const_cast<CFont*>(&m_font));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    const CSize size = dc.GetTextExtent(strText);
    // A label 30 wide in a button of 42 starts 6 pixels in when centred; a left-aligned one starts
    // 3 pixels in.
    const int x = bCenter ? rc.left + (rc.Width() - size.cx) / 2 : rc.left + kItemMargin / 2;
    dc.TextOut(x, rc.top + (rc.Height() - size.cy) / 2, strText);
}

void CControlBar::InvalidateItem(int nIndex)
{
    if (!m_hWnd || !IsValidIndex(nIndex))
        return;
    CRect rc;
    GetItemRect(nIndex, &rc);
    InvalidateRect(&rc, TRUE);
}

BOOL CControlBar::SetItemText(int nIndex, LPCTSTR lpszText, BOOL bUpdate)
{
    if (!IsValidIndex(nIndex))
        return FALSE;
    CString& strText = m_aItems[static_cast<std::size_t>(nIndex)].strText;
    // An unchanged text causes no repaint, so update handlers may set the same text over and over
    // without flicker.
    if (strText != CString(lpszText)) {
        strText = lpszText;
        if (bUpdate && m_hWnd)
            Invalidate();  // a text changes the widths of the elements after it
    }
    return TRUE;
}

CString CControlBar::GetItemText(int nIndex) const
{
    return IsValidIndex(nIndex) ? m_aItems[static_cast<std::size_t>(nIndex)].strText : CString();
}

UINT CControlBar::GetItemStyle(int nIndex) const
{
    return IsValidIndex(nIndex) ? m_aItems[static_cast<std::size_t>(nIndex)].nStyle : 0;
}

void CControlBar::SetItemStyle(int nIndex, UINT nStyle)
{
    if (!IsValidIndex(nIndex) || m_aItems[static_cast<std::size_t>(nIndex)].nStyle == nStyle)
        return;
    m_aItems[static_cast<std::size_t>(nIndex)].nStyle = nStyle;
    InvalidateItem(nIndex);
}

// The two masks are the bar's own bits for disabled and checked. A handler that only calls
// Enable(FALSE) on a checked button adds nDisabled and leaves nChecked alone.
void CControlBar::UpdateItems(CCmdTarget* pTarget, BOOL bDisableIfNoHndler, UINT nDisabled, UINT nChecked)
{
    for (int i = 0; i < GetCount(); ++i) {
        const Item& item = m_aItems[static_cast<std::size_t>(i)];
        if (item.nID == ID_SEPARATOR)
            continue;  // separators, and buttons without a command: nothing to ask
        const CBarCmdUI state = UpdateItem(this, pTarget, bDisableIfNoHndler, item.nID, i, GetCount());
        UINT nStyle = item.nStyle;
        if (state.m_bEnable)
            nStyle = *state.m_bEnable ? (nStyle & ~nDisabled) : (nStyle | nDisabled);
        if (state.m_nCheck)
            nStyle = *state.m_nCheck ? (nStyle | nChecked) : (nStyle & ~nChecked);
        SetItemStyle(i, nStyle);
        if (state.m_strText)
            SetItemText(i, *state.m_strText, TRUE);
    }
}

void CToolBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateItems(pTarget, bDisableIfNoHndler, TBBS_DISABLED, TBBS_CHECKED);
}

// A disabled pane is painted without its text, so a handler hides an indicator by disabling it.
void CStatusBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateItems(pTarget, bDisableIfNoHndler, SBPS_DISABLED, SBPS_POPOUT);
}

void CControlBar::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* pDC = BeginPaint(&ps);
    if (pDC) {
        CRect rc;
        GetClientRect(&rc);
        FillRect(*pDC, rc, ::GetSysColor(COLOR_BTNFACE));
        const std::vector<CRect> aRects = Layout();
        for (std::size_t i = 0; i < m_aItems.size(); ++i)
            PaintItem(*pDC, m_aItems[i], aRects[i]);
    }
    // Called even when no context was given, to keep it paired with BeginPaint.
    EndPaint(&ps);
}

// ---- CToolBar -----------------------------------------------------------------------------------------------

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) { return CreateBar(pParentWnd, dwStyle, nID, kHeight); }

// Replaces the whole list, so earlier texts and styles are lost. A null array makes nIDCount
// default items, to be filled in later.
BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0)
        return FALSE;
    m_aItems.assign(static_cast<std::size_t>(nIDCount), Item{});
    for (int i = 0; lpIDArray && i < nIDCount; ++i) {
        Item& item = m_aItems[static_cast<std::size_t>(i)];
        item.nID = lpIDArray[i];
        item.nStyle = item.nID == ID_SEPARATOR ? TBBS_SEPARATOR : TBBS_BUTTON;
    }
    if (m_hWnd)
        Invalidate();
    return TRUE;
}

int CToolBar::ItemWidth(CDC& dc, const Item& item) const
{
    if (item.nStyle & TBBS_SEPARATOR)
        return kSeparatorWidth;
    // A button without text gets the least width, 23; a label of 40 pixels gets 40 + 12 = 52.
    return std::max(kMinItemWidth, dc.GetTextExtent(item.strText).cx + 2 * kItemMargin);
}

void CToolBar::PaintItem(CDC& dc, const Item& item, const CRect& rc) const
{
    if (item.nStyle & TBBS_SEPARATOR) {
        // A separator from 2 to 10 has its one-pixel line at 6.
        const int x = rc.left + rc.Width() / 2;
        FillRect(dc, CRect(x, rc.top + 2, x + 1, rc.bottom - 2), platform::kControlFrame);
        return;
    }
    // Filled before the frame and the text are drawn, which it would otherwise cover.
    if (item.nStyle & TBBS_CHECKED)
        FillRect(dc, rc, ::GetSysColor(COLOR_WINDOW));
    platform::FrameRect(dc, rc, platform::kControlFrame);
    DrawItemText(dc, item.strText, rc, true, !(item.nStyle & TBBS_DISABLED));
}

void CToolBar::OnLButtonUp(UINT, CPoint point)
{
    const std::vector<CRect> aRects = Layout();
    for (std::size_t i = 0; i < aRects.size(); ++i) {
        Item& item = m_aItems[i];
        if (!aRects[i].PtInRect(point) || (item.nStyle & (TBBS_SEPARATOR | TBBS_DISABLED)) || item.nID == 0)
            continue;
        // Toggled before the command is sent, so that the parent's handler already finds the new
        // state.
        if (item.nStyle & TBBS_CHECKBOX)
            SetItemStyle(static_cast<int>(i), item.nStyle ^ TBBS_CHECKED);
        // The last use of the item: the handler may call SetButtons and replace the list it lives
        // in.
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_COMMAND, MAKEWPARAM(item.nID, BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
        return;
    }
}

// ---- CStatusBar ---------------------------------------------------------------------------------------------

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // The font must exist before CreateBar runs, because the height passed to it is measured with
    // this font.
    if (!m_font.GetSafeHandle())
        m_font.CreatePointFont(kFontTenths, kFontFace);
    int nHeight = 0;
    {
        CImageDC dc(1, 1);
        const platform::ScopedSelection font(dc, &m_font);
        // A text height of 13 gives a bar of 13 + 4 + 6 = 23.
        nHeight = dc.GetTextExtent("Ag", 2).cy + 2 * kBarInset + kItemMargin;
    }
    return CreateBar(pParentWnd, dwStyle, nID, nHeight);
}

// FALSE has two meanings: with a bad count or array nothing changes, while with a missing string
// all the panes are set up anyway.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0 || (nIDCount > 0 && !lpIDArray))
        return FALSE;
    m_aItems.assign(static_cast<std::size_t>(nIDCount), Item{});
    BOOL bAllFound = TRUE;
    for (int i = 0; i < nIDCount; ++i) {
        Item& item = m_aItems[static_cast<std::size_t>(i)];
        item.nID = lpIDArray[i];
        // A separator id makes the borderless pane that takes the free width, and no string is
        // loaded for it.
        item.nStyle = item.nID == ID_SEPARATOR ? (SBPS_STRETCH | SBPS_NOBORDERS) : SBPS_NORMAL;
        if (item.nID != ID_SEPARATOR && !item.strText.LoadString(item.nID))
            bAllFound = FALSE;  // the pane stays, blank
    }
    if (m_hWnd)
        Invalidate();
    return bAllFound;
}

int CStatusBar::ItemWidth(CDC& dc, const Item& item) const
{
    // Asks Layout for a share of the free width. Other panes are at least kMinItemWidth wide, so
    // they can't be taken for stretching ones.
    if (item.nStyle & SBPS_STRETCH)
        return 0;
    return std::max(kMinItemWidth, dc.GetTextExtent(item.strText).cx + 2 * kItemMargin);
}

void CStatusBar::PaintItem(CDC& dc, const Item& item, const CRect& rc) const
{
    if (!(item.nStyle & SBPS_NOBORDERS))
        platform::FrameRect(dc, rc, platform::kControlFrame);
    if (!(item.nStyle & SBPS_DISABLED))
        DrawItemText(dc, item.strText, rc, false, true);
}
