/*
 * Computes points, normals and distance problems on an origin-centred ellipse from its two
 * semi-axes. The point whose normal lies at 45 degrees is kept beside them: Init stores it,
 * defining or loading the ellipse unsets it, and Get45 works it out when it is unset. Code that
 * writes the semi-axes directly must call Init again, or GetPointAtDistance uses the old point for
 * its limits.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/Ellipse.h"

#include <cmath>

#include "geometry2d/primitives/Point2D.h"
#include "platform/afx/CString.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/PCExBase.h"
#include "siblings/wqcore32/PCExScope.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

IMPLEMENT_DYNCREATE(Ellipse, CObject)

namespace {

// An angle from atan2 taken into [0, 2 pi).
double ToFullTurn(double dAngle) { return dAngle < 0.0 ? dAngle + z2Pi : dAngle; }

}  // namespace

void Ellipse::Construct() { *this = Ellipse(); }

void Ellipse::Init() { GetPoint(NormalAngleToParam(kNormal45), m_dX45, m_dY45); }

void Ellipse::Get45(double& x, double& y) const
{
    // The computed point is not stored, so without Init each call computes it again.
    if (m_dX45 == kUnset45 || m_dY45 == kUnset45) {
        GetPoint(NormalAngleToParam(kNormal45), x, y);
    } else {
        x = m_dX45;
        y = m_dY45;
    }
}

bool Ellipse::DefineFromFocalDistAndLength2A(double f, double dLength)
{
    const double a = dLength / 2.0;
    // Written as a negated test so that NaN is refused too. For f = 3 and dLength = 10, a is 5 and
    // b is 4; f = a is accepted and gives b = 0.
    if (!(f >= 0.0 && f <= a))
        return false;
    Construct();
    m_dA = a;
    m_dB = std::sqrt(a * a - f * f);
    return true;
}

void Ellipse::Include(const Point2D& p)
{
    if (GetPointLocation(p, zTolerance) <= 0)
        return;
    const double f = GetFocalDistance();
    const double d1 = std::hypot(p.m_x + f, p.m_y);
    const double d2 = std::hypot(p.m_x - f, p.m_y);
    // The distance sum of p becomes the new 2a. With a = 5, b = 4 and p = (0, 6), f is 3, each
    // distance is 6.708, and the new semi-axes are 6.708 and 6.
    DefineFromFocalDistAndLength2A(f, d1 + d2);
}

bool Ellipse::IsCirce() const { return std::fabs(m_dA - m_dB) < zTolerance; }

platform::XmlElement Ellipse::PersistXML(PCExBase& context)
{
    PCExScope scope(context, kXmlElement);
    const platform::XmlElement element = scope.Get();
    if (!element)
        return element;
    // Loads into a local array, so a failed load leaves both semi-axes and the stored 45-degree
    // point alone.
    double axes[2] = {m_dA, m_dB};
    if (context.PersistData(kXmlAxes, axes, 2, true) && context.IsLoading()) {
        m_dA = axes[0];
        m_dB = axes[1];
        m_dX45 = m_dY45 = kUnset45;
    }
    return element;
}

void Ellipse::GetPoint(double t, double& x, double& y) const
{
    x = m_dA * std::cos(t);
    y = m_dB * std::sin(t);
}

void Ellipse::GetPoint(double t, Point2D& p) const { GetPoint(t, p.m_x, p.m_y); }

double Ellipse::GetRad(double t) const { return std::hypot(m_dA * std::cos(t), m_dB * std::sin(t)); }

double Ellipse::GetAngle(double t0, double t1) const
{
    Point2D p0, p1;
    GetPoint(t0, p0);
    GetPoint(t1, p1);
    return p0.Angle(p1);
}

double Ellipse::GetFocalDistance() const { return m_dA >= m_dB ? std::sqrt(m_dA * m_dA - m_dB * m_dB) : 0.0; }

void Ellipse::GetFocalPoints(Point2D& f0, Point2D& f1) const
{
    const double f = GetFocalDistance();
    f0.m_x = -f;
    f0.m_y = 0.0;
    f1.m_x = f;
    f1.m_y = 0.0;
}

void Ellipse::GetNormal(double t, double& nx, double& ny) const
{
    nx = m_dB * std::cos(t);
    ny = m_dA * std::sin(t);
}

void Ellipse::GetNormal(double t, Point2D& n) const
{
    Point2D p;
    GetPoint(t, p);
    GetNormalAt(p, n);
}

void Ellipse::GetNormalAt(const Point2D& p, Point2D& n) const
{
    // At a curve point this is the other GetNormal's vector divided by ab: the same direction,
    // another length.
    n.m_x = p.m_x / (m_dA * m_dA);
    n.m_y = p.m_y / (m_dB * m_dB);
}

double Ellipse::GetNormalAngle(double t) const
{
    return ToFullTurn(std::atan2(m_dA * std::sin(t), m_dB * std::cos(t)));
}

double Ellipse::NormalAngleToParam(double dNormalAngle) const
{
    // The normal (b cos t, a sin t) gives tan t = b tan(angle) / a. The tangent loses the
    // quadrant, so the magnitude is taken here and the signs are set below. For a = 2, b = 1 and
    // 45 degrees, t is atan2(1, 2), about 26.6 degrees.
    const double y = std::fabs(std::tan(dNormalAngle) * m_dB);
    double x = m_dA;
    double sy = y;
    if (dNormalAngle > zHalfPi && dNormalAngle <= k3HalfPi)
        x = -m_dA;
    if (dNormalAngle > zPi)
        sy = -y;
    return ToFullTurn(std::atan2(sy, x));
}

double Ellipse::GetFirstCoord(double y) const
{
    // Close to the top the answer is a small positive number instead of 0. Elsewhere |y| must not
    // exceed b, or the square root gives NaN.
    if (std::fabs(m_dB - y) < zTolerance)
        return zTolerance;
    const double r = y / m_dB;
    return m_dA * std::sqrt(1.0 - r * r);
}

double Ellipse::GetSecondCoord(double x, bool bLower) const
{
    if (std::fabs(m_dA - x) < zTolerance)
        return -zTolerance;
    const double r = x / m_dA;
    const double y = m_dB * std::sqrt(1.0 - r * r);
    return bLower ? -y : y;
}

int Ellipse::GetPointLocation(const Point2D& p, double dTol) const
{
    if (m_dA <= dTol)
        return 0;
    if (dTol > m_dB) {
        if (std::fabs(p.m_x) > m_dA)
            return 1;
        return std::fabs(p.m_y) < dTol ? 0 : 1;
    }
    // dTol bounds this ratio, not a length: with a = 10, the point (10.5, 0) gives 1.1025 and
    // counts as on the ellipse for dTol = 0.2.
    const double v = p.m_x * p.m_x / (m_dA * m_dA) + p.m_y * p.m_y / (m_dB * m_dB);
    if (v < 1.0 - dTol)
        return -1;
    return v > 1.0 + dTol ? 1 : 0;
}

int Ellipse::GetPointLocation(double x, double y) const
{
    const double v = x * x / (m_dA * m_dA) + y * y / (m_dB * m_dB) - 1.0;
    if (v < -zTolerance)
        return 1;
    return v > zTolerance ? -1 : 0;
}

void Ellipse::TangentToPoint(double dAngle, double& x, double& y) const
{
    const double t = std::tan(dAngle);
    // Solves the ellipse equation with |x| = |y| |tan|. For a = 2, b = 1 and 45 degrees, y is
    // -0.894 and x is -0.894; the sign of the angle has no effect.
    y = -m_dA * m_dB / std::sqrt(m_dB * m_dB * t * t + m_dA * m_dA);
    x = GetFirstCoord(y);
    if (dAngle != 0.0)
        x = -x;
}

double Ellipse::GetPointAtDistance(double c, double d, bool bUpper) const
{
    double lo = 0.0;
    double hi = 0.0;
    double x45 = 0.0;
    double y45 = 0.0;
    Get45(x45, y45);
    if (bUpper) {
        hi = GetSecondCoord(d, true);
        lo = -d - m_dB;
    } else if (d > x45) {
        hi = m_dB + d;
        // The c at which the circle of radius d passes through (x45, -y45); d > x45 keeps the root
        // real.
        lo = std::sqrt(d * d - x45 * x45) - y45;
    } else {
        hi = GetSecondCoord(d, true);
        lo = d - m_dB;
    }
    if (c > hi || c < lo)
        throw CString(kNoSolutionAtDistance);

    // Putting x^2 = a^2 (1 - y^2 / b^2) into x^2 + (y - c)^2 = d^2 gives P y^2 + R y + S = 0.
    const double ratio = m_dA / m_dB;
    const double P = 1.0 - ratio * ratio;
    const double R = -2.0 * c;
    const double S = m_dA * m_dA + c * c - d * d;
    // For a circle P vanishes and the equation is linear. If c is at the centre too, no single y
    // follows, and b is returned.
    if (std::fabs(P) <= zTolerance)
        return std::fabs(R) < zTolerance ? m_dB : -S / R;
    const double disc = R * R - 4.0 * P * S;
    if (disc < 0.0)
        throw CString(kNoSolutionAtDistance);
    const double root = std::sqrt(disc);
    // When a > b, P is negative and bUpper gives the smaller y: a = 2, b = 1, c = -1, d = 1.5
    // gives -0.68.
    return (-R + (bUpper ? root : -root)) * 0.5 / P;
}

double Ellipse::GetOblique(double c, double d, bool bUpper) const
{
    return zPi - std::acos((GetPointAtDistance(c, d, bUpper) - c) / d);
}

double Ellipse::PointToOblique(double x, double, double d, bool bObtuse) const
{
    // Keeps x / d within the domain of asin and refuses a NaN d.
    if (!(d > 0.0) || d < std::fabs(x))
        throw CString(kNoSolutionOblique);
    const double alpha = std::asin(x / d);
    if (!bObtuse)
        return alpha;
    // For x = -1 and d = 2, alpha is -30 degrees and the obtuse answer is -150.
    const double obtuse = zPi - std::fabs(alpha);
    return x < 0.0 ? -obtuse : obtuse;
}

void Ellipse::ObliqueToPoint(double dAngle, double d, double& x, double& y) const
{
    x = d * std::sin(dAngle);
    y = GetSecondCoord(x, true);
}

double Ellipse::GetAxialDist(double dAngle, double d, bool bBelow) const
{
    const double s = std::sin(dAngle);
    const double k = std::fabs(std::cos(dAngle));
    // With a = b = d = 1 and 30 degrees, y2 is -0.866; the answer is 0 with bBelow and 1.732
    // without.
    const double y2 = GetSecondCoord(s * d, true);
    return bBelow ? -y2 - k * d : k * d - y2;
}

}  // namespace ZQ
