// The tree view kind (WC_TREEVIEW): items under the root, expanded and collapsed, one selected; expanding and
// selecting ask the parent first.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/afx/dlg/ControlKinds.h"
#include "platform/afx/dlg/ControlModelTable.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/DCScope.h"

namespace platform::controls {

namespace {

// One item of the tree. The links are handles rather than pointers, and an item is recorded in two
// places that must change together: its parent's list of children (or the roots) and its siblings'
// hPrev and hNext.
struct TreeNode {
    std::string strText;
    // The caller's own value, kept unread here and handed back by TVM_GETITEM and in the
    // notifications.
    LPARAM lParam = 0;
    HTREEITEM hParent = nullptr;  // null for a top-level item
    // The neighbours among the siblings, so that walking a long row of siblings stays linear.
    HTREEITEM hPrev = nullptr;
    HTREEITEM hNext = nullptr;
    // In display order; hPrev and hNext of the children must follow the same order.
    std::vector<HTREEITEM> aChildren;
    // Stays set while an ancestor is collapsed, so reopening the ancestor shows the subtree as it
    // was.
    bool bExpanded = false;
};

// Items by handle (never reused), the top-level items in order, the selection.
struct TreeModel : ControlModel {
    // Holds an entry for each handle found in aRoots, aChildren or a sibling link; the at() calls
    // rely on this and would throw on a dangling handle.
    std::map<HTREEITEM, TreeNode> items;
    std::vector<HTREEITEM> aRoots;
    HTREEITEM hSelected = nullptr;
    // Starts at 1 because a null handle means "no item". Deleting items does not turn it back, so
    // an old handle cannot come to name a newer item.
    UINT_PTR nNextItem = 1;
};

using Trees = ModelTable<TreeModel>;

// Tree rows: one per item whose ancestors are all expanded, each level indented further.
constexpr int kTreeIndent = 16;
// Odd, so that the button has a middle pixel: 9 / 2 = 4 pixels lie on either side of it.
constexpr int kTreeButton = 9;

// A shown item and its depth, 0 for a top-level one. Its index in the vector is the row number,
// which times the row height gives its top.
struct TreeRow {
    HTREEITEM hItem;
    int nLevel;
};

// Walks depth first, parent before children, which is the order from top to bottom on the screen.
// A collapsed item still adds its own row but cuts off everything below it.
void CollectRows(const TreeModel& model, const std::vector<HTREEITEM>& aItems, int nLevel, std::vector<TreeRow>& rows)
{
    for (HTREEITEM hItem : aItems) {
        rows.push_back(TreeRow{hItem, nLevel});
        const TreeNode& node = model.items.at(hItem);
        if (node.bExpanded)
            CollectRows(model, node.aChildren, nLevel + 1, rows);
    }
}

std::vector<TreeRow> VisibleRows(const TreeModel& model)
{
    std::vector<TreeRow> rows;
    CollectRows(model, model.aRoots, 0, rows);
    return rows;
}

// Measured with the tree's own font on a throwaway 1x1 image, so it also works outside painting.
// Painting, hit testing and TVM_GETITEMRECT all take the height from here and so agree on where a
// row lies; a text 16 pixels high gives rows of 18.
int RowHeight(const TreeModel& model)
{
    CImageDC dc(1, 1);
    const platform::ScopedSelection font(dc, model.pFont);
    return dc.GetTextExtent("Ag", 2).cy + 2;
}

bool HasButtons(HWND hWnd) { return (::GetWindowLong(hWnd, GWL_STYLE) & TVS_HASBUTTONS) != 0; }

// The row's text starts after the indent and, with buttons, the button's column.
int TextLeft(HWND hWnd, int nLevel) { return (nLevel + (HasButtons(hWnd) ? 1 : 0)) * kTreeIndent + 2; }

// Gives a pointer into the model itself, so the caller can edit the list in place. It outlasts
// additions to the map, whose elements do not move, but not the erasing of the parent. Null means
// that the parent is unknown.
std::vector<HTREEITEM>* SiblingsOf(TreeModel& model, HTREEITEM hParent)
{
    if (hParent == TVI_ROOT || hParent == nullptr)
        return &model.aRoots;
    auto found = model.items.find(hParent);
    return found == model.items.end() ? nullptr : &found->second.aChildren;
}

// Removes the item and its subtree from the map, children first, and drops the selection if it was
// among them. It leaves the surviving parent and siblings alone: DeleteItem must unlink the item
// from them beforehand.
void EraseItem(TreeModel& model, HTREEITEM hItem)
{
    const TreeNode node = model.items.at(hItem);
    for (HTREEITEM hChild : node.aChildren)
        EraseItem(model, hChild);
    if (model.hSelected == hItem)
        model.hSelected = nullptr;
    model.items.erase(hItem);
}

// Builds the item record for a notification from the model it is given, so a copy taken before a
// change and one taken after it yield the old and the new state. A null or unknown handle leaves
// state, lParam and child count at zero.
TVITEM ItemRecord(const TreeModel& model, HTREEITEM hItem)
{
    TVITEM item{};
    item.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    item.hItem = hItem;
    const auto found = hItem ? model.items.find(hItem) : model.items.end();
    if (found != model.items.end()) {
        item.state = (found->second.bExpanded ? TVIS_EXPANDED : 0) | (hItem == model.hSelected ? TVIS_SELECTED : 0);
        item.lParam = found->second.lParam;
        item.cChildren = static_cast<int>(found->second.aChildren.size());
    }
    return item;
}

// Sends WM_NOTIFY synchronously and returns the parent's answer; callers take a non-zero answer to
// an "-ING" code as a refusal. Without a parent the answer is 0, so the change goes ahead.
LRESULT NotifyTree(HWND hWnd, UINT nCode, UINT nAction, const TVITEM& itemOld, const TVITEM& itemNew)
{
    const HWND hParent = ::GetParent(hWnd);
    NMTREEVIEW nm{};
    nm.hdr = NMHDR{hWnd, static_cast<UINT_PTR>(::GetDlgCtrlID(hWnd)), nCode};
    nm.action = nAction;
    nm.itemOld = itemOld;
    nm.itemNew = itemNew;
    return hParent ? ::SendMessage(hParent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)) : 0;
}

// Checks, asks the parent, changes the model, then reports. TRUE means that the item is now in the
// wanted state, FALSE that it is unknown, has no children, got another code or was refused by the
// parent.
BOOL ExpandItem(HWND hWnd, UINT nCode, HTREEITEM hItem)
{
    // A copy, so that the parent's handler may alter the tree during the notification without
    // invalidating the iterator found.
    const TreeModel model = Trees::Get(hWnd);
    const auto found = model.items.find(hItem);
    if (found == model.items.end() || found->second.aChildren.empty())
        return FALSE;
    const bool bExpand = nCode == TVE_TOGGLE ? !found->second.bExpanded : nCode == TVE_EXPAND;
    if (nCode != TVE_EXPAND && nCode != TVE_COLLAPSE && nCode != TVE_TOGGLE)
        return FALSE;
    // Nothing to change, so the parent hears nothing: TVE_EXPAND on an open item succeeds
    // silently.
    if (bExpand == found->second.bExpanded)
        return TRUE;
    const UINT nAction = bExpand ? TVE_EXPAND : TVE_COLLAPSE;
    if (NotifyTree(hWnd, TVN_ITEMEXPANDING, nAction, TVITEM{}, ItemRecord(model, hItem)) != 0)
        return FALSE;
    Trees::Change(hWnd, [&](TreeModel& changed) {
        // Looked up afresh, as the parent may have deleted the item while it was being asked.
        if (auto node = changed.items.find(hItem); node != changed.items.end())
            node->second.bExpanded = bExpand;
    });
    ::InvalidateRect(hWnd, nullptr, TRUE);
    // Read from the model again, so that the record shows the new TVIS_EXPANDED bit.
    NotifyTree(hWnd, TVN_ITEMEXPANDED, nAction, TVITEM{}, ItemRecord(Trees::Get(hWnd), hItem));
    return TRUE;
}

// Moves the selection in the same ask, change, report order as ExpandItem. A null item clears the
// selection; selecting the current item again succeeds without notifying.
BOOL SelectItem(HWND hWnd, HTREEITEM hItem, UINT nAction)
{
    const TreeModel model = Trees::Get(hWnd);
    if (hItem && !model.items.count(hItem))
        return FALSE;
    if (hItem == model.hSelected)
        return TRUE;
    // Taken before the change and used in both notifications, so that TVN_SELCHANGED still
    // describes the old item as it was when selected.
    const TVITEM itemOld = ItemRecord(model, model.hSelected);
    if (NotifyTree(hWnd, TVN_SELCHANGING, nAction, itemOld, ItemRecord(model, hItem)) != 0)
        return FALSE;
    Trees::Change(hWnd, [&](TreeModel& changed) { changed.hSelected = hItem; });
    ::InvalidateRect(hWnd, nullptr, TRUE);
    NotifyTree(hWnd, TVN_SELCHANGED, nAction, itemOld, ItemRecord(Trees::Get(hWnd), hItem));
    return TRUE;
}

// Answers TVM_GETNEXTITEM and also serves the painting of the lines. Null stands for no such item,
// an unknown handle or a relation not handled here.
HTREEITEM NextItem(const TreeModel& model, UINT nCode, HTREEITEM hItem)
{
    // The root and caret relations ignore hItem, so they are settled before the lookup that would
    // reject a null handle.
    if (nCode == TVGN_ROOT)
        return model.aRoots.empty() ? nullptr : model.aRoots.front();
    if (nCode == TVGN_CARET)
        return model.hSelected;
    if (nCode == TVGN_CHILD && (hItem == TVI_ROOT || hItem == nullptr))
        return model.aRoots.empty() ? nullptr : model.aRoots.front();
    const auto found = model.items.find(hItem);
    if (found == model.items.end())
        return nullptr;
    const TreeNode& node = found->second;
    if (nCode == TVGN_CHILD)
        return node.aChildren.empty() ? nullptr : node.aChildren.front();
    if (nCode == TVGN_PARENT)
        return node.hParent;
    if (nCode == TVGN_NEXT)
        return node.hNext;
    if (nCode == TVGN_PREVIOUS)
        return node.hPrev;
    return nullptr;
}

// Draws each row from back to front: lines, button, selection frame, text. It works on a copy of
// the model and takes its geometry from RowHeight and TextLeft, as ClickTree does; a change to one
// must be matched in the other.
void PaintTree(HWND hWnd, CDC& dc)
{
    const TreeModel model = Trees::Get(hWnd);
    const auto dwStyle = static_cast<DWORD>(::GetWindowLong(hWnd, GWL_STYLE));
    CRect rc;
    ::GetClientRect(hWnd, &rc);
    Fill(dc, rc, ::GetSysColor(COLOR_WINDOW));
    const int nRow = RowHeight(model);
    const std::vector<TreeRow> rows = VisibleRows(model);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TreeNode& node = model.items.at(rows[i].hItem);
        const int top = static_cast<int>(i) * nRow;
        const int mid = top + nRow / 2;
        // The middle of the level's 16-pixel column: 8 for level 0, 24 for level 1. Lines and
        // button are both centred on it.
        const int x = rows[i].nLevel * kTreeIndent + kTreeIndent / 2;
        if (dwStyle & TVS_HASLINES) {
            // The stub towards the item, and the line down from its parent's button through the siblings above.
            Fill(dc, CRect(x, mid, x + kTreeIndent / 2, mid + 1), platform::kControlFrame);
            if (rows[i].nLevel > 0)
                Fill(dc, CRect(x, top, x + 1, mid + 1), platform::kControlFrame);
            if (NextItem(model, TVGN_NEXT, rows[i].hItem))
                Fill(dc, CRect(x, mid, x + 1, top + nRow), platform::kControlFrame);
            // The lines of the ancestors that have siblings still to come pass by this row.
            int nLevel = rows[i].nLevel;
            // Climbs to the root, one column left per step. For a row at level 2 it tests the
            // parent at x = 24, then the grandparent at x = 8, and draws a full-height line where
            // a further sibling follows.
            for (HTREEITEM hAncestor = node.hParent; hAncestor; hAncestor = model.items.at(hAncestor).hParent) {
                --nLevel;
                if (NextItem(model, TVGN_NEXT, hAncestor)) {
                    const int xAncestor = nLevel * kTreeIndent + kTreeIndent / 2;
                    Fill(dc, CRect(xAncestor, top, xAncestor + 1, top + nRow), platform::kControlFrame);
                }
            }
        }
        if ((dwStyle & TVS_HASBUTTONS) && !node.aChildren.empty()) {
            const CRect rcButton(x - kTreeButton / 2, mid - kTreeButton / 2, x + kTreeButton / 2 + 1, mid + kTreeButton / 2 + 1);
            // Clears the box first, since the lines just drawn run through it.
            Fill(dc, rcButton, ::GetSysColor(COLOR_WINDOW));
            Frame(dc, rcButton, platform::kControlFrame);
            // The bar alone makes a minus; a collapsed item gets the upright stroke as well,
            // making a plus. At level 0 the box spans x 4 to 13 and the bar 6 to 11.
            Fill(dc, CRect(rcButton.left + 2, mid, rcButton.right - 2, mid + 1), ::GetSysColor(COLOR_BTNTEXT));
            if (!node.bExpanded)
                Fill(dc, CRect(x, rcButton.top + 2, x + 1, rcButton.bottom - 2), ::GetSysColor(COLOR_BTNTEXT));
        }
        const CRect rcText(TextLeft(hWnd, rows[i].nLevel), top, rc.right, top + nRow);
        if (rows[i].hItem == model.hSelected) {
            int cx = 0;
            {
                // The width must be measured in the font the text is drawn with, or the frame
                // would not fit it.
                const platform::ScopedSelection font(dc, model.pFont);
                cx = dc.GetTextExtent(node.strText.c_str(), static_cast<int>(node.strText.size())).cx;
            }
            Frame(dc, CRect(rcText.left - 1, top, rcText.left + cx + 1, top + nRow), platform::kControlFrame);
        }
        Text(dc, hWnd, model.pFont, rcText, node.strText, Align::left);
    }
}

