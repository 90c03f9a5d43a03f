/*
 * Redraws the control, paints its designer picture and notes which events the host wants.
 * UpdateView goes through the window's paint when there is a window and calls OnDraw directly
 * otherwise. The design picture takes its colour from the graphics gateway and its text from the
 * overridable GetDesignCaption.
 */
#include "generation/Generation.h"

#include "siblings/wqhost32/WqCtrlDual.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "siblings/CallRecord.h"

namespace ZQ {

namespace {
// The background of a base without gateway.
constexpr COLORREF kDesignBackground = RGB(255, 255, 255);
}  // namespace

WqCtrlDual::WqCtrlDual() : m_pViewEx(std::make_unique<WqViewEx>()) {}

WqCtrlDual::~WqCtrlDual() = default;

void WqCtrlDual::SpawnView() { callrecord::Record("WqCtrlDual", "SpawnView"); }

void WqCtrlDual::ResetExAttributes() { callrecord::Record("WqCtrlDual", "ResetExAttributes"); }

void WqCtrlDual::UpdateView()
{
    callrecord::Record("WqCtrlDual", "UpdateView");
    if (m_hWnd) {
        // Invalidating just marks the area; UpdateWindow then has it painted before this method
        // returns.
        InvalidateControl();
        UpdateWindow();
        return;
    }
    // Without a window the redraw has no surface, but it runs, so that what a draw tells the host still happens.
    int cx = 0, cy = 0;
    GetControlSize(&cx, &cy);
    const CRect rc(0, 0, cx, cy);
    // The device context is null here, so an OnDraw override must cope with having nothing to draw
    // on.
    OnDraw(nullptr, rc, rc);
}

void WqCtrlDual::OnSize(UINT nType, int cx, int cy)
{
    callrecord::Record("WqCtrlDual", "OnSize", nType, cx, cy);
    CWnd::OnSize(nType, cx, cy);
}

void WqCtrlDual::OnDestroy()
{
    callrecord::Record("WqCtrlDual", "OnDestroy");
    CWnd::OnDestroy();
}

void WqCtrlDual::DrawInDesignMode(CDC* pdc, const CRect& rcBounds)
{
    callrecord::Record("WqCtrlDual", "DrawInDesignMode");
    if (!pdc)
        return;
    const GraphicsGateway* pGateway = GrGateway();
    CBrush background(pGateway ? pGateway->GetBackgroundColor() : kDesignBackground);
    pdc->FillRect(&rcBounds, &background);
    const CString caption = GetDesignCaption();
    if (caption.IsEmpty())
        return;
    pdc->SetBkMode(TRANSPARENT);
    pdc->SetTextColor(RGB(0, 0, 0));
    const CSize extent = pdc->GetTextExtent(caption);
    // Half the spare room goes on each side: in bounds 200 wide, a caption 60 wide starts 70 from
    // the left edge. A caption wider than the bounds starts left of them.
    pdc->TextOut(rcBounds.left + (rcBounds.Width() - extent.cx) / 2, rcBounds.top + (rcBounds.Height() - extent.cy) / 2,
                 caption);
}

void WqCtrlDual::OnTransparentBackgroundEnabledChanged()
{
    callrecord::Record("WqCtrlDual", "OnTransparentBackgroundEnabledChanged", m_bTransparBackgrEnabled);
    InvalidateControl();
}

void WqCtrlDual::RequestEvent(int nEvent, BOOL bRequest)
{
    callrecord::Record("WqCtrlDual", "RequestEvent", nEvent, bRequest);
    SetNeedEventFlag(nEvent, bRequest != FALSE);
}

LPUNKNOWN WqCtrlDual::GetInterface(REFIID riid)
{
    // No reference is added, so a caller that keeps the pointer must add its own.
    return riid == IID_IDualMode_WQ ? static_cast<IDualMode_WQ*>(&m_xDualMode) : nullptr;
}

}  // namespace ZQ
