/*
 * Evaluates a circular arc known only by its ends and signed curvature. GetCentralAngle derives
 * the sweep from the chord, GetPoint rebuilds centre and radius from it on each call, and Sample
 * chooses a step count and calls GetPoint for each sample. Nothing is cached, so Set needs no
 * follow-up call.
 */
#include "generation/Generation.h"

#include "siblings/wqshapes32/ArcSpline.h"

#include <algorithm>
#include <cmath>

namespace ZQ {

void ArcSpline::Set(const SMat& a, const SMat& b, double dCurvature)
{
    m_a = a;
    m_b = b;
    m_dCurvature = dCurvature;
}

double ArcSpline::GetCentralAngle() const
{
    // Half the chord is r sin(angle / 2), so s is that sine; only x and y count. The clamp keeps
    // asin in its domain. A chord of 1.414 with curvature 1 gives s = 0.707 and a quarter turn.
    const double c = std::hypot(m_b[0] - m_a[0], m_b[1] - m_a[1]);
    const double s = std::clamp(0.5 * c * std::fabs(m_dCurvature), 0.0, 1.0);
    return 2.0 * std::asin(s) * (m_dCurvature < 0.0 ? -1.0 : 1.0);
}

void ArcSpline::GetPoint(double t, SMat& out) const
{
    const double phi = GetCentralAngle();
    // Coincident ends or zero curvature end here, which keeps the divisions by the chord and the
    // curvature below from dividing by zero.
    if (std::fabs(phi) < 1e-12) {
        out = m_a * (1.0 - t) + m_b * t;
        return;
    }
    // The centre lies on the chord's bisector, to the left of the chord for a counter-clockwise arc.
    const double dx = m_b[0] - m_a[0], dy = m_b[1] - m_a[1];
    const double c = std::hypot(dx, dy);
    const double r = 1.0 / std::fabs(m_dCurvature);
    const double h = std::sqrt(std::max(r * r - 0.25 * c * c, 0.0)) * (std::fabs(phi) > M_PI ? -1.0 : 1.0);
    const double sign = m_dCurvature > 0.0 ? 1.0 : -1.0;
    // From (1, 0) to (0, 1) with curvature 1, h is 0.707 and the centre comes out at (0, 0).
    const double cx = 0.5 * (m_a[0] + m_b[0]) - sign * h * dy / c;
    const double cy = 0.5 * (m_a[1] + m_b[1]) + sign * h * dx / c;
    const double a0 = std::atan2(m_a[1] - cy, m_a[0] - cx);
    const double a = a0 + t * phi;
    out.Set(cx + r * std::cos(a), cy + r * std::sin(a), m_a[2] + t * (m_b[2] - m_a[2]));
}

void ArcSpline::Sample(double dDeviation, bool bSkipFirst, bool bSkipLast, bool bAppend,
                       std::vector<SMat>& points) const
{
    if (!bAppend)
        points.clear();
    const double phi = std::fabs(GetCentralAngle());
    int n = 1;
    if (dDeviation > 0.0 && phi > 0.0) {
        // A chord of central angle a strays r (1 - cos(a / 2)) from its arc.
        const double r = 1.0 / std::fabs(m_dCurvature);
        const double aMax = dDeviation >= r ? M_PI : 2.0 * std::acos(1.0 - dDeviation / r);
        // With r = 1, a deviation of 0.01 allows about 0.283 per chord, so a quarter turn of 1.571
        // needs 6 chords.
        n = std::max(1, static_cast<int>(std::ceil(phi / aMax)));
    }
    // Skipping an end lets neighbouring pieces share a joint without doubling it; with one chord
    // and both ends skipped nothing is added.
    for (int i = bSkipFirst ? 1 : 0; i <= (bSkipLast ? n - 1 : n); ++i) {
        SMat p;
        GetPoint(static_cast<double>(i) / n, p);
        points.push_back(p);
    }
}

}  // namespace ZQ
