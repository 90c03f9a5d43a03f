/*
 * Answers a print dialog from a scripted choice and writes the result into one PRINTDLG record, as
 * two global memory blocks holding a DEVMODE and a DEVNAMES. DoModal, GetDefaults and
 * AfxGetPrinterDeviceDefaults build these blocks through the same two helpers, and the name and
 * mode getters read straight from them. Both dialog methods find the printer before they free the
 * old blocks, so a cancel or a missing printer leaves the record as it was. A printer context is
 * made last, because CreatePrinterDC takes the device name and settings from the new blocks.
 */
#include "platform/afx/wnd/CPrintDialog.h"

#include <cstring>
#include <optional>
#include <string>

#include "platform/afx/wnd/ScriptedUser.h"
#include "platform/gdi/CPrinterDC.h"
#include "platform/win/Printers.h"

IMPLEMENT_DYNAMIC(CPrintDialog, CCmdTarget)

namespace {

// The port a printer's names give: printers here print to their folders.
constexpr const char* kPort = "FILE:";
constexpr const char* kDriver = "winspool";

// Sizes the block for the header and three terminated texts laid end to end, and stores where each
// one starts. With the 8-byte header and a device named "Lab", the driver is at 8, the device at
// 17 and the port at 21, 27 bytes in all.
HGLOBAL NewDevNames(const std::string& strDevice, bool bDefault)
{
    const std::size_t nHeader = sizeof(DEVNAMES);
    const std::size_t nSize = nHeader + std::strlen(kDriver) + 1 + strDevice.size() + 1 + std::strlen(kPort) + 1;
    const HGLOBAL hNames = ::GlobalAlloc(GHND, nSize);
    auto* pNames = static_cast<DEVNAMES*>(::GlobalLock(hNames));
    if (!pNames)
        return nullptr;
    char* pText = reinterpret_cast<char*>(pNames);
    std::size_t nAt = nHeader;
    // Copies one text with its terminator and moves nAt past both; the texts put here must be the
    // ones counted in nSize, or the copy runs past the block.
    const auto put = [&](const char* psz) {
        const auto nOffset = static_cast<WORD>(nAt);
        std::strcpy(pText + nAt, psz);
        nAt += std::strlen(psz) + 1;
        return nOffset;
    };
    pNames->wDriverOffset = put(kDriver);
    pNames->wDeviceOffset = put(strDevice.c_str());
    pNames->wOutputOffset = put(kPort);
    pNames->wDefault = bDefault ? DN_DEFAULTPRN : 0;
    ::GlobalUnlock(hNames);
    return hNames;
}

// The printer's defaults with the fields the given mode sets, under the printer's name.
HGLOBAL NewDevMode(const platform::PrinterInfo& printer, const DEVMODE* pGiven)
{
    DEVMODE devMode = printer.devMode;
    if (pGiven) {
        if (pGiven->dmFields & DM_ORIENTATION)
            devMode.dmOrientation = pGiven->dmOrientation;
        if (pGiven->dmFields & DM_PAPERSIZE)
            devMode.dmPaperSize = pGiven->dmPaperSize;
        if (pGiven->dmFields & DM_PAPERLENGTH)
            devMode.dmPaperLength = pGiven->dmPaperLength;
        if (pGiven->dmFields & DM_PAPERWIDTH)
            devMode.dmPaperWidth = pGiven->dmPaperWidth;
        if (pGiven->dmFields & DM_COPIES)
            devMode.dmCopies = pGiven->dmCopies;
        devMode.dmFields |= pGiven->dmFields;
    }
    // Cleared first because strncpy adds no terminator when the name fills the count: the last
    // byte stays zero, and a long name is cut to CCHDEVICENAME - 1 characters.
    std::memset(devMode.dmDeviceName, 0, sizeof devMode.dmDeviceName);
    std::strncpy(reinterpret_cast<char*>(devMode.dmDeviceName), printer.strName.c_str(), CCHDEVICENAME - 1);
    const HGLOBAL hMode = ::GlobalAlloc(GHND, sizeof(DEVMODE));
    if (auto* pMode = static_cast<DEVMODE*>(::GlobalLock(hMode))) {
        *pMode = devMode;
        ::GlobalUnlock(hMode);
    }
    return hMode;
}

// Takes the handle by reference to null it, so that the destructor or a later call does not free
// the same block twice.
void Free(HGLOBAL& hBlock)
{
    if (hBlock)
        ::GlobalFree(hBlock);
    hBlock = nullptr;
}

// A name out of the names block at the offset; empty without a block.
CString NameAt(HGLOBAL hNames, WORD DEVNAMES::*pOffset)
{
    const auto* pNames = static_cast<const DEVNAMES*>(::GlobalLock(hNames));
    if (!pNames)
        return CString();
    CString strName(reinterpret_cast<const char*>(pNames) + pNames->*pOffset);
    ::GlobalUnlock(hNames);
    return strName;
}

}  // namespace

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : m_pd(m_pdActual)
{
    // The record is already zeroed by its member initializer here, so both handles start null and
    // the destructor can run before any dialog has been shown.
    m_pd.lStructSize = sizeof(PRINTDLG);
    m_pd.hwndOwner = pParentWnd;
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : 0);
    m_pd.nFromPage = m_pd.nToPage = m_pd.nMinPage = m_pd.nMaxPage = 1;
    m_pd.nCopies = 1;
}

