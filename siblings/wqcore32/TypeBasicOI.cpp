/*
 * Answers the type query through a nested interface part and sends reference counting either to
 * the outer object or to its own RefObj count, depending on m_pOuter.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/TypeBasicOI.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(TypeBasicOI, RefObj)

TypeBasicOI::TypeBasicOI(int nObjectType, RefObj* pOuter) : m_nObjectType(nObjectType), m_pOuter(pOuter) {}

HRESULT TypeBasicOI::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    // A companion leaves IUnknown to the outer object, so that identity comparisons through either
    // interface give the same pointer.
    if (riid == IID_ITypeBasic_WQ || (riid == IID_IUnknown && !m_pOuter)) {
        *ppvObject = static_cast<ITypeBasic_WQ*>(&m_xTypeBasic_WQ);
        // The virtual AddRef counts on the outer object for a companion.
        AddRef();
        return S_OK;
    }
    if (m_pOuter)
        return m_pOuter->QueryInterface(riid, ppvObject);
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

ULONG TypeBasicOI::AddRef() { return m_pOuter ? m_pOuter->AddRef() : RefObj::AddRef(); }

ULONG TypeBasicOI::Release() { return m_pOuter ? m_pOuter->Release() : RefObj::Release(); }

HRESULT TypeBasicOI::XTypeBasic_WQ::GetType(EObjectType* type)
{
    if (!type)
        return DISP_E_PARAMNOTOPTIONAL;
    *type = static_cast<EObjectType>(GetOwner()->m_nObjectType);
    return S_OK;
}

}  // namespace ZQ
