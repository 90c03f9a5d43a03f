/*
 * Answers interface requests on the graphics gateway with a new helper object for each one served.
 * Looks share one slot, m_pSelf, that holds the gateway's address. The destructor nulls that
 * address, so a slot that outlives the gateway no longer points to it.
 */
#include "generation/Generation.h"

#include "siblings/wqscene32/GraphicsGateway.h"

#include "platform/com/CComPtr.h"
#include "siblings/CallRecord.h"
#include "siblings/wqscene32/GatewayBitmap.h"
#include "siblings/wqscene32/GatewayLook.h"
#include "siblings/wqscene32/GatewayPropertyArray.h"

namespace ZQ {

GraphicsGateway::~GraphicsGateway()
{
    if (m_pSelf)
        *m_pSelf = nullptr;
}

HRESULT GraphicsGateway::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    *ppvObject = nullptr;
    if (riid == IID_IPropertyArray) {
        // The local pointer gives up its reference on return, so the object lives on only through
        // the reference the caller received.
        CComPtr<GatewayPropertyArray> spArray(new GatewayPropertyArray);
        return spArray->QueryInterface(riid, ppvObject);
    }
    if (riid == IID_ILook || riid == IID_ILookEx) {
        // Made at the first request for a look and reused by later ones.
        if (!m_pSelf)
            m_pSelf = std::make_shared<GraphicsGateway*>(this);
        CComPtr<GatewayLook> spLook(new GatewayLook(m_pSelf));
        return spLook->QueryInterface(riid, ppvObject);
    }
    if (riid == IID_IBitmap) {
        callrecord::Record("GraphicsGateway", "QueryInterface", "IBitmap");
        if (!m_bBitmapAvailable)
            return E_NOINTERFACE;
        CComPtr<GatewayBitmap> spBitmap(new GatewayBitmap);
        return spBitmap->QueryInterface(riid, ppvObject);
    }
    return E_NOINTERFACE;
}

}  // namespace ZQ
