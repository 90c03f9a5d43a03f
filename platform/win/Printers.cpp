/*
 * Reads the installed printers from the registry anew at each look, and keeps the process's print
 * jobs and open printer handles in one Spooler behind a mutex. FindPrinter decides what counts as
 * a printer; the list, the default printer and OpenPrinterA all rely on it. A job is entered by
 * StartJob, gets its page count from SetJobPages and its outcome from EndJob. GetJobA reads it
 * back through a handle whose printer name must equal the job's.
 */
#include "platform/win/Printers.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/win/HostPath.h"
#include "platform/win/Registry.h"

namespace {

constexpr const char* kPrintersKey = "System\\Printers";
constexpr const char* kUserPrintersKey = "Printers";
constexpr DWORD kDefaultResolution = 600;
// Reported for each job, since a Job holds no priority of its own.
constexpr DWORD kJobPriority = 1;

struct Paper {
    SHORT nSize;
    double dWidth, dHeight;  // millimetres, portrait
};
// Upright sizes; PageSizeMm swaps the sides for landscape. The inch formats are converted:
// Letter's 8.5 by 11 inches are 215.9 by 279.4 mm.
constexpr Paper kPapers[] = {{DMPAPER_LETTER, 215.9, 279.4},
                             {DMPAPER_LEGAL, 215.9, 355.6},
                             {DMPAPER_A3, 297, 420},
                             {DMPAPER_A4, 210, 297},
                             {DMPAPER_A5, 148, 210}};

// The pointer leads into the constant table, so it stays valid; null means an unknown size, for
// which the callers fall back to a default.
const Paper* FindPaper(SHORT nSize)
{
    const auto it = std::find_if(std::begin(kPapers), std::end(kPapers), [&](const Paper& p) { return p.nSize == nSize; });
    return it == std::end(kPapers) ? nullptr : it;
}

// Closes a registry key when it goes out of scope.
struct KeyCloser {
    // RegOpenKeyExA sets this to null before it tries to open, so after a failed open the
    // destructor has nothing to close.
    HKEY hKey = nullptr;
    ~KeyCloser()
    {
        if (hKey)
            RegCloseKey(hKey);
    }
};

// Asks twice, first for the type and size, then for the data. A value that grew in between no
// longer fits and counts as missing.
std::optional<std::string> ReadString(HKEY hKey, const char* pszName)
{
    DWORD dwType = 0, cbData = 0;
    if (RegQueryValueExA(hKey, pszName, nullptr, &dwType, nullptr, &cbData) != ERROR_SUCCESS || dwType != REG_SZ)
        return std::nullopt;
    std::string value(cbData, '\0');
    if (RegQueryValueExA(hKey, pszName, nullptr, &dwType, reinterpret_cast<LPBYTE>(value.data()), &cbData) !=
        ERROR_SUCCESS)
        return std::nullopt;
    // Stored text may carry its own zero, which cbData counts: four bytes "abc\0" become three
    // characters. Text stored without a zero stays whole, because the string ends in one itself.
    value.resize(std::strlen(value.c_str()));
    return value;
}

std::optional<DWORD> ReadDword(HKEY hKey, const char* pszName)
{
    // With room for four bytes, longer data answers ERROR_MORE_DATA and so counts as missing.
    DWORD dwType = 0, dwValue = 0, cbData = sizeof dwValue;
    if (RegQueryValueExA(hKey, pszName, nullptr, &dwType, reinterpret_cast<LPBYTE>(&dwValue), &cbData) !=
            ERROR_SUCCESS ||
        dwType != REG_DWORD)
        return std::nullopt;
    return dwValue;
}

struct Job {
    // Compared exactly, case included, with the name behind a handle, so it must be the spelling
    // in PrinterInfo::strName.
    std::string strPrinter;
    std::string strDocument;
    DWORD dwStatus = JOB_STATUS_SPOOLING;
    DWORD nPages = 0;
};

// The jobs of the process and the open printer handles; printing may run on any thread.
struct Spooler {
    // Guards all the fields below; each function that touches them holds it for its whole access.
    std::mutex mutex;
    DWORD nLastJob = 0;
    std::map<DWORD, Job> jobs;
    std::map<HANDLE, std::string> printers;  // open handle -> printer name
    // Raised before use, so the first handle is 1 and a null handle stays free to mean none.
    std::uintptr_t nLastHandle = 0;
};

Spooler& TheSpooler()
{
    // Made at first use; the language makes this initialisation safe when several threads arrive
    // at once.
    static Spooler spooler;
    return spooler;
}

// The names of the printers' keys, in alphabetical order.
std::vector<std::string> PrinterKeyNames()
{
    std::vector<std::string> aNames;
    KeyCloser key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPrintersKey, 0, KEY_READ, &key.hKey) != ERROR_SUCCESS)
        return aNames;
    char szName[256];
    for (DWORD i = 0;; ++i) {
        // RegEnumKeyExA overwrites this with the length of the name it copied. Without the reset,
        // a short name would leave too little room for a longer one after it.
        DWORD cchName = sizeof szName;
        const LSTATUS status = RegEnumKeyExA(key.hKey, i, szName, &cchName, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status == ERROR_SUCCESS)
            aNames.emplace_back(szName);
    }
    return aNames;
}

}  // namespace

