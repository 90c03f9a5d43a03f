#include "control/view2d/NetworkArcs.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/scene/RC2D.h"
#include "geometry2d/scene/SceneItem2DNetwork.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/DCScope.h"

namespace ZQ::view2d {

namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;
// The picture's window widened by this share of its size on every side: a stretch of an arc that leaves the
// picture is drawn on a little past its edge, so that the device, not the sampling, cuts it there.
constexpr double kWindowMargin = 0.1;
// However coarse the picture, an arc's samples lie at most a quarter turn apart.
constexpr double kMaxStepAngle = std::numbers::pi / 2;
// No stretch of an arc takes more samples than this (a bound that a finite picture never reaches: the stretches
// inside it are shorter than a few times its perimeter, their samples a pixel or more apart).
constexpr double kMaxSamples = 1 << 20;

// An arc's extreme past its ends by less than this share of its radius is the rounding of its centre (an arc
// that ends at its extreme, a quarter circle), not a bulge: the end stands for it. A bulge that small is a
// ten-millionth of the radius, below a pixel of any picture the arc fits.
constexpr double kCentreRounding = 1e-7;

// The line as a curved arc with its circle; null for a segment, a straight arc or an arc without a circle.
const MArc* CurvedArc(const MLine& line, Circle2D& circle)
{
    if (line.GetType2() != MLine::eTypeArc)
        return nullptr;
    const auto& arc = static_cast<const MArc&>(line);
    return !arc.IsStraight() && arc.GetCircle(circle) ? &arc : nullptr;
}

// An angle in [0, a full turn).
double Turned(double a)
{
    a = std::fmod(a, kFullTurn);
    if (a < 0)
        a += kFullTurn;
    return a < kFullTurn ? a : 0.0;
}

// An arc as the points of its circle at a turn t from its start, t from 0 to its sweep.
class ArcPath {
public:
    ArcPath(const MArc& arc, const Circle2D& circle)
        : m_p(*arc.GetP()), m_q(*arc.GetQ()), m_cx(circle.m_centre.m_x), m_cy(circle.m_centre.m_y),
          m_r(circle.m_dRadius), m_dDir(arc.GetCurvature() > 0 ? 1.0 : -1.0)
    {
        m_a0 = std::atan2(m_p.m_y - m_cy, m_p.m_x - m_cx);
        // The sweep from the chord, where the ends' angles about a far centre would differ by their rounding:
        // the shorter way round when the centre lies on the side the arc turns to (the default side), the longer
        // one on the other.
        const double dx = m_q.m_x - m_p.m_x, dy = m_q.m_y - m_p.m_y;
        const double dHalf = std::min(1.0, std::hypot(dx, dy) / (2 * m_r));
        const double dShort = 2 * std::asin(dHalf);
        const double dSide = dx * (m_cy - m_p.m_y) - dy * (m_cx - m_p.m_x);
        m_dSweep = (dSide >= 0) == (m_dDir > 0) ? dShort : kFullTurn - dShort;
    }

    double Sweep() const { return m_dSweep; }
    double Radius() const { return m_r; }

    // The ends exactly, so that the arc meets its neighbours where they end.
    void PointAt(double t, double& x, double& y) const
    {
        if (t <= 0) {
            x = m_p.m_x, y = m_p.m_y;
        } else if (t >= m_dSweep) {
            x = m_q.m_x, y = m_q.m_y;
        } else {
            const double a = m_a0 + m_dDir * t;
            x = m_cx + m_r * std::cos(a);
            y = m_cy + m_r * std::sin(a);
        }
    }

