#pragma once
// The view-point object of a view: makes one of the model's view points current on a gateway. The stand-in
// records the call (siblings/CallRecord.h).
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

class GraphicsGateway;

class AFX_EXT_CLASS ViewPointVw {
public:
    void SetCurrent(GraphicsGateway* pGateway, int nViewPoint);
};

}  // namespace ZQ
