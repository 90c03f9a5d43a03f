#include "platform/gdi/CPrinterDC.h"

#include <cairo.h>
#include <cairo-pdf.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/gdi/GdiCanvas.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/HostPath.h"
#include "platform/win/WinError.h"

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;
constexpr const char* kUntitled = "Document";

// A document name as a file name: what a folder cannot hold becomes "_".
std::string FileNameOf(const std::string& strDocument)
{
    std::string name = strDocument.empty() ? kUntitled : strDocument;
    for (char& ch : name) {
        if (static_cast<unsigned char>(ch) < 0x20 || std::strchr("/\\:*?\"<>|", ch))
            ch = '_';
    }
    return name == "." || name == ".." ? kUntitled : name;
}

int Fail(DWORD dwError, int nAnswer = SP_ERROR)
{
    SetLastError(dwError);
    return nAnswer;
}

}  // namespace

struct CPrinterDC::Setup {
    std::optional<platform::PrinterInfo> printer;
    DEVMODE devMode{};
    platform::PaperMm page{};
    int cx = 0, cy = 0;
};

struct CPrinterDC::Document {
    explicit Document(const std::string& strHostPath) : writer(strHostPath) {}
    ~Document()
    {
        // Destroying the surface writes its last bytes, into a file that is then dropped unless committed.
        if (pSurface)
            cairo_surface_destroy(pSurface);
    }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    static cairo_status_t Write(void* pClosure, const unsigned char* pData, unsigned int nLength)
    {
        auto* pWriter = static_cast<platform::AtomicFileWriter*>(pClosure);
        return pWriter->Write(std::string_view(reinterpret_cast<const char*>(pData), nLength)) == 0
                   ? CAIRO_STATUS_SUCCESS
                   : CAIRO_STATUS_WRITE_ERROR;
    }

    platform::AtomicFileWriter writer;
    cairo_surface_t* pSurface = nullptr;
    DWORD nJob = 0;
    DWORD nPages = 0;
    bool bInPage = false;
};

CPrinterDC::CPrinterDC(LPCTSTR lpszPrinter, const DEVMODE* pDevMode) : CPrinterDC(MakeSetup(lpszPrinter, pDevMode))
{
}

CPrinterDC::CPrinterDC(Setup setup)
    : CDC(setup.cx, setup.cy,
          setup.printer ? std::make_unique<platform::GdiCanvas>()
                        : std::make_unique<platform::GdiCanvas>(cairo_image_surface_create(CAIRO_FORMAT_INVALID, 0, 0)),
          false, setup.printer ? setup.printer->nResolution : kLogPixels),
      m_devMode(setup.devMode),
      m_dWidthPt(setup.page.dWidth / kMmPerInch * kPointsPerInch),
      m_dHeightPt(setup.page.dHeight / kMmPerInch * kPointsPerInch)
{
    if (setup.printer)
        m_printer = std::move(*setup.printer);
}

CPrinterDC::Setup CPrinterDC::MakeSetup(LPCTSTR lpszPrinter, const DEVMODE* pDevMode)
{
    Setup setup;
    setup.printer = lpszPrinter ? platform::FindPrinter(lpszPrinter) : std::nullopt;
    if (!setup.printer)
        return setup;
    const DEVMODE& defaults = setup.printer->devMode;
    setup.devMode = defaults;
    if (pDevMode) {
        setup.page = platform::PageSizeMm(*pDevMode, defaults);
        for (const DWORD dwField : {DM_ORIENTATION, DM_PAPERSIZE, DM_PAPERLENGTH, DM_PAPERWIDTH}) {
            if (!(pDevMode->dmFields & dwField))
                continue;
            setup.devMode.dmFields |= dwField;
            if (dwField == DM_ORIENTATION)
                setup.devMode.dmOrientation = pDevMode->dmOrientation;
            else if (dwField == DM_PAPERSIZE)
                setup.devMode.dmPaperSize = pDevMode->dmPaperSize;
            else if (dwField == DM_PAPERLENGTH)
                setup.devMode.dmPaperLength = pDevMode->dmPaperLength;
            else
                setup.devMode.dmPaperWidth = pDevMode->dmPaperWidth;
        }
    } else {
        setup.page = platform::PageSizeMm(defaults, defaults);
    }
    const int nDpi = setup.printer->nResolution;
    setup.cx = static_cast<int>(std::lround(setup.page.dWidth / kMmPerInch * nDpi));
    setup.cy = static_cast<int>(std::lround(setup.page.dHeight / kMmPerInch * nDpi));
    return setup;
}

CPrinterDC::~CPrinterDC() { Abort(); }

void CPrinterDC::Abort()
{
    if (!m_pDocument)
        return;
    platform::EndJob(m_pDocument->nJob, false);
    m_pDocument.reset();
    GetCanvas()->Clear();
}

