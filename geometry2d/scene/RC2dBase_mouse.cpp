#include "generation/Generation.h"

#include "geometry2d/scene/RC2dBase.h"

#include <algorithm>
#include <cmath>

#include "siblings/wqcore32/RangeR1.h"

namespace ZQ {

namespace {
// RangeR12D::Scale(f) makes each length (1 + 2f) times as long; below this f the window would shrink to less
// than kZoomMin of itself, and from f = -0.5 on it would collapse and cross.
constexpr double kMinScaleStep = (RC2dBase::kZoomMin - 1.0) / 2.0;
}  // namespace

void RC2dBase::OnChar(UINT /*nChar*/, UINT /*nRepeat*/, UINT /*nFlags*/) {}

void RC2dBase::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_ptPress = point;
    m_ptLast = point;
    if ((nFlags & kMkShift) != 0 && (m_bPanX || m_bPanY))
        m_nMouseState = kMouseStatePan;
}

void RC2dBase::OnRButtonDown(UINT /*nFlags*/, CPoint point)
{
    m_ptLast = point;
    m_ptRPress = point;
    if (m_bZoom)
        m_nMouseState = kMouseStateZoom;
}

ETri RC2dBase::OnMouseMove(UINT nFlags, CPoint point)
{
    const bool bLeft = (nFlags & kMkLButton) != 0;
    const bool bRight = (nFlags & kMkRButton) != 0;
    if (!bLeft && !bRight)
        return eTriFalse;
    ETri eResult = eTriFalse;
    if (m_nMouseState == kMouseStateZoom && bRight) {
        Zoom(m_ptLast, point);
        eResult = eTriTrue;
    } else if (m_nMouseState == kMouseStatePan && bLeft) {
        Pan(m_ptLast, point);
        eResult = eTriUndef;
    } else if (m_nMouseState == kMouseStateWindowZoom) {
        eResult = eTriTrue;
    }
    m_ptLast = point;
    return eResult;
}

void RC2dBase::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    if (m_nMouseState == kMouseStateWindowZoom) {
        double x[2];
        double y[2];
        GDItoVD(m_ptPress, x[0], y[0]);
        GDItoVD(m_ptLast, x[1], y[1]);
        const auto [xMin, xMax] = std::minmax(x[0], x[1]);
        const auto [yMin, yMax] = std::minmax(y[0], y[1]);
        if (xMax - xMin > kMinWindowZoomWidth) {
            m_rWindow.Set(xMin, xMax, yMin, yMax);
            MakeIsotropic(true);
        }
    }
    if (m_nMouseState != kMouseStateMeasure)
        m_nMouseState = kMouseStateIdle;
}

void RC2dBase::OnRButtonUp(UINT /*nFlags*/, CPoint /*point*/) { m_nMouseState = kMouseStateIdle; }

void RC2dBase::Pan(CPoint from, CPoint to)
{
    if (!m_bPanX && !m_bPanY)
        return;
    double x0, y0, x1, y1;
    GDItoVD(from, x0, y0);
    GDItoVD(to, x1, y1);
    double dx = x1 - x0;
    double dy = y1 - y0;
    if (dx == 0.0 && dy == 0.0)
        return;
    if (!m_bPanX)
        dx = 0.0;
    if (!m_bPanY)
        dy = 0.0;
    m_rWindow.Translate(-dx, -dy);
}

void RC2dBase::Zoom(CPoint from, CPoint to)
{
    if (!m_bZoom)
        return;
    // The centre is the viewport's own, wherever the viewport lies on the device; the radius is the distance
    // from that centre to the viewport's corner.
    const int nHalfX = m_rcViewPort.Width() / 2;
    const int nHalfY = m_rcViewPort.Height() / 2;
    const double cx = m_rcViewPort.left + nHalfX;
    const double cy = m_rcViewPort.top + nHalfY;
    const double dDelta = std::hypot(to.x - cx, to.y - cy) - std::hypot(from.x - cx, from.y - cy);
    const double R = std::max(std::hypot(nHalfX, nHalfY), kZoomMinRadius);
    const double s = RangeR1::ToRange(kZoomMin, kZoomMax, (R - kZoomGain * dDelta) / R);
    m_rWindow.Scale(std::max(s - 1.0, kMinScaleStep));
}

}  // namespace ZQ
