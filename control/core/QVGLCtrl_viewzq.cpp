/*
 * Serves a host's calls on the control's 3D view: camera, colours, render and projection settings,
 * and conversions between window pixels and model space. Where the owner's m_xView or m_xViewModal
 * already has the operation, the call is passed straight to it; otherwise a lambda goes to
 * ViewCall, with the pointers and the gateway it depends on named ahead of Run. Camera calls fetch
 * ILook or ILookEx from the graphics gateway afresh and let it go when the lambda ends. What is
 * read and changed lives in the owner and its gateway, not in these methods.
 */
#include "generation/Generation.h"

#include "control/core/QVGLCtrl.h"

#include <algorithm>
#include <iterator>

#include "control/core/QVGLCtrl_viewcall.h"
#include "geometry2d/primitives/Color.h"
#include "platform/win/CMutex.h"
#include "siblings/wqmodel32/StateGeom.h"

namespace ZQ {

namespace {
// Turns a colour byte into a component from 0 to 1: 51 / 255 gives 0.2, and 255 gives 1.
constexpr float kComponentScale = 255.0f;
// The camera of the graphics library takes its angles in degrees.
constexpr double kDegreesPerRadian = 57.29577951308238;
// A box has one range per axis: x, y and z.
constexpr int kBoxAxes = 3;
}  // namespace

HRESULT QVGLCtrl::XView_ZQ::Update() { return GetOwner()->m_xView.Update(); }

HRESULT QVGLCtrl::XView_ZQ::Reset(VARIANT_BOOL redraw, VARIANT_BOOL includeOrientation)
{
    return ViewCall().Run([&] {
        QVGLCtrl* pCtrl = GetOwner();
        // The reset comes before the redraw so that the new view is what gets drawn. On a control
        // that is not yet initialised the reset still runs and only the redraw is left out.
        pCtrl->ViewResetEx(includeOrientation ? eViewResetAll : eViewResetVolume);
        if (redraw && pCtrl->IsInitialised())
            pCtrl->UpdateView();
    });
}

HRESULT QVGLCtrl::XView_ZQ::ShowHideAll(VARIANT_BOOL Show) { return GetOwner()->m_xView.ShowHideAll(Show); }

HRESULT QVGLCtrl::XView_ZQ::GoTo(IEntity_ZQ* entity)
{
    return ViewCall().Run([&] { return GetOwner()->ViewGoTo(entity); });
}

HRESULT QVGLCtrl::XView_ZQ::LookAt(Point_ZQ* point, Vect_ZQ* directionUp)
{
    QVGLCtrl* pCtrl = GetOwner();
    // Bounded: a caller that holds the model library's state for long must not hang the host's thread.
    CSingleLock lock(theState.GetSyncObject());
    GraphicsGateway* pGateway = nullptr;
    // The lock object starts out unlocked; the Check step takes it, waiting at most
    // m_dwLookAtWaitMs, and a wait that runs out is answered with kLockFailed. As a local of the
    // method it stays held until the return, so the whole change of the frustum happens under it.
    return ViewCall(point, directionUp)
        .Check([&] { return lock.Lock(pCtrl->m_dwLookAtWaitMs) != FALSE; }, QVGLCtrl::kLockFailed)
        .NeedGateway(*pCtrl, pGateway)
        .Run([&] {
            const SMat target(point->x);
            const SMat up(directionUp->v);
            // Works on a copy: LookAt turns the eye frame inside this frustum, and the gateway
            // learns of it only through SetViewConfig. When LookAt refuses the target and up
            // direction, the return comes before that call and the view stays as it was.
            Frustum frustum;
            pGateway->GetViewConfig(frustum);
            if (!frustum.GetEyeFrame().LookAt(target, up, false))
                return DISP_E_PARAMNOTOPTIONAL;
            pGateway->SetViewConfig(frustum);
            return S_OK;
        });
}

HRESULT QVGLCtrl::XView_ZQ::GetModel(IModel_ZQ** model)
{
    return ViewCall(model).Run([&] { return GetOwner()->ViewQueryInterface(IID_IModel_ZQ, reinterpret_cast<void**>(model)); });
}

HRESULT QVGLCtrl::XView_ZQ::IsVisibleGlobalAxes(VARIANT_BOOL* visible) { return GetOwner()->m_xView.GetGlobalAxesFlag(visible); }

HRESULT QVGLCtrl::XView_ZQ::ShowGlobalAxes(VARIANT_BOOL Show) { return GetOwner()->m_xView.ShowGlobalAxes(Show); }

HRESULT QVGLCtrl::XView_ZQ::GetBackColor(float* red, float* green, float* blue, float* alpha)
{
    GraphicsGateway* pGateway = nullptr;
    return ViewCall(red, green, blue).NeedGateway(*GetOwner(), pGateway).Run([&] {
        // A COLORREF holds red in its lowest byte, then green, then blue: 0x000080FF gives red
        // 1.0, green about 0.502 and blue 0.
        const COLORREF clr = pGateway->GetBackground().GetColor();
        *red = GetRValue(clr) / kComponentScale;
        *green = GetGValue(clr) / kComponentScale;
        *blue = GetBValue(clr) / kComponentScale;
        // The alpha pointer is not among those handed to ViewCall, so a null one is allowed and
        // tested here. A COLORREF has no alpha, hence the fixed answer of fully opaque.
        if (alpha)
            *alpha = 1.0f;
    });
}

HRESULT QVGLCtrl::XView_ZQ::SetBackColor(float red, float green, float blue, float alpha)
{
    // The colour is packed into a COLORREF before it reaches the owner, so components are kept in
    // 8-bit steps and the alpha passed in cannot be read back through GetBackColor.
    return ViewCall().Run([&] {
        GetOwner()->ApplyBackColor(static_cast<LONG>(Color(red, green, blue, alpha).ToColorref()));
    });
}

HRESULT QVGLCtrl::XView_ZQ::GetRenderType(RenderType_ZQ* type)
{
    // Reads the flag behind the control's RenderSolid property, so the answer needs no gateway.
    return ViewCall().Wanted(type).Run([&] {
        *type = GetOwner()->m_bRenderSolid ? eRenderTypeZqSolid : eRenderTypeZqWireFrame;
    });
}

HRESULT QVGLCtrl::XView_ZQ::SetRenderType(RenderType_ZQ type) { return GetOwner()->m_xView.SetRenderType(type); }

HRESULT QVGLCtrl::XView_ZQ::GetViewType(ViewType_ZQ* type)
{
    // The owner's number is cast, not mapped, so the values of ViewType_ZQ must stay equal to
    // those GetHostViewType returns. GetViewMode and GetProjectionType rely on the same agreement
    // for their enumerations.
    return ViewCall().Wanted(type).Run([&] { *type = static_cast<ViewType_ZQ>(GetOwner()->GetHostViewType()); });
}

HRESULT QVGLCtrl::XView_ZQ::SetViewType(ViewType_ZQ type) { return GetOwner()->m_xView.SetViewType(type); }

HRESULT QVGLCtrl::XView_ZQ::GetViewMode(ViewMode_ZQ* mode)
{
    return ViewCall(mode).Run([&] { *mode = static_cast<ViewMode_ZQ>(GetOwner()->ViewGetViewMode()); });
}

HRESULT QVGLCtrl::XView_ZQ::SetViewMode(ViewMode_ZQ mode)
{
    return GetOwner()->m_xViewModal.SetViewMode(mode);
}

HRESULT QVGLCtrl::XView_ZQ::GetProjectionType(ProjectionType_ZQ* type)
{
    GraphicsGateway* pGateway = nullptr;
    // The gateway is asked for even when type is null; with a gateway, a null type succeeds and
    // nothing is written.
    return ViewCall().NeedGateway(*GetOwner(), pGateway).Run([&] {
        if (type)
            *type = static_cast<ProjectionType_ZQ>(QVGLCtrl::ProjectionTypeOf(*pGateway));
    });
}

HRESULT QVGLCtrl::XView_ZQ::SetProjectionType(ProjectionType_ZQ type) { return GetOwner()->m_xView.SetProjectionType(type); }

// A null val succeeds for any attribute, even an unknown one, because there is nothing to write.
// With a val, an attribute other than the two mapped to enable flags is refused and *val is left
// alone. A new attribute needs its branch here and in SetBoolAttribute, with the same flag in
// both.
HRESULT QVGLCtrl::XView_ZQ::GetBoolAttribute(ViewBoolAttribute_ZQ attribute, VARIANT_BOOL* val)
{
    if (attribute == eViewBoolAttributeZqShowNormals)
        return val ? GetOwner()->m_xView.GetEnableFlag(QVGLCtrl::kEnableNormals, val) : S_OK;
    if (attribute == eViewBoolAttributeZqEnableSurfaceHighLighting)
        return val ? GetOwner()->m_xView.GetEnableFlag(QVGLCtrl::kEnableHighLightSurface, val) : S_OK;
    return val ? DISP_E_PARAMNOTOPTIONAL : S_OK;
}

HRESULT QVGLCtrl::XView_ZQ::SetBoolAttribute(ViewBoolAttribute_ZQ attribute, VARIANT_BOOL val)
{
    if (attribute == eViewBoolAttributeZqShowNormals)
        return GetOwner()->m_xView.Enable(QVGLCtrl::kEnableNormals, val);
    if (attribute == eViewBoolAttributeZqEnableSurfaceHighLighting)
        return GetOwner()->m_xView.Enable(QVGLCtrl::kEnableHighLightSurface, val);
    return DISP_E_PARAMNOTOPTIONAL;
}

template <class I>
CComPtr<I> QVGLCtrl::QueryGateway(REFIID riid)
{
    // The holder comes back empty both when there is no gateway and when the gateway lacks the
    // interface, so callers test the pointer alone. It owns the reference and drops it when the
    // caller's lambda ends.
    CComPtr<I> sp;
    if (GraphicsGateway* pGateway = GrGateway())
        if (FAILED(pGateway->QueryInterface(riid, reinterpret_cast<void**>(sp.Receive()))))
            sp.Release();
    return sp;
}

// The camera methods go through the gateway's ILook and ILookEx: without one they answer E_UNEXPECTED and
// write nothing. What ILookEx and ILook's viewing volume answer is not passed on: once the interface was had,
// the method has done its part.

HRESULT QVGLCtrl::XView_ZQ::Translate(double Vx, double Vy, double vz)
{
    return ViewCall().Run([&] {
        CComPtr<ILook> spLook = GetOwner()->QueryGateway<ILook>(IID_ILook);
        return spLook ? spLook->Translate(Vx, Vy, vz) : E_UNEXPECTED;
    });
}

HRESULT QVGLCtrl::XView_ZQ::Rotate(double Angle, double Vx, double Vy, double vz)
{
    return ViewCall().Run([&] {
        CComPtr<ILook> spLook = GetOwner()->QueryGateway<ILook>(IID_ILook);
        // The host gives radians: 1.5708 becomes about 90 degrees. The axis is passed on as given,
        // without being normalised here.
        return spLook ? spLook->Rotate(Angle * kDegreesPerRadian, Vx, Vy, vz) : E_UNEXPECTED;
    });
}

HRESULT QVGLCtrl::XView_ZQ::Zoom(double scale)
{
    return ViewCall().Run([&] {
        CComPtr<ILook> spLook = GetOwner()->QueryGateway<ILook>(IID_ILook);
        return spLook ? spLook->Zoom(scale) : E_UNEXPECTED;
    });
}

HRESULT QVGLCtrl::XView_ZQ::ZoomEx(double scale, double centerx, double centery, double centerz)
{
    return ViewCall().Run([&] {
        CComPtr<ILook> spLook = GetOwner()->QueryGateway<ILook>(IID_ILook);
        return spLook ? spLook->ZoomEx(scale, centerx, centery, centerz) : E_UNEXPECTED;
    });
}

HRESULT QVGLCtrl::XView_ZQ::GetEyeFrame(IFrame_ZQ** frame)
{
    return ViewCall(frame).Run([&] {
        *frame = nullptr;
        CComPtr<IPropertyArray> spArray = GetOwner()->QueryGateway<IPropertyArray>(IID_IPropertyArray);
        if (!spArray)
            return E_UNEXPECTED;
        char szName[] = "EyeFrame_ZQ";
        CComPtr<IUnknown> spFrame;
        const HRESULT hr = spArray->GetProperty(szName, spFrame.Receive());
        // The property is the frame's object; the host gets its IFrame_ZQ, never another face of it.
        if (SUCCEEDED(hr) && spFrame)
            return spFrame->QueryInterface(IID_IFrame_ZQ, reinterpret_cast<void**>(frame));
        // Reached when the lookup failed, or when it succeeded without an object. In the second
        // case the host gets a success code with *frame null, so it has to test the pointer as
        // well as the result.
        return hr;
    });
}

HRESULT QVGLCtrl::XView_ZQ::GetViewingVolume(Box_ZQ* Box)
{
    return ViewCall().Wanted(Box).Run([&] {
        CComPtr<ILook> spLook = GetOwner()->QueryGateway<ILook>(IID_ILook);
        if (!spLook)
            return E_UNEXPECTED;
        // One call per axis, each filling its own range: axis 2 writes the minimum and maximum of
        // z.
        for (int axis = 0; axis < kBoxAxes; ++axis)
            spLook->GetViewingVolume(axis, &Box->range[axis].min, &Box->range[axis].max);
        return S_OK;
    });
}

HRESULT QVGLCtrl::XView_ZQ::SetViewingVolume(Box_ZQ* Box)
{
    return ViewCall().Wanted(Box).Run([&] {
        CComPtr<ILook> spLook = GetOwner()->QueryGateway<ILook>(IID_ILook);
        if (!spLook)
            return E_UNEXPECTED;
        // Each axis is applied by a call of its own, with the limits as the host gave them;
        // nothing here compares min with max.
        for (int axis = 0; axis < kBoxAxes; ++axis)
            spLook->SetViewingVolume(axis, Box->range[axis].min, Box->range[axis].max);
        return S_OK;
    });
}

HRESULT QVGLCtrl::XView_ZQ::ScreenTo3D(int xWnd, int yWnd, Point_ZQ* point3D)
{
    return ViewCall().Wanted(point3D).Run([&] {
        CComPtr<ILookEx> spLook = GetOwner()->QueryGateway<ILookEx>(IID_ILookEx);
        if (!spLook)
            return E_UNEXPECTED;
        // Zeroed because the result of the call is dropped: if the library writes nothing, the
        // host receives the origin and not leftover stack contents. ScreenTo3DEx does the same.
        QVPoint p{};
        spLook->ScreenTo3D(xWnd, yWnd, &p);
        std::copy(std::begin(p.x), std::end(p.x), point3D->x);
        return S_OK;
    });
}

HRESULT QVGLCtrl::XView_ZQ::ScreenTo3DEx(int xWnd, int yWnd, double dist, Point_ZQ* point3D)
{
    return ViewCall().Wanted(point3D).Run([&] {
        CComPtr<ILookEx> spLook = GetOwner()->QueryGateway<ILookEx>(IID_ILookEx);
        if (!spLook)
            return E_UNEXPECTED;
        QVPoint p{};
        spLook->ScreenTo3DEx(xWnd, yWnd, dist, &p);
        std::copy(std::begin(p.x), std::end(p.x), point3D->x);
        return S_OK;
    });
}

HRESULT QVGLCtrl::XView_ZQ::ProjectToScreen(Point_ZQ* point3D, PairInt_ZQ* windowPosition)
{
    return ViewCall(point3D).Wanted(windowPosition).Run([&] {
        CComPtr<ILookEx> spLook = GetOwner()->QueryGateway<ILookEx>(IID_ILookEx);
        if (!spLook)
            return E_UNEXPECTED;
        // The copy runs for the length of Point_ZQ's array, while the copies in ScreenTo3D and
        // ScreenTo3DEx run for the length of QVPoint's. The two arrays must therefore keep the
        // same number of elements, or one direction would write past the end.
        QVPoint p{};
        std::copy(std::begin(point3D->x), std::end(point3D->x), p.x);
        spLook->ProjectToScreen(&p, &windowPosition->First, &windowPosition->second);
        return S_OK;
    });
}

HRESULT QVGLCtrl::XView_ZQ::ScreenToEyeFrame(int xWnd, int yWnd, double* x, double* y)
{
    return ViewCall().Wanted(x).Wanted(y).Run([&] {
        CComPtr<ILookEx> spLook = GetOwner()->QueryGateway<ILookEx>(IID_ILookEx);
        if (!spLook)
            return E_UNEXPECTED;
        spLook->ScreenToEyeFrame(xWnd, yWnd, x, y);
        return S_OK;
    });
}

HRESULT QVGLCtrl::XView_ZQ::GetPixelSize(double* sizeGeometric)
{
    GraphicsGateway* pGateway = nullptr;
    return ViewCall().Wanted(sizeGeometric).NeedGateway(*GetOwner(), pGateway).Run([&] {
        *sizeGeometric = pGateway->GetPixelSize();
    });
}

HRESULT QVGLCtrl::XView_ZQ::GetWindowSize(PairInt_ZQ* sizePixels)
{
    return ViewCall().Wanted(sizePixels).Run([&] {
        int cx = 0;
        int cy = 0;
        GetOwner()->GetControlSize(cx, cy);
        sizePixels->First = cx;
        sizePixels->second = cy;
    });
}

}  // namespace ZQ