// TVM_INSERTITEM: the new item, or null for an unknown parent or a place after an item that is no sibling.
HTREEITEM InsertItem(HWND hWnd, const TVINSERTSTRUCT* pInsert)
{
    if (!pInsert)
        return nullptr;
    HTREEITEM hNew = nullptr;
    Trees::Change(hWnd, [&](TreeModel& model) {
        std::vector<HTREEITEM>* pSiblings = SiblingsOf(model, pInsert->hParent);
        if (!pSiblings)
            return;
        // The new item goes in front of this position. The end, for TVI_LAST or null, appends it.
        auto at = pSiblings->end();
        if (pInsert->hInsertAfter == TVI_FIRST)
            at = pSiblings->begin();
        else if (pInsert->hInsertAfter != TVI_LAST && pInsert->hInsertAfter != nullptr) {
            at = std::find(pSiblings->begin(), pSiblings->end(), pInsert->hInsertAfter);
            if (at == pSiblings->end())
                return;  // not a sibling: refused, as an unknown parent is
            ++at;
        }
        // Numbered only once the place is accepted, so a refused insertion uses up no handle and
        // hNew stays null.
        hNew = reinterpret_cast<HTREEITEM>(model.nNextItem++);
        TreeNode node;
        if ((pInsert->item.mask & TVIF_TEXT) && pInsert->item.pszText)
            node.strText = pInsert->item.pszText;
        if (pInsert->item.mask & TVIF_PARAM)
            node.lParam = pInsert->item.lParam;
        // Top-level items store null whether the caller passed TVI_ROOT or null, so climbing
        // through hParent ends there.
        node.hParent = pInsert->hParent == TVI_ROOT ? nullptr : pInsert->hParent;
        // Neighbours are read before the insert below, which invalidates the iterator. Putting C
        // after A in A, B finds at on B: C gets hPrev A and hNext B, then A's hNext and B's hPrev
        // become C.
        node.hPrev = at == pSiblings->begin() ? nullptr : *(at - 1);
        node.hNext = at == pSiblings->end() ? nullptr : *at;
        if (node.hPrev)
            model.items.at(node.hPrev).hNext = hNew;
        if (node.hNext)
            model.items.at(node.hNext).hPrev = hNew;
        pSiblings->insert(at, hNew);
        model.items.emplace(hNew, std::move(node));
    });
    if (hNew)
        ::InvalidateRect(hWnd, nullptr, TRUE);
    return hNew;
}

