// The component categories manager: a class object registered in every process as qvcom loads.
#include <cstdio>
#include <string>

#include "platform/com/Activation.h"
#include "platform/com/BSTR.h"
#include "platform/com/ComCat.h"
#include "platform/com/RegistryTree.h"
#include "platform/win/Registry.h"

namespace {

// Both fragments carry their own backslashes, so a braced GUID is appended directly, giving
// Component Categories\{...}.
constexpr const char* kCategoriesKey = "Component Categories\\";
constexpr const char* kImplementedKey = "\\Implemented Categories\\";

// Registry failures all reach the caller as E_FAIL; the Win32 number is not passed on.
HRESULT FromStatus(LONG lStatus) { return lStatus == ERROR_SUCCESS ? S_OK : E_FAIL; }

// One object for the process: it holds no state of its own, the registry is its store.
class CategoriesManager final : public ICatRegister {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv) return E_POINTER;
        // No AddRef goes with the pointer handed out, because the counts below are constants.
        if (riid == IID_IUnknown || riid == IID_ICatRegister) {
            *ppv = static_cast<ICatRegister*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The object is a function-local static that no Release frees, so both counts are fixed. They
    // stay above zero so that no caller takes the object for destroyed.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }

    HRESULT RegisterCategories(ULONG cCategories, CATEGORYINFO rgCategoryInfo[]) override
    {
        if (cCategories > 0 && !rgCategoryInfo) return E_POINTER;
        // Entries are written in order and the first failure ends the loop, leaving the earlier
        // ones registered. A count of zero answers S_OK even with a null array.
        for (ULONG i = 0; i < cCategories; ++i) {
            const CATEGORYINFO& info = rgCategoryInfo[i];
            HKEY hKey = nullptr;
            const std::string keyPath = kCategoriesKey + platform::GUIDToString(info.catid);
            // An existing key is opened rather than refused, so registering again replaces the
            // description for this locale and keeps those of other locales.
            LONG lStatus = ::RegCreateKeyA(HKEY_CLASSES_ROOT, keyPath.c_str(), &hKey);
            if (lStatus != ERROR_SUCCESS) return FromStatus(lStatus);
            char locale[16];
            // The value's name is the locale in hex without leading zeros: 1033 becomes 409.
            std::snprintf(locale, sizeof locale, "%x", static_cast<unsigned>(info.lcid));
            // One element longer than the copy limit and zeroed, so the text ends properly even
            // when szDescription fills its array without a terminator.
            OLECHAR description[kCategoryDescriptionLength + 1] = {};
            for (int c = 0; c < kCategoryDescriptionLength && info.szDescription[c]; ++c)
                description[c] = info.szDescription[c];
            BSTR bstr = SysAllocString(description);
            const std::string text = platform::Utf8FromBSTR(bstr);
            SysFreeString(bstr);
            // The size of a REG_SZ value counts its terminating zero, hence the + 1.
            lStatus = ::RegSetValueExA(hKey, locale, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                       static_cast<DWORD>(text.size() + 1));
            ::RegCloseKey(hKey);
            // Tested only after the key is closed, so a failed write does not leak the handle.
            if (lStatus != ERROR_SUCCESS) return FromStatus(lStatus);
        }
        return S_OK;
    }
    HRESULT UnRegisterCategories(ULONG cCategories, CATID rgcatid[]) override
    {
        if (cCategories > 0 && !rgcatid) return E_POINTER;
        // The whole tree under the category goes, with its descriptions in every locale.
        for (ULONG i = 0; i < cCategories; ++i)
            platform::DeleteRegistryKeyTree(HKEY_CLASSES_ROOT, kCategoriesKey + platform::GUIDToString(rgcatid[i]));
        return S_OK;
    }
    HRESULT RegisterClassImplCategories(REFCLSID rclsid, ULONG cCategories, CATID rgcatid[]) override
    {
        if (cCategories > 0 && !rgcatid) return E_POINTER;
        for (ULONG i = 0; i < cCategories; ++i) {
            HKEY hKey = nullptr;
            // The key's existence is the whole record: no value is written, and the handle is
            // closed at once.
            const LONG lStatus = ::RegCreateKeyA(HKEY_CLASSES_ROOT, ImplementedKey(rclsid, rgcatid[i]).c_str(), &hKey);
            if (lStatus != ERROR_SUCCESS) return FromStatus(lStatus);
            ::RegCloseKey(hKey);
        }
        return S_OK;
    }
    HRESULT UnRegisterClassImplCategories(REFCLSID rclsid, ULONG cCategories, CATID rgcatid[]) override
    {
        if (cCategories > 0 && !rgcatid) return E_POINTER;
        for (ULONG i = 0; i < cCategories; ++i)
            platform::DeleteRegistryKeyTree(HKEY_CLASSES_ROOT, ImplementedKey(rclsid, rgcatid[i]));
        return S_OK;
    }

private:
    // Registering and unregistering both build the path here, so they name the same key:
    // CLSID\{class}\Implemented Categories\{category}.
    static std::string ImplementedKey(REFCLSID rclsid, REFCATID catid)
    {
        return "CLSID\\" + platform::GUIDToString(rclsid) + kImplementedKey + platform::GUIDToString(catid);
    }
};

// Hands out the one shared manager on each CreateInstance instead of making new objects.
class ManagerFactory final : public IClassFactory {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *ppv = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv) override
    {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        // A shared object cannot delegate to one caller's outer object. The out-pointer is already
        // null by then, as it must be on failure.
        if (pUnkOuter) return CLASS_E_NOAGGREGATION;
        static CategoriesManager manager;
        return manager.QueryInterface(riid, ppv);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
};

// Registered while qvcom loads; the process never revokes it.
const bool g_bRegistered = [] {
    // Static because the registration keeps using the factory after this initializer has returned.
    static ManagerFactory factory;
    DWORD dwCookie = 0;
    return SUCCEEDED(CoRegisterClassObject(CLSID_StdComponentCategoriesMgr, &factory, CLSCTX_INPROC_SERVER,
                                           REGCLS_MULTIPLEUSE, &dwCookie));
}();

}  // namespace
