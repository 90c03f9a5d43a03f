/*
 * Serves IObject_ZQ by finding the C++ objects behind the interface pointers it receives and
 * calling the wrapped object's virtual methods. A flag fixed at construction decides whose count
 * is used: a companion forwards AddRef and Release to its object, while an instance on its own
 * counts for itself and lets go of the object when destroyed.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/ObjectZqOI.h"

#include "siblings/wqcore32/Dictionary.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqcore32/ObjectZQ.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(ObjectZqOI, RefObj)

ObjectZqOI::ObjectZqOI(ObjectZQ* pObject) : ObjectZqOI(pObject, false) {}

ObjectZqOI::ObjectZqOI(ObjectZQ* pObject, bool bCompanion) : m_pObject(pObject), m_bCompanion(bCompanion)
{
    // A companion skips this: its object owns it, so a reference back would keep both alive for
    // ever.
    if (m_pObject && !m_bCompanion)
        m_pObject->AddRef();
}

ObjectZqOI* ObjectZqOI::CreateCompanion(ObjectZQ* pObject) { return new ObjectZqOI(pObject, true); }

ObjectZqOI::~ObjectZqOI()
{
    if (m_pObject && !m_bCompanion)
        m_pObject->Release();
}

HRESULT ObjectZqOI::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    if (riid == IID_ObjectZQ) {
        *ppvObject = m_pObject;
        return m_pObject ? S_OK : E_NOINTERFACE;
    }
    // A companion leaves IUnknown to its object, so both give the same identity pointer, as COM
    // requires.
    if (riid == IID_IObject_ZQ || (riid == IID_IUnknown && !m_bCompanion)) {
        *ppvObject = static_cast<IObject_ZQ*>(&m_xObject_ZQ);
        // For a companion this reference lands on the object, through the override below.
        AddRef();
        return S_OK;
    }
    if (m_bCompanion && m_pObject)
        return m_pObject->QueryInterface(riid, ppvObject);
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

// Forwarding relies on a companion having an object, so CreateCompanion must not be given null.
ULONG ObjectZqOI::AddRef() { return m_bCompanion ? m_pObject->AddRef() : RefObj::AddRef(); }

// For a companion this may destroy the object and the companion with it, so no member may be used
// after the call.
ULONG ObjectZqOI::Release() { return m_bCompanion ? m_pObject->Release() : RefObj::Release(); }

ObjectZQ* GetObjectZQ(IUnknown* pInterface)
{
    void* pObject = nullptr;
    if (!pInterface || FAILED(pInterface->QueryInterface(IID_ObjectZQ, &pObject)))
        return nullptr;
    return static_cast<ObjectZQ*>(pObject);
}

Dictionary* GetDictionary(IUnknown* pInterface) { return GetObjectIntern<Dictionary>(pInterface); }

// --- IObject_ZQ ---

HRESULT ObjectZqOI::XObject_ZQ::IsSame(IObject_ZQ* other, IDictionary_ZQ* filter, ThreeState_ZQ* same)
{
    if (!same)
        return DISP_E_PARAMNOTOPTIONAL;
    ObjectZQ* pObject = GetOwner()->m_pObject;
    if (!pObject)
        return E_UNEXPECTED;
    *same = pObject->IsSame(GetObjectZQ(other), GetDictionary(filter));
    return S_OK;
}

HRESULT ObjectZqOI::XObject_ZQ::Copy(IObject_ZQ* other, IDictionary_ZQ* filter)
{
    ObjectZQ* pObject = GetOwner()->m_pObject;
    if (!pObject)
        return E_UNEXPECTED;
    // Another object is required here, whereas IsSame passes a null on and lets the object decide.
    ObjectZQ* pOther = GetObjectZQ(other);
    if (!pOther)
        return DISP_E_PARAMNOTOPTIONAL;
    return pObject->Copy(pOther, GetDictionary(filter)) ? S_OK : DISP_E_PARAMNOTOPTIONAL;
}

HRESULT ObjectZqOI::XObject_ZQ::Clone(IObject_ZQ** copy)
{
    if (!copy)
        return DISP_E_PARAMNOTOPTIONAL;
    *copy = nullptr;
    ObjectZQ* pObject = GetOwner()->m_pObject;
    if (!pObject)
        return E_UNEXPECTED;
    // The clone starts with a count of 0, so the reference that QueryObjectZq adds is the one the
    // caller receives.
    ObjectZQ* pClone = pObject->Clone();
    if (!pClone)
        return E_UNEXPECTED;
    const HRESULT hr = pClone->QueryObjectZq(reinterpret_cast<void**>(copy));
    if (FAILED(hr)) {
        // Nobody holds the clone yet: a failed hand-out must not leave it behind.
        pClone->AddRef();
        pClone->Release();
    }
    return hr;
}

HRESULT ObjectZqOI::XObject_ZQ::execute(LPSTR operation, IDictionary_ZQ* context, VARIANT_BOOL* success)
{
    if (!operation)
        return DISP_E_PARAMNOTOPTIONAL;
    ObjectZQ* pObject = GetOwner()->m_pObject;
    if (!pObject)
        return E_UNEXPECTED;
    const bool bDone = pObject->Execute(operation, GetDictionary(context));
    // The output is optional, and S_OK is returned even when the object declined, so only this
    // value tells a host whether the operation was done.
    if (success)
        *success = bDone ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

}  // namespace ZQ
