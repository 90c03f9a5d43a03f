/*
 * Answers lookups from one held library and one held type description, refilled when the locale or
 * the guid differs. A lookup settles the library first and then the description inside it, under
 * the cache's lock. That lock stays held while the loader runs, so a loader must not call back
 * into the same cache. The caches live in a process-wide map keyed by module and library
 * identifier, which has its own lock.
 */
#include "platform/com/TypeLibCache.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace platform {

HRESULT TypeLibCache::GetTypeInfoOfGuid(LCID lcid, REFGUID guid, const Loader& load, ITypeInfo** ppTInfo)
{
    if (!ppTInfo) return E_INVALIDARG;
    *ppTInfo = nullptr;
    std::lock_guard guard(m_lock);
    if (!m_spTypeLib || m_lcid != lcid) {
        CComPtr<ITypeLib> spLoaded;
        const HRESULT hr = load(lcid, spLoaded.Receive());
        if (FAILED(hr)) return hr;
        if (!spLoaded) return TYPE_E_CANTLOADLIBRARY;
        TLIBATTR* pAttr = nullptr;
        const bool bSame = SUCCEEDED(spLoaded->GetLibAttr(&pAttr)) && pAttr->guid == m_libid;
        if (pAttr) spLoaded->ReleaseTLibAttr(pAttr);
        if (!bSame) return TYPE_E_LIBNOTREGISTERED;
        // The members change only once the new library has passed its checks, so a failed load
        // leaves the previous library and description in place.
        m_spTypeLib = spLoaded;
        m_lcid = lcid;
        // The held description came from the library just replaced; if it stayed, the same guid
        // asked for in another locale would be answered from the old one.
        m_spTypeInfo.Release();
    }
    if (!m_spTypeInfo || m_guidInfo != guid) {
        CComPtr<ITypeInfo> spFound;
        const HRESULT hr = m_spTypeLib->GetTypeInfoOfGuid(guid, spFound.Receive());
        if (FAILED(hr)) return hr;
        m_spTypeInfo = spFound;
        m_guidInfo = guid;
    }
    return m_spTypeInfo.CopyTo(ppTInfo);
}

TypeLibCache* TypeLibCacheOf(HMODULE hModule, REFGUID libid)
{
    struct Caches {
        std::mutex lock;
        std::map<std::pair<HMODULE, std::string>, std::unique_ptr<TypeLibCache>> caches;
    };
    static Caches all;
    std::lock_guard guard(all.lock);
    std::unique_ptr<TypeLibCache>& cache = all.caches[{hModule, GUIDToString(libid)}];
    if (!cache) cache = std::make_unique<TypeLibCache>(libid);
    return cache.get();
}

}  // namespace platform
