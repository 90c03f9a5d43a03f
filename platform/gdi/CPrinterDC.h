#pragma once
// A printer's device context: it draws at the printer's resolution on pages of the device mode's paper and
// orientation, and each document it prints (StartDoc ... EndDoc) lands as one PDF file with a page for each
// StartPage/EndPage pair: in the printer's folder as "<document>-<process>-<job>.pdf", or at the output path that
// the document names. The file appears whole when the document ends; an aborted document (AbortDoc, the abort
// procedure answering FALSE, a failed page, the context destroyed with its document open) leaves no file and
// keeps what stood at the path before. A document without pages prints nothing.
//
// The page's drawing goes to the PDF when the page ends; lines there are strokes through their exact positions
// (CDC.h). The abort procedure, when set, is asked once after every page that went out.
#include "platform/gdi/CDC.h"
#include "platform/win/Printers.h"

typedef struct _cairo_surface cairo_surface_t;

class CPrinterDC : public CDC {
public:
    // The printer by its name, with the device mode's orientation and paper over the printer's defaults (null:
    // the defaults). A printer that is not installed gives a context without a handle.
    explicit CPrinterDC(LPCTSTR lpszPrinter, const DEVMODE* pDevMode = nullptr);
    ~CPrinterDC() override;

    // The job number (above 0); SP_ERROR, with the last error set, without a handle, with a document already
    // open, or when the file cannot be started (the printer's folder is missing).
    int StartDoc(LPDOCINFO lpDocInfo) override;
    // Each answers above 0, or SP_ERROR outside a document (StartPage inside a page, EndPage outside one).
    // EndPage answers SP_APPABORT when the abort procedure stops the job, SP_ERROR when the page cannot be
    // written or the printer breaks down (Printers.h, "FailAfterPages"); the document is then gone.
    int StartPage() override;
    int EndPage() override;
    // Ends an open page first; SP_ERROR when the file cannot be put in place (the document is then gone).
    int EndDoc() override;
    int AbortDoc() override;
    int SetAbortProc(ABORTPROC lpfn) override;

    // The device mode the context prints with: the printer's defaults with the caller's settings.
    const DEVMODE& GetDevMode() const { return m_devMode; }

private:
    struct Setup;
    struct Document;
    static Setup MakeSetup(LPCTSTR lpszPrinter, const DEVMODE* pDevMode);
    explicit CPrinterDC(Setup setup);
    // Ends the open document without a file.
    void Abort();

    platform::PrinterInfo m_printer;
    DEVMODE m_devMode{};
    double m_dWidthPt = 0, m_dHeightPt = 0;  // the page in PDF points
    ABORTPROC m_pfnAbort = nullptr;
    std::unique_ptr<Document> m_pDocument;
};

// The Win32 forms on a context's handle (without the narrow-name macros, which would rename CDC's members).
int StartDocA(HDC hdc, const DOCINFOA* lpdi);
int StartPage(HDC hdc);
int EndPage(HDC hdc);
int EndDoc(HDC hdc);
int AbortDoc(HDC hdc);
int SetAbortProc(HDC hdc, ABORTPROC proc);
// A new printer context for the device (a printer's name; the driver and port are not used) and device mode;
// null, with ERROR_INVALID_PRINTER_NAME, for a printer that is not installed. DeleteDC frees it (and
// answers FALSE for a context that is no printer's).
HDC CreateDCA(LPCSTR pszDriver, LPCSTR pszDevice, LPCSTR pszPort, const DEVMODEA* pdm);
BOOL DeleteDC(HDC hdc);
