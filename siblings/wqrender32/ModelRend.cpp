/*
 * Stores the drawing settings a control gives the model and records each setter's call. The
 * settings are independent of each other, so the setters can be called in any order.
 */
#include "generation/Generation.h"

#include "siblings/wqrender32/ModelRend.h"

#include "siblings/CallRecord.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(ModelRend, Model)

ModelRend::ModelRend() = default;

ModelRend::~ModelRend() = default;

void ModelRend::SetDrawAxis(bool bDraw)
{
    callrecord::Record("ModelRend", "SetDrawAxis", bDraw);
    m_bDrawAxis = bDraw;
}

void ModelRend::SetLocalFrames(bool bShow)
{
    callrecord::Record("ModelRend", "SetLocalFrames", bShow);
    m_bLocalFrames = bShow;
}

void ModelRend::SetSurfaceType(int nType)
{
    callrecord::Record("ModelRend", "SetSurfaceType", nType);
    m_nSurfaceType = nType;
}

void ModelRend::SetOwner(void* pOwner)
{
    callrecord::Record("ModelRend", "SetOwner", pOwner ? "owner" : "null");
    m_pOwner = pOwner;
}

void ModelRend::AttachView(void* pView) { callrecord::Record("ModelRend", "AttachView", pView ? "view" : "null"); }

void ModelRend::RegisterClient(void* pClient, int nFlags)
{
    callrecord::Record("ModelRend", "RegisterClient", pClient ? "client" : "null", nFlags);
    // One value serves all clients: the flags of the latest call replace those of an earlier one,
    // whoever the client was.
    m_nClientFlags = nFlags;
}

#if !ZQ_LEGACY
void ModelRend::RegisterClient(INotify* pClient, int nFlags)
{
    // The cast picks the void* overload, which records the call and keeps the flags; without it
    // this overload would call itself endlessly.
    RegisterClient(static_cast<void*>(pClient), nFlags);
    Model::RegisterClient(pClient, nFlags);
}
#endif

#if ZQ_LEGACY
ModelRend::ModelRend(const ZqModel& current) : Model(current) {}
#endif

}  // namespace ZQ
