// The library's entry and exports: start-up and shut-down of the application object, class objects and
// registration.
#include "generation/Generation.h"

#include "control/core/ZqControl.h"

#include <array>
#include <cstring>
#include <string>

#include "control/core/SolvixApp.h"
#include "control/view2d/CAboutDlg.h"
#include "control/typelib/SolvixLib.h"
#include "platform/afx/DllEntry.h"
#include "platform/afx/ole/COleObjectFactory.h"
#include "platform/com/Activation.h"
#include "platform/com/CComPtr.h"
#include "platform/com/ComCat.h"
#include "platform/com/ITypeLib.h"
#include "platform/com/TypeLibRegistration.h"
#include "platform/win/Registry.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/QC.h"
#include "siblings/wqsolid32/DynaModuleModeller.h"

namespace {

using ZQ::theApp;

constexpr LPCSTR kTypeLibName = "SOLVIXLib";
constexpr DWORD kCategoryLocale = 1033;
constexpr const char16_t* kSafeForScripting = u"Controls that are safely scriptable";
constexpr const char16_t* kSafeForInitializing = u"Controls safely initializable from persistent data";
// The command that tells the modeller that the control registered, and its value.
constexpr int kModellerRegisteredCommand = 25;
constexpr int kModellerRegisteredValue = 15;
constexpr size_t kMaxKeyPath = 299;

// The keys of further classes of the control that unregistration removes, below HKEY_LOCAL_MACHINE: their class
// keys, then their ProgIDs.
constexpr LPCSTR kClassesKey = "SOFTWARE\\Classes\\";
constexpr LPCSTR kExtraClassIds[] = {
    "{44886EA6-F4FC-420A-A27B-BF095946D608}",  // 3D section generator proxy
    "{BF14B870-93AF-4822-89F3-A78ED9207483}",  // surface-of-revolution section generator proxy
    "{E70C92E2-0F1B-4d3c-8DDB-C50374604FB6}",  // model proxy
};
constexpr LPCSTR kExtraProgIds[] = {"SOLVIX.Section3D.1", "SOLVIX.Model.1", "SOLVIX.SectionSOR.1"};

// One call on a fresh categories manager.
template <class Call>
HRESULT WithCategoryRegister(Call call)
{
    CComPtr<ICatRegister> spRegister;
    const HRESULT hr = CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_INPROC_SERVER,
                                        IID_ICatRegister, reinterpret_cast<void**>(spRegister.Receive()));
    return FAILED(hr) ? hr : call(spRegister.p);
}

HRESULT CreateComponentCategory(CATID catid, const char16_t* pszDescription)
{
    return WithCategoryRegister([&](ICatRegister* pRegister) {
        CATEGORYINFO info{catid, kCategoryLocale, {}};
        for (int i = 0; i < kCategoryDescriptionLength && pszDescription[i]; ++i)
            info.szDescription[i] = pszDescription[i];
        return pRegister->RegisterCategories(1, &info);
    });
}

HRESULT RegisterCLSIDInCategory(REFCLSID clsid, CATID catid)
{
    return WithCategoryRegister(
        [&](ICatRegister* pRegister) { return pRegister->RegisterClassImplCategories(clsid, 1, &catid); });
}

void RegisterCategory(CATID catid, const char16_t* pszDescription)
{
    if (SUCCEEDED(CreateComponentCategory(catid, pszDescription)))
        RegisterCLSIDInCategory(CLSID_Solvix, catid);
}

// Deletes the key below HKEY_LOCAL_MACHINE when it holds neither a value nor a sub-key; false when it stays.
bool RemoveIfEmpty(const std::string& keyPath)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    std::array<char, kMaxKeyPath + 1> name{};
    DWORD cchKey = static_cast<DWORD>(name.size());
    DWORD cchValue = static_cast<DWORD>(name.size());
    const bool bEmpty =
        ::RegEnumKeyExA(hKey, 0, name.data(), &cchKey, nullptr, nullptr, nullptr, nullptr) == ERROR_NO_MORE_ITEMS &&
        ::RegEnumValueA(hKey, 0, name.data(), &cchValue, nullptr, nullptr, nullptr, nullptr) == ERROR_NO_MORE_ITEMS;
    ::RegCloseKey(hKey);
    return bEmpty && ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, keyPath.c_str()) == ERROR_SUCCESS;
}

// Takes back the "ExePath" value registration wrote under the product key; a missing key is left missing. The
// product's keys that registration made and that now hold nothing (the version's, the product's, the maker's,
// in a registry that had none) go with it; one that holds anything else (an installer's values, another version)
// stays, and with it the keys above it.
void RemoveExePath()
{
    ZQ::InstallLocator& locator = theApp.GetLocator();
    const CString keyPath = locator.GetProductKeyPath(ZQ::InstallLocator::kControlProductName);
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
        return;
    ::RegDeleteValueA(hKey, ZQ::InstallLocator::kExePathValue);
    ::RegCloseKey(hKey);
    for (std::string path = keyPath.GetString(); path.find('\\') != std::string::npos && RemoveIfEmpty(path);)
        path.erase(path.rfind('\\'));
}

}  // namespace

