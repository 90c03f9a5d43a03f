/*
 * Finds COM class objects and creates instances from them. CoCreateInstance asks CoGetClassObject
 * for a class factory; that looks first in the process-wide table filled by CoRegisterClassObject
 * and then, if the context allows it, in a shared library named in the registry. CLSIDFromProgID
 * turns a readable name into the class id these calls take. Initialisation is counted separately
 * for each thread, while the class table is shared by all threads under a mutex.
 */
#include "platform/com/Activation.h"

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <string>
#include <mutex>
#include <vector>

#include "platform/com/BSTR.h"
#include "platform/win/HostPath.h"
#include "platform/win/Registry.h"

namespace {

// The model has a meaning only while the count is above zero; the first CoInitializeEx after that
// sets it anew.
struct ThreadState {
    ULONG nInitCount = 0;
    DWORD dwModel = COINIT_APARTMENTTHREADED;
};

ThreadState& ThisThread()
{
    thread_local ThreadState state;
    return state;
}

struct Registration {
    DWORD dwCookie;
    CLSID clsid;
    IUnknown* pUnk;  // one reference held
    DWORD dwClsContext;
    DWORD dwFlags;
};

// The process's class objects; built on first use so that static initialisers may register classes.
class ClassTable {
public:
    DWORD Add(REFCLSID clsid, IUnknown* pUnk, DWORD dwClsContext, DWORD dwFlags)
    {
        // Taken before the lock, so this call into the object's own code cannot block or re-enter
        // the table.
        pUnk->AddRef();
        std::lock_guard lock(m_mutex);
        // Cookies start at 1 and are not reused after a removal, so revoking the same cookie twice
        // finds nothing the second time.
        const DWORD dwCookie = ++m_dwLastCookie;
        m_registrations.push_back({dwCookie, clsid, pUnk, dwClsContext, dwFlags});
        return dwCookie;
    }

    // The class object taken out of the table (its reference passes to the caller), or null.
    IUnknown* Remove(DWORD dwCookie)
    {
        std::lock_guard lock(m_mutex);
        const auto it = std::find_if(m_registrations.begin(), m_registrations.end(),
                                     [dwCookie](const Registration& r) { return r.dwCookie == dwCookie; });
        if (it == m_registrations.end()) return nullptr;
        IUnknown* pUnk = it->pUnk;
        m_registrations.erase(it);
        return pUnk;
    }

    // The newest class object of clsid in one of the contexts, with a reference for the caller, or null.
    IUnknown* Find(REFCLSID clsid, DWORD dwClsContext)
    {
        std::lock_guard lock(m_mutex);
        // Searched from the back, so a later registration hides an earlier one of the same class
        // until it is revoked. One shared context bit is enough for a match.
        const auto it = std::find_if(m_registrations.rbegin(), m_registrations.rend(), [&](const Registration& r) {
            return r.clsid == clsid && (r.dwClsContext & dwClsContext) != 0;
        });
        if (it == m_registrations.rend()) return nullptr;
        // Done under the lock: otherwise another thread could revoke the class and release its
        // last reference before the caller had one.
        it->pUnk->AddRef();
        return it->pUnk;
    }

private:
    std::mutex m_mutex;
    std::vector<Registration> m_registrations;
    DWORD m_dwLastCookie = 0;
};

ClassTable& Classes()
{
    static ClassTable table;
    return table;
}

// The second source of class objects: HKEY_CLASSES_ROOT\CLSID\{clsid}\InprocServer32 names a shared library (in
// the system's path form), which is loaded (dlopen) and asked through its DllGetClassObject export. A loaded
// server stays loaded for the life of the process, as its objects may be alive anywhere.
HRESULT GetInprocServerClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv)
{
    using PFN_DLLGETCLASSOBJECT = HRESULT (*)(REFCLSID, REFIID, LPVOID*);
    const std::string keyPath = "CLSID\\" + platform::GUIDToString(rclsid) + "\\InprocServer32";
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return REGDB_E_CLASSNOTREG;
    std::array<char, 4096> path{};
    // One byte is held back from the query, so the zero-filled buffer still ends in a zero when
    // the stored text has no terminator.
    DWORD cb = static_cast<DWORD>(path.size() - 1);
    DWORD dwType = 0;
    const LONG lStatus =
        ::RegQueryValueExA(hKey, nullptr, nullptr, &dwType, reinterpret_cast<BYTE*>(path.data()), &cb);
    ::RegCloseKey(hKey);
    if (lStatus != ERROR_SUCCESS || (dwType != REG_SZ && dwType != REG_EXPAND_SZ) || path[0] == '\0')
        return REGDB_E_CLASSNOTREG;
    // RTLD_NOW resolves every symbol at once, so a library with an unresolved function fails here
    // and not in the middle of a later call.
    void* hLibrary = ::dlopen(platform::ToHostPath(path.data()).c_str(), RTLD_NOW);
    if (!hLibrary)
        return CO_E_DLLNOTFOUND;
    auto pfnGetClassObject = reinterpret_cast<PFN_DLLGETCLASSOBJECT>(::dlsym(hLibrary, "DllGetClassObject"));
    if (!pfnGetClassObject)
        return CO_E_ERRORINDLL;
    return pfnGetClassObject(rclsid, riid, ppv);
}

}  // namespace

