#pragma once
// The graphics gateway of a view: the device it draws through, its background (colour and transparency), its
// render-mode flags, media, states and the picture it shows when it cannot render. The stand-in renders
// nothing: it keeps what it is told, answers from that, and records every call (siblings/CallRecord.h); its
// pictures are plain fills so that a snapshot shows which one was drawn.
#include "generation/Generation.h"

#include <set>

#include "platform/afx/CRect.h"
#include "platform/com/IUnknown.h"
#include "platform/win/WinTypes.h"
#include "siblings/wqalgebra32/Frame.h"

class CDC;

namespace ZQ {

class AFX_EXT_CLASS Background {
public:
    // A new background takes the suite's shared default colour (0.78, 0.98, 1).
    static constexpr COLORREF kDefaultColor = RGB(198, 249, 255);

    COLORREF GetColor() const { return m_clrColor; }
    // Answers whether the colour changed.
    bool SetColor(COLORREF clrColor);
    bool IsTransparencyEnabled() const { return m_bTransparent; }
    void SetTransparencyEnabled(bool bEnabled);

private:
    COLORREF m_clrColor = kDefaultColor;
    bool m_bTransparent = false;
};

// The view configuration: the eye frame of the view volume.
class AFX_EXT_CLASS Frustum {
public:
    Frame& GetEyeFrame() { return m_eye; }
    const Frame& GetEyeFrame() const { return m_eye; }

private:
    Frame m_eye;
};

class AFX_EXT_CLASS GraphicsGateway {
public:
    // The render-mode flag of virtual rendering, and the media a control's own draw asks for.
    static constexpr int kFlagVirtualRendering = 17;
    static constexpr int kMediaScreen = 0;
    // The state under which a loaded model gets its first entity made current.
    static constexpr int kStateCurrentFirstEntity = 512;
    // The picture of a gateway that cannot render.
    static constexpr COLORREF kSafeModeColor = RGB(128, 128, 128);

    Background& GetBackground() { return m_background; }
    // Sets the background colour; answers whether it changed.
    bool SetBackgroundColor(COLORREF clrColor);
    COLORREF GetBackgroundColor() const { return m_background.GetColor(); }

    // Whether the device is initialised (the stand-in: since InitDevice, until Detach).
    bool IsInitOK(int nWhat, int nHow) const;
    void InitDevice();
    void Detach();
    bool IsWorking() const { return m_bWorking; }
    void SetWorking(bool bWorking) { m_bWorking = bWorking; }

    bool GetRenderModeFlag(int nFlag) const;
    void SetRenderModeFlag(int nFlag, bool bSet);
    int GetMedia() const { return m_nMedia; }
    void SetMedia(int nMedia);
    bool IsStateEnabled(int nState) const { return m_states.count(nState) != 0; }
    void EnableState(int nState, bool bEnable);

    // The picture of a gateway that cannot render: a grey fill of the bounds.
    void SafeModeDraw(CDC* pdc, const CRect& rcBounds, UINT nResource);
    void OnModelReplaced(int nWhat, int nHow);
    // The object that gets the view's messages (a part of the control); recorded as set or cleared.
    void SetViewMessageSink(void* pSink);
    void* GetViewMessageSink() const { return m_pSink; }

    // Enabled actions (EEnableBit values); perspective projection is one of them.
    static constexpr int kEnablePerspective = 2048;
    void Enable(int nFlags, bool bRedraw);
    void Disable(int nFlags);
    bool IsEnabled(int nFlag) const;
    // Whether the view volume is orthographic (perspective projection not enabled).
    bool IsOrtho() const { return (m_nEnabled & kEnablePerspective) == 0; }
    // The editor state and the automatic editor state.
    int GetRenderMode() const { return m_nEditorMode; }
    void SetEditorMode(int nMode);
    int GetEditorModeAuto() const { return m_nEditorModeAuto; }
    void SetEditorModeAuto(int nMode);
    void CalculateDefaultViewVolume(bool bKeep);
    // The view volume made at least as large as what the record's model needs (the record's value given).
    void UpdateViewVolumeMin(int nValue);
    double GetPixelSize() const { return m_dPixelSize; }
    void SetPixelSize(double dSize) { m_dPixelSize = dSize; }
    // The virtual option setter: sets the option and answers what the gateway was told to answer (true unless a
    // test says otherwise).
    bool SetOption(int nOption, bool bOn);
    void SetOptionAnswer(bool bAnswer) { m_bOptionAnswer = bAnswer; }
    void ReleaseOffScreenResources();
    void GetViewConfig(Frustum& frustum) const { frustum = m_viewConfig; }
    void SetViewConfig(const Frustum& frustum);
    // The gateway's own interfaces: the stand-in answers none.
    HRESULT QueryInterface(REFIID riid, void** ppvObject);

private:
    Background m_background;
    bool m_bInitOK = false;
    bool m_bWorking = false;
    std::set<int> m_flags;
    std::set<int> m_states;
    int m_nMedia = 1;
    void* m_pSink = nullptr;
    int m_nEnabled = 0;
    int m_nEditorMode = 2;
    int m_nEditorModeAuto = 0;
    double m_dPixelSize = 1.0;
    bool m_bOptionAnswer = true;
    Frustum m_viewConfig;
};

}  // namespace ZQ
