#include "generation/Generation.h"

#include "geometry2d/regions/SolverLine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "geometry2d/primitives/MArc.h"
#include "siblings/wqcore32/RangeR1.h"

namespace ZQ {

namespace {
// Beyond this the argument of the logarithm's ratio counts as 1, and is held at kLogClamp.
constexpr double kLogClampFrom = 0.9999999999;
constexpr double kLogClamp = 0.99999999;

// The integral of an integrand that does not stay finite: an infinity of its sign.
double Divergent(double dSign) { return dSign * std::numeric_limits<double>::infinity(); }

// The half-angle parameter of a point at u from the centre of a circle of radius r: the upper half circle
// x = cx + u, y = cy + √(r² − u²) becomes u = −2rt / (1 + t²), t running from 1 at u = −r to −1 at u = r.
double ArcHalfAngleParameter(double u, double r)
{
    if (std::fabs(u) < zTolerance)
        return 0.0;
    return (std::sqrt(std::max(0.0, r * r - u * u)) - r) / u;
}

// An antiderivative of 1 / (γ + β t²).
double InverseQuadraticIntegral(double t, double beta, double gamma)
{
    if (std::fabs(beta) < zTolerance)
        return t / gamma;
    if (std::fabs(gamma) < zTolerance)
        return -1.0 / (beta * t);
    const double bg = beta * gamma;
    if (bg > 0.0) {
        const double g = std::atan(std::sqrt(beta / gamma) * t) / std::sqrt(bg);
        return gamma > 0.0 ? g : -g;
    }
    double d = std::sqrt(-beta / gamma) * t;
    if (d > kLogClampFrom)
        d = kLogClamp;
    else if (d < -kLogClampFrom)
        d = -kLogClamp;
    return -0.5 * std::log(std::fabs((1.0 + d) / (1.0 - d))) / std::sqrt(-bg);
}
}  // namespace

double SolverLine::CalcIntegralInvertedFunc(double a, double b) const
{
    if (!m_pLine)
        return kNoElement;
    double dSign = 1.0;
    if (a > b) {
        std::swap(a, b);
        dSign = -1.0;
    }
    const double lo = m_pLine->GetMinVal(0, nullptr);
    const double hi = m_pLine->GetMaxVal(0, nullptr);
    a = RangeR1::ToRange(lo, hi, a);
    b = RangeR1::ToRange(lo, hi, b);
    if (b - a < zTolerance)
        return 0.0;
    if (!m_pLine->IsKindOf(RUNTIME_CLASS(MArc)) || m_pLine->IsStraight())
        return dSign * CalcIntegralInvertedFuncLinear(a, b);
    auto& arc = static_cast<MArc&>(*m_pLine);
    arc.InitSafe(true);
    const double r = std::fabs(arc.GetR());
    if (r < zTolerance)
        return 0.0;
    // The half of the circle that the arc runs on: the one that holds its middle.
    Point2D middle;
    arc.GetPoint(0.5, middle);
    const bool bUpper = middle.m_y >= arc.m_centre.m_y;
    return dSign * CalcIntegralInvertedArc(arc.m_centre.m_x, arc.m_centre.m_y, r, bUpper, a, b);
}

double SolverLine::CalcIntegralInvertedFuncLinear(double a, double b) const
{
    double aEquation[2];
    if (!m_pLine || !m_pLine->FindEquation(aEquation))
        return 0.0;  // a vertical line is no function of x
    const double k = aEquation[0];
    const double m = aEquation[1];
    if (std::fabs(k) < zTolerance) {
        if (std::fabs(m) >= zTolerance)
            return (b - a) / m;
        return std::fabs(b - a) < zTolerance ? 0.0 : Divergent(b > a ? 1.0 : -1.0);
    }
    const double x0 = -m / k;
    if (RangeR1::In(x0, a, b, zTolerance)) {
        if (std::fabs(a - x0) <= zTolerance)
            a = x0 + kRootOffset;
        else if (std::fabs(b - x0) <= zTolerance)
            b = x0 - kRootOffset;
    }
    return (std::log(std::fabs(k * b + m)) - std::log(std::fabs(k * a + m))) / k;
}

double SolverLine::CalcIntegralInvertedArc(double cx, double cy, double r, bool bUpper, double a, double b)
{
    if (r < zTolerance)
        return 0.0;
    // The lower half is the upper half of the circle mirrored in y = 0, with 1/y changing sign.
    if (!bUpper)
        return -CalcIntegralInvertedArc(cx, -cy, r, true, a, b);
    double dSign = 1.0;
    if (a > b) {
        std::swap(a, b);
        dSign = -1.0;
    }
    a = RangeR1::ToRange(cx - r, cx + r, a);
    b = RangeR1::ToRange(cx - r, cx + r, b);
    if (b - a < zTolerance)
        return 0.0;
    const double beta = r - cy;
    const double gamma = -r - cy;
    // The top of the circle on y = 0: 1/y has a double pole there.
    if (std::fabs(gamma) < zTolerance && RangeR1::In(cx, a, b, zTolerance))
        return Divergent(-dSign);
    const double ta = ArcHalfAngleParameter(a - cx, r);
    const double tb = ArcHalfAngleParameter(b - cx, r);
    const double dRational =
        (beta + gamma) * (InverseQuadraticIntegral(tb, beta, gamma) - InverseQuadraticIntegral(ta, beta, gamma));
    return dSign * (dRational - 2.0 * (std::atan(tb) - std::atan(ta)));
}

}  // namespace ZQ
