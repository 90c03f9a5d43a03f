#pragma once
// The printers and the print spooler: the installed printers as the registry lists them, the user's default
// printer, and the jobs of this process with their status.
//
// In the registry (the registry folder is ZQ_REGISTRY_ROOT's, see Registry.h):
//   HKEY_LOCAL_MACHINE\System\Printers\<name>   one key per printer:
//     "Folder"       REG_SZ     where the printer's finished jobs land as PDF files (system or host path form)
//     "Resolution"   REG_DWORD  dots per inch; 600 when missing, brought within 72 to 2400
//     "PaperSize"    REG_DWORD  DMPAPER_*, the default paper; A4 when missing
//     "Orientation"  REG_DWORD  DMORIENT_*, the default orientation; portrait when missing
//     "FailAfterPages" REG_DWORD a printer that breaks down: every job fails when the page after this many
//                               pages is to go out (a test's stand-in for a jammed or unplugged printer)
//   HKEY_CURRENT_USER\Printers "Default"        REG_SZ, the default printer's name
// A printer without a folder is no printer. There may be no printer at all and no default printer: a default
// that names no printer counts as none.
//
// Jobs are numbered from 1 within the process and stay known after they end, so that their status can be read.
#include <optional>
#include <string>
#include <vector>

#include "platform/win/DevMode.h"
#include "platform/win/WinError.h"

// Job status bits.
#define JOB_STATUS_ERROR 0x00000002
#define JOB_STATUS_DELETING 0x00000004
#define JOB_STATUS_SPOOLING 0x00000008
#define JOB_STATUS_PRINTING 0x00000010
#define JOB_STATUS_PRINTED 0x00000080
#define JOB_STATUS_DELETED 0x00000100
#define JOB_STATUS_RESTART 0x00000800
#define JOB_STATUS_COMPLETE 0x00001000

// A job's description (level 1). The texts point into the buffer that GetJobA filled; no submission time is kept.
struct JOB_INFO_1A {
    DWORD JobId;
    LPSTR pPrinterName;
    LPSTR pMachineName;
    LPSTR pUserName;
    LPSTR pDocument;
    LPSTR pDatatype;
    LPSTR pStatus;  // null: the status bits tell it
    DWORD Status;   // JOB_STATUS_*
    DWORD Priority;
    DWORD Position;
    DWORD TotalPages;
    DWORD PagesPrinted;
};
using JOB_INFO_1 = JOB_INFO_1A;
struct PRINTER_DEFAULTSA;  // the access asked for is not checked: every caller may read its jobs
using LPPRINTER_DEFAULTSA = PRINTER_DEFAULTSA*;

// The default printer's name; FALSE with ERROR_FILE_NOT_FOUND when there is none, ERROR_INSUFFICIENT_BUFFER (and
// the length needed, with its zero, in *pcchBuffer) when it does not fit.
BOOL GetDefaultPrinterA(LPSTR pszBuffer, DWORD* pcchBuffer);
// A handle on a printer for reading its jobs; FALSE with ERROR_INVALID_PRINTER_NAME for an unknown name.
BOOL OpenPrinterA(LPCSTR pPrinterName, HANDLE* phPrinter, LPPRINTER_DEFAULTSA pDefault);
BOOL ClosePrinter(HANDLE hPrinter);
// A job of the printer at level 1 into the buffer, its texts after the record; FALSE with
// ERROR_INSUFFICIENT_BUFFER (and the size needed in *pcbNeeded) when it does not fit, ERROR_INVALID_LEVEL for
// another level, ERROR_INVALID_PARAMETER for a job the printer does not have, ERROR_INVALID_HANDLE for a bad
// handle.
BOOL GetJobA(HANDLE hPrinter, DWORD JobId, DWORD Level, BYTE* pJob, DWORD cbBuf, DWORD* pcbNeeded);
#define GetDefaultPrinter GetDefaultPrinterA
#define OpenPrinter OpenPrinterA
#define GetJob GetJobA

namespace platform {

// The resolutions a printer is taken at, in dots per inch.
inline constexpr int kMinPrinterResolution = 72;
inline constexpr int kMaxPrinterResolution = 2400;

struct PrinterInfo {
    std::string strName;
    std::string strFolder;  // host path
    int nResolution = 0;    // dots per inch
    DEVMODE devMode{};      // the printer's defaults, every field set
    std::optional<DWORD> nFailAfterPages;  // a job fails when it is to print more pages than this
};

// The installed printers' names, in alphabetical order.
std::vector<std::string> ListPrinters();
// A printer by its name (without case); none when it is not installed.
std::optional<PrinterInfo> FindPrinter(const std::string& strName);
// The default printer's name; none when there is none.
std::optional<std::string> DefaultPrinterName();

// The page of a device mode in millimetres, turned by its orientation; the defaults fill what it leaves out
// (a paper that is not known counts as none).
struct PaperMm {
    double dWidth, dHeight;
};
PaperMm PageSizeMm(const DEVMODE& devMode, const DEVMODE& defaults);

// Spooling, for the printer device context.
DWORD StartJob(const std::string& strPrinter, const std::string& strDocument);
void SetJobPages(DWORD nJobId, DWORD nPages);
// The job ends printed, or deleted (aborted).
void EndJob(DWORD nJobId, bool bPrinted);

}  // namespace platform
