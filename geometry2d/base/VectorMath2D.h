#pragma once
// The vector arithmetic that Zq2d and Point2D share, on plain coordinates, so that both classes answer alike
// without building one another.
#include "generation/Generation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "geometry2d/base/Zq2d.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ::vec2d {

// sqrt(x^2 + y^2). The squares of valid coordinates may overflow where the length does not: only then is the
// slower overflow-free form taken.
inline double Length(double x, double y)
{
    // The root of a finite square is finite, so the overflow is told from the square without waiting for the
    // root.
    const double dSq = x * x + y * y;
    return dSq > DBL_MAX ? std::hypot(x, y) : std::sqrt(dSq);
}

// The length; zUndefined when a coordinate lies beyond the largest valid one.
inline double Norm(double x, double y)
{
    if (std::fabs(x) > zUnlimited || std::fabs(y) > zUnlimited)
        return zUndefined;
    return Length(x, y);
}

// The vector scaled to its length (Norm); false, the vector left as it was, when that is below the tolerance.
inline bool Normalize(double& x, double& y)
{
    const double dNorm = Norm(x, y);
    if (dNorm < zTolerance)
        return false;
    x /= dNorm;
    y /= dNorm;
    return true;
}

// Whether x^2 + y^2 is 1 within the tolerance: far off squares are refused before the root is taken.
inline bool IsUnitary(double x, double y, double dTol)
{
    constexpr double kSquareTolFactor = 100.0;
    const double q = x * x + y * y;
    if (std::fabs(q - 1.0) > kSquareTolFactor * dTol)
        return false;
    return std::fabs(std::sqrt(q) - 1.0) < dTol;
}

// atan2(y, x); zUndefined for a vector shorter than the tolerance.
inline double PolarAngle(double x, double y)
{
    if (Norm(x, y) < zTolerance)
        return zUndefined;
    return std::atan2(y, x);
}

// Beyond this sine (or cosine) two directions count as perpendicular (or parallel).
inline constexpr double kSineOne = 0.9999999999;

// The signed angle from (x1, y1) to (x2, y2), in [-pi, pi], for vectors of the given non-zero lengths.
inline double OrientedAngle(double x1, double y1, double x2, double y2, double dLen1, double dLen2)
{
    const double dCross = x1 * y2 - y1 * x2;
    const double s = std::fabs(dCross) / (dLen1 * dLen2);
    double dAngle = s > kSineOne ? zHalfPi : std::asin(s);
    if (x1 * x2 + y1 * y2 < -zTolerance)
        dAngle = zPi - dAngle;
    return dCross > -zTolerance ? dAngle : -dAngle;
}

// The signed angle from (x1, y1) to (x2, y2), in (-pi, pi]; zUndefined for a vector shorter than the
// tolerance. The dot product of a short vector is weighted up so that its direction still counts.
inline double OrientedAngle2(double x1, double y1, double x2, double y2)
{
    constexpr double kShortVector = 1e-5;  // 10^5 x 1e-10
    constexpr double kShortVectorDotFactor = 1000.0;
    const double dCross = x1 * y2 - y1 * x2;
    const double dLen1 = Norm(x1, y1);
    const double dLen2 = Norm(x2, y2);
    if (dLen1 < zTolerance || dLen2 < zTolerance)
        return zUndefined;
    const double s = dCross / (dLen1 * dLen2);
    if (s > kSineOne)
        return zHalfPi;
    if (s < -kSineOne)
        return -zHalfPi;
    const double dAngle = std::asin(s);
    double dDot = x1 * x2 + y1 * y2;
    if (dLen1 < kShortVector || dLen2 < kShortVector)
        dDot *= kShortVectorDotFactor;
    if (dDot < -zTolerance)
        return dCross >= 0.0 ? zPi - dAngle : -zPi - dAngle;
    return dAngle;
}

// The unsigned angle between two vectors of the given non-zero lengths, 0 .. pi. Near parallel, where the
// cosine has lost the angle's digits, it is taken from the sine.
inline double UnsignedAngle(double x1, double y1, double x2, double y2, double dLen1, double dLen2)
{
    constexpr double kAcosBound = 0.999;  // 1 - 10^7 x 1e-10
    const double c = (x1 * x2 + y1 * y2) / dLen2 / dLen1;
    if (c >= -kAcosBound && c <= kAcosBound)
        return std::acos(c);
    const double s = std::fabs((x1 / dLen1) * (y2 / dLen2) - (y1 / dLen1) * (x2 / dLen2));
    const double dAngle = std::asin(std::min(1.0, s));
    return c < -zTolerance ? zPi - dAngle : dAngle;
}

// The vector from one point to another, as a light vector that takes no modification stamp.
template <class A, class B>
Zq2d Vec(const A& from, const B& to)
{
    return Zq2d(to.m_x - from.m_x, to.m_y - from.m_y);
}

}  // namespace ZQ::vec2d
