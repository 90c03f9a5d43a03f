#pragma once
// The 2D view of the 2D overlay editor (OverlayEditor), as a host reaches it through I2DView_WQ. The stand-in
// records the calls (siblings/CallRecord.h) and keeps nothing: it has no parameter context and no text items,
// so GetContext, AddText and AddText2 hand back null interfaces, and its coordinate conversions are the editor's
// own business (E_NOTIMPL here). Null out-pointers answer DISP_E_PARAMNOTOPTIONAL.
//
// Ownership: reference-counted (RefObj, count 0 when made); the editor holds one reference while it lives, so a
// view a host holds outlives the editor's closing.
#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class AFX_EXT_CLASS OverlayView2D : public RefObj {
    DECLARE_DYNAMIC(OverlayView2D)
public:
    OverlayView2D() = default;
    OverlayView2D(const OverlayView2D&) = delete;
    OverlayView2D& operator=(const OverlayView2D&) = delete;

    // DISP_E_PARAMNOTOPTIONAL for a null output; I2DView_WQ and IUnknown with a reference; IID_ObjectIntern: the
    // view itself, no reference; anything else E_NOINTERFACE.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

private:
    ~OverlayView2D() override = default;

    struct X2DView : platform::ComPart<OverlayView2D, I2DView_WQ> {
        using ComPart::ComPart;
        HRESULT GetContext(IWQContext** context) override;
        HRESULT AddText(int xLoc, int yLoc, LPSTR text, IText** text2D) override;
        HRESULT DeviceToGeom(int K, int Coord, double* val) override;
        HRESULT GeomToDevice(double val, int Coord, int* K) override;
        HRESULT RemoveAll() override;
        HRESULT AddText2(double x, double y, LPSTR text, IText** text2D) override;
    };
    X2DView m_x2DView{this};
};

}  // namespace ZQ
