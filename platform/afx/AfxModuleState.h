#pragma once
// The process's table of registered classes and its chain of extension libraries, behind one lock. Used by
// CObject (registration, lookup by name) and CDynLinkLibrary; not for the system's code.
#include <mutex>
#include <vector>

#include "platform/afx/CObject.h"

class CDynLinkLibrary;

namespace platform {
class AfxModuleState {
public:
    // Built on first use and never destroyed, so registrations from any static object work.
    static AfxModuleState& Get();

    // A class is recorded with the module its record lives in.
    void AddClass(CRuntimeClass* pClass);
    void RemoveClass(CRuntimeClass* pClass);
    // The program's classes (those of modules that are no extension library) first, then the chain's.
    // With pPreferredBase, the first class of that name derived from it when there is one: two libraries may
    // each have a class of the same name (the two generations of a library in one program).
    CRuntimeClass* FindClass(LPCSTR lpszClassName, const CRuntimeClass* pPreferredBase = nullptr) const;

    void SetExtensionModule(HMODULE hModule, bool bExtension);
    void Join(CDynLinkLibrary* pDLL);
    void Leave(CDynLinkLibrary* pDLL);
    std::vector<CDynLinkLibrary*> Chain() const;

    HINSTANCE GetResourceHandle() const;
    void SetResourceHandle(HINSTANCE hResource);

private:
    AfxModuleState() = default;
    bool IsExtensionModule(HMODULE hModule) const;

    struct ClassRecord {
        CRuntimeClass* pClass;
        HMODULE hModule;
    };
    mutable std::mutex m_mutex;
    std::vector<ClassRecord> m_classes;
    std::vector<HMODULE> m_extensionModules;
    std::vector<CDynLinkLibrary*> m_chain;
    HINSTANCE m_hResource = nullptr;
};
}  // namespace platform
