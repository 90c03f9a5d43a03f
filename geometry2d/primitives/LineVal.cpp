/*
 * Evaluates the straight line through two points held by value: coordinates, slope, extent, normal
 * and length. Results are computed from P and Q on each call, so moving an end needs no update
 * step.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/LineVal.h"

#include <algorithm>
#include <cmath>

#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

LineVal::LineVal(const Point2D& p, const Point2D& q)
{
    SetP(p);
    SetQ(q);
}

LineVal* LineVal::CreateLine(const Point2D& p, const Point2D& q) { return new LineVal(p, q); }

LineVal* LineVal::CreateLine(double a, double b) { return CreateLine(a, b, 0.0); }

LineVal* LineVal::CreateLine(double a, double b, double c) { return new LineVal(Point2D(a, c), Point2D(b, c)); }

void LineVal::SetP(double x, double y)
{
    m_ptP.m_x = x;
    m_ptP.m_y = y;
}

void LineVal::SetQ(double x, double y)
{
    m_ptQ.m_x = x;
    m_ptQ.m_y = y;
}

void LineVal::GetDir(Point2D& out, bool bNormalise) const
{
    out = m_ptQ - m_ptP;
    if (bNormalise)
        out.Normalize();
}

double LineVal::GetLength() const { return m_ptP.Dist(&m_ptQ); }

BYTE LineVal::GetProjectableAxis() const
{
    // A tie goes to x, as do coinciding points.
    return std::fabs(m_ptQ.m_x - m_ptP.m_x) >= std::fabs(m_ptQ.m_y - m_ptP.m_y) ? 0 : 1;
}

double LineVal::GetValAt(double v, BYTE nAxis) const
{
    const int a = nAxis == 0 ? 0 : 1;
    const int o = 1 - a;
    const double d = m_ptQ[a] - m_ptP[a];
    if (std::fabs(d) < zTolerance)
        return zUndefined;
    // From P (1, 2) to Q (5, 10), v = 3 on axis 0 gives 2 + 2 * 8 / 4 = 6. Values outside the ends
    // extrapolate.
    return m_ptP[o] + (v - m_ptP[a]) * (m_ptQ[o] - m_ptP[o]) / d;
}

double LineVal::GetValAt(double x) const { return GetValAt(x, 0); }

double LineVal::GetDerivativeAt(double) const
{
    const double dx = m_ptQ.m_x - m_ptP.m_x;
    if (std::fabs(dx) < zTolerance)
        return zUndefined;
    return (m_ptQ.m_y - m_ptP.m_y) / dx;
}

void LineVal::GetNormalNatural(float, float* pOut) const
{
    // This is Q - P turned by 90 degrees: (4, 8) becomes (-8, 4). The caller provides room for two
    // floats.
    pOut[0] = static_cast<float>(m_ptP.m_y - m_ptQ.m_y);
    pOut[1] = static_cast<float>(m_ptQ.m_x - m_ptP.m_x);
}

double LineVal::GetMaxVal(int nAxis) const { return std::max(m_ptP.Get(nAxis), m_ptQ.Get(nAxis)); }

double LineVal::GetMinVal(int nAxis) const { return std::min(m_ptP.Get(nAxis), m_ptQ.Get(nAxis)); }

// Here a and b are fractions of the line: 0.25 to 0.75 of length 10 is 5, and b below a gives a
// negative result.
double LineVal::GetLength(double a, double b) const { return (b - a) * GetLength(); }

}  // namespace ZQ
