#pragma once
// A view whose face is a dialog template: a child window of its parent holding the template's controls, laid
// out in dialog units, with the dialog's keys (Tab moves through the controls) and data exchange. Unlike a
// dialog it never ends: Enter and Escape change nothing. The template's style must hold WS_CHILD.
#include "platform/afx/dlg/CDialog.h"

struct CCreateContext;

class CFormView : public CDialog {
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT nIDTemplate) : CDialog(nIDTemplate) {}

    // The view from its template as a child of the parent at the rectangle, with the id; WS_VISIBLE in the
    // style shows it. FALSE (the last error says why) for a missing template or parent, or a template that is
    // not a child's.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwRequestedStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, void* pContext = nullptr) override;
    using CDialog::Create;

    // Once the view is made and its data shown; the base does nothing more.
    virtual void OnInitialUpdate() {}

protected:
    void OnOK() override {}
    void OnCancel() override {}
};