// TVM_DELETEITEM: the item with all below it, or every item for TVI_ROOT (or null).
BOOL DeleteItem(HWND hWnd, HTREEITEM hItem)
{
    BOOL bDone = FALSE;
    Trees::Change(hWnd, [&](TreeModel& model) {
        // Clears everything at once and reports success even for an empty tree; nNextItem is left
        // as it is.
        if (hItem == TVI_ROOT || hItem == nullptr) {
            model.items.clear();
            model.aRoots.clear();
            model.hSelected = nullptr;
            bDone = TRUE;
            return;
        }
        const auto found = model.items.find(hItem);
        if (found == model.items.end())
            return;
        // A reference into the map, so the relinking and the list removal that use it must come
        // before EraseItem destroys the entry.
        const TreeNode& node = found->second;
        if (node.hPrev)
            model.items.at(node.hPrev).hNext = node.hNext;
        if (node.hNext)
            model.items.at(node.hNext).hPrev = node.hPrev;
        std::vector<HTREEITEM>* pSiblings = SiblingsOf(model, node.hParent);
        // The find succeeds because an item is listed under its parent for as long as it exists.
        pSiblings->erase(std::find(pSiblings->begin(), pSiblings->end(), hItem));
        EraseItem(model, hItem);
        bDone = TRUE;
    });
    ::InvalidateRect(hWnd, nullptr, TRUE);
    return bDone;
}

