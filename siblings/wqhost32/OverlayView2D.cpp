/*
 * Serves the editor's 2D view over COM, recording the calls without drawing or storing anything.
 * Lookups go through the view's QueryInterface, which hands out the embedded I2DView_WQ part or
 * the object itself. Methods that return an interface run inside WrapperCall, so the out-pointer
 * is tested before the body writes null to it.
 */
#include "generation/Generation.h"

#include "siblings/wqhost32/OverlayView2D.h"

#include "geometry2d/base/ComWrapper.h"
#include "siblings/CallRecord.h"
#include "siblings/wqcore32/ObjectIntern.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(OverlayView2D, RefObj)

HRESULT OverlayView2D::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    // The pointer travels through void* as a CObject*, so the receiver must cast it back to
    // exactly that type and must not release it.
    if (riid == IID_ObjectIntern) {
        *ppvObject = static_cast<CObject*>(this);
        return S_OK;
    }
    return platform::ComQueryInterface(riid, ppvObject, {{IID_I2DView_WQ, &m_x2DView}});
}

HRESULT OverlayView2D::X2DView::GetContext(IWQContext** context)
{
    return WrapperCall().Need(context).Run([&] {
        callrecord::Record("OverlayView2D", "GetContext");
        *context = nullptr;
    });
}

HRESULT OverlayView2D::X2DView::AddText(int xLoc, int yLoc, LPSTR text, IText** text2D)
{
    return WrapperCall().Need(text2D).Run([&] {
        callrecord::Record("OverlayView2D", "AddText", xLoc, yLoc, text ? text : "");
        *text2D = nullptr;
    });
}

// The output is left unwritten, so a caller must test the result before reading it.
HRESULT OverlayView2D::X2DView::DeviceToGeom(int K, int Coord, double*)
{
    callrecord::Record("OverlayView2D", "DeviceToGeom", K, Coord);
    return kHrNotImplemented;
}

HRESULT OverlayView2D::X2DView::GeomToDevice(double val, int Coord, int*)
{
    callrecord::Record("OverlayView2D", "GeomToDevice", val, Coord);
    return kHrNotImplemented;
}

HRESULT OverlayView2D::X2DView::RemoveAll()
{
    callrecord::Record("OverlayView2D", "RemoveAll");
    return S_OK;
}

HRESULT OverlayView2D::X2DView::AddText2(double x, double y, LPSTR text, IText** text2D)
{
    return WrapperCall().Need(text2D).Run([&] {
        callrecord::Record("OverlayView2D", "AddText2", x, y, text ? text : "");
        *text2D = nullptr;
    });
}

}  // namespace ZQ
