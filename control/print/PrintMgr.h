#pragma once
// The print manager's page set-up and print loop, the framework's printing steps: a print dialog, an optional
// output file, a progress dialog with Cancel, the abort procedure between pages, and the pages of the range the
// set-up gives (one, the view, for the control). The 2D view is drawn by the subclass (PrintMgrComp); any other
// view is printed as the bitmap the control renders off screen.
//
// Failures are answered, never swallowed: a cancelled print or file dialog and a user abort answer
// kHrCancelled, a machine without a printer kHrNoPrinter, an empty page range E_INVALIDARG (no job is started),
// a document that cannot be started or a page that cannot go out the printer's error. Every job that is started
// ends printed or aborted: the print loop leaves no open job and no half-written file behind.
#include <memory>

#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "platform/afx/CRect.h"
#include "platform/afx/CString.h"
#include "platform/com/CComPtr.h"
#include "platform/win/WinError.h"

class CDC;
class CPrintDialog;
class CWnd;

namespace ZQ {

class CPrintingDialog;
class PrintOwner;
class RC2D;

// A printer's device context that the holder frees (DeleteDC).
struct PrinterDCDeleter {
    void operator()(CDC* pDC) const;
};
using PrinterDCPtr = std::unique_ptr<CDC, PrinterDCDeleter>;

// The framework's print information as the loop hands it to the printing steps.
struct PrintInfo {
    PrintInfo();
    ~PrintInfo();
    PrintInfo(const PrintInfo&) = delete;
    PrintInfo& operator=(const PrintInfo&) = delete;

    std::unique_ptr<CPrintDialog> pPD;  // the print dialog, with its page range and printer
    UINT nMinPage = 1;
    UINT nMaxPage = 1;
    UINT nCurPage = 1;
    bool bContinuePrinting = true;
    CRect rectDraw;  // the page going out, logical units
};

class PrintMgr {
public:
    static constexpr int kDefaultPageWidth = 800;
    static constexpr int kDefaultPageHeight = 600;
    // Automatic orientation: a drawing box of height / width below 1 + this prints landscape.
    static constexpr double kLandscapeAspectTolerance = 1e-5;
    // A margin above this many times the drawing would shrink it to under half a percent of the page.
    static constexpr float kMaxPrintMargin = 100.0f;
    // The page range's end that means "no end".
    static constexpr UINT kNoEndPage = 0xFFFF;
    // The page number shown in the progress dialog, at most kMaxPageText characters.
    static constexpr const char* kPageNumberFormat = "Page %u";
    static constexpr int kMaxPageText = 79;
    static constexpr const char* kStartFailedText = "Failed to start printing.";
    static constexpr int kDocInfoSize = 20;  // the document record's size, as the printer expects it
    // The print-to-file dialog.
    static constexpr const char* kOutputDefExt = "prn";
    static constexpr const char* kOutputFileName = "Output.prn";
    static constexpr const char* kOutputFilter = "Printer Files (*.prn)|*.prn|All Files (*.*)|*.*||";
    static constexpr const char* kOutputTitle = "Print to File";
    static constexpr HRESULT kHrCancelled = HRESULT_FROM_WIN32(ERROR_CANCELLED);
    static constexpr HRESULT kHrNoPrinter = HRESULT_FROM_WIN32(ERROR_INVALID_PRINTER_NAME);

    PrintMgr();
    virtual ~PrintMgr();
    PrintMgr(const PrintMgr&) = delete;
    PrintMgr& operator=(const PrintMgr&) = delete;

    void SetControl(PrintOwner* pControl) { m_pControl = pControl; }
    PrintOwner* GetControl() const { return m_pControl; }

    // Defaults: orientation and paper valid (automatic, A4), margins and scale not.
    static void GetDefaults(PrintContext_WQ& options);
    // Options a print refuses: a valid scale that is not a positive number, valid margins that are negative,
    // not numbers or beyond kMaxPrintMargin.
    static bool AreValid(const PrintContext_WQ& options);
    // The options given, the defaults for null; false when AreValid refuses them.
    static bool TakeOptions(const PrintContext_WQ* pGiven, PrintContext_WQ& options);

    // The print loop with the control as parent window.
    HRESULT RunPrintLoop(CWnd* pParent);

    bool IsLandscape() const { return m_bLandscape; }

protected:
    // The framework's printing steps.
    virtual void DrawPage(CDC* pDC, PrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, PrintInfo* pInfo);
    virtual void OnPrepareDC(CDC*, PrintInfo*) {}
    virtual void OnEndPrinting(CDC*, PrintInfo*) {}
    virtual void OnBeginPrinting(CDC*, PrintInfo*) {}
    // Page set-up and the print dialog; S_OK with the dialog's printer context in pInfo->pPD.
    virtual HRESULT OnPreparePrinting(PrintInfo* pInfo);

    int m_nPageWidth = kDefaultPageWidth;  // the control's size at the last Print, pixels
    int m_nPageHeight = kDefaultPageHeight;
    int m_nOrientation = eOrientAuto;  // EPageOrientation
    bool m_bLandscape = true;
    bool m_bA3 = false;  // set by a print whose options give A3 as a valid paper size
    float m_fScale = -1.0f;  // millimetres of paper per geometric unit; -1 none
    int m_nViewType = eViewType3D;
    const RC2D* m_pPrintRC = nullptr;  // the print view's render context at the last Print
    CComPtr<IVirtualView> m_spVirtualView;
    PrintContext_WQ m_options{};
    PrintOwner* m_pControl = nullptr;

private:
    // The pages of the print dialog's range on the started job nJob, each shown in the progress dialog; the
    // printer's error, or kHrCancelled when the user stops the job, ends the loop.
    HRESULT PrintPages(CDC* pDC, PrintInfo& info, CPrintingDialog& dlgStatus, const CString& strPrinter, int nJob);
    // Whether the printer keeps the job after a failed page (the job waits to restart).
    static bool IsJobRestarting(const CString& strPrinter, int nJob);
};

}  // namespace ZQ
