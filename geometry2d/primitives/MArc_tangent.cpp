// The arc against lines that touch it: overlaps on one circle, tangency tests and the operations that bend an arc
// until it touches a line or leaves an end in a given direction.
#include "generation/Generation.h"

#include <algorithm>
#include <cmath>

#include "geometry2d/primitives/MArc.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/RangeR1.h"
#include "siblings/wqcore32/RangeS1.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

namespace {

// The angular interval an arc sweeps, counter-clockwise from its lower to its upper polar angle: a clockwise
// arc runs from alpha down to betta.
RangeS1 Sweep(const MArc& arc)
{
    return arc.GetCurvature() > 0.0 ? RangeS1(arc.m_dAlpha, arc.m_dBetta) : RangeS1(arc.m_dBetta, arc.m_dAlpha);
}

}  // namespace

bool MArc::GetCollinearRange(const MLine& l, RangeR1& r) const
{
    const auto* pOther = dynamic_cast<const MArc*>(&l);
    if (IsStraight() || !pOther || pOther->IsStraight() || !InitLazy() || !pOther->InitLazy())
        return false;
    // The other's ends as seen from this arc's centre, not from its own: the centre of a short arc cut from a
    // circle lies far off the circle's (by the radius over the half chord times the rounding of its ends), and the
    // angles about it would place its ends off this arc's points by as much.
    const double a = GetPolarAngle(pOther->P);
    const double b = GetPolarAngle(pOther->Q);
    RangeS1 common = pOther->GetCurvature() > 0.0 ? RangeS1(a, b) : RangeS1(b, a);
    if (!common.Intersect(Sweep(*this)) || common.IsEmpty())
        return false;
    // Arc-length positions from P in the direction of travel, whichever way the arc runs. A limit that rounding
    // puts just behind P would measure almost a full turn: it is P.
    const double dSweep = S1::diff(m_dBetta, m_dAlpha, IsCcw());
    const auto position = [&](double x) {
        const double d = S1::diff(x, m_dAlpha, IsCcw());
        return d > dSweep + kArcTolerance ? 0.0 : d / std::fabs(m_dCurv);
    };
    const double from = position(common.GetA());
    const double to = position(common.GetB());
    r.Set(std::min(from, to), std::max(from, to));
    return true;
}

bool MArc::IsTangential(const MLine& l) const
{
    if (IsStraight()) {
        if (l.GetType2() == eTypeArc && !l.IsStraight())
            return static_cast<const MArc&>(l).IsTangential(*this);
        return IsCollinear(l);
    }
    if (!l.P || GetPointLocation(*l.P, zTolerance) > eLocnOnLine)
        return false;
    Point2D d;
    if (!l.GetDir(d, true))
        return false;
    return (*l.P - m_centre).IsOrtho(d, zTolerance);
}

