/*
 * Keeps the process-wide lists of registered classes, extension modules and chained libraries, and
 * finds a class by name among them. Each class is stored with the module its record lies in, which
 * lets FindClass search the program's own classes before those of the libraries in the order they
 * joined. The public methods that touch the lists take m_mutex.
 */
#include "platform/afx/AfxModuleState.h"

#include <algorithm>
#include <cstring>

#include "platform/afx/CDynLinkLibrary.h"

namespace platform {
AfxModuleState& AfxModuleState::Get()
{
    // The object is reached through a pointer and never deleted, so static objects can still
    // unregister while the process shuts down.
    static AfxModuleState* const s_state = new AfxModuleState;
    return *s_state;
}

void AfxModuleState::AddClass(CRuntimeClass* pClass)
{
    const HMODULE hModule = ModuleOfAddress(pClass);
    std::lock_guard lock(m_mutex);
    m_classes.push_back({pClass, hModule});
}

void AfxModuleState::RemoveClass(CRuntimeClass* pClass)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_classes, [pClass](const ClassRecord& r) { return r.pClass == pClass; });
}

bool AfxModuleState::IsExtensionModule(HMODULE hModule) const
{
    // The caller must already hold m_mutex, as FindClass does; locking it again here would
    // deadlock.
    return std::find(m_extensionModules.begin(), m_extensionModules.end(), hModule) != m_extensionModules.end();
}

CRuntimeClass* AfxModuleState::FindClass(LPCSTR lpszClassName, const CRuntimeClass* pPreferredBase) const
{
    if (!lpszClassName)
        return nullptr;
    std::lock_guard lock(m_mutex);
    const auto named = [lpszClassName](const ClassRecord& r) {
        return std::strcmp(r.pClass->m_lpszClassName, lpszClassName) == 0;
    };
    CRuntimeClass* pFirst = nullptr;
    // The first of the name in search order, or the first of them derived from the preferred base.
    const auto found = [&](CRuntimeClass* pClass) {
        // If two libraries have a class of the wanted name and only the second derives from the
        // preferred base, the first is remembered and passed over, and the second is returned. If
        // neither derives from it, the remembered first is the answer.
        if (!pFirst)
            pFirst = pClass;
        return !pPreferredBase || pClass->IsDerivedFrom(pPreferredBase);
    };
    for (const ClassRecord& r : m_classes)
        if (!IsExtensionModule(r.hModule) && named(r) && found(r.pClass))
            return r.pClass;
    for (const CDynLinkLibrary* pDLL : m_chain)
        for (const ClassRecord& r : m_classes)
            if (r.hModule == pDLL->m_hModule && named(r) && found(r.pClass))
                return r.pClass;
    return pFirst;
}

void AfxModuleState::SetExtensionModule(HMODULE hModule, bool bExtension)
{
    std::lock_guard lock(m_mutex);
    // Erasing first keeps at most one entry per module, however often it is set.
    std::erase(m_extensionModules, hModule);
    if (bExtension)
        m_extensionModules.push_back(hModule);
}

void AfxModuleState::Join(CDynLinkLibrary* pDLL)
{
    std::lock_guard lock(m_mutex);
    m_chain.push_back(pDLL);
}

void AfxModuleState::Leave(CDynLinkLibrary* pDLL)
{
    std::lock_guard lock(m_mutex);
    std::erase(m_chain, pDLL);
}

std::vector<CDynLinkLibrary*> AfxModuleState::Chain() const
{
    std::lock_guard lock(m_mutex);
    // The caller gets a copy and can walk it without the lock, but the copy does not keep the
    // libraries alive.
    return m_chain;
}

HINSTANCE AfxModuleState::GetResourceHandle() const
{
    std::lock_guard lock(m_mutex);
    return m_hResource;
}

void AfxModuleState::SetResourceHandle(HINSTANCE hResource)
{
    std::lock_guard lock(m_mutex);
    m_hResource = hResource;
}
}  // namespace platform
