#pragma once
// The base of the library's dialogs and pages: placed into a placeholder control of a parent as a child, run
// modeless or modal; it keeps the numeric edit that has the focus and hands it to one dynamic slider, the slider
// master, shared by the dialog and its child dialogs.
//
// Topics: the members that talk to edits and the slider (SetCurrent, UndoLastChange, UpdatePage, UpdateSetup
// and the focus message) live on the slider's floor, in dialogs/slider/CQVDialog_widgets.cpp.
#include "generation/Generation.h"

#include <memory>

#include "dialogs/base/UiMessages.h"
#include "platform/afx/collections/CObList.h"
#include "platform/afx/dlg/CDialog.h"
#include "siblings/wqcore32/EIterResult.h"

namespace ZQ {

class CQVEdit;
class CSliderDyna;

class AFX_EXT_CLASS CQVDialog : public CDialog {
    DECLARE_DYNAMIC(CQVDialog)
public:
    explicit CQVDialog(UINT nIDTemplate = 0, CWnd* pParent = nullptr);
    // Child dialogs belong to the host: only the array of pointers goes.
    ~CQVDialog() override;

    // A verb on one of the dialog's objects (a tree hands its item here, so that slot holds a pointer); the
    // base answers eIterGoOn.
    virtual EIterResult DoVerb(DWORD_PTR dwItem, DWORD dwVerb);
    // A child told of a change (WM_QV_CHILD_MODIFIED); the base does nothing.
    virtual void OnChildModified(CQVDialog* pChild, UINT nCode);
    // The slider master shows its client's set-up again.
    virtual void UpdatePage();

    // Children, placed by OnInitDialog. The count becomes n (never negative); the array grows when needed and
    // never shrinks; with bClear every entry is null.
    void SetChildCount(int n, bool bClear);
    // Entry i := the child, whose placeholder becomes nPlaceholderId. FALSE (nothing changes) for an index
    // outside the count or a null child.
    BOOL SetChild(int i, CQVDialog* pChild, UINT nPlaceholderId);
    int GetChildCount() const { return m_nChildren; }
    int GetChildCapacity() const { return m_nChildCapacity; }
    // Null for an index outside the count.
    CQVDialog* GetChild(int i) const;
    void SetPlaceholderId(UINT nId) { m_nPlaceholderId = nId; }
    UINT GetPlaceholderId() const { return m_nPlaceholderId; }

    // Creates (or shows) the dialog as a child of the parent over the parent's placeholder control; FALSE for a
    // parent that is not a window, a failed creation or a missing placeholder (the dialog then stays hidden).
    BOOL CreateAsChild(CWnd* pParent, UINT nPlaceholderId);
    BOOL CreateAsChild(CWnd* pParent) { return CreateAsChild(pParent, m_nPlaceholderId); }
    // Modeless with the parent; FALSE for a parent that is not a window or a failed creation.
    BOOL CreateChild(CWnd* pParent);
    // Modeless without a parent window (wnd is only remembered), shown; FALSE when it cannot be made.
    BOOL Edit(CWnd* pWnd);
    using CWnd::IsChild;
    // The window has the WS_CHILD style.
    BOOL IsChild() const;

    void AttachSliderMaster(CSliderDyna* pSlider) { m_pSliderMaster = pSlider; }
    CSliderDyna* GetSliderMaster() const { return m_pSliderMaster; }
    // The edit becomes the current one and the slider master's client.
    void SetCurrent(CQVEdit* pEdit);
    BOOL IsCurrent(CQVEdit* pEdit) const { return pEdit == m_pCurrentEdit; }
    CQVEdit* GetCurrent() const { return m_pCurrentEdit; }
    // The slider master goes back to its previous thumb position.
    void UndoLastChange();
    // Every numeric edit among the dialog's windows takes the library-wide precision again.
    void UpdateSetup();

    void AttachEditorList(CObList* pList) { m_pEditorList = pList; }
    // Takes this dialog out of the attached editor list.
    void Unregister();
    void SetModal(bool bModal) { m_bModal = bModal; }
    bool IsModal() const { return m_bModal; }

protected:
    void DoDataExchange(CDataExchange*) override {}
    BOOL OnInitDialog() override;
    // Enter and Escape do not close a child dialog.
    void OnOK() override;
    void OnCancel() override;

    LRESULT OnEndModify(WPARAM wParam, LPARAM lParam);
    // Tells the parent window, then reflects to the scrolling control.
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    LRESULT OnQVSetFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnChildModifiedMgs(WPARAM wParam, LPARAM lParam);

    UINT m_nPlaceholderId = 0;
    UINT m_nTemplateId;
    CWnd* m_pParent;
    std::unique_ptr<CQVDialog*[]> m_apChildren;
    int m_nChildCapacity = 0;
    int m_nChildren = 0;
    CSliderDyna* m_pSliderMaster = nullptr;
    CQVEdit* m_pCurrentEdit = nullptr;
    CObList* m_pEditorList = nullptr;
    bool m_bModal = false;

    DECLARE_MESSAGE_MAP()
};

}  // namespace ZQ
