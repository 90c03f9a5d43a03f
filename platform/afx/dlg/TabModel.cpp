// The tab control kind (WC_TABCONTROL): a row of tab headers, one selected, a click on another asking the parent.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/afx/dlg/ControlKinds.h"
#include "platform/afx/dlg/ControlModelTable.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/DCScope.h"

namespace platform::controls {

namespace {

// Tab headers: a row from the top left, each as wide as its text and a margin on either side.
constexpr int kTabMargin = 6;
// The gap left of the first header and above the row. The selected header is drawn taller by the
// same amount, so it reaches the top of the window.
constexpr int kTabOrigin = 2;

// The lParam belongs to the program: it is stored and handed back under TCIF_PARAM and plays no
// part in layout or painting.
struct TabItem {
    std::string strText;
    LPARAM lParam = 0;
};

// The selection is an index into aTabs, or -1 for none, so code that adds or removes tabs must
// move it along with them.
struct TabModel : ControlModel {
    std::vector<TabItem> aTabs;
    int nCurSel = -1;
};

using Tabs = ModelTable<TabModel>;

// The layout is worked out anew from the texts and the font at each call. Painting, clicks and
// TCM_GETITEMRECT all use it, so they agree on where a header lies. A text 30 pixels wide gives a
// header of 30 + 2 * 6 = 42: the first spans x 2 to 44 and the next starts at 44.
std::vector<CRect> TabRects(const TabModel& model)
{
    // Nothing is drawn here; the tiny image only supplies a device context to measure text with.
    CImageDC dc(1, 1);
    const platform::ScopedSelection font(dc, model.pFont);
    std::vector<CRect> aRects;
    // A fixed sample with a capital and a descender gives every header the same height, whatever
    // its own text.
    const int nHeight = dc.GetTextExtent("Ag", 2).cy + kTabMargin;
    int x = kTabOrigin;
    for (const TabItem& item : model.aTabs) {
        const int cx = dc.GetTextExtent(item.strText.c_str(), static_cast<int>(item.strText.size())).cx + 2 * kTabMargin;
        aRects.emplace_back(x, kTabOrigin, x + cx, kTabOrigin + nHeight);
        x += cx;
    }
    return aRects;
}

int HeaderHeight(const TabModel& model)
{
    // The height of a header, whether or not there are tabs.
    TabModel probe;
    // TabRects yields one rectangle per tab, so a single empty tab makes front() valid even for a
    // control without tabs. The bottom counts from the window's top: a text height of 13 gives 2 +
    // 13 + 6 = 21.
    probe.pFont = model.pFont;
    probe.aTabs.emplace_back();
    return TabRects(probe).front().bottom;
}

LRESULT NotifyParentOfTab(HWND hWnd, UINT nCode)
{
    const HWND hParent = ::GetParent(hWnd);
    // SendMessage returns only after the parent has handled the message, so the header can live on
    // the stack. Without a parent the answer is 0, which ClickTab takes as consent.
    NMHDR header{hWnd, static_cast<UINT_PTR>(::GetDlgCtrlID(hWnd)), nCode};
    return hParent ? ::SendMessage(hParent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) : 0;
}

void PaintTabs(HWND hWnd, CDC& dc)
{
    const TabModel model = Tabs::Get(hWnd);
    CRect rc;
    ::GetClientRect(hWnd, &rc);
    Fill(dc, rc, ::GetSysColor(COLOR_BTNFACE));
    const std::vector<CRect> aRects = TabRects(model);
    // The page's frame starts one pixel above the headers' bottom so that both share that row. It
    // goes first, as the headers are painted over it.
    Frame(dc, CRect(rc.left, HeaderHeight(model) - 1, rc.right, rc.bottom), platform::kControlFrame);
    for (std::size_t i = 0; i < aRects.size(); ++i) {
        const bool bSelected = static_cast<int>(i) == model.nCurSel;
        CRect rcTab = aRects[i];
        // Only the painted copy grows. Hit testing keeps the plain rectangles, and a click on the
        // selected header would do nothing anyway.
        if (bSelected)
            rcTab.top -= kTabOrigin;
        Fill(dc, rcTab, ::GetSysColor(bSelected ? COLOR_WINDOW : COLOR_BTNFACE));
        Frame(dc, rcTab, platform::kControlFrame);
        Text(dc, hWnd, model.pFont, rcTab, model.aTabs[i].strText, Align::center);
    }
}

// TCM_INSERTITEM: the index the tab took (the end at most), or -1.
LRESULT InsertTab(HWND hWnd, int nIndex, const TCITEM* pItem)
{
    if (!pItem || nIndex < 0)
        return -1;
    int nAt = -1;
    Tabs::Change(hWnd, [&](TabModel& model) {
        // An index past the end appends: 10 in a control with 3 tabs becomes 3.
        nAt = std::min(nIndex, static_cast<int>(model.aTabs.size()));
        TabItem item;
        if ((pItem->mask & TCIF_TEXT) && pItem->pszText)
            item.strText = pItem->pszText;
        if (pItem->mask & TCIF_PARAM)
            item.lParam = pItem->lParam;
        model.aTabs.insert(model.aTabs.begin() + nAt, item);
        // With nothing selected, the tab at index 0 becomes current, even if the new one went in
        // further along. Otherwise the selection stays on its tab: with 1 selected, an insertion
        // at 1 moves it to 2. The parent is not notified.
        if (model.nCurSel < 0)
            model.nCurSel = 0;
        else if (nAt <= model.nCurSel)
            ++model.nCurSel;
    });
    ::InvalidateRect(hWnd, nullptr, TRUE);
    return nAt;
}

// TCM_GETITEM and TCM_SETITEM: the fields the item's mask names, read or written.
BOOL GetOrSetTab(HWND hWnd, UINT nMsg, int nIndex, TCITEM* pItem)
{
    BOOL bDone = FALSE;
    Tabs::Change(hWnd, [&](TabModel& model) {
        if (!pItem || nIndex < 0 || nIndex >= static_cast<int>(model.aTabs.size()))
            return;
        TabItem& item = model.aTabs[static_cast<std::size_t>(nIndex)];
        // Fields that the mask leaves out keep their values, and so does the text when pszText is
        // null.
        if (nMsg == TCM_SETITEM) {
            if ((pItem->mask & TCIF_TEXT) && pItem->pszText)
                item.strText = pItem->pszText;
            if (pItem->mask & TCIF_PARAM)
                item.lParam = pItem->lParam;
        } else {
            // Reading uses the caller's buffer, whose capacity must be given in cchTextMax.
            if (pItem->mask & TCIF_TEXT)
                CopyText(item.strText, pItem->pszText, pItem->cchTextMax);
            if (pItem->mask & TCIF_PARAM)
                pItem->lParam = item.lParam;
        }
        bDone = TRUE;
    });
    if (bDone && nMsg == TCM_SETITEM)
        ::InvalidateRect(hWnd, nullptr, TRUE);
    return bDone;
}

// TCM_DELETEITEM and TCM_DELETEALLITEMS; the selection follows its tab, or is none when its tab goes.
BOOL DeleteTabs(HWND hWnd, UINT nMsg, int nIndex)
{
    BOOL bDone = FALSE;
    Tabs::Change(hWnd, [&](TabModel& model) {
        if (nMsg == TCM_DELETEALLITEMS) {
            model.aTabs.clear();
            model.nCurSel = -1;
            bDone = TRUE;
            return;
        }
        if (nIndex < 0 || nIndex >= static_cast<int>(model.aTabs.size()))
            return;
        model.aTabs.erase(model.aTabs.begin() + nIndex);
        // No neighbour takes over when the selected tab goes. With 2 selected, deleting 0 leaves
        // the selection at 1, still the same tab.
        if (nIndex == model.nCurSel)
            model.nCurSel = -1;
        else if (nIndex < model.nCurSel)
            --model.nCurSel;
        bDone = TRUE;
    });
    ::InvalidateRect(hWnd, nullptr, TRUE);
    return bDone;
}

// A click on another tab's header selects it, unless the parent keeps the selection.
void ClickTab(HWND hWnd, LPARAM lParam)
{
    if (!::IsWindowEnabled(hWnd))
        return;
    const TabModel model = Tabs::Get(hWnd);
    const std::vector<CRect> aRects = TabRects(model);
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    for (std::size_t i = 0; i < aRects.size(); ++i) {
        if (!aRects[i].PtInRect(point) || static_cast<int>(i) == model.nCurSel)
            continue;
        // The parent is asked while the old tab is still current, and a nonzero answer stops the
        // change.
        if (NotifyParentOfTab(hWnd, TCN_SELCHANGING) != 0)
            return;
        ::SendMessage(hWnd, TCM_SETCURSEL, i, 0);
        // This comes after TCM_SETCURSEL, so a parent that asks for the current tab now gets the
        // new one. TCM_SETCURSEL itself notifies nobody, which keeps selections made by program
        // silent.
        NotifyParentOfTab(hWnd, TCN_SELCHANGE);
        return;
    }
}

}  // namespace

LRESULT TabProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // For the item messages wParam is a tab index; TCM_ADJUSTRECT and the window messages read
    // wParam or lParam in their own way.
    const int nIndex = static_cast<int>(wParam);
    switch (nMsg) {
    case TCM_GETITEMCOUNT: return static_cast<LRESULT>(Tabs::Get(hWnd).aTabs.size());
    case TCM_INSERTITEM: return InsertTab(hWnd, nIndex, reinterpret_cast<const TCITEM*>(lParam));
    case TCM_GETITEM:
    case TCM_SETITEM: return GetOrSetTab(hWnd, nMsg, nIndex, reinterpret_cast<TCITEM*>(lParam));
    case TCM_DELETEITEM:
    case TCM_DELETEALLITEMS: return DeleteTabs(hWnd, nMsg, nIndex);
    case TCM_GETITEMRECT: {
        const TabModel model = Tabs::Get(hWnd);
        auto* pRect = reinterpret_cast<RECT*>(lParam);
        if (!pRect || nIndex < 0 || nIndex >= static_cast<int>(model.aTabs.size()))
            return FALSE;
        *pRect = TabRects(model)[static_cast<std::size_t>(nIndex)];
        return TRUE;
    }
    case TCM_GETCURSEL: return Tabs::Get(hWnd).nCurSel;
    case TCM_SETCURSEL: {
        // The answer is -1 both for an index out of range, which leaves the selection alone, and
        // when no tab was selected before.
        int nOld = -1;
        Tabs::Change(hWnd, [&](TabModel& model) {
            if (nIndex < 0 || nIndex >= static_cast<int>(model.aTabs.size()))
                return;
            nOld = model.nCurSel;
            model.nCurSel = nIndex;
        });
        ::InvalidateRect(hWnd, nullptr, TRUE);
        return nOld;
    }
    case TCM_ADJUSTRECT: {
        // wParam TRUE: the window's rectangle for a display area; FALSE: the display area of a window rectangle.
        auto* pRect = reinterpret_cast<RECT*>(lParam);
        if (pRect) {
            // With a header of 21, FALSE turns the window rectangle (0, 0, 200, 100) into the
            // display area (1, 21, 199, 99), one pixel being left for the frame. TRUE applies the
            // opposite signs and leads back.
            const int nHeader = HeaderHeight(Tabs::Get(hWnd));
            pRect->top += wParam ? -nHeader : nHeader;
            const int nEdge = wParam ? -1 : 1;
            pRect->left += nEdge;
            pRect->right -= nEdge;
            pRect->bottom -= nEdge;
        }
        return 0;
    }
    case WM_LBUTTONDOWN: ClickTab(hWnd, lParam); return 0;
    case WM_PAINT: return PaintWith(hWnd, PaintTabs);
    default: break;
    }
    return CommonControlProc<TabModel>(hWnd, nMsg, wParam, lParam);
}

}  // namespace platform::controls
