#pragma once
// The modeless progress dialog of the print loop: the document, printer and port it prints to and the page
// going out, and a Cancel that sets the process-wide abort flag. The abort procedure, installed on the printer's
// device context, keeps the user interface alive while a page spools and reports that flag.
#include "generation/Generation.h"

#include "platform/afx/dlg/CDialog.h"
#include "platform/gdi/GdiTypes.h"

namespace ZQ {

class CPrintingDialog : public CDialog {
public:
    // At most this many messages are dispatched per abort check, so that a window posting to itself forever
    // cannot hold the print loop.
    static constexpr int kMaxMessagesPerCheck = CDialog::kMaxMessagesPerAnswer;

    // Creates the dialog (modeless, shown by the caller) with the caption and clears the abort flag; check
    // GetSafeHwnd for a dialog that could not be made.
    CPrintingDialog(CWnd* pParent, const CString& strCaption);
    ~CPrintingDialog() override;

    BOOL OnInitDialog() override;

    // The process-wide abort flag: cleared when a print manager is made and when the dialog is created, set by
    // Cancel.
    static bool IsAborted() { return s_bUserAbort; }
    static void SetAborted(bool bAbort) { s_bUserAbort = bAbort; }

    // FALSE (abort) when the flag is set or gets set while the thread's waiting messages are dispatched, or when
    // the application is ending; TRUE (continue) otherwise.
    static BOOL CALLBACK AbortProc(HDC hDC, int nCode);

protected:
    void OnCancel() override;

private:
    CString m_strCaption;
    static inline bool s_bUserAbort = false;
};

}  // namespace ZQ
