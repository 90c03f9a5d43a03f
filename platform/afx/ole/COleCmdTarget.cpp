/*
 * Implements the one reference count and the interface lookup that an object's COM parts share;
 * the base table answers no interface, so a derived class overrides InternalQueryInterface to
 * expose its parts.
 */
#include "platform/afx/ole/COleCmdTarget.h"

IMPLEMENT_DYNAMIC(COleCmdTarget, CCmdTarget)

HRESULT COleCmdTarget::ExternalQueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    *ppvObject = nullptr;
    return InternalQueryInterface(riid, ppvObject);
}

HRESULT COleCmdTarget::InternalQueryInterface(REFIID /*riid*/, void** ppvObject)
{
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

ULONG COleCmdTarget::InternalRelease()
{
    if (m_dwRef == 0)
        return 0;
    if (--m_dwRef == 0) {
        // OnFinalRelease may delete the object, so no member is read after it and the answer is a
        // literal 0.
        OnFinalRelease();
        return 0;
    }
    return m_dwRef;
}

IUnknown* COleCmdTarget::GetControllingUnknown()
{
    void* pv = nullptr;
    if (FAILED(InternalQueryInterface(IID_IUnknown, &pv)) || !pv)
        return nullptr;
    auto* pUnk = static_cast<IUnknown*>(pv);
    --m_dwRef;  // the table's reference is not the caller's; never the last one, as the object answered
    return pUnk;
}
