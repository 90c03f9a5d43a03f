/*
 * Ties a modeless Cancel dialog to one static abort flag: the constructor clears it, OnCancel sets
 * it, and AbortProc reads it while pumping messages, which is what lets a click on Cancel arrive
 * during printing.
 */
#include "control/print/CPrintingDialog.h"

#include "control/resources/PrintingTemplates.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "platform/win/Resource.h"

namespace ZQ {

namespace {

const platform::ResourceEntry kResources[] = {
    {RT_DIALOG, MAKEINTRESOURCE(resources::IDD_PRINTING), &resources::kPrinting, sizeof resources::kPrinting},
};
const platform::ResourceTable kResourceTable(kResources, std::size(kResources));

}  // namespace

CPrintingDialog::CPrintingDialog(CWnd* pParent, const CString& strCaption) : m_strCaption(strCaption)
{
    Create(resources::IDD_PRINTING, pParent);
    s_bUserAbort = false;
}

CPrintingDialog::~CPrintingDialog()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CPrintingDialog::OnInitDialog()
{
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    return CDialog::OnInitDialog();
}

void CPrintingDialog::OnCancel()
{
    s_bUserAbort = true;
    CDialog::OnCancel();
}

BOOL CALLBACK CPrintingDialog::AbortProc(HDC, int)
{
    if (s_bUserAbort)
        return FALSE;
    MSG msg;
    // The peek leaves the message in the queue, because AfxPumpMessage fetches it itself.
    for (int n = 0; n < kMaxMessagesPerCheck && ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE); ++n) {
        if (!AfxPumpMessage())
            return FALSE;
        // Tested after each message, so a Cancel stops the pumping at once.
        if (s_bUserAbort)
            return FALSE;
    }
    return !s_bUserAbort;
}

}  // namespace ZQ
