#pragma once
// Dialogs made from an in-memory template (DialogTemplate.h) of the module's resource table, found through
// the framework's resource chain. A dialog is modal (DoModal), modeless (Create with a popup template) or a
// child of another window (Create with a WS_CHILD template).
//
// DoModal never waits for a person: after WM_INITDIALOG its loop takes the scripted user's dialog answers
// (ScriptedUser::AnswerDialog), each a command as a click on that button would give it (IDOK runs OnOK, which
// validates through UpdateData and may keep the dialog open), until the dialog ends. When the script runs out
// with the dialog still open, the user cancels: OnCancel, and IDCANCEL even if OnCancel keeps the dialog. Each
// DoModal asks "Dialog: caption".
#include "platform/afx/dlg/DialogTemplate.h"
#include "platform/afx/wnd/CWnd.h"
#include "platform/gdi/CGdiObject.h"

class CDataExchange;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    // Dispatched between two scripted answers of a modal loop at most, so that a window posting to itself
    // forever cannot hold the loop.
    static constexpr int kMaxMessagesPerAnswer = 10000;

    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // IDOK, IDCANCEL or what EndDialog was given; -1 when the dialog cannot be made (a missing template, a
    // control of an unknown class), with the last error saying why.
    virtual INT_PTR DoModal();
    // Modeless or child; FALSE (the last error says why) when it cannot be made.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Default: UpdateData(FALSE); TRUE gives the focus to the first control that takes it.
    virtual BOOL OnInitDialog();
    // Ends a modal loop with the result; hides a modeless dialog.
    void EndDialog(int nResult);
    // Runs DoDataExchange; FALSE when a control's text does not parse (the control has the focus then, and the
    // user has been told in a message box).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    // Dialog units to pixels of this dialog's font.
    void MapDialogRect(LPRECT lpRect) const;
    // The dialog's keys (IsDialogMessage).
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Dialog units of the font: the average character width and the cell height, in pixels.
    static CSize GetBaseUnits(LPCTSTR lpszFontName, int nPointSize);

protected:
    virtual void DoDataExchange(CDataExchange*) {}
    virtual void OnOK();
    virtual void OnCancel();

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    LRESULT HandleInitDialog(WPARAM, LPARAM);
    // The template's font, which the dialog's controls use, for windows made later to take it too.
    LRESULT HandleGetFont(WPARAM, LPARAM);
    void HandleOK() { OnOK(); }
    void HandleCancel() { OnCancel(); }
    BOOL CreateFromTemplate(UINT nIDTemplate, CWnd* pParentWnd);

    CFont m_font;
    CSize m_baseUnits{0, 0};
    int m_nModalResult = -1;
    bool m_bEnded = false;
};

namespace platform {
// The dialog template of the id, found through the framework's resource chain; null (the last error says why)
// when it is missing.
const DLGTEMPLATE_RES* FindDialogTemplate(UINT nIDTemplate);
}  // namespace platform

// Tab, Shift+Tab, Enter and Escape of a key message for the dialog or one of its controls; TRUE when taken.
BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg);

#ifndef ERROR_RESOURCE_NAME_NOT_FOUND
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814
#endif
