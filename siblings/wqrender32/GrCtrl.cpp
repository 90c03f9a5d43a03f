/*
 * Keeps what a control hands its graphics base, chiefly the model and the gateway, and turns a
 * draw request into a fixed order of steps. InitControl and OnDraw work on whichever gateway
 * AttachGLDriver stored last, and both cope with having none. The mouse and key handlers change no
 * state here; their entry in the call record is their whole effect.
 */
#include "generation/Generation.h"

#include "siblings/wqrender32/GrCtrl.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "siblings/CallRecord.h"

namespace ZQ {

namespace {
const char* DcName(CDC* pdc) { return pdc ? "dc" : "null"; }
}  // namespace

GrCtrl::GrCtrl() = default;

GrCtrl::~GrCtrl() = default;

void GrCtrl::AttachModel(ModelRend* pModel)
{
    callrecord::Record("GrCtrl", "AttachModel", pModel ? "model" : "null");
    // Attaching the model already held leaves its reference count alone; for a different one the
    // smart pointer takes a reference and releases the model it held before.
    if (pModel != m_pModel)
        m_pModel = pModel;
}

void GrCtrl::AttachGLDriver(GraphicsGateway* pGateway)
{
    callrecord::Record("GrCtrl", "AttachGLDriver", pGateway ? "gateway" : "null");
    // A plain pointer with no ownership: the gateway has to outlive its use here, since
    // InitControl and OnDraw dereference it whenever it is not null.
    m_pGateway = pGateway;
}

void GrCtrl::AttachWqView(View* pView) { callrecord::Record("GrCtrl", "AttachWqView", pView ? "view" : "null"); }

bool GrCtrl::CanDoOcc() const
{
    callrecord::Record("GrCtrl", "CanDoOcc");
    return true;
}

void GrCtrl::SetNeedEventFlag(int nEvent, bool bNeed)
{
    if (bNeed)
        m_needEvents.insert(nEvent);
    else
        m_needEvents.erase(nEvent);
}

void GrCtrl::RequestClientDraw(bool bRequest)
{
    callrecord::Record("GrCtrl", "RequestClientDraw", bRequest);
    m_bClientDraw = bRequest;
}

BOOL GrCtrl::InitControl(CDC* pdc, BOOL bTransparent)
{
    callrecord::Record("GrCtrl", "InitControl", DcName(pdc), bTransparent);
    // Tested before the gateway is touched, so a refused start leaves the device uninitialised.
    // Having no gateway is not a failure: the answer is still TRUE.
    if (!m_bInitAnswer)
        return FALSE;
    if (m_pGateway)
        m_pGateway->InitDevice();
    return TRUE;
}

void GrCtrl::SetRenderMode(int nMode, int nHow)
{
    callrecord::Record("GrCtrl", "SetRenderMode", nMode, nHow);
    m_nRenderMode = nMode;
}

void GrCtrl::RenderVirtual(CDC* pdc, const CString& modelPath)
{
    callrecord::Record("GrCtrl", "RenderVirtual", DcName(pdc), modelPath.GetString());
}

void GrCtrl::OnDraw(CDC* pdc, const CRect& rcBounds, const CRect& /*rcInvalid*/)
{
    callrecord::Record("GrCtrl", "OnDraw", DcName(pdc));
    // Runs before the fill and even without a device context or gateway, so an override must
    // accept a null gateway or model.
    OnUpdateGeometry(m_pGateway, m_pModel);
    if (pdc && m_pGateway) {
        CBrush brush(m_pGateway->GetBackgroundColor());
        pdc->FillRect(&rcBounds, &brush);
    }
    // Comes after the fill, which would otherwise paint over what the host drew. The hook is
    // called for a null pdc too.
    if (m_bClientDraw)
        OnClientDraw(kClientDrawPhaseDone, pdc);
}

void GrCtrl::OnUpdateGeometry(GraphicsGateway* /*pGateway*/, ModelRend* /*pModel*/)
{
    callrecord::Record("GrCtrl", "OnUpdateGeometry");
}

void GrCtrl::OnLButtonDown(UINT nFlags, CPoint point) { callrecord::Record("GrCtrl", "OnLButtonDown", nFlags, point.x, point.y); }

void GrCtrl::OnLButtonUp(UINT nFlags, CPoint point) { callrecord::Record("GrCtrl", "OnLButtonUp", nFlags, point.x, point.y); }

void GrCtrl::OnRButtonDown(UINT nFlags, CPoint point) { callrecord::Record("GrCtrl", "OnRButtonDown", nFlags, point.x, point.y); }

void GrCtrl::OnRButtonUp(UINT nFlags, CPoint point) { callrecord::Record("GrCtrl", "OnRButtonUp", nFlags, point.x, point.y); }

void GrCtrl::OnMouseMove(UINT nFlags, CPoint point) { callrecord::Record("GrCtrl", "OnMouseMove", nFlags, point.x, point.y); }

void GrCtrl::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) { callrecord::Record("GrCtrl", "OnKeyDown", nChar); }

void GrCtrl::OnKeyUp(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) { callrecord::Record("GrCtrl", "OnKeyUp", nChar); }

void GrCtrl::SetupOffScreenRendering(int cx, int cy) { callrecord::Record("GrCtrl", "SetupOffScreenRendering", cx, cy); }

}  // namespace ZQ