namespace platform {

// Passes each key through FindPrinter, so that a key without a usable folder is not listed and
// each listed name could be opened when it was checked.
std::vector<std::string> ListPrinters()
{
    std::vector<std::string> aNames = PrinterKeyNames();
    std::erase_if(aNames, [](const std::string& name) { return !FindPrinter(name); });
    return aNames;
}

std::optional<PrinterInfo> FindPrinter(const std::string& strName)
{
    // An empty name would open the key that holds all printers, and a backslash would reach a key
    // below a printer's own.
    if (strName.empty() || strName.find('\\') != std::string::npos)
        return std::nullopt;
    KeyCloser key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, (std::string(kPrintersKey) + "\\" + strName).c_str(), 0, KEY_READ,
                      &key.hKey) != ERROR_SUCCESS)
        return std::nullopt;
    // Names compare without case; the printer is called as its key was made.
    std::string strKeyName = strName;
    // A search for "laser" finds the key "Laser" and goes on with that spelling, which handles and
    // jobs then share.
    for (const std::string& name : PrinterKeyNames()) {
        if (::strcasecmp(name.c_str(), strName.c_str()) == 0)
            strKeyName = name;
    }
    const std::optional<std::string> folder = ReadString(key.hKey, "Folder");
    if (!folder || folder->empty())
        return std::nullopt;
    PrinterInfo info;
    info.strName = strKeyName;
    info.strFolder = ToHostPath(*folder);
    // Clamped while still unsigned: 0 becomes 72 and 0xFFFFFFFF becomes 2400, where an earlier
    // cast to int would have made the latter negative.
    info.nResolution = static_cast<int>(std::clamp<DWORD>(ReadDword(key.hKey, "Resolution").value_or(kDefaultResolution),
                                                          kMinPrinterResolution, kMaxPrinterResolution));
    DEVMODE& dm = info.devMode;
    // Copies at most one character less than the field holds; the device mode starts zeroed, so
    // the text stays terminated. A longer name is cut here and stays whole in strName.
    std::strncpy(reinterpret_cast<char*>(dm.dmDeviceName), strKeyName.c_str(), CCHDEVICENAME - 1);
    dm.dmSpecVersion = DM_SPECVERSION;
    dm.dmSize = sizeof(DEVMODE);
    dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY;
    const DWORD nPaper = ReadDword(key.hKey, "PaperSize").value_or(DMPAPER_A4);
    // A stored size that the table lacks becomes A4, so PageSizeMm can find a paper in these
    // defaults.
    dm.dmPaperSize = FindPaper(static_cast<SHORT>(nPaper)) ? static_cast<SHORT>(nPaper) : DMPAPER_A4;
    dm.dmOrientation = ReadDword(key.hKey, "Orientation").value_or(DMORIENT_PORTRAIT) == DMORIENT_LANDSCAPE
                           ? DMORIENT_LANDSCAPE
                           : DMORIENT_PORTRAIT;
    dm.dmCopies = 1;
    // Fits a SHORT because the resolution was brought down to 2400 at most.
    dm.dmPrintQuality = static_cast<SHORT>(info.nResolution);
    // Stays empty when missing, rather than 0, since 0 is a limit of its own.
    info.nFailAfterPages = ReadDword(key.hKey, "FailAfterPages");
    return info;
}

