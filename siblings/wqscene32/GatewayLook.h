#pragma once
// The graphics gateway's camera as hosts reach it (ILook and ILookEx): every call goes to the gateway's camera
// (GraphicsGateway_camera.cpp) and is recorded (siblings/CallRecord.h).
//
// Ownership: reference-counted (RefObj, count 0 when made); the gateway makes a new one for each request. It
// reaches the gateway through a weak link, so one that a host keeps after the gateway went answers E_UNEXPECTED.
#include "generation/Generation.h"

#include <memory>

#include "control/typelib/SolvixLib.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class GraphicsGateway;

class AFX_EXT_CLASS GatewayLook : public RefObj {
public:
    explicit GatewayLook(std::weak_ptr<GraphicsGateway*> pGateway) : m_pGateway(std::move(pGateway)) {}

    // ILook (IUnknown too) and ILookEx with a reference; DISP_E_PARAMNOTOPTIONAL for a null output.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

private:
    // The gateway, or null once it went.
    GraphicsGateway* Gateway() const;

    // Out-pointers are required (DISP_E_PARAMNOTOPTIONAL); a bad axis, a zero rotation axis, a scale that is
    // not positive or a range whose min is above its max is E_INVALIDARG, nothing changed.
    struct XLook : platform::ComPart<GatewayLook, ILook> {
        using ComPart::ComPart;
        HRESULT Translate(double Vx, double Vy, double Vz) override;
        HRESULT Rotate(double Angle, double Vx, double Vy, double Vz) override;
        HRESULT Zoom(double scale) override;
        HRESULT ZoomEx(double scale, double centerx, double centery, double centerz) override;
        HRESULT GetViewingVolume(int axis, double* min, double* max) override;
        HRESULT SetViewingVolume(int axis, double min, double max) override;
    };
    struct XLookEx : platform::ComPart<GatewayLook, ILookEx> {
        using ComPart::ComPart;
        HRESULT ScreenTo3D(int xWnd, int yWnd, QVPoint* point) override;
        HRESULT ScreenTo3DEx(int xWnd, int yWnd, double dist, QVPoint* point) override;
        HRESULT ProjectToScreen(QVPoint* point, int* x, int* y) override;
        HRESULT ScreenToEyeFrame(int xWnd, int yWnd, double* x, double* y) override;
    };

    std::weak_ptr<GraphicsGateway*> m_pGateway;
    XLook m_xLook{this};
    XLookEx m_xLookEx{this};
};

}  // namespace ZQ