// The entry runs where it stands among the static objects; this source is linked last (CMakeLists.txt), so the
// application object and the class factories of the other sources exist when it starts the module.
AFX_DLL_ENTRY(ControlMain)
BOOL WINAPI ControlMain(HINSTANCE /*hInstance*/, DWORD dwReason, LPVOID /*lpReserved*/)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (dwReason == DLL_PROCESS_ATTACH)
        return theApp.InitInstance();
    if (dwReason == DLL_PROCESS_DETACH)
        theApp.ExitInstance();
    return TRUE;
}

bool ZQ::DeleteRegistryTree(LPCSTR lpszKeyPath)
{
    if (!lpszKeyPath || std::strlen(lpszKeyPath) > kMaxKeyPath)
        return false;
    for (;;) {
        HKEY hKey = nullptr;
        if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, lpszKeyPath, 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
            return false;
        std::array<char, kMaxKeyPath + 1> name{};
        DWORD cch = static_cast<DWORD>(name.size());
        const LONG lStatus = ::RegEnumKeyExA(hKey, 0, name.data(), &cch, nullptr, nullptr, nullptr, nullptr);
        if (lStatus != ERROR_SUCCESS && lStatus != ERROR_MORE_DATA) {
            ::RegCloseKey(hKey);
            return ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, lpszKeyPath) == ERROR_SUCCESS;
        }
        const std::string subKey = std::string(lpszKeyPath) + "\\" + name.data();
        const bool bDeleted = DeleteRegistryTree(subKey.c_str());
        ::RegCloseKey(hKey);
        if (!bDeleted)
            return false;  // a sub-key that stays would be found again and again
    }
}

HRESULT ZQ::RegisterTypeLibOfModule(LPCSTR lpszModuleFile)
{
    // Registration names the module as the library's file: a module that does not hold a library that loads
    // would leave keys pointing at nothing.
    CComPtr<ITypeLib> spLib;
    const HRESULT hr = LoadTypeLibA(lpszModuleFile, spLib.Receive());
    if (FAILED(hr))
        return hr;
    return RegisterTypeLibEntries(LIBID_SOLVIXLib, kTypeLibVersionMajor, kTypeLibVersionMinor, kTypeLibName,
                                  lpszModuleFile, nullptr);
}

HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return AfxDllGetClassObject(rclsid, riid, ppv);
}

HRESULT DllCanUnloadNow()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return AfxDllCanUnloadNow();
}

HRESULT DllRegisterServer()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    const std::string moduleFile = theApp.GetModuleFilePath().GetString();
    if (FAILED(ZQ::RegisterTypeLibOfModule(moduleFile.c_str()))) {
        theApp.Trace(ZQ::QVControlModule::kTraceTypeLibFailed);
        return SELFREG_E_CLASS;
    }
    if (!COleObjectFactory::UpdateRegistryAll(TRUE)) {
        theApp.Trace(ZQ::QVControlModule::kTraceFactoriesFailed);
        return SELFREG_E_CLASS;
    }
    if (!theApp.RegisterExePath()) {
        theApp.Trace(ZQ::QVControlModule::kTraceExePathFailed);
        return SELFREG_E_CLASS;
    }
    RegisterCategory(CATID_SafeForScripting, kSafeForScripting);
    RegisterCategory(CATID_SafeForInitializing, kSafeForInitializing);
    ZQ::QC qc(&ZQ::DMID_MODELLER);
    qc.m_nCommand = kModellerRegisteredCommand;
    qc.m_pObject = &theApp;
    qc.m_nValue = kModellerRegisteredValue;
    ZQ::dynaModuleModeller.Execute(qc);
    return S_OK;
}

int ShowAbout()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    ZQ::CAboutDlg dialog;
    dialog.SetLocator(&theApp.GetLocator());
    dialog.DoModal();
    return 0;
}

HRESULT DllUnregisterServer()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (FAILED(UnRegisterTypeLib(LIBID_SOLVIXLib, ZQ::kTypeLibVersionMajor, ZQ::kTypeLibVersionMinor, 0, 0)))
        return SELFREG_E_TYPELIB;
    if (!COleObjectFactory::UpdateRegistryAll(FALSE))
        return SELFREG_E_CLASS;
    RemoveExePath();
    // The component categories stay: other controls are in them. The control's own place in them went with its
    // class key.
    theApp.RemoveTraceLog();
    for (LPCSTR lpszClassId : kExtraClassIds)
        ZQ::DeleteRegistryTree((std::string(kClassesKey) + "CLSID\\" + lpszClassId).c_str());
    for (LPCSTR lpszProgId : kExtraProgIds)
        ZQ::DeleteRegistryTree((std::string(kClassesKey) + lpszProgId).c_str());
    return S_OK;
}
