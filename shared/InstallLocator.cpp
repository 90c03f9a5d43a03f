/*
 * Works out where a product is installed from two sources, the product key in the registry and the
 * file names of loaded modules, and logs a code where a lookup fails. OpenProductKey opens the key
 * for both GetInstallDir, which reads the folder and falls back on the module's own, and
 * RegisterExePath, which stores the module path. GetModulePath keeps its result in m_pathModule,
 * so later calls skip the lookup until a refresh is asked for. FindModuleFile tries the module
 * files in turn and builds a path from the installation folder last.
 */
#include "generation/Generation.h"

#include "shared/InstallLocator.h"

#include "platform/afx/CDynLinkLibrary.h"
#include "platform/afx/CFile.h"
#include "platform/win/Module.h"
#include "shared/PathFunctions.h"
#include "shared/ShortNames.h"
#include "shared/SystemTexts.h"

namespace ZQ {
namespace {
// Trace codes of the locator's failures.
constexpr LPCSTR kTraceNoWritableKey = "36";
constexpr LPCSTR kTraceNoKeyForInstallDir = "54";
constexpr LPCSTR kTraceInstallDirUnreadable = "55";
// The codes passed to TraceWithPath are numbers, because it formats them in front of the key path;
// those passed to Trace are texts, written as they stand.
constexpr int kTraceKeyNotReadable = 57;
constexpr LPCSTR kTraceNoVersion = "62";
constexpr LPCSTR kTraceExePathNotWritten = "247";
constexpr LPCSTR kTraceNoModulePath = "251";
constexpr int kTraceKeyNotCreated = 276;
constexpr int kTraceKeyNotWritable = 277;
constexpr LPCSTR kTraceNoModuleInstance = "367";
// FindModuleFile writes one of these, with the path it tried, for each candidate it rejects.
constexpr int kReportOwnImageMissing = 392;
constexpr int kReportInstanceFileMissing = 393;
constexpr int kReportModulePathMissing = 394;

// A null module stands for the process's executable, which GetExePath relies on; a failed call
// gives an empty text.
CString ModuleFileName(HMODULE hModule)
{
    char file[kPathBufferLength] = {};
    DWORD length = GetModuleFileNameA(hModule, file, kPathBufferLength);
    return length == 0 ? CString() : CString(file);
}
}  // namespace

CString qvGetModuleFileLong(HINSTANCE hInstance)
{
    CString file = ModuleFileName(hInstance);
    // Short names such as "PROGRA~1" carry a tilde, so a path without one needs no expansion.
    if (file.Find('~') >= 0)
        file = qvExpandShortNames(file);
    return file;
}

InstallLocator::InstallLocator(LPCSTR lpszProductName, WORD wVersionMajor, WORD wVersionMinor,
                               LPCSTR lpszModuleFileName, int nParentKind)
    : m_wVersionMajor(wVersionMajor),
      m_wVersionMinor(wVersionMinor),
      m_strModuleFileName(lpszModuleFileName),
      m_nParentKind(nParentKind),
      m_strProductName(lpszProductName)
{
}

HINSTANCE InstallLocator::GetModuleInstance() const { return AfxGetInstanceHandle(); }

HMODULE InstallLocator::GetOwnImage() const
{
    // The address of a static object lies inside the image this code is linked into, so looking it
    // up finds that image, whichever program loaded it.
    static const int s_nHere = 0;
    return platform::ModuleFromAddress(&s_nHere);
}

void InstallLocator::Trace(LPCSTR lpszCode) { m_traceLog.WriteText(lpszCode); }

void InstallLocator::TraceWithPath(int nCode, const CString& keyPath)
{
    CString line;
    // For example "57 SOFTWARE\Norvane\ZqControl\6.1".
    line.Format("%d %s", nCode, keyPath);
    m_traceLog.WriteText(line);
}

bool InstallLocator::FileExists(const CString& path)
{
    CFileStatus status;
    return !path.IsEmpty() && CFile::GetStatus(path, status);
}

QVPath InstallLocator::GetExePath() const
{
    QVPath path;
    path = ModuleFileName(nullptr);
    return path;
}

QVPath InstallLocator::GetModulePath(bool bRefresh)
{
    if (!bRefresh && !m_pathModule.IsEmpty())
        return m_pathModule;
    const HINSTANCE hInstance = GetModuleInstance();
    // Leaving here keeps an earlier cached path: a refresh without an instance answers empty, but
    // the next plain call still gives the old path.
    if (!hInstance) {
        Trace(kTraceNoModuleInstance);
        return QVPath();
    }
    const CString file = ModuleFileName(hInstance);
    if (file.Find('~') >= 0)
        m_pathModule.SetLongPath(file, m_strModuleFileName);
    else
        m_pathModule = file;
    return m_pathModule;
}

CString InstallLocator::GetVersionText()
{
    // Only 0.0 counts as no version; 0.1 is formatted as usual. The key path then ends at the
    // backslash after the product name.
    if (m_wVersionMajor == 0 && m_wVersionMinor == 0) {
        Trace(kTraceNoVersion);
        return CString();
    }
    CString text;
    text.Format(kVersionFormat, static_cast<unsigned>(m_wVersionMajor), static_cast<unsigned>(m_wVersionMinor));
    return text;
}

CString InstallLocator::GetProductKeyPath(const CString& productName)
{
    CString path;
    path.Format(kProductKeyFormat, productName);
    return path + GetVersionText();
}

HKEY InstallLocator::OpenProductKey(bool bReadOnly)
{
    const CString keyPath = GetProductKeyPath(m_strProductName);
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, bReadOnly ? KEY_READ : KEY_ALL_ACCESS, &key) == ERROR_SUCCESS)
        return key;
    if (bReadOnly) {
        TraceWithPath(kTraceKeyNotReadable, keyPath);
        return nullptr;
    }
    // Full access was refused because the key is missing or because writing is not allowed.
    // Opening it for reading tells these apart: creation is tried only when that fails too, and
    // the trace code shows which step stopped.
    HKEY existing = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_READ, &existing) != ERROR_SUCCESS &&
        RegCreateKeyA(HKEY_LOCAL_MACHINE, keyPath, &existing) != ERROR_SUCCESS) {
        TraceWithPath(kTraceKeyNotCreated, keyPath);
        return nullptr;
    }
    // This handle only proved that the key exists and may lack write access, so it is closed and
    // the key opened anew.
    RegCloseKey(existing);
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS)
        return key;
    TraceWithPath(kTraceKeyNotWritable, keyPath);
    return nullptr;
}

