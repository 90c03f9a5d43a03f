/*
 * Holds the state of a view's graphics device and answers queries from it, recording calls as they
 * come. Flags, states and Booleans are sets of numbers in which presence means on, while the
 * enabled actions are bits of one integer. The device counts as initialised from InitDevice until
 * Detach. Several calls, such as RotateView and CalculateDefaultViewVolume, are recorded and
 * change nothing.
 */
#include "generation/Generation.h"

#include "siblings/wqscene32/GraphicsGateway.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "siblings/CallRecord.h"

namespace ZQ {

bool Background::SetColor(COLORREF clrColor)
{
    callrecord::Record("Background", "SetColor", clrColor);
    // Setting the colour already held answers false, though the call has been recorded by then.
    if (clrColor == m_clrColor)
        return false;
    m_clrColor = clrColor;
    return true;
}

void Background::SetTransparencyEnabled(bool bEnabled)
{
    callrecord::Record("Background", "SetTransparencyEnabled", bEnabled);
    m_bTransparent = bEnabled;
}

bool GraphicsGateway::SetBackgroundColor(COLORREF clrColor)
{
    // A single call leaves two entries, this one and then the one of Background::SetColor.
    callrecord::Record("GraphicsGateway", "SetBackgroundColor", clrColor);
    return m_background.SetColor(clrColor);
}

bool GraphicsGateway::IsInitOK(int nWhat, int nHow) const
{
    callrecord::Record("GraphicsGateway", "IsInitOK", nWhat, nHow);
    // Both arguments go to the record only; the answer is the same for each combination.
    return m_bInitOK;
}

void GraphicsGateway::InitDevice()
{
    callrecord::Record("GraphicsGateway", "InitDevice");
    m_bInitOK = true;
}

void GraphicsGateway::Detach()
{
    callrecord::Record("GraphicsGateway", "Detach");
    // Clears nothing but this flag: colours, flags and the view configuration survive, and a later
    // InitDevice makes the gateway ready again.
    m_bInitOK = false;
}

bool GraphicsGateway::GetRenderModeFlag(int nFlag) const
{
    callrecord::Record("GraphicsGateway", "GetRenderModeFlag", nFlag);
    return m_flags.count(nFlag) != 0;
}

void GraphicsGateway::SetRenderModeFlag(int nFlag, bool bSet)
{
    // Not recorded here, unlike the other setters that keep a set; a change made through SetOption
    // is recorded there.
    if (bSet)
        m_flags.insert(nFlag);
    else
        m_flags.erase(nFlag);
}

void GraphicsGateway::SetMedia(int nMedia)
{
    callrecord::Record("GraphicsGateway", "SetMedia", nMedia);
    m_nMedia = nMedia;
}

void GraphicsGateway::EnableState(int nState, bool bEnable)
{
    callrecord::Record("GraphicsGateway", "EnableState", nState, bEnable);
    if (bEnable)
        m_states.insert(nState);
    else
        m_states.erase(nState);
}

void GraphicsGateway::SafeModeDraw(CDC* pdc, const CRect& rcBounds, UINT nResource)
{
    callrecord::Record("GraphicsGateway", "SafeModeDraw", nResource);
    // The call is recorded even without a device context; only the fill is skipped.
    if (!pdc)
        return;
    CBrush brush(kSafeModeColor);
    pdc->FillRect(&rcBounds, &brush);
}

void GraphicsGateway::OnModelReplaced(int nWhat, int nHow)
{
    callrecord::Record("GraphicsGateway", "OnModelReplaced", nWhat, nHow);
}

void GraphicsGateway::SetViewMessageSink(void* pSink)
{
    callrecord::Record("GraphicsGateway", "SetViewMessageSink", pSink ? "sink" : "null");
    m_pSink = pSink;
}

void GraphicsGateway::RotateView(double dAngle, double x, double y, double z)
{
    callrecord::Record("GraphicsGateway", "RotateView", dAngle, x, y, z);
}

void GraphicsGateway::ResetEyeOrientation() { callrecord::Record("GraphicsGateway", "ResetEyeOrientation"); }

void GraphicsGateway::Enable(int nFlags, bool bRedraw)
{
    callrecord::Record("GraphicsGateway", "Enable", nFlags, bRedraw);
    // Adds bits to those already on: 4 after 2048 gives 2052, and Disable(2048) then leaves 4.
    // bRedraw is only recorded.
    m_nEnabled |= nFlags;
}

void GraphicsGateway::Disable(int nFlags)
{
    callrecord::Record("GraphicsGateway", "Disable", nFlags);
    m_nEnabled &= ~nFlags;
}

// All the bits asked for must be on: with 2048 enabled, asking for 2052 answers false. Zero is
// excluded first, because (m_nEnabled & 0) == 0 would hold for any state.
bool GraphicsGateway::IsEnabled(int nFlag) const { return nFlag != 0 && (m_nEnabled & nFlag) == nFlag; }

void GraphicsGateway::SetEditorMode(int nMode)
{
    callrecord::Record("GraphicsGateway", "SetEditorMode", nMode);
    m_nEditorMode = nMode;
}

void GraphicsGateway::SetEditorModeAuto(int nMode)
{
    callrecord::Record("GraphicsGateway", "SetEditorModeAuto", nMode);
    // Kept apart from m_nEditorMode, so setting it does not alter what GetRenderMode answers.
    m_nEditorModeAuto = nMode;
}

void GraphicsGateway::CalculateDefaultViewVolume(bool bKeep)
{
    callrecord::Record("GraphicsGateway", "CalculateDefaultViewVolume", bKeep);
}

void GraphicsGateway::UpdateViewVolumeMin(int nValue) { callrecord::Record("GraphicsGateway", "UpdateViewVolumeMin", nValue); }

bool GraphicsGateway::SetOption(int nOption, bool bOn)
{
    callrecord::Record("GraphicsGateway", "SetOption", nOption, bOn);
    // The option shares the set of the render-mode flags, so GetRenderModeFlag sees it. It is
    // stored even when the answer is false.
    SetRenderModeFlag(nOption, bOn);
    return m_bOptionAnswer;
}

void GraphicsGateway::ReleaseOffScreenResources() { callrecord::Record("GraphicsGateway", "ReleaseOffScreenResources"); }

void GraphicsGateway::SetViewConfig(const Frustum& frustum)
{
    callrecord::Record("GraphicsGateway", "SetViewConfig");
    // Takes a copy of the eye frame and ranges; the pixel size is separate and stays as it was.
    m_viewConfig = frustum;
}

void GraphicsGateway::SetBackgroundType(int nType)
{
    callrecord::Record("GraphicsGateway", "SetBackgroundType", nType);
    m_nBackgroundType = nType;
}

void GraphicsGateway::SetBool(int nMember, bool bValue)
{
    callrecord::Record("GraphicsGateway", "SetBool", nMember, bValue);
    if (bValue)
        m_bools.insert(nMember);
    else
        m_bools.erase(nMember);
}

void GraphicsGateway::SetGlobalWireColor(const Color& color)
{
    callrecord::Record("GraphicsGateway", "SetGlobalWireColor");
    m_wireColor = color;
}

}  // namespace ZQ
