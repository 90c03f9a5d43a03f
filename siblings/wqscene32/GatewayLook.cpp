/*
 * Forwards the camera calls of two COM interfaces to a gateway that may already be gone. Each call
 * is recorded first, so refused calls show up in the record too. It then fetches the gateway
 * through the weak link and hands it, with any out-pointers, to a LookCall, whose lambda does the
 * work. Where the gateway answers with a bool, the lambda turns false into E_INVALIDARG.
 */
#include "generation/Generation.h"

#include "siblings/wqscene32/GatewayLook.h"

#include "platform/com/ComCall.h"
#include "siblings/CallRecord.h"
#include "siblings/wqscene32/GraphicsGateway.h"

namespace ZQ {

namespace {

// Replaces the null-argument code of the base, so that Need answers with the same code as
// QueryInterface does for a null output.
struct LookCodes : platform::ComCodes {
    static constexpr HRESULT kNullArgument = DISP_E_PARAMNOTOPTIONAL;
};
using LookCall = platform::ComCall<LookCodes>;

}  // namespace

HRESULT GatewayLook::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    return platform::ComQueryInterface(riid, ppvObject, {{IID_ILook, &m_xLook}, {IID_ILookEx, &m_xLookEx}});
}

GraphicsGateway* GatewayLook::Gateway() const
{
    // The lock keeps alive only the shared cell that holds the pointer, not the gateway itself.
    // The result is therefore fetched afresh for each call and must not be stored.
    const std::shared_ptr<GraphicsGateway*> pSelf = m_pGateway.lock();
    return pSelf ? *pSelf : nullptr;
}

// --- ILook ---

HRESULT GatewayLook::XLook::Translate(double Vx, double Vy, double Vz)
{
    callrecord::Record("ILook", "Translate", Vx, Vy, Vz);
    GraphicsGateway* pGateway = GetOwner()->Gateway();
    return LookCall().Object(pGateway).Run([&] { pGateway->Translate(Vx, Vy, Vz); });
}

HRESULT GatewayLook::XLook::Rotate(double Angle, double Vx, double Vy, double Vz)
{
    callrecord::Record("ILook", "Rotate", Angle, Vx, Vy, Vz);
    GraphicsGateway* pGateway = GetOwner()->Gateway();
    // The lambda dereferences pGateway without a test of its own; it relies on Object having
    // turned a null away.
    return LookCall().Object(pGateway).Run([&] {
        return pGateway->Rotate(Angle, Vx, Vy, Vz) ? S_OK : E_INVALIDARG;
    });
}

HRESULT GatewayLook::XLook::Zoom(double scale)
{
    callrecord::Record("ILook", "Zoom", scale);
    GraphicsGateway* pGateway = GetOwner()->Gateway();
    return LookCall().Object(pGateway).Run([&] {
        return pGateway->Zoom(scale) ? S_OK : E_INVALIDARG;
    });
}

HRESULT GatewayLook::XLook::ZoomEx(double scale, double centerx, double centery, double centerz)
{
    callrecord::Record("ILook", "ZoomEx", scale, centerx, centery, centerz);
    GraphicsGateway* pGateway = GetOwner()->Gateway();
    return LookCall().Object(pGateway).Run([&] {
        // The centre is a global point, passed by address because the gateway reads a null pointer
        // as a request to zoom about the middle of the volume.
        const SMat centre(centerx, centery, centerz);
        return pGateway->Zoom(scale, &centre) ? S_OK : E_INVALIDARG;
    });
}

HRESULT GatewayLook::XLook::GetViewingVolume(int axis, double* min, double* max)
{
    callrecord::Record("ILook", "GetViewingVolume", axis);
    GraphicsGateway* pGateway = GetOwner()->Gateway();
    // Need has to cover both pointers, since the lambda binds *min and *max as references for the
    // gateway to write to.
    return LookCall().Need(min, max).Object(pGateway).Run([&] {
        return pGateway->GetViewingVolume(axis, *min, *max) ? S_OK : E_INVALIDARG;
    });
}

HRESULT GatewayLook::XLook::SetViewingVolume(int axis, double min, double max)
{
    callrecord::Record("ILook", "SetViewingVolume", axis, min, max);
    GraphicsGateway* pGateway = GetOwner()->Gateway();
    return LookCall().Object(pGateway).Run([&] {
        return pGateway->SetViewingVolume(axis, min, max) ? S_OK : E_INVALIDARG;
    });
}

// --- ILookEx ---

HRESULT GatewayLook::XLookEx::ScreenTo3D(int xWnd, int yWnd, QVPoint* point)
{
    // Distance 0 puts the point on the near face. Both methods end up in the record as ScreenTo3D,
    // this one with a dist of 0.
    return ScreenTo3DEx(xWnd, yWnd, 0.0, point);
}

HRESULT GatewayLook::XLookEx::ScreenTo3DEx(int xWnd, int yWnd, double dist, QVPoint* point)
{
    callrecord::Record("ILookEx", "ScreenTo3D", xWnd, yWnd, dist);
    GraphicsGateway* pGateway = GetOwner()->Gateway();
    return LookCall().Need(point).Object(pGateway).Run([&] {
        pGateway->ScreenTo3D(xWnd, yWnd, dist).CopyTo(point->x);
    });
}

HRESULT GatewayLook::XLookEx::ProjectToScreen(QVPoint* point, int* x, int* y)
{
    callrecord::Record("ILookEx", "ProjectToScreen");
    GraphicsGateway* pGateway = GetOwner()->Gateway();
    return LookCall().Need(point, x, y).Object(pGateway).Run([&] {
        pGateway->ProjectToScreen(SMat(point->x), *x, *y);
    });
}

HRESULT GatewayLook::XLookEx::ScreenToEyeFrame(int xWnd, int yWnd, double* x, double* y)
{
    callrecord::Record("ILookEx", "ScreenToEyeFrame", xWnd, yWnd);
    GraphicsGateway* pGateway = GetOwner()->Gateway();
    return LookCall().Need(x, y).Object(pGateway).Run([&] {
        // The eye-frame z is dropped: the point lies on the near face, so z is the same for each
        // pixel.
        const SMat eye = pGateway->ScreenToEye(xWnd, yWnd);
        *x = eye[0];
        *y = eye[1];
    });
}

}  // namespace ZQ