CString InstallLocator::GetInstallDir()
{
    CString installDir;
    if (HKEY key = OpenProductKey(true)) {
        char value[kPathBufferLength] = {};
        DWORD size = kPathBufferLength - 1;  // the last byte stays zero, whatever the value holds
        DWORD type = REG_NONE;
        LSTATUS status = RegQueryValueExA(key, kInstallDirValue, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
        RegCloseKey(key);
        // A value too long for the buffer makes the query fail, so it counts as unreadable too.
        if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
            Trace(kTraceInstallDirUnreadable);
        else
            installDir = value;
    } else {
        Trace(kTraceNoKeyForInstallDir);
    }
    // "C:\" has three characters and falls through to the module's folder, as an empty text does.
    // A registry value is returned as stored, with or without a closing backslash.
    if (installDir.GetLength() >= kMinFolderLength)
        return installDir;
    const CString folder = qvGetFolder(GetModulePath());
    // An empty folder stays empty; adding the backslash would turn it into the root of the drive.
    return folder.IsEmpty() ? folder : folder + "\\";
}

CString InstallLocator::FindModuleFile()
{
    CString own = ModuleFileName(GetOwnImage());
    if (own.GetLength() >= kMinFolderLength && own.Find('~') >= 0)
        own = qvExpandShortNames(own);
    // The length is tested again because the expansion may have replaced the text.
    if (own.GetLength() >= kMinFolderLength && FileExists(own))
        return own;
    m_traceLog.WriteCode(kReportOwnImageMissing, own, true);

    const CString instanceFile = qvGetModuleFileLong(GetModuleInstance());
    if (FileExists(instanceFile))
        return instanceFile;
    m_traceLog.WriteCode(kReportInstanceFileMissing, instanceFile, true);

    const QVPath modulePath = GetModulePath();
    if (FileExists(modulePath))
        return modulePath;
    m_traceLog.WriteCode(kReportModulePathMissing, modulePath, true);

    if (m_strModuleFileName.IsEmpty())
        return CString();
    CString installDir = GetInstallDir();
    if (installDir.IsEmpty())
        return installDir;
    const char last = installDir[installDir.GetLength() - 1];
    if (last != '\\' && last != '/')
        installDir += '\\';
    // Unlike the candidates above, this path is not checked for existence. "C:\Apps" and
    // "ZqControl.ocx" give "C:\Apps\Bin\ZqControl.ocx".
    return installDir + kBinFolder + qvGetFileName(m_strModuleFileName);
}

CString InstallLocator::GetModuleBaseName() const
{
    if (m_strModuleFileName.IsEmpty())
        return TraceLog::GetModuleBaseName();
    CString title = qvGetFileTitle(m_strModuleFileName);
    return title.IsEmpty() ? qvGetFileName(m_strModuleFileName) : title;
}

bool InstallLocator::ShellOpen(const CString& file) const { return qvShellOpen(file); }

bool InstallLocator::RegisterExePath()
{
    HKEY key = OpenProductKey(false);
    if (!key) {
        Trace(kTraceNoWritableKey);
        return false;
    }
    const QVPath modulePath = GetModulePath();
    if (modulePath.IsEmpty()) {
        RegCloseKey(key);
        Trace(kTraceNoModulePath);
        return false;
    }
    // The size of a REG_SZ value includes its closing zero, so a path of 20 characters writes 21
    // bytes. A failed write is traced but does not change the answer.
    if (RegSetValueExA(key, kExePathValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(modulePath.GetString()),
                       static_cast<DWORD>(modulePath.GetLength() + 1)) != ERROR_SUCCESS)
        Trace(kTraceExePathNotWritten);
    RegCloseKey(key);
    m_pathModule = modulePath;
    return true;
}

void InstallLocator::RemoveTraceLog()
{
    m_traceLog.NameAfterModule();
    // A log whose path is already resolved keeps the limit it has.
    if (!m_traceLog.IsPathResolved())
        m_traceLog.SetLimit(TraceLog::kTraceLimit);
    m_traceLog.SetFirstTag(m_nParentKind);
    const CString path = m_traceLog.GetPath();
    if (path.IsEmpty())
        return;
    try {
        CFile::Remove(path);
    } catch (CException* e) {
        // MFC throws exceptions as pointers, and the handler that ends one must delete it. Failing
        // to remove the file, for instance because there is none, is not passed on.
        e->Delete();
    }
}
}  // namespace ZQ
