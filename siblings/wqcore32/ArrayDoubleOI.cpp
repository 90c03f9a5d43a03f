/*
 * Answers IArrayDouble_ZQ and IUnknown with the object's own part and passes every other request,
 * a null output included, to NumArrayOI.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/ArrayDoubleOI.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(ArrayDoubleOI, NumArrayOI)

HRESULT ArrayDoubleOI::QueryInterface(REFIID riid, void** ppvObject)
{
    if (ppvObject && (riid == IID_IArrayDouble_ZQ || riid == IID_IUnknown)) {
        *ppvObject = static_cast<IArrayDouble_ZQ*>(&m_xArrayDouble_ZQ);
        AddRef();
        return S_OK;
    }
    return NumArrayOI::QueryInterface(riid, ppvObject);
}

}  // namespace ZQ
