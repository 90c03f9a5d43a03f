#pragma once
// The graphics gateway of a view: the device it draws through, its background (colour and transparency), its
// render-mode flags, media, states and the picture it shows when it cannot render. The stand-in renders
// nothing: it keeps what it is told, answers from that, and records every call (siblings/CallRecord.h); its
// pictures are plain fills so that a snapshot shows which one was drawn.
#include "generation/Generation.h"

#include <memory>
#include <set>

#include "platform/afx/CRect.h"
#include "platform/com/IUnknown.h"
#include "geometry2d/primitives/Color.h"
#include "platform/win/WinTypes.h"
#include "siblings/wqalgebra32/Frame.h"
#include "siblings/wqalgebra32/Movement.h"
#include "siblings/wqscene32/ViewVolume.h"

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

// The view configuration: the eye frame (the eye looks along its -z axis, y up) and the viewing volume, a box
// given by one range per axis of the eye frame (0 x, 1 y, 2 z); a new one is the cube [-1, 1] about the eye.
class AFX_EXT_CLASS Frustum {
public:
    static constexpr int kAxes = 3;

    Frame& GetEyeFrame() { return m_eye; }
    const Frame& GetEyeFrame() const { return m_eye; }
    // nAxis 0 .. 2.
    double GetMin(int nAxis) const { return m_range[nAxis][0]; }
    double GetMax(int nAxis) const { return m_range[nAxis][1]; }
    void SetRange(int nAxis, double dMin, double dMax)
    {
        m_range[nAxis][0] = dMin;
        m_range[nAxis][1] = dMax;
    }

private:
    Frame m_eye;
    double m_range[kAxes][2] = {{-1.0, 1.0}, {-1.0, 1.0}, {-1.0, 1.0}};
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

    GraphicsGateway() = default;
    // Cuts loose the camera objects that hosts still hold.
    ~GraphicsGateway();
    GraphicsGateway(const GraphicsGateway&) = delete;
    GraphicsGateway& operator=(const GraphicsGateway&) = delete;

    // The gateway's interfaces (GraphicsGateway_com.cpp): IPropertyArray, its named properties, and ILook and
    // ILookEx, its camera (GatewayLook), IBitmap, its off-screen bitmap (GatewayBitmap, recorded; unless a
    // test made it unavailable), each as a new object with the caller's reference; E_NOINTERFACE for anything
    // else; DISP_E_PARAMNOTOPTIONAL for a null output.
    HRESULT QueryInterface(REFIID riid, void** ppvObject);
    // Whether the gateway hands out its off-screen bitmap (true when new).
    void SetOffScreenBitmapAvailable(bool bAvailable) { m_bBitmapAvailable = bAvailable; }
    // The view volume of the current view configuration.
    ViewVolume GetViewVolume() const { return ViewVolume(m_dPixelSize); }

    // The camera (GraphicsGateway_camera.cpp), on the view configuration. The stand-in's projection is
    // orthographic: window pixel (0, 0) is the top-left corner of the viewing volume's near face (its largest
    // z), x to the right and y downwards, one pixel the pixel size in geometric units.
    // Moves the eye by a global vector.
    void Translate(double x, double y, double z);
    // Turns the eye frame by an angle in degrees about a global axis through the eye; false for a zero axis.
    bool Rotate(double dDegrees, double x, double y, double z);
    // Scales the picture about the centre of the viewing volume's x and y ranges (or about the global point
    // pCentre): the ranges and the pixel size shrink by the scale; false for a scale that is not positive.
    bool Zoom(double dScale, const SMat* pCentre = nullptr);
    // False for an axis outside 0 .. 2 (and, on a set, for min above max).
    bool GetViewingVolume(int nAxis, double& dMin, double& dMax) const;
    bool SetViewingVolume(int nAxis, double dMin, double dMax);
    // The eye-frame coordinates of a pixel, on the near face.
    SMat ScreenToEye(int xWnd, int yWnd) const;
    // The global point of a pixel at a distance behind the near face (0: on it).
    SMat ScreenTo3D(int xWnd, int yWnd, double dDist) const;
    // The pixel of a global point (rounded to the nearest).
    void ProjectToScreen(const SMat& point, int& xWnd, int& yWnd) const;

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

    // The render-mode flag that shows normals, and the state of a perspective projection.
    static constexpr int kFlagNormals = 1;
    static constexpr int kStatePerspective = 2048;
    // Turns the view by an angle (radians) about an axis of the eye frame; resets the eye frame's orientation.
    void RotateView(double dAngle, double x, double y, double z);
    void ResetEyeOrientation();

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

    // The movement the user's interaction made last (none when new).
    Movement& GetMovement() { return m_movement; }

    // The background's type (0 flat, 1 gradient), set through the virtual type setter.
    int GetBackgroundType() const { return m_nBackgroundType; }
    void SetBackgroundType(int nType);
    // The gateway's Boolean members by number (all false when new).
    bool GetBool(int nMember) const { return m_bools.count(nMember) != 0; }
    void SetBool(int nMember, bool bValue);
    // The colour of every wire frame (opaque black when new).
    const Color& GetGlobalWireColor() const { return m_wireColor; }
    void SetGlobalWireColor(const Color& color);
    void SetViewConfig(const Frustum& frustum);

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
    bool m_bBitmapAvailable = true;
    Frustum m_viewConfig;
    Movement m_movement;
    int m_nBackgroundType = 0;
    std::set<int> m_bools;
    Color m_wireColor{0.0f, 0.0f, 0.0f, 1.0f};
    // What the camera objects reach the gateway through: cleared when the gateway goes.
    std::shared_ptr<GraphicsGateway*> m_pSelf;
};

}  // namespace ZQ
