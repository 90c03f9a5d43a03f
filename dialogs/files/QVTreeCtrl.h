#pragma once
// A tree control whose items are addressed by paths: the item texts from a top-level item down, joined with
// backslashes ("A\B"). Walks run a verb on every item of a sub-tree; an item's verb may delete the item.
// It stands on this floor because the XML tree of the tag-per-line files is one.
//
// Topics: DoVerb, which hands verbs to the parent dialog, lives on the pages' floor, in
// dialogs/pages/QVTreeCtrl_verb.cpp.
#include "generation/Generation.h"

#include "platform/afx/CString.h"
#include "platform/afx/dlg/CTreeCtrl.h"
#include "siblings/wqcore32/EIterResult.h"

namespace ZQ {

class CQVDialog;

class AFX_EXT_CLASS QVTreeCtrl : public CTreeCtrl {
public:
    // Runs the verb on every item (DoForSubTree from the root).
    void DoForAll(unsigned long nVerb);
    // DoVerb on the item (none for null), then on each of its children's sub-trees one level deeper (the
    // top-level items for null); the next sibling is fetched before a child's walk, so a verb may delete the
    // item it is given. Verb answers do not stop the walk; answers eIterGoOn.
    EIterResult DoForSubTree(HTREEITEM hItem, int nDepth, unsigned long nVerb);
    // What the verb does to one item; the base hands the item and the verb to the attached dialog, if any, and
    // answers eIterGoOn whatever the dialog answers.
    virtual EIterResult DoVerb(HTREEITEM hItem, unsigned long nVerb);
    // The dialog that receives the verbs (not owned; null detaches).
    void AttachParent(CQVDialog* pParent) { m_pParentDlg = pParent; }

    // The first of hFirst and its following siblings whose text equals strText exactly; null when none does.
    HTREEITEM FindItem(CString& strText, HTREEITEM hFirst);
    // The item at the path; TVI_ROOT for an empty path, null when a component is missing.
    HTREEITEM GetItemHandle(CString& strPath);
    // The item's path; empty for null.
    CString GetItemPath(HTREEITEM hItem);
    CString GetSelectedPath();
    // Expands each item along the path, up to the first missing component.
    void ExpandPath(CString& strPath);
    // Expands the first top-level item, its first child, that child's first child, and so on.
    void InitExpand();

private:
    CQVDialog* m_pParentDlg = nullptr;

    // The walk along the path: each item found is handed to visit; the item at the end, or null.
    template <class Visit>
    HTREEITEM WalkPath(CString strPath, Visit visit);
};

}  // namespace ZQ
