// QVGLCtrl: the first draw, drawing, redraws, activation and the 2D view context.
#include "generation/Generation.h"

#include <algorithm>
#include <iterator>

#include "control/core/QVGLCtrl.h"
#include "control/core/params/QVGLCtrlContext.h"
#include "control/print/PrintMgr.h"
#include "control/view2d/Derived2DViewCtxt.h"
#include "platform/afx/CException.h"
#include "platform/afx/wnd/WindowDC.h"
#include "platform/gdi/CDC.h"

namespace ZQ {

namespace {
// Clears the base's first-draw mark on every way out of the first draw.
class FirstDrawScope {
public:
    explicit FirstDrawScope(GrCtrl& control) : m_control(control) { m_control.SetFirstDrawing(true); }
    ~FirstDrawScope() { m_control.SetFirstDrawing(false); }
    // A copy would clear the mark in its own destructor, while the first draw is still running, so
    // copying is ruled out.
    FirstDrawScope(const FirstDrawScope&) = delete;
    FirstDrawScope& operator=(const FirstDrawScope&) = delete;

private:
    GrCtrl& m_control;
};
}  // namespace

// Sets the control up in a fixed order: model, gateway state, file, device, then view and menu. It
// returns true once the control is ready for normal drawing. In design mode it returns false even
// when every step succeeded and never sets the initialised mark, so OnDraw comes through here at
// each design-time draw and then paints the picture instead.
bool QVGLCtrl::FirstDraw(CDC* pdc)
{
    // Also stops re-entry: a step below that causes another draw gets an answer at once and does
    // not start a second set-up inside the first.
    if (IsInitialised() || IsFirstDrawing())
        return !IsDesignMode();
    FirstDrawScope scope(*this);
    ++m_nFirstDrawCount;
    // The first call with an overlay attached waits for the overlay's view window, unless a designer shows it.
    constexpr BYTE kOverlayRetries = 2;
    // With an overlay whose view window is not up, the first call counts to 1, which is below 2,
    // and gives up. The second counts to 2 and goes on whether the window is there or not, so the
    // wait cannot last for ever.
    if (GetDetachedOverlay() && !IsDesignMode() && m_nFirstDrawCount < kOverlayRetries &&
        !GetEmbeddedView().IsWindowInitialised())
        return false;
    AttachModel(GetModelRend());
    if (!GetControlModule())
        return false;
    GraphicsGateway* pGateway = GrGateway();
    if (pGateway)
        pGateway->EnableState(GraphicsGateway::kStateCurrentFirstEntity, false);
    // A designer shows the picture only, at every draw: loading the model there would read the file each time for
    // nothing that is shown.
    if (!IsDesignMode() && !m_strModelPath.IsEmpty() && !m_bEmbeddedModel)
        LoadSaveModel(false);
    if (CanDoOcc())
        InitOCC(pdc);
    ModelRend* pModel = GetModelRend();
    if (pModel) {
        pModel->SetDrawAxis(m_bShowGlobalAxes != FALSE);
        pModel->SetLocalFrames(m_bShowLocalAxes != FALSE);
    }
    // Transparency needs the option switched on and a back colour of exactly 0. Any other colour
    // is painted, and a designer gets an opaque control.
    const BOOL bTransparent = m_bTransparBackgrEnabled && m_lQVBackColor == 0 && !IsDesignMode();
    if (!InitControl(pdc, bTransparent))
        return false;
    if (!IsDesignMode()) {
        View& view = GetEmbeddedView();
        if (!m_bEmbeddedModel)
            view.EnsureSceneManager();
        if (pGateway)
            pGateway->SetViewMessageSink(static_cast<IViewIntern*>(&m_xViewIntern));
        if (IsContextMenuEnabled())
            LoadContextMenu();
        if (pModel)
            pModel->SetOwner(this);
        if (m_bShowGlobalAxes)
            view.SetDrawAxis(true);
    }
    if (!m_bRenderSolid)
        SetRenderMode(0, 0);
    if (IsDesignMode())
        return false;
    // Set last, so that a failed step above leaves the control uninitialised and the next draw
    // tries the whole set-up again.
    SetInitialised(true);
    return true;
}

// Picks one of three ways to draw: the 2D context, virtual rendering, or the base's 3D drawing.
// The 2D way returns early and touches neither the gateway nor the reload mark.
void QVGLCtrl::OnDraw(CDC* pdc, const CRect& rcBounds, const CRect& rcInvalid)
{
    if (Is2DView() && IsInitialised() && !GetDetachedOverlay() && !m_p2DEditor) {
        // The second argument makes the new context the control's own, so m_sp2DViewCtxt can be
        // used right after; the returned pointer is not needed.
        if (!m_sp2DViewCtxt)
            Get2DViewContext(false, true);
        if (pdc)
            m_sp2DViewCtxt->OnDraw(pdc, rcBounds, nullptr);
        return;
    }
    GraphicsGateway* pGateway = GrGateway();
    bool bVirtual = pGateway && pGateway->GetRenderModeFlag(GraphicsGateway::kFlagVirtualRendering);
    if (pGateway && !bVirtual)
        pGateway->SetMedia(GraphicsGateway::kMediaScreen);
    // No container activates this control, so a control that was never initialised takes its first draw here, as
    // a reloaded control whose device is gone does.
    const bool bDeviceGone = GetReloadMark() != 0 && pGateway && !pGateway->IsInitOK(0, 0);
    if ((!IsInitialised() || bDeviceGone) && !(pGateway && pGateway->IsWorking())) {
        if (!FirstDraw(pdc)) {
            if (IsDesignMode())
                DrawInDesignMode(pdc, rcBounds);
            else if (pGateway)
                pGateway->SafeModeDraw(pdc, rcBounds, kSafeModeResource);
            return;
        }
        // Read again because the first draw loads the model and initialises the control, so the
        // flag read before it may be out of date.
        bVirtual = pGateway && pGateway->GetRenderModeFlag(GraphicsGateway::kFlagVirtualRendering);
    }
    // Reached only when the control can draw. After a failed first draw the mark stays, and the
    // next draw checks the device again.
    SetReloadMark(0);
    GetEmbeddedView().Refresh();
    // OnBackColorChanged looks at this mark and leaves the gateway alone while a draw is under
    // way.
    SetDrawing(true);
    if (bVirtual)
        RenderVirtual(pdc, m_strModelPath);
    else if (!GetDetachedOverlay())
        GrCtrl::OnDraw(pdc, rcBounds, rcInvalid);
    SetDrawing(false);
}

void QVGLCtrl::OnClientDraw(int /*nPhase*/, CDC* /*pdc*/) { FireEvent(kDispIdClientDraw, {}); }

// Chooses the route by what shows the control: a transparent frame view updates itself, a 2D view
// without frame or editor is painted at once on a window context, and the rest goes to the base
// and refreshes the embedded view.
void QVGLCtrl::UpdateView()
{
    FrameViewEx* pFrame = GetFrameView();
    if (pFrame && m_bTransparBackgrEnabled) {
        pFrame->UpdateView();
        return;
    }
    if (IsInitialised() && !pFrame && Is2DView() && !m_p2DEditor) {
        const platform::ScopedWindowDC dc(this, GetDC(nullptr, 2));
        OnDraw(dc.Get(), Get2DViewBounds(), CRect());
        return;
    }
    WqCtrlDual::UpdateView();
    GetEmbeddedView().Refresh();
}

void QVGLCtrl::OnActivateInPlace()
{
    if (!m_hWnd || !::IsWindow(m_hWnd)) {
        if (GraphicsGateway* pGateway = GrGateway())
            pGateway->Detach();
        // Without this FirstDraw would return at once on the old mark, and the new window would
        // never get its set-up.
        SetInitialised(false);
    }
    if (IsInitialised())
        return;
    const platform::ScopedWindowDC dc(this, GetDC(nullptr, 2));
    FirstDraw(dc.Get());
}

// A control not yet initialised, or one just drawing, is only marked as modified. When the gateway
// refuses the colour, the change is not marked either.
void QVGLCtrl::OnBackColorChanged()
{
    if (IsInitialised() && !IsDrawing()) {
        if (!ApplyGatewayBackColor(static_cast<COLORREF>(m_lQVBackColor), TranslateColor(GetBackColor())))
            return;
    }
    SetModifiedFlag();
}

void QVGLCtrl::OnUpdateGeometry(GraphicsGateway* pGateway, ModelRend* pModel)
{
    if (!IsDesignMode() && pModel) {
        const int nViewPoint = pModel->GetDefaultViewPoint();
        // The index must lie within 0 to count - 1. With three view points, 2 is used, while -1 or
        // 3 falls through to the base's handling.
        if (nViewPoint >= 0 && nViewPoint < pModel->GetViewPointCount()) {
            GetViewPointObject().SetCurrent(pGateway, nViewPoint);
            return;
        }
    }
    GrCtrl::OnUpdateGeometry(pGateway, pModel);
}

// The first source with text wins: the active mode, then the 2D editor, then the view. If all are
// empty the text already shown stays.
void QVGLCtrl::UpdateInfoString()
{
    try {
        CString text;
        if (m_pMode)
            text = m_pMode->GetInfoString();
        if (text.IsEmpty() && Is2DView() && m_p2DEditor)
            text = m_p2DEditor->GetStatusText();
        if (text.IsEmpty())
            text = GetEmbeddedView().GetStatusText();
        if (!text.IsEmpty())
            GetEmbeddedView().SetInfoText(text);
    } catch (CException* e) {  // the status line is not worth failing a redraw for
        // MFC exceptions caught by pointer are freed through Delete, not with the delete operator.
        e->Delete();
    }
}

CComPtr<Derived2DViewCtxt> QVGLCtrl::Get2DViewContext(bool bRecreate, bool bKeep)
{
    if (m_sp2DViewCtxt && !bRecreate)
        return m_sp2DViewCtxt;
    return Renew2DViewContext(bKeep);
}

// With bKeep the new context becomes the control's own and the caller receives the one it
// replaced, which is null the first time. Without bKeep the control's context is untouched and the
// caller receives the new one.
CComPtr<Derived2DViewCtxt> QVGLCtrl::Renew2DViewContext(bool bKeep)
{
    CComPtr<Derived2DViewCtxt> spAnswer;
    // Attach takes over the reference the object starts with. Plain assignment would add a second
    // one that nobody releases.
    spAnswer.Attach(new Derived2DViewCtxt(TranslateColor(static_cast<ULONG>(m_lQVBackColor))));  // born with one
    // Stays valid after the swap, since either the member or spAnswer holds the reference.
    Derived2DViewCtxt* pNew = spAnswer;
    if (bKeep)
        std::swap(m_sp2DViewCtxt, spAnswer);
    // The context lays itself out on a context of the window, which is given back at once.
    const platform::ScopedWindowDC dc(this, GetDC(nullptr, 2));
    pNew->AttachToControl(this, dc.Get());
    return spAnswer;
}

CRect QVGLCtrl::Get2DViewBounds() const
{
    CRect rcBounds;
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        GetClientRect(&rcBounds);
        return rcBounds;
    }
    int cx = 0, cy = 0;
    GetControlSize(cx, cy);
    // One missing side replaces both, so 300 by 0 gives the full default page and not a mix of the
    // two sizes.
    if (cx < 1 || cy < 1) {
        cx = PrintMgr::kDefaultPageWidth;
        cy = PrintMgr::kDefaultPageHeight;
    }
    rcBounds.SetRect(0, 0, cx, cy);
    return rcBounds;
}