HRESULT CoInitialize(LPVOID pvReserved) { return CoInitializeEx(pvReserved, COINIT_APARTMENTTHREADED); }

HRESULT CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit)
{
    if (pvReserved != nullptr) return E_INVALIDARG;
    // Only the apartment bit is compared; other flags are dropped, and a clear bit stands for the
    // multithreaded model.
    const DWORD dwModel = dwCoInit & COINIT_APARTMENTTHREADED;
    ThreadState& state = ThisThread();
    // The count is left alone, so a call refused here must not be paired with a CoUninitialize.
    if (state.nInitCount > 0 && state.dwModel != dwModel) return RPC_E_CHANGED_MODE;
    state.dwModel = dwModel;
    // The first call on a thread gives S_OK, nested ones S_FALSE. Both are successes and both need
    // their own CoUninitialize.
    return state.nInitCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    ThreadState& state = ThisThread();
    // A surplus call is ignored; without the test the unsigned count would wrap round to a huge
    // value.
    if (state.nInitCount > 0) --state.nInitCount;
}

// The table keeps its own reference until CoRevokeClassObject, so the caller may release its
// pointer after this.
HRESULT CoRegisterClassObject(REFCLSID rclsid, IUnknown* pUnk, DWORD dwClsContext, DWORD flags, DWORD* lpdwRegister)
{
    if (pUnk == nullptr || lpdwRegister == nullptr) return E_INVALIDARG;
    *lpdwRegister = Classes().Add(rclsid, pUnk, dwClsContext, flags);
    return S_OK;
}

HRESULT CoRevokeClassObject(DWORD dwRegister)
{
    IUnknown* pUnk = Classes().Remove(dwRegister);
    if (pUnk == nullptr) return E_INVALIDARG;
    pUnk->Release();  // outside the table's lock: the last release may register or revoke in turn
    return S_OK;
}

HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, LPVOID /*pvReserved*/, REFIID riid, LPVOID* ppv)
{
    if (ppv == nullptr) return E_INVALIDARG;
    *ppv = nullptr;
    // A registered class decides the result: if it lacks the interface asked for, its error is
    // returned and the registry is not tried. Find's reference is released either way, as
    // QueryInterface gives the caller its own.
    if (IUnknown* pUnk = Classes().Find(rclsid, dwClsContext)) {
        const HRESULT hr = pUnk->QueryInterface(riid, ppv);
        pUnk->Release();
        return hr;
    }
    if (dwClsContext & CLSCTX_INPROC_SERVER) return GetInprocServerClassObject(rclsid, riid, ppv);
    return REGDB_E_CLASSNOTREG;
}

HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, LPCLSID lpclsid)
{
    if (lpszProgID == nullptr || lpclsid == nullptr) return E_INVALIDARG;
    // The BSTR serves only to convert the name to UTF-8 for the registry key, which is the ProgID
    // followed by \CLSID.
    BSTR bstr = SysAllocString(lpszProgID);
    const std::string keyPath = platform::Utf8FromBSTR(bstr) + "\\CLSID";
    SysFreeString(bstr);
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return CO_E_CLASSSTRING;
    std::array<char, 64> text{};
    DWORD cb = static_cast<DWORD>(text.size() - 1);
    DWORD dwType = 0;
    const LONG lStatus = ::RegQueryValueExA(hKey, nullptr, nullptr, &dwType, reinterpret_cast<BYTE*>(text.data()), &cb);
    ::RegCloseKey(hKey);
    // Parsed into a local first, so the caller's clsid is unchanged when the call fails.
    GUID clsid{};
    if (lStatus != ERROR_SUCCESS || dwType != REG_SZ ||
        !platform::ParseGUID(std::string_view(text.data()), clsid))
        return CO_E_CLASSSTRING;
    *lpclsid = clsid;
    return S_OK;
}

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv)
{
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    LPVOID pvFactory = nullptr;
    HRESULT hr = CoGetClassObject(rclsid, dwClsContext, nullptr, IID_IClassFactory, &pvFactory);
    if (FAILED(hr)) return hr;
    auto* pFactory = static_cast<IClassFactory*>(pvFactory);
    // The outer object is passed on unchecked: whether the class can be aggregated is for its
    // factory to say.
    hr = pFactory->CreateInstance(pUnkOuter, riid, ppv);
    pFactory->Release();
    // Callers see null on failure even if the factory left something in the pointer.
    if (FAILED(hr)) *ppv = nullptr;
    return hr;
}
