#pragma once
// The graphics control base: holds the rendered model, the embedded 3D view with its graphics gateway (attached
// as the control's driver), the control's state flags (initialised, first draw in progress, reload mark, render
// state, context menu) and the 3D handling of mouse and key input. The control above overrides the virtual
// operations the base calls (FirstDraw, OnUpdateGeometry, UpdateInfoString, FireMouseEx, OnClientDraw). The
// stand-in renders nothing: its 3D draw fills the bounds with the gateway's background colour, and every call a
// control makes is recorded (siblings/CallRecord.h).
#include "generation/Generation.h"

#include <memory>
#include <set>

#include "geometry2d/primitives/Color.h"
#include "platform/com/CComPtr.h"
#include "siblings/wqrender32/ModelRend.h"
#include "siblings/wqscene32/View.h"
#include "siblings/wqsolid32/WQCtrl.h"

namespace ZQ {

class AFX_EXT_CLASS GrCtrl : public WQCtrl {
public:
    GrCtrl();
    ~GrCtrl() override;

    // The control's model, owned by the base; attaching another one frees the one before.
    void AttachModel(ModelRend* pModel);
    ModelRend* GetModelRend() const { return m_pModel; }
    void AttachGLDriver(GraphicsGateway* pGateway);
    // The gateway attached as driver; null before.
    GraphicsGateway* GrGateway() const { return m_pGateway; }
    void AttachWqView(View* pView);
    View& GetEmbeddedView() { return m_view; }
    const View& GetEmbeddedView() const { return m_view; }
    // The embedded view's type (2 is the 2D view).
    int GetViewType() const { return m_view.GetViewType(); }

    bool IsDesignMode() const { return !AmbientUserMode(); }
    bool IsInitialised() const { return m_bInitialised; }
    void SetInitialised(bool bInitialised) { m_bInitialised = bInitialised; }
    bool IsFirstDrawing() const { return m_bFirstDrawing; }
    void SetFirstDrawing(bool bDrawing) { m_bFirstDrawing = bDrawing; }
    bool IsDrawing() const { return m_bDrawing; }
    BYTE GetReloadMark() const { return m_nReloadMark; }
    void SetReloadMark(BYTE nMark) { m_nReloadMark = nMark; }
    int GetRenderState() const { return m_nRenderState; }
    void SetRenderState(int nState) { m_nRenderState = nState; }
    // The control's own colour, which hosts tune (the library's default colour when new).
    Color& GetControlColor() { return m_controlColor; }
    bool IsContextMenuEnabled() const { return m_bContextMenu; }
    void EnableContextMenu(bool bEnable) { m_bContextMenu = bEnable; }
    // The flag word (bit 2 keeps the last release from ending the object).
    DWORD GetBaseFlags() const { return m_dwFlags; }
    void SetBaseFlags(DWORD dwFlags) { m_dwFlags = dwFlags; }

    // Whether the base lets the framework handle a mouse message, and whether the modeller can run.
    bool CanDo() const { return m_bCanDo; }
    void SetCanDo(bool bCanDo) { m_bCanDo = bCanDo; }
    bool CanDoOcc() const;
    // Whether the host asked for the event (the MouseEx events 10, 12, 13 among them).
    bool GetNeedEventFlag(int nEvent) const { return m_needEvents.count(nEvent) != 0; }
    void SetNeedEventFlag(int nEvent, bool bNeed);
    void RequestClientDraw(bool bRequest);
    bool IsClientDrawRequested() const { return m_bClientDraw; }

    // Sets the gateway's device up; answers as the stand-in was told (SetInitControlAnswer, true by default).
    BOOL InitControl(CDC* pdc, BOOL bTransparent);
    void SetInitControlAnswer(bool bAnswer) { m_bInitAnswer = bAnswer; }
    void SetRenderMode(int nMode, int nHow);
    int GetRenderMode() const { return m_nRenderMode; }
    void RenderVirtual(CDC* pdc, const CString& modelPath);
    // Off-screen rendering of that size (width, height in pixels).
    void SetupOffScreenRendering(int cx, int cy);

    // The phase of OnClientDraw after the base drew the view.
    static constexpr int kClientDrawPhaseDone = 0;
    // The 3D draw: updates the geometry (OnUpdateGeometry), fills the bounds in the gateway's background colour,
    // then lets the host draw (OnClientDraw) while it asked to.
    void OnDraw(CDC* pdc, const CRect& rcBounds, const CRect& rcInvalid) override;
    virtual void OnUpdateGeometry(GraphicsGateway* pGateway, ModelRend* pModel);
    // Operations the control overrides.
    virtual bool FirstDraw(CDC* /*pdc*/) { return false; }
    virtual void UpdateInfoString() {}
    virtual void FireMouseEx(int /*nEvent*/) {}
    virtual void OnClientDraw(int /*nPhase*/, CDC* /*pdc*/) {}
    virtual void OnDrawMetafile(CDC* /*pdc*/, const CRect& /*rcBounds*/) {}

    // The 3D handling of input.
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);

protected:
    // Kept by the draw of the control for the length of a draw.
    void SetDrawing(bool bDrawing) { m_bDrawing = bDrawing; }

private:
    Color m_controlColor;
    // Counted: a host that holds one of the model's interfaces keeps it alive past a replacement, and a new
    // model handed over with no reference is the control's from then on.
    CComPtr<ModelRend> m_pModel;
    View m_view;
    GraphicsGateway* m_pGateway = nullptr;
    bool m_bInitialised = false;
    bool m_bFirstDrawing = false;
    bool m_bDrawing = false;
    BYTE m_nReloadMark = 0;
    int m_nRenderState = 0;
    bool m_bContextMenu = false;
    DWORD m_dwFlags = 0;
    bool m_bCanDo = true;
    std::set<int> m_needEvents;
    bool m_bClientDraw = false;
    bool m_bInitAnswer = true;
    int m_nRenderMode = 1;
};

}  // namespace ZQ
