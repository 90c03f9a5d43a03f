#include "generation/Generation.h"

#include "siblings/wqscene32/ViewPointVw.h"

#include "siblings/CallRecord.h"

namespace ZQ {

void ViewPointVw::SetCurrent(GraphicsGateway* pGateway, int nViewPoint)
{
    callrecord::Record("ViewPointVw", "SetCurrent", pGateway ? "gateway" : "null", nViewPoint);
}

ViewPointVw::ViewPointVw(GraphicsGateway* pGateway)
{
    callrecord::Record("ViewPointVw", "ViewPointVw", pGateway ? "gateway" : "null");
}

void ViewPointVw::Store(GraphicsGateway* pGateway)
{
    callrecord::Record("ViewPointVw", "Store", pGateway ? "gateway" : "null");
    ++m_nStores;
}

HRESULT ViewPointVw::QueryInterface(REFIID /*riid*/, void** ppvObject)
{
    callrecord::Record("ViewPointVw", "QueryInterface");
    if (!ppvObject)
        return E_POINTER;
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

}  // namespace ZQ
