/*
 * Answers questions about an object's class by climbing class records: each record leads to its
 * base's through a function pointer, and CObject's null pointer ends the climb. Adding,
 * withdrawing and finding records by name is passed on to AfxModuleState.
 */
#include "platform/afx/CObject.h"

#include "platform/afx/AfxModuleState.h"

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
    // Records are compared by address, not by name. The climb starts at the record itself, so a
    // class counts as derived from itself, and a null pBaseClass answers FALSE.
    for (const CRuntimeClass* p = this; p; p = p->GetBaseClass())
        if (p == pBaseClass)
            return TRUE;
    return FALSE;
}

void AfxClassInit(CRuntimeClass* pNewClass) { platform::AfxModuleState::Get().AddClass(pNewClass); }

void AfxClassTerm(CRuntimeClass* pOldClass) { platform::AfxModuleState::Get().RemoveClass(pOldClass); }

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    return platform::AfxModuleState::Get().FindClass(lpszClassName);
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    CRuntimeClass* c = FromName(lpszClassName);
    return c ? c->CreateObject() : nullptr;
}
