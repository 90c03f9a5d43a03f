// Where a point lies against the arc, and how far points and lines are from it. Answers are MLine::ELocn codes,
// so strips and intersections treat arcs and segments alike; a straight arc answers as its segment.
#include "generation/Generation.h"

#include <algorithm>
#include <cmath>

#include "geometry2d/primitives/BiNear2DSet.h"
#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/base/VectorMath2D.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

namespace {
// The angle change that a point sees an arc under once it lies between chord and arc.
constexpr double kFullTurn = 6.28318530717958;
// A strict distance refuses points more than half a radius off the circle.
constexpr double kStrictBand = 0.5;
// GetParamForm: the x of the parametric form of a nearest point.
constexpr double kParamFormX = -1.0;
// Above the largest valid coordinate an angle change is undefined.
constexpr double kUndefinedChange = 1e306;

bool IsOnElement(MLine::ELocn eLocn) { return eLocn >= MLine::eLocnInside && eLocn <= MLine::eLocnOnLine; }

// The polar angle a lies within the arc's sweep, its ends exact. S1::InRange takes an angle within zTolerance past
// an end as in range, which is the radius times zTolerance along the circle (1e-5 at a radius of 1e5): a point
// there lies on the circle's continuation, as far from the arc as from that end.
bool WithinSweep(const MArc& arc, double a)
{
    const bool bCcw = arc.GetCurvature() >= 0.0;
    return S1::diff(a, arc.m_dAlpha, bCcw) <= S1::diff(arc.m_dBetta, arc.m_dAlpha, bCcw);
}

// A point of the carrier line of a segment (not of zero length) lies on the segment, its ends within the
// tolerance.
bool IsAlongSegment(const MLine& segment, const Point2D& pt)
{
    const double s = segment.FindPtToLineProjection(pt, nullptr);
    return s >= -zTolerance && s <= segment.GetChordLength() + zTolerance;
}

// |a - b| across the cut at +/- pi.
double AngleGap(double a, double b) { return std::fabs(S1::DiffSigned(a, b)); }

// The candidate pairs of a distance search: the nearest wins; a pair as near as the best but elsewhere makes
// the best not unique.
class NearestPair {
public:
    void Offer(const Point2D& a, const Point2D& b, double dDist)
    {
        if (dDist < m_set.m_dDist - zTolerance) {
            m_set.m_pt[0] = a;
            m_set.m_pt[1] = b;
            m_set.m_dDist = dDist;
            m_set.m_bUnique = true;
        } else if (dDist <= m_set.m_dDist + zTolerance &&
                   (!a.IsSame(&m_set.m_pt[0], zTolerance) || !b.IsSame(&m_set.m_pt[1], zTolerance))) {
            m_set.m_bUnique = false;
        }
    }
    const BiNear2DSet& Get() const { return m_set; }

private:
    BiNear2DSet m_set;
};

// Offers the found pair to the caller's record; the found distance.
double Report(const BiNear2DSet& found, BiNear2DSet* pPair)
{
    if (pPair) {
        pPair->Insert(found.m_pt[0], found.m_pt[1], found.m_dDist);
        if (!found.m_bUnique && std::fabs(pPair->m_dDist - found.m_dDist) <= zTolerance)
            pPair->m_bUnique = false;
    }
    return found.m_dDist;
}
}  // namespace

// --- Location ---

MLine::ELocn MArc::GetPointLocation(const Point2D& p, double dTol) const
{
    return LocateOriented(p, std::max(kArcTolerance, dTol), std::max(zTolerance, dTol));
}

MLine::ELocn MArc::GetPointLocationOriented(const Point2D& p) const
{
    return LocateOriented(p, kArcTolerance, zTolerance);
}

MLine::ELocn MArc::LocateOriented(const Point2D& p, double dBand, double dTol) const
{
    if (IsStraight())
        return MLine::GetPointLocation(p, dTol);
    InitLazy();
    const double d = m_centre.Dist(&p);
    const double r = 1.0 / std::fabs(m_dCurv);
    if (d < r - dBand)
        return m_dCurv > 0.0 ? eLocnLeft : eLocnRight;
    if (d > r + dBand)
        return m_dCurv > 0.0 ? eLocnRight : eLocnLeft;
    const double a = GetPolarAngle(&p);
    const bool bCcw = m_dCurv >= 0.0;
    if (!S1::InRange(a, m_dAlpha, m_dBetta, bCcw))
        return eLocnBeyondQ;
    // An end is a point: a point lies at it within the tolerance as a distance, whether within the sweep or past
    // it. Past an end a point lies on the next arc round the circle: taken as inside, or as at the end by its
    // angle, a side crossing the circle 2e-8 past the end cut this arc there as well as the next one, and the piece
    // cut off ran round the circle the other way. Within the sweep an angle tolerance (1e-7) reached 1e-4 along a
    // circle of radius 1000, far beyond the weld.
    const double dEndTol = std::max(kEndPointTol, dTol);
    if (p.Dist(P) < dEndTol)
        return eLocnAtP;
    if (p.Dist(Q) < dEndTol)
        return eLocnAtQ;
    return WithinSweep(*this, a) ? eLocnInside : eLocnBeyondQ;
}

