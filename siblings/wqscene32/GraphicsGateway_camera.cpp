/*
 * Moves, turns and zooms the eye of a view and converts between window pixels and points in space.
 * The eye frame gives the viewer's position and directions, the ranges in m_viewConfig bound the
 * visible box in that frame, and m_dPixelSize ties the box to the window. Both conversions read
 * all three, so their results hold only until the next change of the camera.
 */
#include "generation/Generation.h"

#include "siblings/wqscene32/GraphicsGateway.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "siblings/CallRecord.h"

namespace ZQ {

namespace {

// v turned by the angle about the unit axis k (Rodrigues' rotation formula).
SMat Turned(const SMat& v, const SMat& k, double dRadians)
{
    // A quarter turn of (1,0,0) about (0,0,1) has c = 0 and s = 1, and only the cross product is
    // left: (0,1,0).
    const double c = std::cos(dRadians);
    const double s = std::sin(dRadians);
    return v * c + k.ProdVector(v) * s + k * (k.ProdScalar(v) * (1.0 - c));
}

// A pixel coordinate, held to the range of int (a point far off the window, or a zero pixel size).
int ToPixel(double d)
{
    constexpr double kLimit = 2147483647.0;
    // NaN must go first, because clamp would let it through and lround has no defined result for
    // it. Infinities need no test: clamp brings them to the limit.
    if (std::isnan(d))
        return 0;
    return static_cast<int>(std::lround(std::clamp(d, -kLimit, kLimit)));
}

bool IsAxis(int nAxis) { return nAxis >= 0 && nAxis < Frustum::kAxes; }

}  // namespace

void GraphicsGateway::Translate(double x, double y, double z)
{
    callrecord::Record("GraphicsGateway", "Translate", x, y, z);
    Frame& eye = m_viewConfig.GetEyeFrame();
    // The offset is added to the origin as given, not along the eye's axes, so the turn of the eye
    // does not affect it.
    eye.SetOrigin(eye.GetOrigin() + SMat(x, y, z));
}

bool GraphicsGateway::Rotate(double dDegrees, double x, double y, double z)
{
    callrecord::Record("GraphicsGateway", "Rotate", dDegrees, x, y, z);
    SMat axis(x, y, z);
    // An axis that cannot be normalized is refused before the frame is touched.
    if (!axis.Normalize())
        return false;
    const double dRadians = dDegrees * std::numbers::pi / 180.0;
    Frame& eye = m_viewConfig.GetEyeFrame();
    // Only the axes turn and the origin stays, so the eye turns in place.
    for (int i = 0; i < Frustum::kAxes; ++i)
        eye.SetAxis(i, Turned(eye.GetAxis(i), axis, dRadians));
    return true;
}

// The centre keeps its place in the window: with a range of 0 to 10, centre 2 and scale 2 the new
// range is 1 to 6, and 2 still lies a fifth of the way along.
bool GraphicsGateway::Zoom(double dScale, const SMat* pCentre)
{
    callrecord::Record("GraphicsGateway", "Zoom", dScale, pCentre ? "point" : "volume");
    // Written as a negated comparison so that NaN is refused too.
    if (!(dScale > 0.0) || !std::isfinite(dScale))
        return false;
    SMat centre;
    if (pCentre) {
        centre = *pCentre;
        // The ranges are in eye coordinates, so the point must be as well; the copy leaves the
        // caller's point unchanged.
        m_viewConfig.GetEyeFrame().ToLocal(centre);
    } else {
        for (int i = 0; i < 2; ++i)
            centre[i] = (m_viewConfig.GetMin(i) + m_viewConfig.GetMax(i)) / 2.0;
    }
    // Only the picture plane's ranges: the depth of the volume stays.
    for (int i = 0; i < 2; ++i)
        m_viewConfig.SetRange(i, centre[i] + (m_viewConfig.GetMin(i) - centre[i]) / dScale,
                              centre[i] + (m_viewConfig.GetMax(i) - centre[i]) / dScale);
    // Shrinks with the ranges, so the box still covers the same number of pixels.
    m_dPixelSize /= dScale;
    return true;
}

bool GraphicsGateway::GetViewingVolume(int nAxis, double& dMin, double& dMax) const
{
    if (!IsAxis(nAxis))
        return false;
    dMin = m_viewConfig.GetMin(nAxis);
    dMax = m_viewConfig.GetMax(nAxis);
    return true;
}

bool GraphicsGateway::SetViewingVolume(int nAxis, double dMin, double dMax)
{
    callrecord::Record("GraphicsGateway", "SetViewingVolume", nAxis, dMin, dMax);
    // Equal ends are accepted; reversed ends and NaN are not.
    if (!IsAxis(nAxis) || !(dMin <= dMax))
        return false;
    m_viewConfig.SetRange(nAxis, dMin, dMax);
    return true;
}

SMat GraphicsGateway::ScreenToEye(int xWnd, int yWnd) const
{
    // Window rows count downwards while the eye's y axis runs up, hence the subtraction from the
    // maximum.
    return SMat(m_viewConfig.GetMin(0) + xWnd * m_dPixelSize, m_viewConfig.GetMax(1) - yWnd * m_dPixelSize,
                m_viewConfig.GetMax(2));
}

SMat GraphicsGateway::ScreenTo3D(int xWnd, int yWnd, double dDist) const
{
    SMat p = ScreenToEye(xWnd, yWnd);
    // The distance runs along the eye's third axis, so it must be taken off before the change to
    // global coordinates.
    p[2] -= dDist;
    m_viewConfig.GetEyeFrame().ToGlobal(p);
    return p;
}

void GraphicsGateway::ProjectToScreen(const SMat& point, int& xWnd, int& yWnd) const
{
    SMat p = point;
    m_viewConfig.GetEyeFrame().ToLocal(p);
    // Undoes ScreenToEye for x and y and drops the depth: x = 0 with a minimum of -5 and a pixel
    // size of 0.1 gives 50.
    xWnd = ToPixel((p[0] - m_viewConfig.GetMin(0)) / m_dPixelSize);
    yWnd = ToPixel((m_viewConfig.GetMax(1) - p[1]) / m_dPixelSize);
}

}  // namespace ZQ