void QVGLCtrl::Size2DView(UINT nType, int cx, int cy)
{
    if (!Is2DView())
        return;
    if (m_sp2DViewCtxt)
        m_sp2DViewCtxt->OnSize(nType, cx, cy);
    else if (m_p2DEditor)
        m_p2DEditor->OnSize(cx, cy);
}

// Matters only without a window. Once there is one, Get2DViewBounds goes by the client area and
// not by the extent.
void QVGLCtrl::OnExtentChanged()
{
    if (m_hWnd && ::IsWindow(m_hWnd))
        return;
    const CRect rcBounds = Get2DViewBounds();
    Size2DView(SIZE_RESTORED, rcBounds.Width(), rcBounds.Height());
}

// ViewCtxtOwner

void QVGLCtrl::GetControlSize(int& cx, int& cy) const { COleControl::GetControlSize(&cx, &cy); }

void QVGLCtrl::CopyToClipboard(const CString& strText) { GetEmbeddedView().CopyToClipboard(strText); }

// The return value tells whether the setting could be read at all. On false the flag has been set
// to false, so a caller may use it either way.
bool QVGLCtrl::GetMeasurementCopyFlag(bool& bCopyToClipboard)
{
    bCopyToClipboard = false;
    // Asking makes the view's measurements: the 2D view measures points also before any 3D measurement ran.
    MeasurementManager* pMeasurements = GetEmbeddedView().GetMeasurementManager(true);
    const MeasurementBaseData* pData = pMeasurements ? pMeasurements->GetData() : nullptr;
    if (!pData)
        return false;
    bCopyToClipboard = pData->bUseClipboard;
    return true;
}

// Only marks the control for repainting; the drawing comes later with the paint message, unlike
// the direct OnDraw call in UpdateView.
void QVGLCtrl::RequestRedraw() { InvalidateControl(); }

void QVGLCtrl::GetDisplayColor2D(BYTE rgb[3]) const
{
    m_paramContext.GetDisplayBytes(rgb);
}

}  // namespace ZQ
