/*
 * Maps geometric coordinates to device pixels and back by taking a position's ratio within the
 * window or the viewport and applying it to the other, with y flipped because pixels grow
 * downward. The fitting methods store a new window or viewport first and then let MakeIsotropic
 * match the window's aspect to it, so that order matters. Viewports without size are handled
 * before their size is used as a divisor, and pixel products go through ToPixel before they become
 * integers.
 */
#include "generation/Generation.h"

#include "geometry2d/scene/RC2dBase.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry2d/primitives/Point2D.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

// Shared by all objects: a change affects the next ResetView and the next AddMargin with a
// negative ratio everywhere.
float RC2dBase::m_fDefaultMarginRatio = 0.1f;

namespace {
// Folds every nonzero axis onto 1, so the index stays within the window's two ranges.
int AxisIndex(BYTE nAxis) { return nAxis == 0 ? 0 : 1; }
}  // namespace

void RC2dBase::Copy(const RC2dBase& other)
{
    m_bIsotropic = other.m_bIsotropic;
    m_rcViewPort = other.m_rcViewPort;
    m_rWindow = other.m_rWindow;
    m_rSceneBounds = other.m_rSceneBounds;
    m_rContentRange = other.m_rContentRange;
    std::copy_n(other.m_rgbAnnotation, 3, m_rgbAnnotation);
    std::copy_n(other.m_rgbCurrent, 3, m_rgbCurrent);
    std::copy_n(other.m_rgbThird, 3, m_rgbThird);
    m_nResolution = other.m_nResolution;
    m_bLandscape = other.m_bLandscape;
    m_nLineWidth = other.m_nLineWidth;
    m_nSubMode = other.m_nSubMode;
    // Only the pointer is copied; both objects refer to the same model afterwards.
    m_pSnapModel = other.m_pSnapModel;
}

// The target keeps its old window under a new viewport, so the two aspects can differ until
// MakeIsotropic or a fitting method runs.
void RC2dBase::CopyNoSettings(const RC2dBase& other)
{
    m_bIsotropic = other.m_bIsotropic;
    m_rcViewPort = other.m_rcViewPort;
    m_rSceneBounds = other.m_rSceneBounds;
    m_rContentRange = other.m_rContentRange;
}

int RC2dBase::ToPixel(double d)
{
    // NaN would pass through the clamp, because its comparisons are false, and converting it to
    // int is undefined.
    if (std::isnan(d))
        return 0;
    // The clamp has to happen in double, before the cast: 1e12 becomes 1073741824 instead of an
    // undefined conversion.
    return static_cast<int>(std::clamp(d, -static_cast<double>(kPixelLimit), static_cast<double>(kPixelLimit)));
}

int RC2dBase::GetViewPortSize(BYTE nAxis) const
{
    return nAxis == 0 ? m_rcViewPort.Width() : m_rcViewPort.Height();
}

int RC2dBase::VDtoGDI(double v, BYTE nAxis) const
{
    const int nSize = GetViewPortSize(nAxis);
    if (nSize <= 0)
        return 0;
    const double t = m_rWindow[AxisIndex(nAxis)].GetRatio(v);
    if (nAxis == 0)
        return m_rcViewPort.left + ToPixel(nSize * t);
    // The offset is measured up from the bottom edge. With top 0, bottom 200 and a ratio of 0.25
    // the pixel is 200 - 50 = 150.
    return m_rcViewPort.bottom - ToPixel(nSize * t);
}

void RC2dBase::VDtoGDI(double x, double y, int aOut[2]) const
{
    // The size is tested here as well because the single-axis version returns 0, which would
    // overwrite the caller's entry.
    if (GetViewPortSize(0) > 0)
        aOut[0] = VDtoGDI(x, 0);
    if (GetViewPortSize(1) > 0)
        aOut[1] = VDtoGDI(y, 1);
}

void RC2dBase::VDtoGDI(const Point2D* pPoint, int aOut[2]) const
{
    if (pPoint)
        VDtoGDI(pPoint->m_x, pPoint->m_y, aOut);
}

double RC2dBase::GDItoVD(int px, BYTE nAxis) const
{
    const int nSize = GetViewPortSize(nAxis);
    double t = 0.0;
    if (nAxis == 0) {
        if (nSize > 0)
            t = static_cast<double>(px - m_rcViewPort.left) / nSize;
    } else {
        // Measured down from the top and then inverted, which undoes the flip of VDtoGDI: pixel
        // 150 of 200 gives 0.75, then 0.25.
        if (nSize > 0)
            t = static_cast<double>(px - m_rcViewPort.top) / nSize;
        t = 1.0 - t;
    }
    return m_rWindow[AxisIndex(nAxis)].GetPoint(t);
}

