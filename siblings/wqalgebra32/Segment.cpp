#include "generation/Generation.h"

#include "siblings/wqalgebra32/Segment.h"

#include <algorithm>
#include <utility>

namespace ZQ {

void Segment::Set(const SMat& a, const SMat& b)
{
    m_p[0] = a;
    m_p[1] = b;
}

void Segment::SwapDirection()
{
    std::swap(m_p[0], m_p[1]);
}

double Segment::SquareDistPoint(const SMat& p) const
{
    const SMat d = m_p[1] - m_p[0];
    const double len2 = d.SqNorm();
    const double t = len2 > 0.0 ? std::clamp((p - m_p[0]).ProdScalar(d) / len2, 0.0, 1.0) : 0.0;
    return (m_p[0] + d * t - p).SqNorm();
}

double Segment::SquareDistSegment(const Segment& other) const
{
    // The closest pair of two segments: the unconstrained minimum of |a0 + s d1 - b0 - t d2|^2, clamped into the
    // unit square and re-solved along the clamped edge. Degenerate segments fall back to point distances.
    const SMat d1 = m_p[1] - m_p[0];
    const SMat d2 = other.m_p[1] - other.m_p[0];
    const SMat r = m_p[0] - other.m_p[0];
    const double a = d1.SqNorm();
    const double e = d2.SqNorm();
    const double f = d2.ProdScalar(r);
    constexpr double kTiny = 1e-300;
    if (a <= kTiny && e <= kTiny)
        return r.SqNorm();
    double s = 0.0;
    double t = 0.0;
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0, 1.0);
    } else {
        const double c = d1.ProdScalar(r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0, 1.0);
        } else {
            const double b = d1.ProdScalar(d2);
            const double denom = a * e - b * b;
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
            t = (b * s + f) / e;
            if (t < 0.0) {
                t = 0.0;
                s = std::clamp(-c / a, 0.0, 1.0);
            } else if (t > 1.0) {
                t = 1.0;
                s = std::clamp((b - c) / a, 0.0, 1.0);
            }
        }
    }
    return (m_p[0] + d1 * s - (other.m_p[0] + d2 * t)).SqNorm();
}

}  // namespace ZQ
