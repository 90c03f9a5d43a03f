#pragma once
// Finds an installation: the host program, the control's own module file, the installation folder and the
// product key "SOFTWARE\Norvane\<product>\<major>.<minor>" under HKEY_LOCAL_MACHINE. Every failure writes one
// numbered line to the trace log the locator owns and answers an empty text, null or false.
#include "generation/Generation.h"

#include "platform/win/Registry.h"
#include "shared/QVPath.h"
#include "shared/TraceLog.h"

namespace ZQ {
class InstallLocator {
public:
    // The control's values.
    static constexpr LPCSTR kControlProductName = "ZqControl";
    static constexpr LPCSTR kControlModuleFileName = "ZqControl.ocx";
    static constexpr WORD kControlVersionMajor = 6;
    static constexpr WORD kControlVersionMinor = 1;
    static constexpr int kControlParentKind = 4;

    static constexpr LPCSTR kProductKeyFormat = "SOFTWARE\\Norvane\\%s\\";
    static constexpr LPCSTR kVersionFormat = "%1u.%1u";
    static constexpr LPCSTR kInstallDirValue = "InstallDir";
    static constexpr LPCSTR kExePathValue = "ExePath";
    static constexpr LPCSTR kModelEditorValue = "ModelEditor";
    static constexpr LPCSTR kDefaultModelValue = "DefaultModel";
    static constexpr LPCSTR kBinFolder = "Bin\\";
    // A registry folder value shorter than this is no folder (a bare drive root "C:\" is not enough).
    static constexpr int kMinFolderLength = 4;

    InstallLocator(LPCSTR lpszProductName, WORD wVersionMajor, WORD wVersionMinor, LPCSTR lpszModuleFileName,
                   int nParentKind);
    virtual ~InstallLocator() = default;
    InstallLocator(const InstallLocator&) = delete;
    InstallLocator& operator=(const InstallLocator&) = delete;

    // The full path of the process's executable. Module files are taken as the system names them: a host
    // file without an extension must not be read as a folder, as the normal form of a path would.
    QVPath GetExePath() const;
    // The control's module path (MFC's current module file, short names expanded), cached until refreshed;
    // empty with trace "367" when no module instance is known.
    QVPath GetModulePath(bool bRefresh = false);
    // "%1u.%1u" of the version; empty with trace "62" for 0.0.
    CString GetVersionText();
    CString GetProductKeyPath(const CString& productName);
    // The product key, read-only or writable (created when missing); null with a trace line on failure. The
    // caller closes it.
    HKEY OpenProductKey(bool bReadOnly);
    // "InstallDir" when it is longer than three characters, else the module's drive and folder.
    CString GetInstallDir();
    // The first existing candidate of the control's module file, else the installation's "Bin" path.
    CString FindModuleFile();
    CString GetModuleBaseName() const;
    bool ShellOpen(const CString& file) const;
    // Writes the module path as "ExePath" under the product key; false when there is no writable key or no
    // module path.
    bool RegisterExePath();
    // Prepares the trace log and deletes its file.
    void RemoveTraceLog();

    TraceLog& GetTraceLog() { return m_traceLog; }

protected:
    // MFC's current module instance, and the image that holds the locator's code.
    virtual HINSTANCE GetModuleInstance() const;
    virtual HMODULE GetOwnImage() const;

private:
    void Trace(LPCSTR lpszCode);
    void TraceWithPath(int nCode, const CString& keyPath);
    static bool FileExists(const CString& path);

    WORD m_wVersionMajor;
    WORD m_wVersionMinor;
    CString m_strModuleFileName;
    QVPath m_pathModule;
    int m_nParentKind;
    CString m_strProductName;
    TraceLog m_traceLog;
};

// The file of a module instance with its 8.3 short names expanded.
CString qvGetModuleFileLong(HINSTANCE hInstance);
}  // namespace ZQ