void RC2dBase::GDItoVD(const CPoint& point, double& x, double& y) const
{
    x = GDItoVD(point.x, 0);
    y = GDItoVD(point.y, 1);
}

double RC2dBase::GDItoVDVect(int px, BYTE nAxis, bool /*bUnused*/) const
{
    const int nSize = GetViewPortSize(nAxis);
    if (nSize <= 0)
        return zUndefined;
    // The sign of px is kept. With a window length of 50 over 100 pixels, 4 pixels give 2 and -4
    // give -2.
    return px * m_rWindow[AxisIndex(nAxis)].GetLength() / nSize;
}

// The height sets the scale, so the result fits a length along x only while the mapping is
// isotropic.
int RC2dBase::VDtoGDIVect(double dLength) const
{
    return ToPixel(m_rcViewPort.Height() * dLength / m_rWindow[1].GetLength());
}

// Subtracting the mapped origin cancels the viewport's position. Both ends are truncated
// separately, so offsets of 10.6 and 0.9 give 10 - 0 = 10, not the 9 of a truncated 9.7.
void RC2dBase::VDtoGDIVect(double dx, double dy, int aOut[2]) const
{
    int aEnd[2] = {0, 0};
    int aOrigin[2] = {0, 0};
    VDtoGDI(dx, dy, aEnd);
    VDtoGDI(0.0, 0.0, aOrigin);
    aOut[0] = aEnd[0] - aOrigin[0];
    aOut[1] = aEnd[1] - aOrigin[1];
}

double RC2dBase::GetGeomLengthPerPixel(BYTE nAxis) const
{
    const int nSize = GetViewPortSize(nAxis);
    if (nSize < 1)
        return zUndefined;
    return m_rWindow[AxisIndex(nAxis)].GetLength() / nSize;
}

// Changes one axis and does not restore isotropy; 200 pixels at 0.5 per pixel make the window 100
// long. Another eHow value leaves the window alone.
void RC2dBase::SetGeomLengthPerPixel(BYTE nAxis, double dPerPixel, EScaleType eHow)
{
    const int nSize = GetViewPortSize(nAxis);
    if (nSize < 1)
        return;
    RangeR1& range = m_rWindow[AxisIndex(nAxis)];
    if (eHow == eScaleKeepCenter)
        range.SetLengthKeepCenter(nSize * dPerPixel);
    else if (eHow == eScaleKeepMin)
        range.SetLength(nSize * dPerPixel);
}

double RC2dBase::GetResolution() const { return GDItoVDVect(m_nResolution, 0); }

double RC2dBase::GetDistOther(double v, BYTE nAxis) const
{
    return GDItoVDVect(VDtoGDI(v, nAxis), nAxis == 0 ? 1 : 0);
}

int RC2dBase::GetViewPortMinDim() const
{
    const int w = m_rcViewPort.Width();
    const int h = m_rcViewPort.Height();
    return w <= 0 || h <= 0 ? 0 : std::min(w, h);
}

int RC2dBase::GetViewPortMaxDim() const
{
    const int w = m_rcViewPort.Width();
    const int h = m_rcViewPort.Height();
    return w <= 0 || h <= 0 ? 0 : std::max(w, h);
}

double RC2dBase::GetViewPortRatio() const
{
    const int w = m_rcViewPort.Width();
    const int h = m_rcViewPort.Height();
    return w <= 0 || h <= 0 ? 0.0 : static_cast<double>(h) / w;
}

int RC2dBase::GetRectSize(const CRect& rect) { return std::max(rect.Width(), rect.Height()); }

double RC2dBase::GetWindowSizeGeom(BYTE nAxis) const { return m_rWindow.GetDimension(AxisIndex(nAxis)); }

// The tolerance is absolute, on the difference of the two ratios, and the comparison is strict, so
// a tolerance of 0 is never met.
bool RC2dBase::IsIsotropic(double dTolerance) const
{
    const int w = m_rcViewPort.Width();
    if (w < 1)
        return false;
    const double dViewPort = static_cast<double>(m_rcViewPort.Height()) / w;
    return std::fabs(m_rWindow.GetRatio() - dViewPort) < dTolerance;
}