std::optional<std::string> DefaultPrinterName()
{
    KeyCloser key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kUserPrintersKey, 0, KEY_READ, &key.hKey) != ERROR_SUCCESS)
        return std::nullopt;
    const std::optional<std::string> name = ReadString(key.hKey, "Default");
    if (!name)
        return std::nullopt;
    // The stored name may be stale or differ in case: FindPrinter drops a printer that is gone and
    // gives the key's spelling.
    const std::optional<PrinterInfo> printer = FindPrinter(*name);
    return printer ? std::optional<std::string>(printer->strName) : std::nullopt;
}

// Works in a fixed order: the named paper, then an explicit width or length, each replacing its
// own side, then the orientation. A4 with dmPaperWidth 1000 in landscape is first 100 by 297 mm,
// then 297 by 100.
PaperMm PageSizeMm(const DEVMODE& devMode, const DEVMODE& defaults)
{
    const Paper* pPaper = (devMode.dmFields & DM_PAPERSIZE) ? FindPaper(devMode.dmPaperSize) : nullptr;
    if (!pPaper)
        pPaper = FindPaper(defaults.dmPaperSize);
    PaperMm page{pPaper ? pPaper->dWidth : 210.0, pPaper ? pPaper->dHeight : 297.0};
    // Explicit sides come in tenths of a millimetre; zero or a negative one leaves the paper's
    // side in place.
    if ((devMode.dmFields & DM_PAPERWIDTH) && devMode.dmPaperWidth > 0)
        page.dWidth = devMode.dmPaperWidth / 10.0;
    if ((devMode.dmFields & DM_PAPERLENGTH) && devMode.dmPaperLength > 0)
        page.dHeight = devMode.dmPaperLength / 10.0;
    // An orientation that is flagged but neither portrait nor landscape counts as left out.
    const SHORT nOrientation = (devMode.dmFields & DM_ORIENTATION) &&
                                       (devMode.dmOrientation == DMORIENT_PORTRAIT ||
                                        devMode.dmOrientation == DMORIENT_LANDSCAPE)
                                   ? devMode.dmOrientation
                                   : defaults.dmOrientation;
    if (nOrientation == DMORIENT_LANDSCAPE)
        std::swap(page.dWidth, page.dHeight);
    return page;
}

DWORD StartJob(const std::string& strPrinter, const std::string& strDocument)
{
    Spooler& spooler = TheSpooler();
    std::lock_guard lock(spooler.mutex);
    const DWORD nJob = ++spooler.nLastJob;
    // The job starts as spooling with no pages. The printer's name is taken unchecked, so the
    // caller passes one that FindPrinter gave.
    spooler.jobs[nJob] = Job{strPrinter, strDocument};
    return nJob;
}

// Sets the total rather than adding to it; a number that no job has is ignored.
void SetJobPages(DWORD nJobId, DWORD nPages)
{
    Spooler& spooler = TheSpooler();
    std::lock_guard lock(spooler.mutex);
    if (const auto it = spooler.jobs.find(nJobId); it != spooler.jobs.end())
        it->second.nPages = nPages;
}

void EndJob(DWORD nJobId, bool bPrinted)
{
    Spooler& spooler = TheSpooler();
    std::lock_guard lock(spooler.mutex);
    // The new status replaces the spooling bit altogether. The entry stays in the map, which lets
    // GetJobA report the outcome later.
    if (const auto it = spooler.jobs.find(nJobId); it != spooler.jobs.end())
        it->second.dwStatus = bPrinted ? JOB_STATUS_PRINTED | JOB_STATUS_COMPLETE : JOB_STATUS_DELETED;
}

}  // namespace platform