MArc::ETouch MArc::TouchLine(const MLine& l, Point2D* pTouch)
{
    const double h = 0.5 * GetChordLength();
    if (h < zTolerance)
        return eTouchNone;
    Point2D u;
    Point2D v;
    if (!GetDir(u, true) || !l.GetDir(v, true))
        return eTouchNone;
    double t = u.Angle(v);
    MLine chord(P, Q);
    if (std::fabs(t - zHalfPi) < zTolerance) {
        // Perpendicular to the chord: only through an end, which the arc then touches.
        if (chord.IntersectSeg(l, nullptr, nullptr) < 1)
            return eTouchNone;
        for (Point2D* pEnd : {P, Q}) {
            if (l.Insident(*pEnd)) {
                if (pTouch)
                    *pTouch = *pEnd;
                return eTouchAtEnd;
            }
        }
        return eTouchNone;
    }
    if (t > zHalfPi + zTolerance)
        t = std::fabs(zPi - t);
    Point2D pts[2];
    const int n = chord.Intersect(l, pts);
    if (n > 1)
        return eTouchOnChord;
    Point2D mid;
    mid.Combine(*P, *Q, 0.5);
    if (n == 1) {
        const Point2D& x = pts[0];
        if (chord.GetPointLocation(x, zTolerance) <= eLocnInside)
            return eTouchNone;
        const double d1 = x.Dist(P);
        const double d2 = x.Dist(Q);
        const double m = 0.5 * (d1 + d2);
        // E is the tangent's length from X to any circle through P and Q; R the radius of the one touching l.
        const double e = std::sqrt(d1 * d2);
        const double r = (m / std::cos(t) - e) / std::tan(t);
        if (r < h - zTolerance)
            return eTouchNone;
        Point2D foot;
        l.FindPtToLineProjection(mid, &foot);
        // The arc bulges towards l: to the left of the chord for a negative curvature.
        const double k = chord.GetPointLocation(foot, zTolerance) == eLocnLeft ? -1.0 / r : 1.0 / r;
        SetCurvMin(k);
        Point2D toward = foot - x;
        toward.Normalize();
        const Point2D touch = x + e * toward;
        // The touching point may lie on the long arc of the circle: the centre goes to the side that has it.
        if (!Init(true) || GetPointLocation(touch, kArcTolerance) > eLocnOnLine)
            Init(false);
        if (pTouch)
            *pTouch = touch;
        return eTouchDone;
    }
    // Parallel: the arc passes through the point of l opposite the chord's middle.
    Point2D footP;
    Point2D footQ;
    l.FindPtToLineProjection(*P, &footP);
    l.FindPtToLineProjection(*Q, &footQ);
    Point2D d;
    d.Combine(footP, footQ, 0.5);
    if (Modify(d, true) < eModsNone) {
        const double k = chord.GetPointLocation(d, zTolerance) == eLocnLeft ? -1.0 / h : 1.0 / h;
        SetCurvMin(k);
        if (pTouch) {
            InitSafe(true);
            GetPoint(0.5, d);
        }
    }
    if (pTouch)
        *pTouch = d;
    return eTouchDone;
}

bool MArc::MakeTangent(const MLine& l, double a, double b)
{
    Point2D n;
    if (!l.P || !l.GetNormal(n) || IsStraight())
        return false;
    m_centre = *l.P + (1.0 / m_dCurv) * n;
    double g = std::atan2(n.m_y, n.m_x);
    if (m_dCurv > 0.0)
        g -= zPi;
    const double s = m_dCurv < 0.0 ? -1.0 : 1.0;
    SetAlpha(s * a + g);
    SetBetta(s * b + g);
    m_bInitialised = true;
    return true;
}

void MArc::MakeTangentAtEnd(const Point2D& dir, bool bAtStart, bool)
{
    Point2D* pEnd = bAtStart ? P : Q;
    Point2D chordDir;
    if (!GetDir(chordDir, true))
        return;
    Point2D normalDir;
    normalDir.MakeOrtho(dir, true);
    Point2D normalEnd = *pEnd + normalDir;
    MLine normal(pEnd, &normalEnd);
    Point2D mid;
    mid.Combine(*P, *Q, 0.5);
    Point2D bisectorDir;
    bisectorDir.MakeOrtho(chordDir, true);
    Point2D bisectorEnd = mid + bisectorDir;
    MLine bisector(&mid, &bisectorEnd);
    Point2D pts[2];
    if (normal.Intersect(bisector, pts) != 1) {
        m_dCurv = 0.0;
        m_bInitialised = true;
        return;
    }
    const double c = bAtStart ? dir.CrossProd(chordDir) : chordDir.CrossProd(dir);
    if (std::fabs(c) < zTolerance) {
        m_dCurv = 0.0;
        m_bInitialised = true;
        return;
    }
    m_centre = pts[0];
    const double k = 1.0 / m_centre.Dist(P);
    m_dCurv = c > zTolerance ? k : -k;
    SetSweepAngle();
    m_bInitialised = true;
}

}  // namespace ZQ