// TVM_GETITEM and TVM_SETITEM: the fields the item's mask names, read or written.
BOOL GetOrSetItem(HWND hWnd, UINT nMsg, TVITEM* pItem)
{
    if (!pItem)
        return FALSE;
    BOOL bDone = FALSE;
    // Reading goes through Change as well, so one lookup serves both directions. An unknown handle
    // leaves bDone FALSE and the caller's record untouched.
    Trees::Change(hWnd, [&](TreeModel& model) {
        const auto found = model.items.find(pItem->hItem);
        if (found == model.items.end())
            return;
        TreeNode& node = found->second;
        if (nMsg == TVM_SETITEM) {
            if ((pItem->mask & TVIF_TEXT) && pItem->pszText)
                node.strText = pItem->pszText;
            if (pItem->mask & TVIF_PARAM)
                node.lParam = pItem->lParam;
        } else {
            if (pItem->mask & TVIF_TEXT)
                CopyText(node.strText, pItem->pszText, pItem->cchTextMax);
            if (pItem->mask & TVIF_PARAM)
                pItem->lParam = node.lParam;
            if (pItem->mask & TVIF_STATE)
                pItem->state = (node.bExpanded ? TVIS_EXPANDED : 0) | (pItem->hItem == model.hSelected ? TVIS_SELECTED : 0);
            if (pItem->mask & TVIF_CHILDREN)
                pItem->cChildren = static_cast<int>(node.aChildren.size());
        }
        bDone = TRUE;
    });
    if (bDone && nMsg == TVM_SETITEM)
        ::InvalidateRect(hWnd, nullptr, TRUE);
    return bDone;
}

