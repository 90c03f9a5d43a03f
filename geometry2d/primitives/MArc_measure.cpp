// Points, measures and sampling of the arc: polar form about the centre, points by parameter, lengths and areas,
// tangents and normals, the arc as the graph of a function, extents, the axial profile and sampling.
#include "generation/Generation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/base/Range2D.h"
#include "geometry2d/base/RangeR12D.h"
#include "platform/afx/CString.h"
#include "siblings/wqcore32/DoubleWQ.h"
#include "siblings/wqcore32/Range.h"
#include "siblings/wqcore32/RangeR1.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

namespace {
// GetPoint of an arc without a centre still answers its ends: t within this of 0 or 1.
constexpr double kNearOne = 0.9999999999;
// Sampling needs a chord of at least this (10^8 x 1e-10).
constexpr double kMinSampleChord = 0.01;
// The axial profile is defined from just off the axis to just beyond the section's end.
constexpr double kProfileMargin = 1e-6;
constexpr const char* kProfileRangeText = " CCircAxialSect::Profile(x): x out of section range";
constexpr const char* kProfileDeterminantText = "CCircAxialSect::Profile(): Negative determinant ";

// The count of samples must fit an int with room for the end.
bool IsSampleCountValid(double dCount) { return dCount < std::numeric_limits<int>::max() - 1; }
}  // namespace

// --- Polar form about the centre ---

double MArc::GetPolarAngle(const Point2D* p) const
{
    if (!p)
        return 0.0;
    return S1::Factorize(std::atan2(p->m_y - m_centre.m_y, p->m_x - m_centre.m_x));
}

double MArc::GetPolarRadius(const Point2D* p) const { return p ? m_centre.Dist(p) : 0.0; }

void MArc::PolarPoint(double a, Point2D& p) const
{
    const double r = 1.0 / std::fabs(m_dCurv);
    p.m_x = m_centre.m_x + r * std::cos(a);
    p.m_y = m_centre.m_y + r * std::sin(a);
}

bool MArc::GetPointPolar(double a, double* xy) const
{
    Point2D p;
    const bool bOnArc = GetPointPolar(a, p);
    p.CopyDataTo(xy);
    return bOnArc;
}

bool MArc::GetPointPolar(double a, Point2D& p) const
{
    InitLazy();
    PolarPoint(a, p);
    return S1::InRange(a, m_dAlpha, m_dBetta, IsCcw());
}

// --- Points at a parameter ---

void MArc::GetPoint(double t, double* xy) const
{
    if (*P == *Q) {
        P->CopyDataTo(xy);
        return;
    }
    if (IsStraight()) {
        MLine::GetPoint(t, xy);
        return;
    }
    if (InitLazy()) {
        GetPointPolar(S1::GetSegmentPoint(m_dAlpha, m_dBetta, t, IsCcw()), xy);
        return;
    }
    if (t > kNearOne)
        Q->CopyDataTo(xy);
    else if (t < zTolerance)
        P->CopyDataTo(xy);
    else
        throw new GeometryException("Invalid Arc", kClassName, "GetPoint(double,double*)");
}

void MArc::GetPoint(double t, Point2D& p) const
{
    double xy[2];
    GetPoint(t, xy);
    p.m_x = xy[0];
    p.m_y = xy[1];
}

double MArc::NaturalParamToPolarAngle(double s) const
{
    if (IsStraight())
        return 0.0;
    InitLazy();
    return s / (1.0 / m_dCurv) + m_dAlpha;
}

double MArc::PolarAngleToNaturalParam(double a) const
{
    if (IsStraight())
        return 0.0;
    InitLazy();
    return (a - m_dAlpha) / m_dCurv;
}

double MArc::GetPointPosition(const Point2D& p) const
{
    if (IsStraight())
        return MLine::GetPointPosition(p);
    InitLazy();
    const double d = S1::diff(GetPolarAngle(&p), m_dAlpha, m_dCurv > -zTolerance);
    const double c = GetCentralAngle();
    return std::fabs(c) < zTolerance ? 0.0 : std::fabs(d / c);
}

