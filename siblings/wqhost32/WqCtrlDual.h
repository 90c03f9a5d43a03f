#pragma once
// The host-services control base, nearest to the control: the extended attributes, the render mode, the base
// control's set-up, the design-mode picture, the host view (WqViewEx), the attached frame view, the transparent
// background flag and the host's event requests. The stand-in keeps what it is told and records every call a
// control makes (siblings/CallRecord.h).
#include "generation/Generation.h"

#include <memory>

#include "control/typelib/SolvixLib.h"
#include "platform/com/ComPart.h"
#include "siblings/wqhost32/HostViews.h"
#include "siblings/wqrender32/GrCtrl.h"

namespace ZQ {

class AFX_EXT_CLASS WqCtrlDual : public GrCtrl {
public:
    WqCtrlDual();
    ~WqCtrlDual() override;

    void ResetExAttributes();
    // The base's redraw (not the 2D one).
    void UpdateView();
    void OnSize(UINT nType, int cx, int cy);
    // The base's handling of WM_DESTROY.
    void OnDestroy();
    // The picture a designer shows: the bounds in the gateway's background colour (the default colour without a
    // gateway) with the caption centred.
    void DrawInDesignMode(CDC* pdc, const CRect& rcBounds);
    virtual CString GetDesignCaption() const { return CString(); }
    void OnTransparentBackgroundEnabledChanged();
    // The host's request of an event (MouseEx and the others the base fires).
    void RequestEvent(int nEvent, BOOL bRequest);
    // Shows the view full screen in a window of its own.
    void SpawnView();

    // The host view; null when there is none.
    WqViewEx* GetWqViewEx() { return m_pViewEx.get(); }
    void SetWqViewEx(std::unique_ptr<WqViewEx> pViewEx) { m_pViewEx = std::move(pViewEx); }
    // The frame view of a detached overlay window; null when the control draws itself.
    FrameViewEx* GetFrameView() { return m_pFrameView.get(); }
    DetachedOverlay* GetDetachedOverlay() { return m_pFrameView.get(); }
    void AttachFrameView(std::unique_ptr<FrameViewEx> pFrameView) { m_pFrameView = std::move(pFrameView); }

    // The persisted flag of a transparent background.
    BOOL m_bTransparBackgrEnabled = FALSE;

    // The base's own interfaces, as the framework's interface lookup gives them (no reference added):
    // IDualMode_WQ, the face of a control that a host's dual view can show; null for any other identifier.
    // The part counts and answers on the control's count and lookup.
    LPUNKNOWN GetInterface(REFIID riid);

private:
    struct XDualMode : platform::ComPart<CCmdTarget, IDualMode_WQ> {
        using ComPart::ComPart;
    };
    XDualMode m_xDualMode{this};
    std::unique_ptr<WqViewEx> m_pViewEx;
    std::unique_ptr<FrameViewEx> m_pFrameView;
};

}  // namespace ZQ
