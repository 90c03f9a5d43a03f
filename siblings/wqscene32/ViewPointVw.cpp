#include "generation/Generation.h"

#include "siblings/wqscene32/ViewPointVw.h"

#include "siblings/CallRecord.h"

namespace ZQ {

void ViewPointVw::SetCurrent(GraphicsGateway* pGateway, int nViewPoint)
{
    callrecord::Record("ViewPointVw", "SetCurrent", pGateway ? "gateway" : "null", nViewPoint);
}

}  // namespace ZQ