double MArc::GetArcLength(const Point2D& a, const Point2D& b) const
{
    if (IsStraight())
        return GetNatParam(b) - GetNatParam(a);
    InitLazy();
    return (GetPolarAngle(&b) - GetPolarAngle(&a)) / m_dCurv;
}

// --- Lengths and areas ---

double MArc::GetLength() const
{
    if (*P == *Q)
        return 0.0;
    if (IsStraight())
        return MLine::GetLength();
    return std::fabs(GetCentralAngle() / m_dCurv);
}

double MArc::GetLength(double t0, double t1) const
{
    if (IsStraight())
        return MLine::GetLength(t0, t1);
    return (t1 - t0) * GetLength();
}

double MArc::GetChordArea() const
{
    if (std::fabs(m_dCurv) <= zTolerance)
        return zUndefined;
    const double dHalf = std::fabs(GetCentralAngle()) / 2.0;
    const double r = 1.0 / std::fabs(m_dCurv);
    return dHalf * r * r - std::sin(dHalf) * r * std::cos(dHalf) * r;
}

double MArc::GetSliceArea() const
{
    if (m_dCurv <= zTolerance)
        return zUndefined;
    return 0.5 * GetCentralAngle() / (m_dCurv * m_dCurv);
}

double MArc::GetDeviation() const
{
    if (IsStraight())
        return 0.0;
    const double r = GetRadius();
    // With the centre known the arc may be the longer one over its chord, whose sagitta exceeds the radius.
    if (InitLazy())
        return r * (1.0 - std::cos(GetCentralAngle() / 2.0));
    const double h = GetChordLength() / 2.0;
    return r - std::sqrt(std::max(r * r - h * h, 0.0));
}

// --- Tangents and normals ---

void MArc::GetNormal(const Point2D& p, Point2D& n) const
{
    if (IsStraight()) {
        MLine::GetNormal(n);
        return;
    }
    InitLazy();
    n = p - m_centre;
}

void MArc::GetTangent(const Point2D& p, Point2D& d) const
{
    Point2D n;
    GetNormal(p, n);
    d.MakeOrtho(n, m_dCurv > 0.0);
    d.Normalize();
}

void MArc::GetTangentAt(const MLine& line, const Point2D& p, Point2D& d)
{
    if (const auto* pArc = dynamic_cast<const MArc*>(&line))
        pArc->GetTangent(p, d);
    else
        line.GetDir(d, true);
}

bool MArc::GetNormalNatural(double t, double* n) const
{
    if (IsStraight())
        return MLine::GetNormalNatural(t, n);
    InitLazy();
    Point2D at;
    GetPoint(t, at);
    Point2D u = at - m_centre;
    if (!u.Normalize())
        return false;
    // The left of the direction of travel: towards the centre counter-clockwise, away from it clockwise.
    if (m_dCurv > 0.0)
        u *= -1.0;
    u.CopyDataTo(n);
    return true;
}

bool MArc::GetNormalNatural(double t, Point2D& n) const
{
    double xy[2];
    if (!GetNormalNatural(t, xy))
        return false;
    n.m_x = xy[0];
    n.m_y = xy[1];
    return true;
}

bool MArc::GetTangentAt(double t, Point2D& d) const
{
    Point2D n;
    if (!GetNormalNatural(t, n))
        return false;
    d.MakeOrtho(n, false);
    return !d.IsZero(0.0);
}

// --- The arc as the graph y(x) ---

bool MArc::IsProjectable(int nAxis) const
{
    if (nAxis != 0 && nAxis != 1)
        return true;
    if (!InitLazy())
        return false;
    if (IsStraight()) {
        Point2D d;
        GetDir(d, true);
        return std::fabs(d.Get(nAxis)) > zTolerance;
    }
    const auto inside = [this](double a) { return S1::InOpenRange(a, m_dAlpha, m_dBetta, IsCcw()); };
    if (nAxis == 0)
        return !inside(0.0) && !inside(zPi);
    return !inside(zHalfPi) && !inside(-zHalfPi);
}

