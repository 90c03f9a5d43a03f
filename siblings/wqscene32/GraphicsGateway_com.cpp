#include "generation/Generation.h"

#include "siblings/wqscene32/GraphicsGateway.h"

#include "platform/com/CComPtr.h"
#include "siblings/wqscene32/GatewayPropertyArray.h"

namespace ZQ {

HRESULT GraphicsGateway::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    *ppvObject = nullptr;
    if (riid == IID_IPropertyArray) {
        CComPtr<GatewayPropertyArray> spArray(new GatewayPropertyArray);
        return spArray->QueryInterface(riid, ppvObject);
    }
    return E_NOINTERFACE;
}

}  // namespace ZQ
