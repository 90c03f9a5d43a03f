/*
 * Checks print options, settles the page orientation and drives a print job through virtual steps
 * that a subclass can override. RunPrintLoop calls OnPreparePrinting for the dialog and its device
 * context, takes that context over, starts the document and hands the page range to PrintPages.
 * PrintInfo carries the dialog, the page numbers and the drawing rectangle from step to step. The
 * orientation, view type, page size and options members must be set before RunPrintLoop, because
 * the set-up reads them.
 */
#include "control/print/PrintMgr.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "control/print/CPrintingDialog.h"
#include "control/print/PrintOwner.h"
#include "control/resources/PrintingTemplates.h"
#include "geometry2d/scene/RC2D.h"
#include "platform/afx/wnd/CFileDialog.h"
#include "platform/afx/wnd/CPrintDialog.h"
#include "platform/afx/wnd/MessageBox.h"
#include "platform/gdi/CPrinterDC.h"
#include "platform/gdi/DCScope.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/Printers.h"

namespace ZQ {

namespace {

constexpr short kDmOrientPortrait = 1;
constexpr short kDmOrientLandscape = 2;
constexpr short kDmPaperA3 = 8;

}  // namespace

void PrinterDCDeleter::operator()(CDC* pDC) const { ::DeleteDC(pDC); }

// Defined here, where CPrintDialog is a complete type, as the unique_ptr member needs it to delete
// the dialog.
PrintInfo::PrintInfo() = default;
PrintInfo::~PrintInfo() = default;

PrintMgr::PrintMgr()
{
    GetDefaults(m_options);
    CPrintingDialog::SetAborted(false);
}

PrintMgr::~PrintMgr() = default;

void PrintMgr::GetDefaults(PrintContext_WQ& options)
{
    options = PrintContext_WQ{};
    options.validOrientation = VARIANT_TRUE;
    options.orientation = eOrientAuto;
    options.validPaperSize = VARIANT_TRUE;
    options.paperSize = ePaperSizeA4;
    options.validMargin = VARIANT_FALSE;
    // The -1 values sit beside cleared valid flags, so AreValid does not look at them.
    options.marginHorizontal = -1.0f;
    options.marginVertical = -1.0f;
    options.validScale = VARIANT_FALSE;
    options.scale = -1.0f;
}

bool PrintMgr::AreValid(const PrintContext_WQ& options)
{
    // The isfinite test is needed because infinity would pass the comparison with zero.
    if (options.validScale && !(std::isfinite(options.scale) && options.scale > 0.0f))
        return false;
    if (options.validMargin) {
        for (const float fMargin : {options.marginHorizontal, options.marginVertical}) {
            // Both ends are allowed: 0 and 100 pass, 100.5 is refused, and one bad margin refuses
            // the whole set.
            if (!std::isfinite(fMargin) || fMargin < 0.0f || fMargin > kMaxPrintMargin)
                return false;
        }
    }
    return true;
}

bool PrintMgr::TakeOptions(const PrintContext_WQ* pGiven, PrintContext_WQ& options)
{
    if (pGiven)
        options = *pGiven;
    else
        GetDefaults(options);
    return AreValid(options);
}

HRESULT PrintMgr::OnPreparePrinting(PrintInfo* pInfo)
{
    pInfo->nMinPage = pInfo->nMaxPage = 1;

    m_bLandscape = m_nOrientation == eOrientLandscape;
    // Without a 2D drawing, or with neither margins nor scale, the control's shape decides: 800 x
    // 600 gives landscape, 600 x 600 portrait. Otherwise the drawing's height over width decides:
    // 0.75 gives landscape, 1.5 portrait, and an exact square, 1.0 < 1.00001, landscape.
    if (m_nOrientation == eOrientAuto) {
        if (m_nViewType == eViewType3D || !m_pPrintRC || (!m_options.validMargin && !m_options.validScale))
            m_bLandscape = m_nPageWidth > m_nPageHeight;
        else
            m_bLandscape = m_pPrintRC->m_rSceneBounds.GetAspectRatio() < 1.0 + kLandscapeAspectTolerance;
    }

    // The default printer's settings, turned and sized as the set-up wants; the print dialog shows them.
    PRINTDLG defaults{};
    if (!AfxGetPrinterDeviceDefaults(&defaults))
        return kHrNoPrinter;
    if (auto* pMode = static_cast<DEVMODE*>(::GlobalLock(defaults.hDevMode))) {
        // A DEVMODE field counts only when its dmFields bit is set, so the bit and the value go
        // together.
        pMode->dmFields |= DM_ORIENTATION;
        pMode->dmOrientation = m_bLandscape ? kDmOrientLandscape : kDmOrientPortrait;
        if (m_bA3) {
            pMode->dmFields |= DM_PAPERSIZE;
            pMode->dmPaperSize = kDmPaperA3;
        }
        ::GlobalUnlock(defaults.hDevMode);
    }

    pInfo->pPD = std::make_unique<CPrintDialog>(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION);
    PRINTDLG& pd = pInfo->pPD->m_pd;
    // The edited DEVMODE block goes on to the dialog and is therefore not freed here; the device
    // names are not passed on and are released at once.
    pd.hDevMode = defaults.hDevMode;
    ::GlobalFree(defaults.hDevNames);
    // Makes the dialog create the printer context that RunPrintLoop later takes over.
    pd.Flags |= PD_RETURNDC;
    pd.nMinPage = static_cast<WORD>(pInfo->nMinPage);
    pd.nMaxPage = static_cast<WORD>(pInfo->nMaxPage);
    pd.nFromPage = static_cast<WORD>(pInfo->nMinPage);
    pd.nToPage = static_cast<WORD>(pInfo->nMaxPage);
    if (pInfo->pPD->DoModal() != IDOK)
        return kHrCancelled;
    if (!pInfo->pPD->GetPrinterDC())
        return kHrNoPrinter;
    return S_OK;
}

bool PrintMgr::IsJobRestarting(const CString& strPrinter, int nJob)
{
    HANDLE hPrinter = nullptr;
    if (nJob <= 0 || !::OpenPrinterA(strPrinter, &hPrinter, nullptr))
        return false;
    // The first GetJob call has no buffer and only reports the size needed, since the job's
    // strings are stored behind the structure.
    DWORD cbNeeded = 0;
    ::GetJobA(hPrinter, static_cast<DWORD>(nJob), 1, nullptr, 0, &cbNeeded);
    std::vector<BYTE> buffer(std::max<DWORD>(cbNeeded, sizeof(JOB_INFO_1A)));
    bool bRestart = false;
    if (::GetJobA(hPrinter, static_cast<DWORD>(nJob), 1, buffer.data(), static_cast<DWORD>(buffer.size()), &cbNeeded))
        bRestart = (reinterpret_cast<const JOB_INFO_1A*>(buffer.data())->Status & JOB_STATUS_RESTART) != 0;
    ::ClosePrinter(hPrinter);
    return bRestart;
}

HRESULT PrintMgr::RunPrintLoop(CWnd* pParent)
{
    PrintInfo info;
    const HRESULT hrPrepared = OnPreparePrinting(&info);
    // The dialog's printer context is the loop's from here, also when the set-up failed after making it.
    PrinterDCPtr pDC(info.pPD ? info.pPD->GetPrinterDC() : nullptr);
    // Leaves pDC as the one holder, so the dialog keeps no handle to a context that is deleted on
    // return.
    if (info.pPD)
        info.pPD->m_pd.hDC = nullptr;
    if (FAILED(hrPrepared))
        return hrPrepared;
    if (!pDC)
        return kHrNoPrinter;
    CPrintDialog& dlg = *info.pPD;
    // A range without pages would start a job that prints nothing.
    if (info.nMaxPage < info.nMinPage || info.nMaxPage == 0)
        return E_INVALIDARG;

    CString strOutput;
    if (dlg.PrintToFile()) {
        CFileDialog dlgFile(FALSE, kOutputDefExt, kOutputFileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                            kOutputFilter, pParent);
        dlgFile.m_ofn.lpstrTitle = kOutputTitle;
        if (dlgFile.DoModal() != IDOK)
            return kHrCancelled;
        strOutput = dlgFile.GetPathName();
    }

    DOCINFO docInfo{};
    docInfo.cbSize = kDocInfoSize;
    docInfo.lpszDocName = "";
    // Points into strOutput's own buffer, so strOutput must stay unchanged while the document is
    // open.
    docInfo.lpszOutput = strOutput.IsEmpty() ? nullptr : strOutput.GetString();
    const CString strPrinter = dlg.GetDeviceName();
    const CString strPort = strOutput.IsEmpty() ? dlg.GetPortName() : strOutput;

    OnBeginPrinting(pDC.get(), &info);
    // GDI wants the abort procedure set before the document starts.
    pDC->SetAbortProc(CPrintingDialog::AbortProc);

    CPrintingDialog dlgStatus(pParent, m_pControl ? m_pControl->GetAppName() : CString());
    dlgStatus.SetDlgItemText(resources::IDC_PRINT_DOCNAME, docInfo.lpszDocName);
    dlgStatus.SetDlgItemText(resources::IDC_PRINT_PRINTERNAME, strPrinter);
    dlgStatus.SetDlgItemText(resources::IDC_PRINT_PORTNAME, strPort);
    dlgStatus.ShowWindow(SW_SHOW);
    dlgStatus.UpdateWindow();

    HRESULT hrError = S_OK;
    {
        platform::ScopedPrintDocument document(*pDC, &docInfo);
        if (document.GetJobNumber() <= 0) {
            // Read first, because the clean-up calls below can change the thread's last error.
            const DWORD dwError = ::GetLastError();
            OnEndPrinting(pDC.get(), &info);
            dlgStatus.DestroyWindow();
            AfxMessageBox(kStartFailedText, MB_OK);
            // A last error of 0 would turn into S_OK and report success, hence the general failure
            // in its place.
            return HRESULT_FROM_WIN32(dwError ? dwError : ERROR_GEN_FAILURE);
        }
        hrError = PrintPages(pDC.get(), info, dlgStatus, strPrinter, document.GetJobNumber());
        // A job that failed or was stopped, or does not end, is aborted as the document's scope ends.
        if (SUCCEEDED(hrError) && document.End() <= 0)
            hrError = HRESULT_FROM_WIN32(::GetLastError());
    }
    OnEndPrinting(pDC.get(), &info);
    return hrError;
}

HRESULT PrintMgr::PrintPages(CDC* pDC, PrintInfo& info, CPrintingDialog& dlgStatus, const CString& strPrinter, int nJob)
{
    const CPrintDialog& dlg = *info.pPD;
    // Pages outside the range are pulled in: with a range of 1 to 1, a request for page 5 prints
    // page 1.
    const UINT nStart = std::clamp<UINT>(dlg.GetFromPage(), info.nMinPage, info.nMaxPage);
    UINT nEnd = std::clamp<UINT>(dlg.GetToPage(), info.nMinPage, info.nMaxPage);
    // A reversed range counts down. From 3 to 1 the step is -1 and nEnd becomes 0, so pages 3, 2
    // and 1 go out; from 1 to 3 nEnd becomes 4.
    const int nStep = nEnd >= nStart ? 1 : -1;
    if (nEnd != kNoEndPage)
        nEnd += nStep;

    for (info.nCurPage = nStart; info.nCurPage != nEnd; info.nCurPage += nStep) {
        // Called twice per page: here it can clear bContinuePrinting before a page is opened, and
        // after StartPage it sets up the context for drawing.
        OnPrepareDC(pDC, &info);
        if (!info.bContinuePrinting)
            break;
        CString strPage;
        strPage.Format(kPageNumberFormat, info.nCurPage);
        dlgStatus.SetDlgItemText(resources::IDC_PRINT_PAGENUM, strPage.Left(kMaxPageText));

        // Starts as the page in device pixels; DPtoLP converts it with the mapping OnPrepareDC has
        // just set.
        info.rectDraw.SetRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
        pDC->DPtoLP(&info.rectDraw);
        if (pDC->StartPage() < 0)
            return HRESULT_FROM_WIN32(::GetLastError());
        OnPrepareDC(pDC, &info);
        OnPrint(pDC, &info);
        // OnPrint may lower nMaxPage once it knows the real length: if pages 1 to 5 were asked for
        // (nEnd 6) and it sets 3, nEnd drops to 4.
        if (nStep > 0 && nEnd > info.nMaxPage + 1)
            nEnd = info.nMaxPage + 1;
        if (pDC->EndPage() < 0) {
            // Saved before IsJobRestarting, whose spooler calls can overwrite it. A job marked for
            // restart lets the loop go on.
            const DWORD dwError = ::GetLastError();
            if (!IsJobRestarting(strPrinter, nJob))
                return HRESULT_FROM_WIN32(dwError ? dwError : ERROR_GEN_FAILURE);
        }
        if (!CPrintingDialog::AbortProc(pDC, 0))
            return kHrCancelled;
    }
    return S_OK;
}

void PrintMgr::DrawPage(CDC*, PrintInfo*) {}

void PrintMgr::OnPrint(CDC* pDC, PrintInfo* pInfo)
{
    if (m_nViewType == eViewType2D) {
        DrawPage(pDC, pInfo);
        return;
    }
    if (!m_spVirtualView)
        return;
    // The buffer's bitmap cannot be read here: the type library declares no members of IBitmap, so the page
    // stays blank; the buffer is rendered and given back all the same, as the view part expects.
    PairInt size{pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES)};
    CComPtr<IBitmap> spBuffer;
    if (SUCCEEDED(m_spVirtualView->Create(&size, spBuffer.Receive())) && spBuffer) {
        m_spVirtualView->Render();
        // Our reference goes before Destroy, so this method no longer holds the bitmap when the
        // view gives up its buffer.
        spBuffer.Release();
        m_spVirtualView->Destroy();
    }
}

}  // namespace ZQ
