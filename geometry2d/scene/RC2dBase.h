#pragma once
// The view mapping of a 2D scene: a box of the geometric plane (the window, y up) shown in a pixel rectangle of
// a device (the viewport, y down), with the pan, zoom and window-zoom interaction that changes it. The mapping is
// kept isotropic, when asked, by widening the window along one axis. The GDI drawing on top of it is RC2D's.
//
// The control's 2D view reads and writes the mapping members directly (mouse state, viewport, window, scene
// bounds), so they are public. The mouse handlers take the Windows MK_ flags and device pixels the view forwards.
// The interaction (mouse handlers, pan, zoom) lives in RC2dBase_mouse.cpp.
#include "generation/Generation.h"

#include "geometry2d/base/ETri.h"
#include "geometry2d/base/RangeR12D.h"
#include "platform/afx/CRect.h"

namespace ZQ {

class Model2D;
class Point2D;

class AFX_EXT_CLASS RC2dBase {
public:
    enum EScaleType : int {
        eScaleKeepCenter = 0,
        eScaleKeepMin = 1,
    };

    // Mouse states. The control's view also keeps its own state 6 (freehand stroke) in m_nMouseState.
    static constexpr int kMouseStatePan = 0;
    static constexpr int kMouseStateZoom = 1;
    static constexpr int kMouseStateIdle = 2;
    static constexpr int kMouseStateWindowZoom = 4;
    static constexpr int kMouseStateMeasure = 5;
    // Sub-modes of the measurement state.
    static constexpr int kSubModePoint = 1;
    static constexpr int kSubModeDistance = 2;
    static constexpr int kSubModeSelect = 3;

    // The Windows MK_ bits of a mouse message's flags that the handlers look at.
    static constexpr UINT kMkLButton = 0x0001;
    static constexpr UINT kMkRButton = 0x0002;
    static constexpr UINT kMkShift = 0x0004;

    // The viewport height / width below which the window is not fitted to it.
    static constexpr double kMinViewPortRatio = 1e-5;
    // A window-zoom rectangle at most this wide in x is ignored.
    static constexpr double kMinWindowZoomWidth = 1e-5;
    // Zoom by drag: s = (R - kZoomGain * delta) / R, R at least kZoomMinRadius, s kept in [kZoomMin, kZoomMax].
    static constexpr double kZoomGain = 3.0;
    static constexpr double kZoomMinRadius = 2.0;
    static constexpr double kZoomMin = 0.01;
    static constexpr double kZoomMax = 100.0;
    // A pixel offset from the viewport's edge saturates here: a point far outside the window maps far outside
    // the viewport, never past the integer range.
    static constexpr int kPixelLimit = 1 << 30;
    static constexpr int kDefaultResolution = 3;

    // The default margin around the scene as a fraction of its size.
    static float m_fDefaultMarginRatio;

    RC2dBase() = default;
    RC2dBase(const RC2dBase&) = default;
    // Every member, mouse state and permissions included.
    RC2dBase& operator=(const RC2dBase&) = default;
    virtual ~RC2dBase() = default;

    // The mapping and the settings: isotropic flag, viewport, window, scene bounds, content range, the three
    // colours, resolution, landscape flag, line width, sub-mode and snap model; not the mouse state, the pan and
    // zoom permissions, the mouse points or the made-isotropic flag.
    void Copy(const RC2dBase& other);
    // The isotropic flag, the viewport, the scene bounds and the content range; not the window.
    void CopyNoSettings(const RC2dBase& other);

    // Conversions. Axis 0 is x, any other y. Pixel products truncate toward zero.
    // The pixel of a coordinate; 0 when the viewport has no size along the axis.
    int VDtoGDI(double v, BYTE nAxis) const;
    // An axis along which the viewport has no size leaves its entry unchanged.
    void VDtoGDI(double x, double y, int aOut[2]) const;
    void VDtoGDI(const double p[2], int aOut[2]) const { VDtoGDI(p[0], p[1], aOut); }
    // Nothing for a null point.
    void VDtoGDI(const Point2D* pPoint, int aOut[2]) const;
    // The coordinate of a pixel. Along an axis without size every pixel maps to the window's edge at the
    // viewport's left or top (x lower, y upper limit).
    double GDItoVD(int px, BYTE nAxis) const;
    void GDItoVD(const CPoint& point, double& x, double& y) const;
    // The geometric length of a pixel count; zUndefined when the viewport has no size along the axis.
    double GDItoVDVect(int px, BYTE nAxis, bool bUnused = false) const;
    // The pixel length of a geometric length on the y scale.
    int VDtoGDIVect(double dLength) const;
    // The pixel offsets of a geometric vector (y grows downward); 0 along an axis without size.
    void VDtoGDIVect(double dx, double dy, int aOut[2]) const;
    // zUndefined when the viewport is narrower than a pixel along the axis.
    double GetGeomLengthPerPixel(BYTE nAxis) const;
    // The window's length along the axis becomes viewport size * per-pixel length, about the centre
    // (eScaleKeepCenter) or from the lower limit (eScaleKeepMin); nothing for a viewport narrower than a pixel.
    void SetGeomLengthPerPixel(BYTE nAxis, double dPerPixel, EScaleType eHow);
    // m_nResolution pixels as a length along x.
    double GetResolution() const;
    // The pixel of v along the axis, taken as a length along the other axis.
    double GetDistOther(double v, BYTE nAxis) const;