// TVM_GETITEMRECT: the row of the item the rectangle holds on entry, from the text's left with bTextOnly.
BOOL ItemRect(HWND hWnd, WPARAM bTextOnly, RECT* pRect)
{
    if (!pRect)
        return FALSE;
    HTREEITEM hItem = nullptr;
    // On entry the rectangle's first bytes hold a handle, not coordinates. They are copied out
    // before the rectangle is overwritten with the answer.
    std::memcpy(&hItem, pRect, sizeof hItem);
    const TreeModel model = Trees::Get(hWnd);
    const std::vector<TreeRow> rows = VisibleRows(model);
    const int nRow = RowHeight(model);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].hItem != hItem)
            continue;
        CRect rc;
        ::GetClientRect(hWnd, &rc);
        const int top = static_cast<int>(i) * nRow;
        *pRect = CRect(bTextOnly ? TextLeft(hWnd, rows[i].nLevel) : 0, top, rc.right, top + nRow);
        return TRUE;
    }
    return FALSE;  // an item that is gone or not shown (a collapsed ancestor)
}

// A click on a row's button toggles the item; on its text, selects it.
void ClickTree(HWND hWnd, LPARAM lParam)
{
    if (!::IsWindowEnabled(hWnd))
        return;
    const TreeModel model = Trees::Get(hWnd);
    const std::vector<TreeRow> rows = VisibleRows(model);
    const int nIndex = GET_Y_LPARAM(lParam) / RowHeight(model);
    // The sign is tested separately because division rounds towards zero: y = -5 with rows of 18
    // would give index 0 and hit the first row.
    if (GET_Y_LPARAM(lParam) < 0 || nIndex >= static_cast<int>(rows.size()))
        return;
    const TreeRow& row = rows[static_cast<std::size_t>(nIndex)];
    const int x = GET_X_LPARAM(lParam);
    // The button's area is the whole column up to the text, not just the drawn box: at level 1 it
    // runs from x = 16 to 33, and the text starts at 34. Clicks further left, in the indent, do
    // nothing.
    if (HasButtons(hWnd) && x >= row.nLevel * kTreeIndent && x < TextLeft(hWnd, row.nLevel))
        ExpandItem(hWnd, TVE_TOGGLE, row.hItem);
    else if (x >= TextLeft(hWnd, row.nLevel))
        SelectItem(hWnd, row.hItem, TVC_BYMOUSE);
}

}  // namespace