BOOL GetDefaultPrinterA(LPSTR pszBuffer, DWORD* pcchBuffer)
{
    if (!pcchBuffer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::optional<std::string> name = platform::DefaultPrinterName();
    if (!name) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    // Counts the zero: "Laser" needs 6. A caller can pass a null buffer first to learn this
    // length.
    const DWORD cchNeeded = static_cast<DWORD>(name->size() + 1);
    if (!pszBuffer || *pcchBuffer < cchNeeded) {
        *pcchBuffer = cchNeeded;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(pszBuffer, name->c_str(), cchNeeded);
    *pcchBuffer = cchNeeded;
    return TRUE;
}

BOOL OpenPrinterA(LPCSTR pPrinterName, HANDLE* phPrinter, LPPRINTER_DEFAULTSA)
{
    if (!phPrinter) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *phPrinter = nullptr;
    // The registry is read before the spooler's mutex is taken, so a slow file does not hold up
    // threads working on jobs.
    const std::optional<platform::PrinterInfo> printer =
        pPrinterName ? platform::FindPrinter(pPrinterName) : std::nullopt;
    if (!printer) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return FALSE;
    }
    Spooler& spooler = TheSpooler();
    std::lock_guard lock(spooler.mutex);
    // Handles are numbers, never addresses, so a stale one can only be unknown.
    const auto hPrinter = reinterpret_cast<HANDLE>(++spooler.nLastHandle);
    // Holds the key's spelling, not the caller's, because GetJobA compares it exactly with the
    // job's printer.
    spooler.printers[hPrinter] = printer->strName;
    *phPrinter = hPrinter;
    return TRUE;
}

BOOL ClosePrinter(HANDLE hPrinter)
{
    Spooler& spooler = TheSpooler();
    std::lock_guard lock(spooler.mutex);
    // The jobs are untouched; closing the same handle a second time finds nothing and fails.
    if (spooler.printers.erase(hPrinter) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

// Checks the handle, the level, the job and then the room, and writes to pJob after all of them
// pass.
BOOL GetJobA(HANDLE hPrinter, DWORD JobId, DWORD Level, BYTE* pJob, DWORD cbBuf, DWORD* pcbNeeded)
{
    Spooler& spooler = TheSpooler();
    std::lock_guard lock(spooler.mutex);
    const auto itPrinter = spooler.printers.find(hPrinter);
    if (itPrinter == spooler.printers.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (Level != 1) {
        SetLastError(ERROR_INVALID_LEVEL);
        return FALSE;
    }
    const auto itJob = spooler.jobs.find(JobId);
    if (itJob == spooler.jobs.end() || itJob->second.strPrinter != itPrinter->second || !pcbNeeded) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const Job& job = itJob->second;
    const char* pszUser = ::getlogin();
    const std::string texts[] = {job.strPrinter, "", pszUser ? pszUser : "", job.strDocument, "RAW"};
    // The record and five texts, each with its zero. With the printer "Laser", no machine, the
    // user "user", the document "Plan" and "RAW", the texts add 6 + 1 + 5 + 5 + 4 = 21 bytes.
    DWORD cbNeeded = sizeof(JOB_INFO_1A);
    for (const std::string& text : texts)
        cbNeeded += static_cast<DWORD>(text.size() + 1);
    *pcbNeeded = cbNeeded;
    if (!pJob || cbBuf < cbNeeded) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    JOB_INFO_1A info{};
    // The record's pointers lead into the caller's buffer, so they hold as long as that buffer
    // stays in place; a copy of it elsewhere would still point here.
    char* pText = reinterpret_cast<char*>(pJob) + sizeof(JOB_INFO_1A);
    // Must keep the order of texts, as the two are paired by index.
    LPSTR* aSlots[] = {&info.pPrinterName, &info.pMachineName, &info.pUserName, &info.pDocument, &info.pDatatype};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        *aSlots[i] = pText;
        std::memcpy(pText, texts[i].c_str(), texts[i].size() + 1);
        pText += texts[i].size() + 1;
    }
    info.JobId = JobId;
    info.Status = job.dwStatus;
    info.Priority = kJobPriority;
    info.Position = 1;
    info.TotalPages = job.nPages;
    // Stays 0 until EndJob reports the job printed; a deleted job keeps 0 even when its total is
    // known.
    info.PagesPrinted = (job.dwStatus & JOB_STATUS_PRINTED) ? job.nPages : 0;
    // The record is built apart and copied bytewise, so pJob needs no particular alignment.
    std::memcpy(pJob, &info, sizeof info);
    return TRUE;
}