MLine::ELocn MArc::GetPointLocationUnsig(const Point2D& p) const
{
    if (IsStraight())
        return MLine::GetPointLocation(p, zTolerance);
    InitLazy();
    const double d = m_centre.Dist(&p);
    const double r = 1.0 / std::fabs(m_dCurv);
    const double e = r > 1.0 ? (r - d) / r : r - d;
    if (d < r - zTolerance && e > zTolerance)
        return eLocnLeft;
    const double f = d > 1.0 ? (d - r) / d : d - r;
    if (d > r + zTolerance && f > zTolerance)
        return eLocnRight;
    const double a = GetPolarAngle(&p);
    const bool bCcw = m_dCurv >= 0.0;
    if (!S1::InRange(a, m_dAlpha, m_dBetta, bCcw)) {
        // Off the arc the nearer end in the direction of travel tells beyond Q from before P.
        return S1::diff(a, m_dBetta, bCcw) < S1::diff(m_dAlpha, a, bCcw) ? eLocnBeyondQ : eLocnBeforeP;
    }
    if (AngleGap(a, m_dAlpha) < zTolerance)
        return eLocnAtP;
    if (AngleGap(a, m_dBetta) < zTolerance)
        return eLocnAtQ;
    return eLocnInside;
}

MArc::EArcLocn MArc::ToArcLocn(ELocn eLocn)
{
    switch (eLocn) {
    case eLocnInside:
        return eArcLocnInside;
    case eLocnAtP:
    case eLocnAtQ:
    case eLocnOnLine:
        return eArcLocnAtEnd;
    case eLocnBeforeP:
    case eLocnBeyondQ:
        return eArcLocnBeyondEnd;
    case eLocnLeft:
        return eArcLocnLeft;
    default:
        return eArcLocnOther;
    }
}

bool MArc::InsideCircle(const Point2D& p, bool* pbOnCircle, bool) const
{
    InitLazy();
    const double r = 1.0 / std::fabs(m_dCurv);
    const double d = m_centre.Dist(&p);
    if (pbOnCircle)
        *pbOnCircle = d > r - zTolerance;
    return r + zTolerance > d;
}

bool MArc::IsInSlice(const Point2D& p) const
{
    InitLazy();
    return S1::InRange(GetPolarAngle(&p), m_dAlpha, m_dBetta, IsCcw());
}

bool MArc::Insident(const Point2D& p) const
{
    if (IsStraight())
        return MLine::Insident(p);
    InitLazy();
    if (std::fabs(m_centre.Dist(&p) - 1.0 / std::fabs(m_dCurv)) > zTolerance)
        return false;
    return IsInSlice(p);
}

bool MArc::IsInChordBiangle(const Point2D& p, ELocnChordBiangle* pWhere) const
{
    ELocnChordBiangle eWhere = eBiangleOutside;
    // Far from the origin the chord is only as exact as its rounded ends: a point within that rounding, such as
    // the centre of a half circle, lies on it, as it does on the chord of the other half.
    const double dRounding =
        GetCrossingTolerance(std::max({GetEndMagnitude(), std::fabs(p.m_x), std::fabs(p.m_y)}));
    const ELocn eChord = MLine::GetPointLocation(p, std::max(zTolerance, dRounding / kNearDistFactor));
    bool bOnCircle = false;
    if (eChord == eLocnInside)
        eWhere = eBiangleOnChord;
    else if (eChord == eLocnAtP)
        eWhere = eBiangleAtP;
    else if (eChord == eLocnAtQ)
        eWhere = eBiangleAtQ;
    else if (IsStraight() || !InsideCircle(p, &bOnCircle, false) || !IsInSlice(p))
        eWhere = eBiangleOutside;
    else if (bOnCircle)
        eWhere = WithinSweep(*this, GetPolarAngle(&p)) ? eBiangleOnArc : eBiangleOutside;
    else if ((m_dCurv > 0.0) == (eChord == eLocnRight))
        eWhere = eBiangleInside;
    if (pWhere)
        *pWhere = eWhere;
    return eWhere != eBiangleOutside;
}

