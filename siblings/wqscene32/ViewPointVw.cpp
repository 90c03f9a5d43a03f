/*
 * Forwards view-point requests to the call record and answers interface queries for one view point
 * of the model. SetCurrent and Store only record, noting whether a gateway was passed, not which
 * one.
 */
#include "generation/Generation.h"

#include "siblings/wqscene32/ViewPointVw.h"

#include "siblings/CallRecord.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/ViewPointDg.h"

namespace ZQ {

ViewPointVw::ViewPointVw() = default;

// Without a view point the entity reference stays null too, and QueryInterface then has no intern
// object to give.
ViewPointVw::ViewPointVw(ViewPointDg* pViewPoint, GraphicsGateway* /*pGateway*/)
    : m_pViewPoint(pViewPoint), m_spEntity(pViewPoint ? pViewPoint->GetEntity() : nullptr)
{
}

ViewPointVw::~ViewPointVw() = default;

void ViewPointVw::SetCurrent(GraphicsGateway* pGateway, int nViewPoint)
{
    callrecord::Record("ViewPointVw", "SetCurrent", pGateway ? "gateway" : "null", nViewPoint);
}

void ViewPointVw::Store(GraphicsGateway* pGateway)
{
    callrecord::Record("ViewPointVw", "Store", pGateway ? "gateway" : "null");
}

HRESULT ViewPointVw::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    // The pointer goes out as a CObject*, so a caller must cast the void* back to CObject* first.
    // Without a view point the output is set to null as well as the call failing.
    if (riid == IID_ObjectIntern) {
        *ppvObject = static_cast<CObject*>(m_pViewPoint);
        return m_pViewPoint ? S_OK : E_NOINTERFACE;
    }
    return platform::ComQueryInterface(riid, ppvObject, {{IID_IViewPoint, &m_xViewPoint}});
}

}  // namespace ZQ