    // Viewport and window queries; a viewport without positive width and height has dimensions and ratio 0.
    int GetViewPortMinDim() const;
    int GetViewPortMaxDim() const;
    // height / width.
    double GetViewPortRatio() const;
    static int GetRectSize(const CRect& rect);
    double GetWindowSizeGeom(BYTE nAxis) const;
    double GetClipBoxMinDim() const { return m_rWindow.GetMinDim(); }
    // The window's and the viewport's height / width agree within the tolerance; false for a viewport narrower
    // than a pixel.
    bool IsIsotropic(double dTolerance) const;
    // The geometric length along x of (smaller viewport side * ratio) pixels; 0 below a pixel or 1e-10.
    double GetMargin(double dRatio) const;

    // Setting the window. A null rectangle keeps the viewport.
    void SetClipRect(const CRect* pRect);
    // The window becomes the scene bounds widened on each axis by its margin fraction of their length, the
    // viewport the rectangle, and the mapping is made isotropic.
    void FitIntoWindow(const float aMargins[2], const CRect* pRect);
    // FitIntoWindow with the default margins and the current viewport.
    void ResetView();
    // The window takes in the scene bounds with a margin of (smaller viewport side * ratio) pixels around them;
    // a negative ratio is m_fDefaultMarginRatio.
    void AddMargin(double dRatio);
    void IncludeSceneBounds() { m_rWindow.Unite(m_rSceneBounds); }
    // Moves the window's centre onto the scene bounds' centre.
    void Center() { m_rWindow.Center2(m_rSceneBounds); }
    // Only with m_bIsotropic: the window's aspect becomes the viewport's (growing the short side with bWiden);
    // a viewport narrower than a pixel is first made one pixel wide.
    void MakeIsotropic(bool bWiden);
    // The same keeping the window's extent along the axis, whatever m_bIsotropic says.
    void MakeIsotropic2(BYTE nAxis);

    // Settings.
    void SetColor(const BYTE rgb[3]);
    // Exchanges the current colour with rgb: the caller gets the old one back.
    void SwapColor(BYTE rgb[3]);
    void SetLineWidthParam(BYTE nWidth) { m_nLineWidth = nWidth; }
    BYTE GetLineWidthParam() const { return m_nLineWidth; }
    // Exchanges a and b in landscape.
    void LandscapeSwap(double& a, double& b) const;
    // Idle, distance sub-mode.
    void ResetState();

    // Mouse and keys.
    // The keys are RC2D's.
    void OnChar(UINT nChar, UINT nRepeat, UINT nFlags);
    // Press and last point; Shift starts panning when panning is allowed along some axis.
    void OnLButtonDown(UINT nFlags, CPoint point);
    // Last and right press point; starts zooming when zooming is allowed.
    void OnRButtonDown(UINT nFlags, CPoint point);
    // Pans (−1) or zooms (1) while dragging, asks for the rubber band to be redrawn (1) in the window zoom;
    // 0 otherwise. A move without a button changes nothing, not even the last point.
    ETri OnMouseMove(UINT nFlags, CPoint point);
    // Ends the window zoom by fitting the window to the rectangle from the press to the last point; every state
    // but the measurement returns to idle.
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    // Moves the window so that the content follows the mouse from one pixel to the other.
    void Pan(CPoint from, CPoint to);
    // Scales the window about its centre: moving away from the viewport's centre zooms in, toward it zooms out.
    void Zoom(CPoint from, CPoint to);

    int m_nMouseState = kMouseStateIdle;
    CRect m_rcViewPort;
    RangeR12D m_rWindow;
    RangeR12D m_rSceneBounds;
    RangeR12D m_rContentRange;
    bool m_bIsotropic = true;
    int m_nSubMode = kSubModeDistance;
    bool m_bLandscape = false;
    BYTE m_rgbAnnotation[3] = {255, 0, 0};
    BYTE m_rgbCurrent[3] = {0, 0, 0};
    BYTE m_rgbThird[3] = {0, 0, 0};
    bool m_bPanX = true;
    bool m_bPanY = true;
    bool m_bZoom = true;
    CPoint m_ptPress;
    CPoint m_ptLast;
    CPoint m_ptRPress;
    bool m_bMadeIsotropic = false;
    int m_nResolution = kDefaultResolution;
    Model2D* m_pSnapModel = nullptr;
    BYTE m_nLineWidth = 1;

protected:
    // FitIntoWindow starting from another box than the scene bounds; the margins stay fractions of the scene
    // bounds' size.
    void FitIntoWindow(const RangeR12D& start, const float aMargins[2], const CRect* pRect);
    // The viewport's size along the axis.
    int GetViewPortSize(BYTE nAxis) const;
    // A pixel product truncated toward zero, saturating at ±kPixelLimit; 0 for NaN.
    static int ToPixel(double d);
};

}  // namespace ZQ