int CPrinterDC::StartDoc(LPDOCINFO lpDocInfo)
{
    if (!m_hDC)
        return Fail(ERROR_INVALID_HANDLE);
    if (!lpDocInfo || m_pDocument)
        return Fail(ERROR_INVALID_PARAMETER);
    const std::string strDocument = lpDocInfo->lpszDocName ? lpDocInfo->lpszDocName : "";
    const DWORD nJob = platform::StartJob(m_printer.strName, strDocument);
    const std::string strPath =
        lpDocInfo->lpszOutput && *lpDocInfo->lpszOutput
            ? platform::ToHostPath(lpDocInfo->lpszOutput)
            : m_printer.strFolder + "/" + FileNameOf(strDocument) + "-" + std::to_string(::getpid()) + "-" +
                  std::to_string(nJob) + ".pdf";
    auto pDocument = std::make_unique<Document>(strPath);
    pDocument->nJob = nJob;
    if (const int nError = pDocument->writer.Write({})) {
        platform::EndJob(nJob, false);
        return Fail(platform::ErrorFromErrno(nError));
    }
    pDocument->pSurface =
        cairo_pdf_surface_create_for_stream(Document::Write, &pDocument->writer, m_dWidthPt, m_dHeightPt);
    if (cairo_surface_status(pDocument->pSurface) != CAIRO_STATUS_SUCCESS) {
        platform::EndJob(nJob, false);
        return Fail(ERROR_NOT_ENOUGH_MEMORY);
    }
    if (!strDocument.empty())
        cairo_pdf_surface_set_metadata(pDocument->pSurface, CAIRO_PDF_METADATA_TITLE, strDocument.c_str());
    GetCanvas()->Clear();
    m_pDocument = std::move(pDocument);
    return static_cast<int>(nJob);
}

int CPrinterDC::StartPage()
{
    if (!m_pDocument || m_pDocument->bInPage)
        return Fail(ERROR_INVALID_PARAMETER);
    m_pDocument->bInPage = true;
    return 1;
}

int CPrinterDC::EndPage()
{
    if (!m_pDocument || !m_pDocument->bInPage)
        return Fail(ERROR_INVALID_PARAMETER);
    Document& document = *m_pDocument;
    if (m_printer.nFailAfterPages && document.nPages >= *m_printer.nFailAfterPages) {
        document.bInPage = false;
        Abort();
        return Fail(ERROR_GEN_FAILURE);
    }
    cairo_t* pCairo = cairo_create(document.pSurface);
    cairo_scale(pCairo, kPointsPerInch / GetDeviceCaps(LOGPIXELSX), kPointsPerInch / GetDeviceCaps(LOGPIXELSY));
    GetCanvas()->Replay(pCairo, true);
    cairo_show_page(pCairo);
    cairo_status_t status = cairo_status(pCairo);
    cairo_destroy(pCairo);
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_status(document.pSurface);
    GetCanvas()->Clear();
    document.bInPage = false;
    if (status != CAIRO_STATUS_SUCCESS) {
        Abort();
        return Fail(status == CAIRO_STATUS_NO_MEMORY ? ERROR_NOT_ENOUGH_MEMORY : ERROR_GEN_FAILURE);
    }
    platform::SetJobPages(document.nJob, ++document.nPages);
    if (m_pfnAbort && !m_pfnAbort(this, 0)) {
        Abort();
        return Fail(ERROR_CANCELLED, SP_APPABORT);
    }
    return 1;
}

int CPrinterDC::EndDoc()
{
    if (!m_pDocument)
        return Fail(ERROR_INVALID_PARAMETER);
    if (m_pDocument->bInPage) {
        if (const int nResult = EndPage(); nResult <= 0)
            return nResult;
    }
    if (m_pDocument->nPages == 0) {
        // Nothing to print: the job is done, and no empty file lands.
        platform::EndJob(m_pDocument->nJob, true);
        m_pDocument.reset();
        return 1;
    }
    cairo_surface_finish(m_pDocument->pSurface);
    int nError = cairo_surface_status(m_pDocument->pSurface) == CAIRO_STATUS_SUCCESS ? 0 : EIO;
    if (nError == 0)
        nError = m_pDocument->writer.Commit();
    if (nError != 0) {
        Abort();
        return Fail(platform::ErrorFromErrno(nError));
    }
    platform::EndJob(m_pDocument->nJob, true);
    m_pDocument.reset();
    return 1;
}

int CPrinterDC::AbortDoc()
{
    if (!m_pDocument)
        return Fail(ERROR_INVALID_PARAMETER);
    Abort();
    return 1;
}

int CPrinterDC::SetAbortProc(ABORTPROC lpfn)
{
    if (!m_hDC)
        return Fail(ERROR_INVALID_HANDLE);
    m_pfnAbort = lpfn;
    return 1;
}

int StartDocA(HDC hdc, const DOCINFOA* lpdi)
{
    return hdc ? hdc->StartDoc(const_cast<LPDOCINFO>(lpdi)) : Fail(ERROR_INVALID_HANDLE);
}
int StartPage(HDC hdc) { return hdc ? hdc->StartPage() : Fail(ERROR_INVALID_HANDLE); }
int EndPage(HDC hdc) { return hdc ? hdc->EndPage() : Fail(ERROR_INVALID_HANDLE); }
int EndDoc(HDC hdc) { return hdc ? hdc->EndDoc() : Fail(ERROR_INVALID_HANDLE); }
int AbortDoc(HDC hdc) { return hdc ? hdc->AbortDoc() : Fail(ERROR_INVALID_HANDLE); }
int SetAbortProc(HDC hdc, ABORTPROC proc) { return hdc ? hdc->SetAbortProc(proc) : Fail(ERROR_INVALID_HANDLE); }

HDC CreateDCA(LPCSTR, LPCSTR pszDevice, LPCSTR, const DEVMODEA* pdm)
{
    auto pDC = std::make_unique<CPrinterDC>(pszDevice, pdm);
    if (!pDC->GetSafeHdc()) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return nullptr;
    }
    return pDC.release();
}

BOOL DeleteDC(HDC hdc)
{
    if (!dynamic_cast<CPrinterDC*>(hdc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    delete hdc;
    return TRUE;
}