    // The turns at which the circle crosses the line where the coordinate of the axis is v, on the arc.
    void AddCrossings(int nAxis, double v, std::vector<double>& turns) const
    {
        const double c = nAxis == 0 ? m_cx : m_cy;
        const double d = v - c;
        if (!(std::fabs(d) <= m_r))
            return;
        // Across the line, from the root of a product: where the circle touches the line the difference of two
        // near numbers would lose what the angle needs.
        const double dAcross = std::sqrt((m_r - std::fabs(d)) * (m_r + std::fabs(d)));
        for (const double s : {dAcross, -dAcross}) {
            const double a = nAxis == 0 ? std::atan2(s, d) : std::atan2(d, s);
            const double t = Turned(m_dDir * (a - m_a0));
            if (t < m_dSweep)
                turns.push_back(t);
        }
    }

private:
    const Point2D& m_p;
    const Point2D& m_q;
    double m_cx, m_cy, m_r, m_dDir;
    double m_a0 = 0;
    double m_dSweep = 0;
};

// The stretches of the arc inside the window, as turns from its start, in order.
std::vector<std::pair<double, double>> StretchesInside(const ArcPath& path, const RangeR12D& window)
{
    std::vector<double> turns = {0.0, path.Sweep()};
    for (int nAxis = 0; nAxis < 2; ++nAxis)
        for (const double v : {window[nAxis].GetMin(), window[nAxis].GetMax()})
            path.AddCrossings(nAxis, v, turns);
    std::sort(turns.begin(), turns.end());
    std::vector<std::pair<double, double>> inside;
    for (std::size_t i = 1; i < turns.size(); ++i) {
        const double t0 = turns[i - 1], t1 = turns[i];
        if (!(t1 > t0))
            continue;
        double x = 0, y = 0;
        path.PointAt((t0 + t1) / 2, x, y);
        if (x < window[0].GetMin() || x > window[0].GetMax() || y < window[1].GetMin() || y > window[1].GetMax())
            continue;
        if (!inside.empty() && inside.back().second == t0)
            inside.back().second = t1;
        else
            inside.emplace_back(t0, t1);
    }
    return inside;
}

void DrawArc(RC2D* pRC, const ArcPath& path, const RangeR12D& window, double dDeviation)
{
    // A chord of the turn s stays within r (1 - cos(s / 2)) = 2 r sin²(s / 4) of its arc.
    const double dRatio = dDeviation / (2 * path.Radius());
    const double dStep = dRatio < 0.5 ? std::min(kMaxStepAngle, 4 * std::asin(std::sqrt(dRatio))) : kMaxStepAngle;
    for (const auto& [t0, t1] : StretchesInside(path, window)) {
        const double dCount = std::ceil((t1 - t0) / dStep);
        const int n = dCount >= 1 && dCount <= kMaxSamples ? static_cast<int>(dCount) : 1;
        double x = 0, y = 0;
        path.PointAt(t0, x, y);
        pRC->MoveTo(x, y);
        for (int i = 1; i <= n; ++i) {
            path.PointAt(i == n ? t1 : t0 + (t1 - t0) * i / n, x, y);
            pRC->LineTo(x, y);
        }
    }
}

void DrawLines(RC2D* pRC, const NetworkMLine& net, const BYTE rgb[3])
{
    CPen pen(net.m_nPenStyle, pRC->DotsOf(pRC->GetLineWidth()), RGB(rgb[0], rgb[1], rgb[2]));
    const platform::ScopedSelection selected(*pRC->m_pDC, &pen);
    const double dPixel = std::min(std::fabs(pRC->GDItoVDVect(1, 0)), std::fabs(pRC->GDItoVDVect(1, 1)));
    const double dDeviation = NetworkMLine::kArcDrawDeviationPixels * dPixel;
    RangeR12D window = pRC->m_rWindow;
    window[0].Set(window[0].GetMin() - kWindowMargin * window[0].GetLength(),
                  window[0].GetMax() + kWindowMargin * window[0].GetLength());
    window[1].Set(window[1].GetMin() - kWindowMargin * window[1].GetLength(),
                  window[1].GetMax() + kWindowMargin * window[1].GetLength());
    const bool bSampled = dDeviation > 0 && std::isfinite(dDeviation);
    for (POSITION pos = net.GetHeadPosition(); pos;) {
        const MLine* pLine = net.GetNextLine(pos);
        Circle2D circle;
        const MArc* pArc = bSampled ? CurvedArc(*pLine, circle) : nullptr;
        if (pArc) {
            DrawArc(pRC, ArcPath(*pArc, circle), window, dDeviation);
        } else {
            pRC->MoveTo(pLine->GetP());
            pRC->LineTo(pLine->GetQ());
        }
    }
}

}  // namespace

void ArcExtremes::Include(const NetworkMLine& net)
{
    for (POSITION pos = net.GetHeadPosition(); pos;) {
        Circle2D circle;
        const MArc* pArc = CurvedArc(*net.GetNextLine(pos), circle);
        if (!pArc)
            continue;
        const double dRounding = kCentreRounding * circle.m_dRadius;
        for (int nAxis = 0; nAxis < 2; ++nAxis) {
            const double p = pArc->GetP()->Get(nAxis), q = pArc->GetQ()->Get(nAxis);
            const double dLow = pArc->GetMinVal(nAxis, nullptr), dHigh = pArc->GetMaxVal(nAxis, nullptr);
            if (dLow < std::min(p, q) - dRounding)
                dMin[nAxis] = std::min(dMin[nAxis], dLow);
            if (dHigh > std::max(p, q) + dRounding)
                dMax[nAxis] = std::max(dMax[nAxis], dHigh);
        }
    }
}

void DrawNetworkItem(RC2D* pRC, SceneItem2DNetwork& item)
{
    if (!pRC)
        return;
    if (item.IsInterpolated()) {
        item.Draw(pRC);
        return;
    }
    if (item.IsVisible()) {
        item.InitEx(pRC);
        if (pRC->m_pDC)
            DrawLines(pRC, *item.GetDrawnNetwork(), item.GetColor());
    }
    // The angle annotations, which follow the network.
    for (int i = 0; i < item.GetSubItemCount(); ++i)
        if (SceneItem2D* pSub = item.GetSubItem(i))
            pSub->Draw(pRC);
}

}  // namespace ZQ::view2d
