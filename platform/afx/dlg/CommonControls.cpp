// The control classes' wrappers: each message the control's model answers (the kinds of ControlKinds.h), by name.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/afx/dlg/CButton.h"
#include "platform/afx/dlg/CEdit.h"
#include "platform/afx/dlg/CSliderCtrl.h"
#include "platform/afx/dlg/CStatic.h"
#include "platform/afx/dlg/CTabCtrl.h"
#include "platform/afx/dlg/CTreeCtrl.h"
#include "platform/afx/dlg/ControlModels.h"

// Turns typed calls on the control objects into window messages and casts the results back.
// Nothing here stores control state in the object; range, tabs, items and selection stay with the
// window, so each getter asks the window again. The Create methods all go through one helper,
// which registers the window classes before making the window. Calls that need more than two
// values fill a structure on the stack and pass its address, which works because SendMessage
// returns only when the message has been handled.
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace {

BOOL CreateControl(CWnd& wnd, LPCTSTR lpszClass, LPCTSTR lpszText, DWORD dwStyle, const RECT& rect,
                   CWnd* pParentWnd, UINT nID)
{
    // The window is made by class name, so its class must be registered first; later calls find
    // that already done.
    platform::RegisterControlClasses();
    // The qualified name calls the base Create directly, so a Create of the control's own class
    // can never be picked and lead back here.
    return wnd.CWnd::Create(lpszClass, lpszText, dwStyle, rect, pParentWnd, nID);
}

}  // namespace

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(*this, WC_STATIC, lpszText, dwStyle, rect, pParentWnd, nID);
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(*this, WC_EDIT, "", dwStyle, rect, pParentWnd, nID);
}

// The third argument is accepted and ignored. A start of -1 survives the cast as all ones, and
// SetSel(0, -1) selects the whole text.
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL)
{
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
}
void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    // The positions come back through these two variables, not through the message result.
    // Starting at zero, they read as an empty selection at 0 if nothing fills them in.
    DWORD nStart = 0, nEnd = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
    nStartChar = static_cast<int>(nStart);
    nEndChar = static_cast<int>(nEnd);
}
void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo)
{
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
}
// A limit of 0 asks for the control's default, not for an edit that takes no characters.
void CEdit::LimitText(int nChars) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars)); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
BOOL CEdit::SetReadOnly(BOOL bReadOnly) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly))); }
BOOL CEdit::GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
void CEdit::SetModify(BOOL bModified) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(bModified)); }

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(*this, WC_BUTTON, lpszCaption, dwStyle, rect, pParentWnd, nID);
}

int CButton::GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(*this, TRACKBAR_CLASS, "", dwStyle, rect, pParentWnd, nID);
}

