#pragma once
// The application-module class of the control library: it owns the install locator (with the trace log) and
// starts the sibling modules as the library loads and closes them as it unloads.
//
// The shut-down closes the geometry model, graphics and modeller modules only; the view, data-exchange,
// mesh-library and host-services modules stay as they are.
#include "generation/Generation.h"

#include <memory>

#include "platform/com/Guid.h"
#include "platform/win/Registry.h"
#include "shared/InstallLocator.h"
#include "siblings/wqsolid32/WQControlModule.h"

namespace ZQ {

// The locator of the control: the module instance it looks at is the control library's, not the host's.
class ControlLocator : public InstallLocator {
public:
    explicit ControlLocator(HINSTANCE hInstance);

protected:
    HINSTANCE GetModuleInstance() const override { return m_hInstance; }

private:
    HINSTANCE m_hInstance;
};

class QVControlModule : public WQControlModule {
public:
    // The trace codes of the module's start-up and registration.
    static constexpr LPCSTR kTraceInitFailed = "241";
    static constexpr LPCSTR kTraceExePathFailed = "243";
    static constexpr LPCSTR kTraceTypeLibFailed = "264";
    static constexpr LPCSTR kTraceFactoriesFailed = "265";
    static constexpr int kTraceKeyNotOpened = 344;
    static constexpr LPCSTR kTraceNoModulePath = "345";
    static constexpr LPCSTR kTraceValueNotWritten = "346";
    // The configuration the mesh and geometry model libraries are started with, and the model library's product
    // level.
    static constexpr int kLibraryConfiguration = 3;
    static constexpr int kProductLevel = 1;
    // The characters that follow the first '.' of a module path whose registered server path stands as written
    // ("ZqControl.ocx": ".ocx").
    static constexpr int kExtensionLength = 4;

    QVControlModule();
    ~QVControlModule() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    // The control's class identifier; false in a module without a control class.
    virtual bool GetControlClassId(CLSID* pClsid);

    InstallLocator& GetLocator() { return *m_pLocator; }
    CString GetInstallDir() { return m_pLocator->GetInstallDir(); }
    CString GetModuleFilePath() { return m_pLocator->GetModulePath(); }
    // Writes one plain trace line.
    void Trace(LPCSTR lpszCode);
    // The locator's "ExePath" registration followed by the InprocServer32 fix-up; false when the locator's
    // registration failed.
    bool RegisterExePath();
    // "CLSID\{class}\InprocServer32" under HKEY_CLASSES_ROOT, read-only or with all access; null (trace
    // "344 <key>") when it cannot be opened. The caller closes it.
    HKEY OpenInprocServerKey(bool bReadOnly);
    void RemoveTraceLog() { m_pLocator->RemoveTraceLog(); }
    // The model explorer: a program of that name beside the control's module file.
    static constexpr LPCSTR kExplorerProgram = "wqextra32";
    // Starts the model explorer as a program of its own, in its folder, with the model's file as its one
    // argument (a model without a file gives an empty argument). A missing program does nothing and reports
    // nothing. Answers whether it started.
    bool LaunchModelExplorer(const CString& modelFile);

    // Whether the registered server path must be rewritten with the whole module path: when the path's first '.'
    // lies before its last four characters (a dotted folder, where a registration tool cuts the path).
    static bool NeedsInprocServerFixUp(const CString& modulePath);

private:
    void FixInprocServerPath();

    std::unique_ptr<ControlLocator> m_pLocator;
};

}  // namespace ZQ