double MArc::GetAngleChange2(const Point2D& p, ELocnChordBiangle* pWhere, bool bFlag1, bool bFlag2) const
{
    if (!P || !Q)
        return 0.0;
    ELocnChordBiangle eLocal = eBiangleOutside;
    ELocnChordBiangle& eWhere = pWhere ? *pWhere : eLocal;
    bool bDegenerate = false;
    const double g = MLine::GetAngleChange(*P, *Q, p, bDegenerate, bFlag1, bFlag2);
    if ((bDegenerate || g > kUndefinedChange) && !p.IsSame(P, zTolerance) && !p.IsSame(Q, zTolerance)) {
        eWhere = eBiangleOnChord;
        return g;
    }
    if (g < -kUndefinedChange) {
        eWhere = eBiangleAtP;
        return g;
    }
    const bool bIn = IsInChordBiangle(p, &eWhere);
    if (!bIn || IsStraight())
        return g;
    switch (eWhere) {
    case eBiangleOnArc:
        return m_dCurv > 0.0 ? zPi : -zPi;
    case eBiangleAtP:
    case eBiangleAtQ: {
        Point2D tangent;
        GetTangent(eWhere == eBiangleAtP ? *P : *Q, tangent);
        return (*Q - *P).Angle(tangent);
    }
    default:
        return m_dCurv > 0.0 ? g + kFullTurn : g - kFullTurn;
    }
}

double MArc::GetAngleChange(const Point2D& c, bool& bOnBoundary, bool bFlag1, bool bFlag2) const
{
    ELocnChordBiangle eWhere = eBiangleOutside;
    const double g = GetAngleChange2(c, &eWhere, bFlag1, bFlag2);
    bOnBoundary = eWhere == eBiangleOnArc || eWhere == eBiangleAtP || eWhere == eBiangleAtQ;
    return g;
}

// --- Distance ---

double MArc::Dist(const Point2D& p, Point2D* pOut, bool bParam, bool bStrict) const
{
    InitLazy();
    if (!bParam) {
        // The nearest point itself, the common question, needs no scratch point for a caller that does not want
        // it: the coordinates go to the caller's point, when given, before the distance is read.
        if (IsStraight()) {
            if (GetChordLength() < zTolerance)
                throw new GeometryException("Attempted projection on a zero length arc", kClassName,
                                            "Dist(Point2D&,Point2D*,bool)");
            return MLine::DistSegm(p, pOut);
        }
        const double r = 1.0 / std::fabs(m_dCurv);
        const double d = m_centre.Dist(&p);
        if (bStrict && std::fabs(d - r) > kStrictBand * r)
            return -1.0;
        if (d < zTolerance) {
            // Every point of the circle is as near: P stands for them.
            if (pOut) {
                pOut->m_x = P->m_x;
                pOut->m_y = P->m_y;
            }
            return r;
        }
        const double a = GetPolarAngle(&p);
        if (WithinSweep(*this, a)) {
            const double x = m_centre.m_x + r * std::cos(a);
            const double y = m_centre.m_y + r * std::sin(a);
            if (pOut) {
                pOut->m_x = x;
                pOut->m_y = y;
            }
            return vec2d::Length(x - p.m_x, y - p.m_y);
        }
        if (bStrict)
            return -1.0;
        const Point2D* pEnd = p.Dist(P) <= p.Dist(Q) ? P : Q;
        if (pOut) {
            pOut->m_x = pEnd->m_x;
            pOut->m_y = pEnd->m_y;
        }
        return p.Dist(pEnd);
    }
    // From here on the answer is the parameter form: the nearest point's fraction along the arc.
    Point2D local;
    Point2D& out = pOut ? *pOut : local;
    if (IsStraight()) {
        if (GetChordLength() < zTolerance)
            throw new GeometryException("Attempted projection on a zero length arc", kClassName,
                                        "Dist(Point2D&,Point2D*,bool)");
        const double dLine = GetDistPoint(p, &out, true);
        if (out.m_y < -zTolerance || out.m_y > 1.0 + zTolerance) {
            if (bStrict)
                return -1.0;
            const bool bAtP = out.m_y < 0.0;
            out.m_y = bAtP ? 0.0 : 1.0;
            return p.Dist(bAtP ? P : Q);
        }
        return dLine;
    }

    // The direction of travel: fractions count from P whichever way the arc runs.
    const bool bCcw = IsCcw();
    const double r = 1.0 / std::fabs(m_dCurv);
    const double d = m_centre.Dist(&p);
    if (bStrict && std::fabs(d - r) > kStrictBand * r)
        return -1.0;
    if (d < zTolerance) {
        // Every point of the circle is as near: P stands for them.
        out.m_x = kParamFormX;
        out.m_y = 0.0;
        return r;
    }
    const double a = GetPolarAngle(&p);
    if (S1::InRange(a, m_dAlpha, m_dBetta, bCcw)) {
        const double dSweep = S1::diff(m_dBetta, m_dAlpha, bCcw);
        double dFromP = S1::diff(a, m_dAlpha, bCcw);
        // Within the tolerance beyond either end: the fraction of that end.
        if (dFromP > dSweep)
            dFromP = dFromP - dSweep < z2Pi - dFromP ? dSweep : 0.0;
        out.m_x = kParamFormX;
        out.m_y = dSweep <= zTolerance ? 0.0 : dFromP / dSweep;
        return std::fabs(r - d);
    }
    if (bStrict)
        return -1.0;
    const bool bAtP = p.Dist(P) <= p.Dist(Q);
    out.m_x = kParamFormX;
    out.m_y = bAtP ? 0.0 : 1.0;
    return p.Dist(bAtP ? P : Q);
}

