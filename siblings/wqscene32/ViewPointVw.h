#pragma once
// The view-point object of a view: makes one of the model's view points current on a gateway. The stand-in
// records the call (siblings/CallRecord.h).
#include "generation/Generation.h"

#include "platform/com/IUnknown.h"
#include "platform/win/WinTypes.h"

namespace ZQ {

class GraphicsGateway;

class AFX_EXT_CLASS ViewPointVw {
public:
    ViewPointVw() = default;
    explicit ViewPointVw(GraphicsGateway* pGateway);
    void SetCurrent(GraphicsGateway* pGateway, int nViewPoint);
    // Takes the gateway's current view.
    void Store(GraphicsGateway* pGateway);
    int GetStoreCount() const { return m_nStores; }
    // The view point's interfaces: the stand-in answers none.
    HRESULT QueryInterface(REFIID riid, void** ppvObject);

private:
    int m_nStores = 0;
};

}  // namespace ZQ
