#pragma once
// IFrame over a frame that lives in another object (the 2D view's frame): reading and setting it reads and
// changes that frame. The owner keeps the wrapper and detaches it when the frame goes; a host that still holds
// the wrapper then gets E_UNEXPECTED from every call, as from any wrapper cut loose from its object.
// IFrame2 and IFrameEx declare nothing beyond IUnknown here, so they are answered with the same part.
#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "platform/com/ComPart.h"
#include "siblings/wqalgebra32/Frame.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class FrameOI : public RefObj {
public:
    // A new wrapper (count 0) over the frame.
    static FrameOI* Attach(Frame& frame) { return new FrameOI(frame); }
    // The frame is gone: every later call fails.
    void Detach() { m_pFrame = nullptr; }

    // IFrame, IFrame2, IFrameEx, I3DObject and IUnknown with a reference; DISP_E_PARAMNOTOPTIONAL for a null
    // output.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

private:
    explicit FrameOI(Frame& frame) : m_pFrame(&frame) {}

    struct XFrame : platform::ComPart<FrameOI, IFrame> {
        using ComPart::ComPart;
        HRESULT GetType(EObjectType* type) override;
        HRESULT SetVisible(VARIANT_BOOL visible) override;
        HRESULT IsVisible(VARIANT_BOOL* visible) override;
        HRESULT GetBox(QVPoint* min, QVPoint* max) override;
        HRESULT Update() override;
        HRESULT SetOrigin(QVPoint* origin) override;
        HRESULT GetOrigin(QVPoint* origin) override;
        // The third axis completes the two (their cross product); DISP_E_PARAMNOTOPTIONAL, nothing changed,
        // for axes that are zero or parallel.
        HRESULT SetAxes(QVVect* xAxis, QVVect* yAxis) override;
        HRESULT GetAxes(QVVect* xAxis, QVVect* yAxis) override;
    };
    XFrame m_xFrame{this};
    Frame* m_pFrame;
};

// The frame's axes through IFrame, and turned: by dRadians about pAxis (global coordinates), or without an axis
// about the frame's own third axis (its normal). False, nothing changed, when the frame refuses or the axis is
// zero.
bool SetFrameAxes(IFrame* pFrame, const SMat& x, const SMat& y);
bool RotateFrame(IFrame* pFrame, const SMat* pAxis, double dRadians);
// v turned by dRadians about the unit axis (right hand).
SMat RotateVector(const SMat& v, const SMat& axis, double dRadians);

}  // namespace ZQ