EModsResult MArc::MakeProjectable(int nAxis)
{
    if (nAxis != 0)
        return eModsNotPossible;
    if (IsProjectable(0))
        return eModsNone;
    const double m = MLine::GetDerivativeAt(P->m_x);
    double a = 2.0 * (zHalfPi - std::fabs(std::atan2(m, 1.0)));
    if (m_dCurv < 0.0)
        a = -a;
    const double dBefore = m_dCurv;
    SetCentralAngle(a, false);
    return std::fabs(m_dCurv - dBefore) > zTolerance ? eModsChanged : eModsNone;
}

double MArc::GetValAt(double x) const
{
    if (IsStraight())
        return MLine::GetValAt(x);
    InitLazy();
    if (!IsProjectable(0))
        throw new GeometryException("Unprojectable arc", kClassName, "GetValAt(double)");
    // The upper half for arcs bulging to the left of the chord, read from left to right.
    return GetValAt2(x, (m_dCurv <= 0.0) != (P->m_x > Q->m_x));
}

double MArc::GetValAt2(double x, bool bUpper) const
{
    if (IsStraight())
        return MLine::GetValAt(x);
    InitLazy();
    const double dx = x - m_centre.m_x;
    const double b = 1.0 / (m_dCurv * m_dCurv) - dx * dx;
    if (b < -zTolerance)
        throw new GeometryException("Invalid arc", kClassName, "GetValAt(double)");
    if (b <= 0.0)
        return m_centre.m_y;
    const double s = std::sqrt(b);
    return bUpper ? m_centre.m_y + s : m_centre.m_y - s;
}

double MArc::GetDerivativeAt(double x) const
{
    if (IsStraight())
        return MLine::GetDerivativeAt(x);
    const double y = GetValAt(x);
    const double vx = x - m_centre.m_x;
    const double vy = y - m_centre.m_y;
    if (std::fabs(vy) < zTolerance)
        return vx < -zTolerance ? zUndefined : -zUndefined;
    return -vx / vy;
}

// --- Extents ---

double MArc::GetMaxVal(int nAxis, double* pOther) const
{
    if (IsStraight())
        return MLine::GetMaxVal(nAxis, pOther);
    if (!InitLazy()) {
        if (GetChordLength() < kArcTolerance) {
            if (pOther)
                *pOther = P->Get(1 - nAxis);
            return P->Get(nAxis);
        }
        if (pOther)
            *pOther = -zUndefined;
        return -zUndefined;
    }
    const double r = 1.0 / std::fabs(m_dCurv);
    const double dTop = nAxis == 0 ? 0.0 : zHalfPi;
    if ((nAxis == 0 || nAxis == 1) && S1::InRange(dTop, m_dAlpha, m_dBetta, IsCcw())) {
        if (pOther)
            *pOther = m_centre.Get(1 - nAxis);
        return m_centre.Get(nAxis) + r;
    }
    return MLine::GetMaxVal(nAxis, pOther);
}

double MArc::GetMinVal(int nAxis, double* pOther) const
{
    if (IsStraight())
        return MLine::GetMinVal(nAxis, pOther);
    if (!InitLazy()) {
        if (GetChordLength() < kArcTolerance) {
            if (pOther)
                *pOther = P->Get(1 - nAxis);
            return P->Get(nAxis);
        }
        if (pOther)
            *pOther = zUndefined;
        return zUndefined;
    }
    const double r = 1.0 / std::fabs(m_dCurv);
    const double dBottom = nAxis == 0 ? zPi : -zHalfPi;
    if ((nAxis == 0 || nAxis == 1) && S1::InRange(dBottom, m_dAlpha, m_dBetta, IsCcw())) {
        if (pOther)
            *pOther = m_centre.Get(1 - nAxis);
        return m_centre.Get(nAxis) - r;
    }
    return MLine::GetMinVal(nAxis, pOther);
}

void MArc::GetRange(int nAxis, Range& r) const { GetRangeR1(nAxis, r); }

void MArc::GetRangeR1(int nAxis, RangeR1& r) const { r.Set(GetMinVal(nAxis, nullptr), GetMaxVal(nAxis, nullptr)); }

void MArc::GetRange(Range2D& r) const
{
    GetRange(0, r[0]);
    GetRange(1, r[1]);
}

void MArc::GetRangeR1(RangeR12D& r) const
{
    GetRangeR1(0, r.m_range[0]);
    GetRangeR1(1, r.m_range[1]);
}