// Routes the tree's own messages to the functions above and leaves the rest to the handler shared
// by the common controls.
LRESULT TreeProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case TVM_INSERTITEM:
        return reinterpret_cast<LRESULT>(InsertItem(hWnd, reinterpret_cast<const TVINSERTSTRUCT*>(lParam)));
    case TVM_DELETEITEM: return DeleteItem(hWnd, reinterpret_cast<HTREEITEM>(lParam));
    case TVM_EXPAND: return ExpandItem(hWnd, static_cast<UINT>(wParam), reinterpret_cast<HTREEITEM>(lParam));
    case TVM_GETCOUNT:
        return Trees::Read(hWnd, [](const TreeModel& model) { return static_cast<LRESULT>(model.items.size()); });
    case TVM_GETNEXTITEM:
        return Trees::Read(hWnd, [&](const TreeModel& model) {
            return reinterpret_cast<LRESULT>(NextItem(model, static_cast<UINT>(wParam), reinterpret_cast<HTREEITEM>(lParam)));
        });
    case TVM_SELECTITEM:
        // Only the caret can be set. TVC_UNKNOWN tells the parent that the selection came from a
        // message and not from a click.
        return wParam == TVGN_CARET ? SelectItem(hWnd, reinterpret_cast<HTREEITEM>(lParam), TVC_UNKNOWN) : FALSE;
    case TVM_GETITEM:
    case TVM_SETITEM: return GetOrSetItem(hWnd, nMsg, reinterpret_cast<TVITEM*>(lParam));
    case TVM_GETITEMRECT: return ItemRect(hWnd, wParam, reinterpret_cast<RECT*>(lParam));
    case WM_LBUTTONDOWN: ClickTree(hWnd, lParam); return 0;
    case WM_PAINT: return PaintWith(hWnd, PaintTree);
    default: break;
    }
    return CommonControlProc<TreeModel>(hWnd, nMsg, wParam, lParam);
}

}  // namespace platform::controls
