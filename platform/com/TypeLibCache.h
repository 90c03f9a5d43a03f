#pragma once
// A module's cache of one type library, as the control framework keeps it: the library loaded for the last
// locale asked for, and the last type description found in it, so that a control's dispatch interface does not
// read the registry on every call. Safe to use from several threads.
#include <functional>
#include <mutex>

#include "platform/com/CComPtr.h"
#include "platform/com/ITypeLib.h"
#include "platform/win/WinTypes.h"

namespace platform {

class TypeLibCache {
public:
    using Loader = std::function<HRESULT(LCID lcid, ITypeLib** pptlib)>;

    explicit TypeLibCache(REFGUID libid) : m_libid(libid) {}
    TypeLibCache(const TypeLibCache&) = delete;
    TypeLibCache& operator=(const TypeLibCache&) = delete;

    const GUID& GetLibraryId() const { return m_libid; }
    // The type description of guid in the library for the locale, with a reference of the caller's own; the
    // library is loaded through load when the cache holds none for the locale, and kept only when it is the
    // library this cache is for (else TYPE_E_LIBNOTREGISTERED). E_INVALIDARG for a null ppTInfo; the load's
    // failure, or TYPE_E_ELEMENTNOTFOUND, with a null *ppTInfo.
    HRESULT GetTypeInfoOfGuid(LCID lcid, REFGUID guid, const Loader& load, ITypeInfo** ppTInfo);

private:
    std::mutex m_lock;
    GUID m_libid;
    LCID m_lcid = 0;
    CComPtr<ITypeLib> m_spTypeLib;
    GUID m_guidInfo{};
    CComPtr<ITypeInfo> m_spTypeInfo;
};

// The cache of a library for a module: one for the life of the process.
TypeLibCache* TypeLibCacheOf(HMODULE hModule, REFGUID libid);

}  // namespace platform