double MArc::GetProj(int nAxis) const
{
    const int i = nAxis == 1 ? 0 : 1;
    InitLazy();
    if (std::fabs(m_dCurv) < zTolerance)
        return std::fabs(Q->Get(i) - P->Get(i));
    return GetMaxVal(i, nullptr) - GetMinVal(i, nullptr);
}

double MArc::GetMaxDimens() const { return std::max(GetProj(1), GetProj(2)); }

double MArc::GetAxialWidth() const { return std::min(std::fabs(P->m_y), std::fabs(Q->m_y)) + GetProj(2); }

double MArc::Profile(double x) const
{
    InitLazy();
    const double w = Q->m_x - P->m_x;
    if (x < kProfileMargin || x > w + kProfileMargin)
        throw CString(kProfileRangeText);
    if (std::fabs(m_dCurv) < zTolerance)
        return MLine::GetValAt(x);
    const double dx = m_centre.m_x - x;
    const double d = 1.0 / (m_dCurv * m_dCurv) - dx * dx;
    // A rounding below zero at the circle's extreme abscissa is the extreme itself.
    if (d < -zTolerance)
        throw CString(kProfileDeterminantText);
    // The half of the circle on which the arc lies, as GetValAt chooses it.
    return GetValAt2(x, m_dCurv <= 0.0);
}

// --- Sampling ---

void MArc::GetSamplePoint(int i, int n, Point2D& at) const
{
    // The ends are the arc's own points, not their polar images.
    if (i == 0)
        at.Set(P->m_x, P->m_y);
    else if (i == n)
        at.Set(Q->m_x, Q->m_y);
    else
        GetPoint(static_cast<double>(i) / n, at);
}

bool MArc::Sample(double dStep, CArray<double, double>& params) const
{
    if (dStep <= zTolerance || GetChordLength() < kMinSampleChord)
        return false;
    InitLazy();
    const double dCount = GetLength() / dStep;
    if (!IsSampleCountValid(dCount))
        return false;
    const int n = static_cast<int>(dCount) + 1;
    params.SetSize(n + 1);
    for (int i = 0; i <= n; ++i) {
        Point2D at;
        GetSamplePoint(i, n, at);
        params[i] = at.m_x;
    }
    return true;
}

void MArc::Sample2D(double dStep, bool bSkipFirst, bool bSkipLast, CArray<double, double>& coords) const
{
    if (dStep <= zTolerance)
        return;
    // Too short to subdivide, the arc is still the corners it joins.
    if (GetChordLength() < kMinSampleChord) {
        SampleEnds(bSkipFirst, bSkipLast, coords);
        return;
    }
    InitLazy();
    const double dLength = GetLength();
    if (!IsSampleCountValid(dLength / dStep))
        return;
    const int n = std::max(DoubleWQ::Ceil(dLength, dStep), 1);
    const int nPoints = n - 1 + (bSkipFirst ? 0 : 1) + (bSkipLast ? 0 : 1);
    coords.SetSize(2 * nPoints);
    int k = 0;
    for (int i = 0; i <= n; ++i) {
        if ((i == 0 && bSkipFirst) || (i == n && bSkipLast))
            continue;
        Point2D at;
        GetSamplePoint(i, n, at);
        coords[k++] = at.m_x;
        coords[k++] = at.m_y;
    }
}

void MArc::SampleDeviation(double dDeviation, bool bSkipFirst, bool bSkipLast,
                           CArray<double, double>& coords) const
{
    Circle2D circle;
    // A deviation within the tolerance subdivides nothing, yet the arc still joins its corners.
    if (!(dDeviation > zTolerance) || IsStraight() || !GetCircle(circle)) {
        SampleEnds(bSkipFirst, bSkipLast, coords);
        return;
    }
    // No sample is placed finer than its coordinates are rounded: a deviation below that would ask for a step
    // the circle cannot tell from none, or for hundreds of millions of points that differ in rounding only.
    const double dFinest = GetCrossingTolerance(circle.GetMagnitude());
    Sample2D(circle.ChordDeviationToArcLength(std::max(dDeviation, dFinest)), bSkipFirst, bSkipLast, coords);
}

}  // namespace ZQ
