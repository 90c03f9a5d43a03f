/*
 * Starts the sibling libraries in a fixed sequence when the control library loads, shuts part of
 * them down on unload, and repairs the registered server path. The constructor creates the
 * locator, and later steps take module paths, registry access and tracing from it. RegisterExePath
 * runs the locator's registration first and then the path fix-up, which does something only in a
 * derived class that supplies a class identifier.
 */
#include "generation/Generation.h"

#include "control/core/QVControlModule.h"

#include "control/core/DynaModuleSolvix.h"
#include "control/core/ModuleState.h"
#include "platform/win/HostPath.h"
#include "platform/win/Shell.h"
#include "shared/PathFunctions.h"
#include "siblings/wqhost32/HostStart.h"
#include "siblings/wqmeshlib32/DynaModuleMeshLib.h"
#include "siblings/wqmodel32/DynaModuleGeom.h"
#include "siblings/wqmodel32/GeomStart.h"
#include "siblings/wqrender32/DynaModuleGraphics.h"
#include "siblings/wqscene32/DynaModuleViewWq.h"
#include "siblings/wqsolid32/DynaModuleModeller.h"
#include "siblings/wqxchg32/DynaModuleDataExc.h"

namespace ZQ {

ControlLocator::ControlLocator(HINSTANCE hInstance)
    : InstallLocator(kControlProductName, kControlVersionMajor, kControlVersionMinor, kControlModuleFileName,
                     kControlParentKind),
      m_hInstance(hInstance)
{
}

QVControlModule::QVControlModule() : m_pLocator(std::make_unique<ControlLocator>(m_hInstance))
{
    // Runs at construction, ahead of InitInstance, and relies on the locator built in the
    // initialiser list.
    dynaModuleModeller.SetupOCC(m_pLocator->FindModuleFile());
}

QVControlModule::~QVControlModule() = default;

BOOL QVControlModule::InitInstance()
{
    // Stored before the base start-up, so code run from there on can reach the locator; it stays
    // stored even when that start-up fails.
    moduleState.SetModule(this);
    if (!COleControlModule::InitInstance())
        return FALSE;
    DynaModuleViewWq::StartModule();
    dynaModuleModeller.StartWQ_OCC_AppDll();
    dynaModuleDataExc.StartDataExDLL();
    dynaModuleMeshLib.StartMeshLibDLL(kLibraryConfiguration);
    StartSolvixDll();
    dynaModuleControl.AddUser();
    ControlModuleLink::Set(&dynaModuleControl);
    WQGeomAttachST(kProductLevel);
    SetGeomModulePath(m_pLocator->GetModulePath());
    geomInit();
    InitGeomDll(kLibraryConfiguration, m_pLocator.get());
    return TRUE;
}

int QVControlModule::ExitInstance()
{
    // The global-API object goes while the libraries it reaches are still there.
    ControlModuleLink::Set(nullptr);
    dynaModuleControl.SetApiComProxy(nullptr);
    dynaModuleGeom.ExitInstance();
    dynaModuleGraphics.ExitInstance();
    dynaModuleModeller.ExitInstance();
    ProfileCloseClass();
    PrLineStripCloseClass();
    return WQControlModule::ExitInstance();
}

// With this answer OpenInprocServerKey gives null and the fix-up writes nothing.
bool QVControlModule::GetControlClassId(CLSID* /*pClsid*/) { return false; }

void QVControlModule::Trace(LPCSTR lpszCode) { m_pLocator->GetTraceLog().WriteText(lpszCode); }

bool QVControlModule::RegisterExePath()
{
    if (!m_pLocator->RegisterExePath())
        return false;
    // A failed fix-up is at most traced; the answer still reports success.
    FixInprocServerPath();
    return true;
}

bool QVControlModule::NeedsInprocServerFixUp(const CString& modulePath)
{
    // A path whose first '.' starts its extension was written right by the class registration.
    const int nFirstDot = modulePath.Find('.');
    // "C:\My.Apps\ZqControl.ocx" has 24 characters and its first dot at 5, below 20, so it needs
    // the fix-up. "C:\Apps\ZqControl.ocx" has 21 and its dot at 17, not below 17, so it does not.
    return nFirstDot >= 0 && nFirstDot < modulePath.GetLength() - kExtensionLength;
}

HKEY QVControlModule::OpenInprocServerKey(bool bReadOnly)
{
    CLSID clsid{};
    if (!GetControlClassId(&clsid))
        return nullptr;
    // No braces are added here, so the identifier's text must bring its own.
    const std::string keyPath = "CLSID\\" + platform::GUIDToString(clsid) + "\\InprocServer32";
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, bReadOnly ? KEY_READ : KEY_ALL_ACCESS, &hKey) !=
        ERROR_SUCCESS) {
        m_pLocator->GetTraceLog().WriteCode(kTraceKeyNotOpened, CString(keyPath.c_str()), false);
        return nullptr;
    }
    return hKey;
}

void QVControlModule::FixInprocServerPath()
{
    const CString path = m_pLocator->GetModulePath();
    if (path.IsEmpty()) {
        Trace(kTraceNoModulePath);
        return;
    }
    CLSID clsid{};
    // The identifier serves only as a gate here; OpenInprocServerKey asks for it again.
    if (!NeedsInprocServerFixUp(path) || !GetControlClassId(&clsid))
        return;
    HKEY hKey = OpenInprocServerKey(false);
    if (!hKey)
        return;
    const std::string value = path.GetString();
    // The null name addresses the key's default value, where COM looks up the server path; the
    // size counts the terminating zero, as REG_SZ requires.
    if (::RegSetValueExA(hKey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                         static_cast<DWORD>(value.size() + 1)) != ERROR_SUCCESS)
        Trace(kTraceValueNotWritten);
    ::RegCloseKey(hKey);
}

bool QVControlModule::LaunchModelExplorer(const CString& modelFile)
{
    const CString folder = qvGetFolder(GetModuleFilePath());
    if (folder.IsEmpty())
        return false;
    const CString program = folder + "\\" + kExplorerProgram;
    const std::string model = modelFile.IsEmpty() ? std::string() : platform::ToHostPath(modelFile.GetString());
    // An argument vector and the explorer's own working folder: no shell reads the path, and the host's current
    // folder stays where it is.
    return platform::StartProcess(platform::ToHostPath(program.GetString()), {model},
                                  platform::ToHostPath(folder.GetString())) == 0;
}

}  // namespace ZQ
