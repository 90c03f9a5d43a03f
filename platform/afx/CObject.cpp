#include "platform/afx/CObject.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {
struct ClassTable {
    std::mutex mutex;
    std::vector<CRuntimeClass*> classes;
};
ClassTable& Table()
{
    static ClassTable t;
    return t;
}
}  // namespace

CRuntimeClass* CObject::GetThisClass()
{
    static CRuntimeClass rc{"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr};
    return &rc;
}

CRuntimeClass* CObject::GetRuntimeClass() const { return CObject::GetThisClass(); }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

void CObject::Serialize(CArchive&) {}

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* p = this; p; p = p->GetBaseClass())
        if (p == pBaseClass)
            return TRUE;
    return FALSE;
}

void AfxClassInit(CRuntimeClass* pNewClass)
{
    ClassTable& t = Table();
    std::lock_guard lock(t.mutex);
    t.classes.push_back(pNewClass);
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (!lpszClassName)
        return nullptr;
    ClassTable& t = Table();
    std::lock_guard lock(t.mutex);
    for (CRuntimeClass* c : t.classes)
        if (std::strcmp(c->m_lpszClassName, lpszClassName) == 0)
            return c;
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    CRuntimeClass* c = FromName(lpszClassName);
    return c ? c->CreateObject() : nullptr;
}