int CSliderCtrl::GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
// TRUE asks for a repaint. The control keeps the position inside its range, so set the range first
// and read GetPos to learn what was kept.
void CSliderCtrl::SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }
// In the packed form an end of 100000 would keep only its low 16 bits, 34464.
void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw)
{
    // Both ends one at a time: the packed form of TBM_SETRANGE holds 16 bits an end.
    SendMessage(TBM_SETRANGEMIN, FALSE, nMin);
    // Only this second message carries the caller's redraw flag, so any repaint asked for comes
    // after both ends are in place.
    SendMessage(TBM_SETRANGEMAX, static_cast<WPARAM>(bRedraw), nMax);
}
void CSliderCtrl::GetRange(int& nMin, int& nMax) const
{
    nMin = GetRangeMin();
    nMax = GetRangeMax();
}
int CSliderCtrl::GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
int CSliderCtrl::GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw) { SendMessage(TBM_SETRANGEMIN, static_cast<WPARAM>(bRedraw), nMin); }
void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw) { SendMessage(TBM_SETRANGEMAX, static_cast<WPARAM>(bRedraw), nMax); }
int CSliderCtrl::GetPageSize() const { return static_cast<int>(SendMessage(TBM_GETPAGESIZE)); }
int CSliderCtrl::SetPageSize(int nSize) { return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, nSize)); }
int CSliderCtrl::GetLineSize() const { return static_cast<int>(SendMessage(TBM_GETLINESIZE)); }
int CSliderCtrl::SetLineSize(int nSize) { return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, nSize)); }

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(*this, WC_TABCONTROL, "", dwStyle, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    // The values follow the field order of TCITEM, so reordering that structure breaks this line.
    // The mask names only the text; the cast is needed because the same pointer field also serves
    // for reading texts back.
    TCITEM item{TCIF_TEXT, 0, 0, const_cast<LPSTR>(lpszItem), 0, 0, 0};
    return InsertItem(nItem, &item);
}
LONG CTabCtrl::InsertItem(int nItem, TCITEM* pTabCtrlItem)
{
    return static_cast<LONG>(SendMessage(TCM_INSERTITEM, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}
// The caller chooses in the mask what to fetch; for TCIF_TEXT it must also supply a buffer and its
// size in the structure.
BOOL CTabCtrl::GetItem(int nItem, TCITEM* pTabCtrlItem) const
{
    return static_cast<BOOL>(SendMessage(TCM_GETITEM, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}
BOOL CTabCtrl::SetItem(int nItem, TCITEM* pTabCtrlItem)
{
    return static_cast<BOOL>(SendMessage(TCM_SETITEM, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}
int CTabCtrl::GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const
{
    return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}
int CTabCtrl::GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
// The parent gets no TCN_SELCHANGE for this call, so a caller that shows a page per tab must
// switch the page itself.
int CTabCtrl::SetCurSel(int nItem) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(nItem))); }
BOOL CTabCtrl::DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(nItem))); }
BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
// Works in place: TRUE turns a display area into the window rectangle that surrounds it, FALSE
// turns a window rectangle into the area left for the pages.
void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect)
{
    SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(bLarger), reinterpret_cast<LPARAM>(lpRect));
}

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {

// GetItemText's first buffer; it doubles while the text fills it.
constexpr std::size_t kItemTextStart = 256;

}  // namespace

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(*this, WC_TREEVIEW, "", dwStyle, rect, pParentWnd, nID);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    // Starts zeroed, and the mask below names only the text. Data for the item is attached
    // afterwards with SetItemData, using the returned handle.
    TVINSERTSTRUCT insert{};
    insert.hParent = hParent;
    insert.hInsertAfter = hInsertAfter;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<LPSTR>(lpszItem);
    return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCT* lpInsertStruct)
{
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(lpInsertStruct)));
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem)
{
    return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(hItem)));
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode)
{
    return static_cast<BOOL>(SendMessage(TVM_EXPAND, nCode, reinterpret_cast<LPARAM>(hItem)));
}

// A null item clears the selection.
BOOL CTreeCtrl::SelectItem(HTREEITEM hItem)
{
    return static_cast<BOOL>(SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hItem)));
}

UINT CTreeCtrl::GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }

// The one call for walking the tree: start with TVGN_ROOT, go down with TVGN_CHILD and across with
// TVGN_NEXT, until the answer is null.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const
{
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, nCode, reinterpret_cast<LPARAM>(hItem)));
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    // The whole text, however long: a text that fills the buffer may have been cut.
    std::vector<char> text(kItemTextStart);
    // A text of 254 characters needs 255 bytes, less than 256, and returns in the first round. One
    // of 255 fills the buffer exactly, which looks the same as a cut text, so a second round with
    // 512 bytes settles it.
    while (true) {
        // Cleared in every round, so that a failed request gives an empty string and not the cut
        // text of the round before.
        std::fill(text.begin(), text.end(), '\0');
        TVITEM item{};
        item.mask = TVIF_TEXT;
        item.hItem = hItem;
        // Taken afresh each round, because the resize below may move the buffer.
        item.pszText = text.data();
        item.cchTextMax = static_cast<int>(text.size());
        if (!SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)) || std::strlen(text.data()) + 1 < text.size())
            return CString(text.data());
        text.resize(text.size() * 2);
    }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    TVITEM item{};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    return static_cast<BOOL>(SendMessage(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item)));
}

// The structure starts zeroed, so an item that can't be read gives 0, the same answer as an item
// whose data is 0.
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEM item{};
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
    return static_cast<DWORD_PTR>(item.lParam);
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    TVITEM item{};
    // Naming only the data in the mask leaves the item's text and state as they are.
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return static_cast<BOOL>(SendMessage(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item)));
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    TVITEM item{};
    item.mask = TVIF_STATE;
    item.hItem = hItem;
    SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
    // The caller's mask is applied here, after the fetch: a state of 0x0022 (selected and
    // expanded) asked with TVIS_EXPANDED gives 0x0020.
    return item.state & nStateMask;
}

// The rectangle is both input and output, so lpRect must point to a real one and its old contents
// are lost. After a FALSE result it may still hold the bytes of the handle, so don't use it.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    static_assert(sizeof(RECT) >= sizeof(HTREEITEM), "the rectangle carries the item in");
    // Copied as bytes, since a RECT need not have the alignment of a pointer.
    std::memcpy(lpRect, &hItem, sizeof hItem);
    return static_cast<BOOL>(SendMessage(TVM_GETITEMRECT, static_cast<WPARAM>(bTextOnly), reinterpret_cast<LPARAM>(lpRect)));
}