double MArc::Dist(const Point2D& p, Point2D* pOut, bool bParam) const { return Dist(p, pOut, bParam, false); }

double MArc::DistSegm(const Point2D& p, Point2D* pOut) const { return Dist(p, pOut, false); }

double MArc::Dist(const MLine& line, Point2D* pOnArc, Point2D* pOnLine) const
{
    BiNear2DSet pair;
    const double d = GetDist(line, &pair);
    if (pOnArc)
        *pOnArc = pair.m_pt[0];
    if (pOnLine)
        *pOnLine = pair.m_pt[1];
    return d;
}

double MArc::GetDist(const MLine& other, BiNear2DSet* pPair) const
{
    // A straight arc measures as its segment, which hands a curved other the question.
    if (IsStraight())
        return MLine::GetDist(other, pPair);

    // Every candidate is a pair of points on both elements, so the least of them is the distance: the crossings,
    // the pairs along the common normals through the centre, and each end against the other element.
    NearestPair best;
    if (other.GetChordLength() < zTolerance) {
        // A line of no length is its start point.
        Point2D near;
        best.Offer(near, *other.P, DistSegm(*other.P, &near));
        return Report(best.Get(), pPair);
    }
    Circle2D circle;
    GetCircle(circle);
    Point2D crossings[2];
    ELocn aLocns[2];
    // Arcs on one circle meet where an end of one lies on the other: the ends below find that. A segment's
    // crossings with the circle lie on its carrier line by construction; whether they lie on the segment is told
    // by their position along it, which keeps its digits at coordinates where a distance of 1e-10 from the line
    // can no longer be told.
    const bool bStraight = other.IsStraight();
    const int nCrossings = bStraight ? circle.Intersect(other, crossings)
                                     : circle.IntersectCurvedSegment(other, crossings, aLocns);
    for (int i = 0; nCrossings <= 2 && i < nCrossings; ++i) {
        if (bStraight && !IsAlongSegment(other, crossings[i]))
            continue;
        if (IsOnElement(GetPointLocation(crossings[i], zTolerance)))
            best.Offer(crossings[i], crossings[i], 0.0);
    }

    const auto* pArc = dynamic_cast<const MArc*>(&other);
    Circle2D otherCircle;
    if (pArc && pArc->GetCircle(otherCircle)) {
        Point2D v = otherCircle.m_centre - m_centre;
        if (v.Normalize()) {
            for (double s : {1.0, -1.0}) {
                for (double t : {1.0, -1.0}) {
                    const Point2D a = m_centre + (s * circle.m_dRadius) * v;
                    const Point2D b = otherCircle.m_centre + (t * otherCircle.m_dRadius) * v;
                    if (IsOnElement(GetPointLocation(a, zTolerance)) &&
                        IsOnElement(other.GetPointLocation(b, zTolerance)))
                        best.Offer(a, b, a.Dist(&b));
                }
            }
        }
    } else if (!pArc || pArc->IsStraight()) {
        Point2D foot;
        if (other.GetChordLength() >= zTolerance) {
            const double s = other.FindPtToLineProjection(m_centre, &foot);
            Point2D n = foot - m_centre;
            const bool bFootOnSegment = s > -zTolerance && s < other.GetChordLength() + zTolerance;
            if (bFootOnSegment && n.Normalize()) {
                for (double sign : {1.0, -1.0}) {
                    const Point2D a = m_centre + (sign * circle.m_dRadius) * n;
                    if (IsOnElement(GetPointLocation(a, zTolerance)))
                        best.Offer(a, foot, a.Dist(&foot));
                }
            }
        }
    }

    for (const Point2D* pEnd : {P, Q}) {
        Point2D near;
        const double d = other.DistSegm(*pEnd, &near);
        best.Offer(*pEnd, near, d);
    }
    for (const Point2D* pEnd : {other.P, other.Q}) {
        Point2D near;
        const double d = DistSegm(*pEnd, &near);
        best.Offer(near, *pEnd, d);
    }

    return Report(best.Get(), pPair);
}

}  // namespace ZQ
