/*
 * Runs verbs over the items of the tree and translates between items and backslash paths.
 * Downward, WalkPath splits off one component at a time and finds it among the children;
 * GetItemHandle and ExpandPath differ only in the visitor they pass. Upward, GetItemPath climbs
 * through the parents.
 */
#include "generation/Generation.h"

#include "dialogs/files/QVTreeCtrl.h"

#include "dialogs/files/Path.h"

namespace ZQ {

namespace {
constexpr char kPathSeparator = '\\';
}  // namespace

void QVTreeCtrl::DoForAll(unsigned long nVerb)
{
    DoForSubTree(nullptr, 0, nVerb);
}

EIterResult QVTreeCtrl::DoForSubTree(HTREEITEM hItem, int nDepth, unsigned long nVerb)
{
    if (hItem)
        DoVerb(hItem, nVerb);
    HTREEITEM hChild = GetChildItem(hItem ? hItem : TVI_ROOT);
    while (hChild) {
        const HTREEITEM hNext = GetNextSiblingItem(hChild);
        DoForSubTree(hChild, nDepth + 1, nVerb);
        hChild = hNext;
    }
    return eIterGoOn;
}

HTREEITEM QVTreeCtrl::FindItem(CString& strText, HTREEITEM hFirst)
{
    for (HTREEITEM hItem = hFirst; hItem; hItem = GetNextSiblingItem(hItem))
        if (GetItemText(hItem) == strText)
            return hItem;
    return nullptr;
}

template <class Visit>
HTREEITEM QVTreeCtrl::WalkPath(CString strPath, Visit visit)
{
    // Starting at the root makes its children, the top-level items, the first candidates. Among
    // siblings of equal text the first is followed, without trying the others later.
    HTREEITEM hCurrent = TVI_ROOT;
    while (!strPath.IsEmpty()) {
        CString strFirst, strRest;
        Path::SplitFirstFolder(strPath, strFirst, strRest);
        hCurrent = FindItem(strFirst, GetChildItem(hCurrent));
        if (!hCurrent)
            return nullptr;
        visit(hCurrent);
        strPath = strRest;
    }
    return hCurrent;
}

HTREEITEM QVTreeCtrl::GetItemHandle(CString& strPath)
{
    return WalkPath(strPath, [](HTREEITEM) {});
}

void QVTreeCtrl::ExpandPath(CString& strPath)
{
    WalkPath(strPath, [this](HTREEITEM hItem) { Expand(hItem, TVE_EXPAND); });
}

CString QVTreeCtrl::GetItemPath(HTREEITEM hItem)
{
    if (!hItem)
        return CString();
    CString strPath = GetItemText(hItem);
    // Parents are put in front: "C", then "B\C", then "A\B\C". An item text holding a backslash
    // would be split by WalkPath and not found again.
    for (HTREEITEM hParent = GetParentItem(hItem); hParent; hParent = GetParentItem(hParent))
        strPath = GetItemText(hParent) + kPathSeparator + strPath;
    return strPath;
}

CString QVTreeCtrl::GetSelectedPath()
{
    return GetItemPath(GetSelectedItem());
}

void QVTreeCtrl::InitExpand()
{
    for (HTREEITEM hItem = GetRootItem(); hItem; hItem = GetChildItem(hItem))
        Expand(hItem, TVE_EXPAND);
}

}  // namespace ZQ