CPrintDialog::~CPrintDialog()
{
    Free(m_pd.hDevMode);
    Free(m_pd.hDevNames);
}

INT_PTR CPrintDialog::DoModal()
{
    const DEVMODE* pGiven = static_cast<const DEVMODE*>(::GlobalLock(m_pd.hDevMode));
    // Copied out of the block, because the block is freed below before NewDevMode reads these
    // settings.
    std::optional<DEVMODE> given = pGiven ? std::optional<DEVMODE>(*pGiven) : std::nullopt;
    if (pGiven)
        ::GlobalUnlock(m_pd.hDevMode);
    const std::string strShown = given ? reinterpret_cast<const char*>(given->dmDeviceName) : "";
    platform::ScriptedUser::Record(std::string("PrintDialog: ") + ((m_pd.Flags & PD_PRINTSETUP) ? "setup" : "print") +
                                   " | " + strShown);
    const std::optional<platform::ModalAnswer> answer = platform::ScriptedUser::Take(platform::ModalKind::printDialog);
    // No scripted answer counts as a cancel; the question has been recorded by then either way.
    if (!answer || answer->nResult != IDOK)
        return IDCANCEL;
    const std::optional<std::string> strDefault = platform::DefaultPrinterName();
    const std::string strChosen = answer->strPath.IsEmpty() ? strDefault.value_or("") : answer->strPath.GetString();
    const std::optional<platform::PrinterInfo> printer = platform::FindPrinter(strChosen);
    if (!printer)
        return IDCANCEL;
    Free(m_pd.hDevMode);
    Free(m_pd.hDevNames);
    m_pd.hDevMode = NewDevMode(*printer, given ? &*given : nullptr);
    m_pd.hDevNames = NewDevNames(printer->strName, strDefault && *strDefault == printer->strName);
    // Replaces only the bits the user may tick and keeps the caller's others: Flags 0x102 with an
    // answer of 0x21 becomes 0x121, so page numbers go off, selection and print to file go on, and
    // PD_RETURNDC stays.
    m_pd.Flags = (m_pd.Flags & ~static_cast<DWORD>(PD_USER_OPTIONS)) | (answer->nCommand & PD_USER_OPTIONS);
    if (m_pd.Flags & PD_RETURNDC)
        CreatePrinterDC();
    return IDOK;
}

BOOL CPrintDialog::GetDefaults()
{
    const std::optional<std::string> strDefault = platform::DefaultPrinterName();
    const std::optional<platform::PrinterInfo> printer =
        strDefault ? platform::FindPrinter(*strDefault) : std::nullopt;
    if (!printer)
        return FALSE;
    Free(m_pd.hDevMode);
    Free(m_pd.hDevNames);
    m_pd.hDevMode = NewDevMode(*printer, nullptr);
    m_pd.hDevNames = NewDevNames(printer->strName, true);
    if (m_pd.Flags & PD_RETURNDC)
        CreatePrinterDC();
    return TRUE;
}

CString CPrintDialog::GetDeviceName() const { return NameAt(m_pd.hDevNames, &DEVNAMES::wDeviceOffset); }
CString CPrintDialog::GetDriverName() const { return NameAt(m_pd.hDevNames, &DEVNAMES::wDriverOffset); }
CString CPrintDialog::GetPortName() const { return NameAt(m_pd.hDevNames, &DEVNAMES::wOutputOffset); }

// The pointer leads into the record's own block, so it is good only until that block is freed, by
// the next successful DoModal or GetDefaults or by the destructor.
LPDEVMODE CPrintDialog::GetDevMode() const
{
    // The block stays where it is: locking a block here only reaches its memory.
    auto* pMode = static_cast<LPDEVMODE>(::GlobalLock(m_pd.hDevMode));
    if (pMode)
        ::GlobalUnlock(m_pd.hDevMode);
    return pMode;
}

HDC CPrintDialog::CreatePrinterDC()
{
    const CString strDevice = GetDeviceName();
    if (strDevice.IsEmpty())
        return nullptr;
    m_pd.hDC = ::CreateDCA(nullptr, strDevice, nullptr, GetDevMode());
    return m_pd.hDC;
}

// Writes only the two handles, and does not free what they held before, so a caller reusing a
// record releases its old blocks first.
BOOL AfxGetPrinterDeviceDefaults(PRINTDLG* pPrintDlg)
{
    if (!pPrintDlg)
        return FALSE;
    const std::optional<std::string> strDefault = platform::DefaultPrinterName();
    const std::optional<platform::PrinterInfo> printer =
        strDefault ? platform::FindPrinter(*strDefault) : std::nullopt;
    if (!printer)
        return FALSE;
    pPrintDlg->hDevMode = NewDevMode(*printer, nullptr);
    pPrintDlg->hDevNames = NewDevNames(printer->strName, true);
    return TRUE;
}