double RC2dBase::GetMargin(double dRatio) const
{
    const int nMinDim = GetViewPortMinDim();
    if (nMinDim <= 0)
        return 0.0;
    // Truncated to whole pixels first: a side of 200 with ratio 0.1 gives 20 pixels, while 0.004
    // gives 0.8, hence 0 and no margin.
    const int px = ToPixel(nMinDim * dRatio);
    if (px < 1)
        return 0.0;
    const double g = GDItoVDVect(px, 0);
    return g > zTolerance ? g : 0.0;
}

void RC2dBase::SetClipRect(const CRect* pRect)
{
    if (pRect)
        m_rcViewPort = *pRect;
    MakeIsotropic(true);
}

void RC2dBase::FitIntoWindow(const float aMargins[2], const CRect* pRect)
{
    FitIntoWindow(m_rSceneBounds, aMargins, pRect);
}

void RC2dBase::FitIntoWindow(const RangeR12D& start, const float aMargins[2], const CRect* pRect)
{
    // Turns the fractions into geometric lengths: 0.1 of a scene 50 wide is 5.
    const double mx = aMargins[0] * m_rSceneBounds.GetDimension(0);
    const double my = aMargins[1] * m_rSceneBounds.GetDimension(1);
    m_rWindow = start;
    m_rWindow.Expand(mx, my);
    // Must precede MakeIsotropic, which reads the aspect from m_rcViewPort.
    if (pRect)
        m_rcViewPort = *pRect;
    MakeIsotropic(true);
}

void RC2dBase::ResetView()
{
    const float aMargins[2] = {m_fDefaultMarginRatio, m_fDefaultMarginRatio};
    const CRect rcViewPort(m_rcViewPort);
    FitIntoWindow(aMargins, &rcViewPort);
}

void RC2dBase::AddMargin(double dRatio)
{
    if (dRatio < 0.0)
        dRatio = m_fDefaultMarginRatio;
    // The early returns from here on leave the window untouched, so the scene bounds are not taken
    // in either.
    const int nMinDim = GetViewPortMinDim();
    if (nMinDim <= 0)
        return;
    const int px = ToPixel(nMinDim * dRatio);
    if (px < 1)
        return;
    // Converted at the scale in force before Unite; if the window then grows in x, the margin
    // covers fewer than px pixels.
    const double g = GDItoVDVect(px, 0);
    if (g <= zTolerance)
        return;
    m_rWindow.Unite(m_rSceneBounds);
    m_rWindow.AddMargin(m_rSceneBounds, g);
}

void RC2dBase::MakeIsotropic(bool bWiden)
{
    if (!m_bIsotropic)
        return;
    // Keeps the division below defined. The one-pixel width stays in the stored viewport.
    if (m_rcViewPort.Width() < 1)
        m_rcViewPort.right = m_rcViewPort.left + 1;
    const double r = static_cast<double>(m_rcViewPort.Height()) / m_rcViewPort.Width();
    if (r > kMinViewPortRatio)
        m_rWindow.SetAspectRatio(r, bWiden);
    // Set even when the ratio was too small for the window to be changed.
    m_bMadeIsotropic = true;
}

// Unlike MakeIsotropic, this leaves m_bMadeIsotropic as it was.
void RC2dBase::MakeIsotropic2(BYTE nAxis)
{
    if (m_rcViewPort.Width() < 1)
        m_rcViewPort.right = m_rcViewPort.left + 1;
    const double r = static_cast<double>(m_rcViewPort.Height()) / m_rcViewPort.Width();
    if (r > kMinViewPortRatio)
        m_rWindow.SetAspect(r, nAxis);
}

void RC2dBase::SetColor(const BYTE rgb[3]) { std::copy_n(rgb, 3, m_rgbCurrent); }

// A second call with the same buffer restores both colours, which suits a temporary colour change.
void RC2dBase::SwapColor(BYTE rgb[3]) { std::swap_ranges(rgb, rgb + 3, m_rgbCurrent); }

void RC2dBase::LandscapeSwap(double& a, double& b) const
{
    if (m_bLandscape)
        std::swap(a, b);
}

// The mouse points and the pan and zoom permissions keep their values.
void RC2dBase::ResetState()
{
    m_nMouseState = kMouseStateIdle;
    m_nSubMode = kSubModeDistance;
}

}  // namespace ZQ
