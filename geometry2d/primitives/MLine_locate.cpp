// Where a point or another line element lies relative to a segment, projections, and distances. The tolerances
// are part of the contract: callers compare the location codes, not coordinates.
#include "generation/Generation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "geometry2d/primitives/BiNear2DSet.h"
#include "geometry2d/base/Geom2dConst.h"
#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/base/VectorMath2D.h"
#include "geometry2d/primitives/Point2DInfo.h"
#include "geometry2d/base/QVPtrList.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/RangeR1.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

namespace {
// The geometry below works on light vectors: a Point2D is an element that takes a modification stamp when it is
// made, which the inner loops of distance and location cannot afford for their scratch values.

// The unit direction from P to Q; false, the direction left unnormalised, for a zero-length segment.
bool UnitDir(const MLine& line, Zq2d& d)
{
    d = vec2d::Vec(*line.P, *line.Q);
    return d.Normalise();
}

// The position of pt's projection on the carrier line, measured from P, and its foot; false for a zero-length
// segment.
template <class Pt>
bool Project(const MLine& line, const Pt& pt, double& s, Zq2d& foot)
{
    Zq2d d;
    if (!UnitDir(line, d))
        return false;
    s = vec2d::Vec(*line.P, pt).Prod(d);
    foot.Set(line.P->m_x + s * d.m_x, line.P->m_y + s * d.m_y);
    return true;
}

void SetCoordinates(Point2D* pPoint, const Zq2d& v)
{
    if (pPoint) {
        pPoint->m_x = v.m_x;
        pPoint->m_y = v.m_y;
    }
}

Zq2d Coordinates(const Point2D& p) { return Zq2d(p.m_x, p.m_y); }

template <class A, class B>
double Distance(const A& a, const B& b)
{
    return vec2d::Length(b.m_x - a.m_x, b.m_y - a.m_y);
}

// The distance from pt to the carrier line of P -> Q and its foot; a segment shorter than the tolerance stands
// for its start point. GetDistPoint and the near case of GetPointLocation share it, inline.
inline double DistToCarrier(const Point2D& p, const Point2D& q, const Point2D& pt, Zq2d* pFoot, double* pT)
{
    const double dx = q.m_x - p.m_x;
    const double dy = q.m_y - p.m_y;
    const double dLength = vec2d::Length(dx, dy);
    double t = 0.0;
    double fx = p.m_x;
    double fy = p.m_y;
    if (dLength >= zTolerance) {
        t = ((pt.m_x - p.m_x) * dx + (pt.m_y - p.m_y) * dy) / (dLength * dLength);
        fx = p.m_x + t * dx;
        fy = p.m_y + t * dy;
    }
    if (pFoot)
        pFoot->Set(fx, fy);
    if (pT)
        *pT = t;
    return vec2d::Length(pt.m_x - fx, pt.m_y - fy);
}

// Where the point at the natural position s lies on the carrier line of a segment of length L, the ends told
// within dTol; near both ends of a very short segment the point is at Q. Differences are compared rather than
// shifted limits, which at large coordinates round onto s itself.
MLine::ELocn LocateParam(double s, double dLength, double dTol = zTolerance)
{
    if (s - dLength > dTol)
        return MLine::eLocnBeyondQ;
    if (s < -dTol)
        return MLine::eLocnBeforeP;
    if (std::fabs(dLength - s) <= dTol)
        return MLine::eLocnAtQ;
    if (s <= dTol)
        return MLine::eLocnAtP;
    return MLine::eLocnInside;
}

// Whether the relative position t on a segment of direction d lies beyond an end by more than four times the
// tolerance, told from squares without the root and the division: the margin is far above their rounding, so
// the tolerance test of FindCrossing refuses every such position too.
bool IsClearlyOffEnds(double t, const Zq2d& d)
{
    constexpr double kFarSq = 16.0 * zTolerance * zTolerance;
    const double e = t < 0.0 ? t : t - 1.0;
    return (t < 0.0 || t > 1.0) && e * e * (d.m_x * d.m_x + d.m_y * d.m_y) > kFarSq;
}

// The crossing of two segments whose carrier lines cross, when it lies on both within the tolerance.
bool FindCrossing(const MLine& a, const MLine& b, Zq2d& crossing)
{
    const Zq2d da = vec2d::Vec(*a.P, *a.Q);
    const Zq2d db = vec2d::Vec(*b.P, *b.Q);
    const double dDenom = da.CrossProd(db);
    // Directions whose unit vectors differ in the last bit can still have a cross product of exactly zero:
    // such carriers do not cross, and the division below would give no number at all.
    if (dDenom == 0.0)
        return false;
    const Zq2d w = vec2d::Vec(*a.P, *b.P);
    const double ta = w.CrossProd(db) / dDenom;
    const double tb = w.CrossProd(da) / dDenom;
    // Strictly inside both, the tolerances cannot refuse the crossing; clearly off either, they cannot accept it.
    if (!(ta > 0.0 && ta < 1.0 && tb > 0.0 && tb < 1.0)) {
        if (IsClearlyOffEnds(ta, da) || IsClearlyOffEnds(tb, db))
            return false;
        const double dTolA = zTolerance / vec2d::Norm(da.m_x, da.m_y);
        const double dTolB = zTolerance / vec2d::Norm(db.m_x, db.m_y);
        if (ta < -dTolA || ta > 1.0 + dTolA || tb < -dTolB || tb > 1.0 + dTolB)
            return false;
    }
    crossing.Set(a.P->m_x + ta * da.m_x, a.P->m_y + ta * da.m_y);
    return true;
}

// How far the rounding of a point the two lines share, at the crossing tolerance of their coordinates, may turn
// their tangents there: each turns by that tolerance over its lever, the radius of an arc or the chord of a
// segment. Only where that rounding exceeds the tolerance, as for crossings: below it the point holds within the
// tolerance, and short elements meet at the angles their ends give. 0 there.
double TangentRounding(const MLine& a, const MLine& b)
{
    double dMagnitude = 0.0;
    double dTurn = 0.0;
    for (const MLine* l : {&a, &b}) {
        const double k = std::fabs(l->GetCurvature());
        const bool bCurved = k >= zTolerance;
        const double dLever = bCurved ? 1.0 / k : l->GetChordLength();
        // An arc's centre lies a radius from its ends.
        dMagnitude = std::max(dMagnitude, l->GetEndMagnitude() + (bCurved ? dLever : 0.0));
        dTurn += dLever > 0.0 ? 1.0 / dLever : 0.0;
    }
    const double dRounding = MLine::GetCrossingTolerance(dMagnitude);
    return dRounding > zTolerance ? dRounding * dTurn : 0.0;
}

// Point2D::IsValid, with the cartesian case (no angle to check) inline.
inline bool IsValidEnd(const Point2D& p)
{
    if (!p.m_bCartesian)
        return p.IsValid();
    return !(std::fabs(p.m_x) > zUnlimited || std::fabs(p.m_y) > zUnlimited);
}

// The orientation of two carrier lines. The unit directions are collinear only when their cross product is
// exactly zero; a cross product of the unnormalised directions well above its rounding (16 units), and above
// 1e-100 of the lengths' product so that no normalised product is subnormal, cannot normalise to zero.
MLine::ELineOrient InfLineOrientation(const MLine& a, const MLine& b)
{
    const double dx = a.Q->m_x - a.P->m_x;
    const double dy = a.Q->m_y - a.P->m_y;
    const double ex = b.Q->m_x - b.P->m_x;
    const double ey = b.Q->m_y - b.P->m_y;
    {
        constexpr double kSideMargin = 16.0 * segm::kUnitRoundoff;
        constexpr double kMinLengthSq = 4.0 * zTolerance * zTolerance;
        constexpr double kMinSineSq = 1e-200;
        const double p = dx * ey;
        const double q = dy * ex;
        const double x = p - q;
        const double dLengthSqA = dx * dx + dy * dy;
        const double dLengthSqB = ex * ex + ey * ey;
        if (dLengthSqA > kMinLengthSq && dLengthSqA < segm::kSafeLarge && dLengthSqB > kMinLengthSq &&
            dLengthSqB < segm::kSafeLarge && std::fabs(x) > kSideMargin * (std::fabs(p) + std::fabs(q)) &&
            x * x > kMinSineSq * dLengthSqA * dLengthSqB)
            return MLine::eOrientCrossing;
    }
    Zq2d d(dx, dy);
    Zq2d e(ex, ey);
    if (!d.Normalise() || !e.Normalise())
        return MLine::eOrientUndef;
    if (!d.IsCollinear(e, 0.0))
        return MLine::eOrientCrossing;
    const MLine::ELocn eLocn = a.GetPointLocation(*b.P, zTolerance);
    return eLocn >= MLine::eLocnInside && eLocn <= MLine::eLocnBeyondQ ? MLine::eOrientSameLine
                                                                        : MLine::eOrientParallel;
}
}  // namespace

double MLine::FindPtToLineProjection(const Point2D& pt, Point2D* pFoot) const
{
    double s = 0.0;
    Zq2d foot;
    if (!Project(*this, pt, s, foot))
        throw new GeometryException(kMsgZeroLengthProjection, kClassName, kFnProjection);
    SetCoordinates(pFoot, foot);
    return s;
}

double MLine::GetPointPosition(const Point2D& pt) const
{
    const double dLength = GetChordLength();
    if (dLength < zTolerance)
        return 0.0;
    return vec2d::Vec(*P, pt).Prod(vec2d::Vec(*P, *Q)) / (dLength * dLength);
}

double MLine::GetNatParam(const Point2D& pt) const
{
    const double dLength = GetLength();
    if (dLength < zTolerance)
        return 0.0;
    return GetPointPosition(pt) * dLength;
}

double MLine::ConvertParam(double s, const MLine& other) const
{
    Point2D pt(*other.P);
    other.GetPointNatural(s, pt);
    return GetNatParam(pt);
}

MLine::ELocn MLine::ParamToLocation(double s) const { return LocateParam(s, GetChordLength()); }

MLine::ELocn MLine::GetPointLocationFull(const Point2D& pt, double dTol) const
{
    const Zq2d v(pt.m_x - P->m_x, pt.m_y - P->m_y);
    Zq2d d(Q->m_x - P->m_x, Q->m_y - P->m_y);
    const double dLength = vec2d::Length(d.m_x, d.m_y);
    // A direction too short to normalise is taken as it is.
    if (dLength >= zTolerance) {
        const double f = 1.0 / dLength;
        d.m_x *= f;
        d.m_y *= f;
    }
    const double c = d.CrossProd(v);
    const bool bNear =
        std::fabs(c) < kNearCrossFactor * dTol && DistToCarrier(*P, *Q, pt, nullptr, nullptr) < kNearDistFactor * dTol;
    if (!bNear) {
        if (c > dTol)
            return eLocnLeft;
        if (c < -dTol)
            return eLocnRight;
    }
    // An end is told no finer than the coordinates are rounded: a crossing recomputed from far-off coordinates
    // moves by units in the last place, which there exceed the absolute tolerance.
    const double dScale = std::max({std::fabs(P->m_x), std::fabs(P->m_y), std::fabs(Q->m_x), std::fabs(Q->m_y),
                                    std::fabs(pt.m_x), std::fabs(pt.m_y)});
    return LocateParam(d.Prod(v), dLength, std::max(zTolerance, kEndRoundingUlps * DBL_EPSILON * dScale));
}

MLine::ELocn MLine::GetPointLocationOriented(const Point2D& pt) const { return GetPointLocation(pt, zTolerance); }

MLine::ELocn MLine::GetPointLocn(Point2DInfo& info) const
{
    if (info.m_pDist)
        *info.m_pDist = -1.0;
    const Zq2d v = vec2d::Vec(*P, info.m_point);
    if (std::max(std::fabs(v.m_x), std::fabs(v.m_y)) < zTolerance) {
        if (info.m_bAlwaysMeasure && info.m_pDist)
            *info.m_pDist = 0.0;
        return eLocnAtP;
    }
    const Zq2d w = vec2d::Vec(*P, *Q);
    if (std::max(std::fabs(w.m_x), std::fabs(w.m_y)) < zTolerance)
        return eLocnUndef;
    double c = w.CrossProd(v);
    info.m_dAngle = vec2d::UnsignedAngle(w.m_x, w.m_y, v.m_x, v.m_y, w.Norm(), v.Norm());
    if (info.m_dTol > info.m_dAngleTol)
        info.m_dAngleTol = kAngleTolFactor * info.m_dTol;
    if (info.m_bAlwaysMeasure || info.m_dAngleTol > info.m_dAngle) {
        const double a = Dist(info.m_point);
        if (info.m_pDist)
            *info.m_pDist = a;
        c = c >= 0.0 ? a : -a;
        if (info.m_dTol > a)
            return eLocnOnLine;
    }
    return c > 0.0 ? eLocnLeft : eLocnRight;
}

MLine::ELocn MLine::GetPointLocationMin(const Point2D& pt, double dTol) const
{
    Point2DInfo info(pt, dTol, kAngleTolFactor * dTol);
    return GetPointLocn(info);
}

MLine::ELocn MLine::ConvertLocn(ERangeLocn eRange)
{
    switch (eRange) {
    case eRangeLocnInside:
        return eLocnInside;
    case eRangeLocnAtStart:
        return eLocnAtP;
    case eRangeLocnAtBoth:
        return eLocnOnLine;
    case eRangeLocnBelow:
        return eLocnBeforeP;
    case eRangeLocnAbove:
        return eLocnBeyondQ;
    default:
        return eLocnAtQ;
    }
}

MLine::ELineLocn MLine::GetStripLocation(QVPtrList<Point2D>& points, bool* pbTouches) const
{
    if (pbTouches)
        *pbTouches = false;
    ELocn eRunning = eLocnUndef;
    for (POSITION pos = points.GetHeadPosition(); pos;) {
        const ELocn b = GetPointLocation(*points.GetNext(pos), zTolerance);
        if (b == eLocnUndef)
            continue;
        if (b <= eLocnOnLine && pbTouches)
            *pbTouches = true;
        if (eRunning == eLocnUndef) {
            eRunning = b;
        } else if (b == eLocnLeft || b == eLocnRight) {
            if (eRunning < eLocnLeft)
                eRunning = b;
            else if (eRunning != b)
                return eLineLocnBoth;
        }
    }
    if (eRunning == eLocnLeft)
        return eLineLocnLeft;
    return eRunning == eLocnRight ? eLineLocnRight : eLineLocnOn;
}

ETri MLine::IsPointBelow(const Point2D* pt, bool bBelow, bool bAlongX) const
{
    const unsigned char nAxis = bAlongX ? 0 : 1;
    const double dAbscissa = pt->Get(nAxis);
    const double dOrdinate = pt->Get(1 - nAxis);
    RangeR1 projection;
    GetProjection(nAxis, projection);
    if (!projection.InOpen(dAbscissa, zTolerance))
        return eTriUndef;
    const double dVal = GetVal(dAbscissa, nAxis);
    if (bBelow ? dOrdinate < dVal - zTolerance : dOrdinate > dVal + zTolerance)
        return eTriTrue;
    return eTriFalse;
}

bool MLine::Insident(const Point2D& pt) const
{
    return std::fabs(vec2d::Vec(pt, *P).CrossProd(vec2d::Vec(pt, *Q))) < zTolerance;
}

double MLine::DistSegmFull(const Point2D& pt, Point2D* pNearest) const
{
    const double px = P->m_x;
    const double py = P->m_y;
    const double dx = Q->m_x - px;
    const double dy = Q->m_y - py;
    const bool bPoint = std::fabs(dx) <= kPointSegmentTol && std::fabs(dy) <= kPointSegmentTol;
    if (!bPoint) {
        const double dDot = (pt.m_x - px) * dx + (pt.m_y - py) * dy;
        const double dLengthSq = dx * dx + dy * dy;
        // Between the ends the foot is nearest; only near an end does the tolerance, and so the length, matter.
        bool bInside = dDot >= 0.0 && dDot <= dLengthSq;
        if (!bInside && !segm::IsClearlyOffSegment(dDot, dLengthSq)) {
            const double dLength = vec2d::Length(dx, dy);
            const double s = dDot / dLength;
            bInside = s > -zTolerance && s < dLength + zTolerance;
        }
        if (bInside)
            return segm::FootDistance(pt, px, py, dx, dy, dDot, dLengthSq, pNearest);
    }
    // Beyond the ends, or a segment that is a point: the nearer end, P unless Q is strictly nearer. The squares
    // choose; a root is taken twice only where the two may round to the same distance.
    const double ax = px - pt.m_x;
    const double ay = py - pt.m_y;
    const double bx = Q->m_x - pt.m_x;
    const double by = Q->m_y - pt.m_y;
    const double dSqP = ax * ax + ay * ay;
    const double dSqQ = bx * bx + by * by;
    bool bQ = false;
    double dDist = 0.0;
    if (bPoint || !(dSqP < segm::kSafeLarge && dSqQ < segm::kSafeLarge)) {
        const double dToP = vec2d::Length(ax, ay);
        const double dToQ = vec2d::Length(bx, by);
        bQ = dToQ < dToP && !bPoint;
        dDist = bQ ? dToQ : dToP;
    } else if (dSqQ < dSqP) {
        dDist = std::sqrt(dSqQ);
        bQ = (dSqQ < segm::kTieBand * dSqP && dSqP > segm::kTinySq) || dDist < std::sqrt(dSqP);
        if (!bQ)
            dDist = std::sqrt(dSqP);
    } else {
        dDist = std::sqrt(dSqP);
    }
    if (pNearest) {
        const Point2D& end = bQ ? *Q : *P;
        pNearest->m_x = end.m_x;
        pNearest->m_y = end.m_y;
    }
    return dDist;
}

double MLine::GetDistPoint(const Point2D& pt, Point2D* pNearest, bool bParamForm) const
{
    Zq2d foot;
    double t = 0.0;
    const double dDist = DistToCarrier(*P, *Q, pt, &foot, &t);
    SetCoordinates(pNearest, bParamForm ? Zq2d(-1.0, t) : foot);
    return dDist;
}

double MLine::Dist(const Point2D& pt, Point2D* pNearest, bool bParamForm) const
{
    return GetDistPoint(pt, pNearest, bParamForm);
}

double MLine::GetDist(const MLine& other, BiNear2DSet* pPair) const
{
    if (!other.IsStraight()) {
        // The curved element measures; its pairs come with the points the other way round.
        if (pPair)
            pPair->m_bReversed = !pPair->m_bReversed;
        const double dDist = other.GetDist(*this, pPair);
        if (pPair)
            pPair->m_bReversed = !pPair->m_bReversed;
        return dDist;
    }
    if (!P || !Q || !other.P || !other.Q || !IsValidEnd(*P) || !IsValidEnd(*Q) || !IsValidEnd(*other.P) ||
        !IsValidEnd(*other.Q))
        return -1.0;

    // The nearest pair: c on this segment, h on the other.
    Zq2d c;
    Zq2d h;
    bool bUnique = true;
    const ELineOrient eOrient = InfLineOrientation(*this, other);
    if (eOrient == eOrientParallel || eOrient == eOrientSameLine) {
        const double dLength = GetChordLength();
        const double sP = FindPtToLineProjection(*other.P, nullptr);
        const double sQ = FindPtToLineProjection(*other.Q, nullptr);
        RangeR1 range(sP, sQ);
        range.MakeValid();
        RangeR1 overlap(range);
        if (overlap.Intersect(RangeR1(0.0, dLength))) {
            // Overlapping parallels are as near along all of the overlap; touching ones at one point only.
            bUnique = overlap.IsSingleton();
            const double t = overlap.GetMin() / dLength;
            c.Set((1.0 - t) * P->m_x + t * Q->m_x, (1.0 - t) * P->m_y + t * Q->m_y);
            double s = 0.0;
            Project(other, c, s, h);
        } else if (range.GetMin() > dLength) {
            // The other lies beyond Q, by however little: its end nearest Q, whichever way it runs. Segments that
            // meet end to end land here when rounding puts the shared end a hair beyond Q.
            c = Coordinates(*Q);
            h = Coordinates(sP <= sQ ? *other.P : *other.Q);
        } else {
            c = Coordinates(*P);
            h = Coordinates(sP >= sQ ? *other.P : *other.Q);
        }
    } else if (eOrient == eOrientCrossing && FindCrossing(*this, other, c)) {
        h = c;
    } else {
        // The nearest pair has an end on one side: the best of the four end-to-segment distances, the first
        // best kept unless a later one is nearer by more than the tolerance.
        const double dDist[4] = {other.DistSegm(*P, nullptr), other.DistSegm(*Q, nullptr),
                                 DistSegm(*other.P, nullptr), DistSegm(*other.Q, nullptr)};
        int nBest = 0;
        for (int i = 1; i < 4; ++i)
            if (dDist[i] < dDist[nBest] - zTolerance)
                nBest = i;
        if (!pPair)
            return dDist[nBest];
        const MLine& onto = nBest < 2 ? other : *this;
        const Point2D& end = nBest == 0 ? *P : nBest == 1 ? *Q : nBest == 2 ? *other.P : *other.Q;
        Point2D nearest;
        onto.DistSegm(end, &nearest);
        c = Coordinates(nBest < 2 ? end : nearest);
        h = Coordinates(nBest < 2 ? nearest : end);
    }
    const double dDist = Distance(c, h);
    if (pPair) {
        pPair->Insert(Point2D(c.m_x, c.m_y), Point2D(h.m_x, h.m_y), dDist);
        if (!bUnique)
            pPair->m_bUnique = false;
    }
    return dDist;
}

MLine::ELineOrient MLine::GetInfLineOrientation(const MLine& other) const { return InfLineOrientation(*this, other); }

MLine::ELineOrient2 MLine::GetLineOrientation(const MLine& other) const
{
    Zq2d d;
    Zq2d e;
    if (!UnitDir(*this, d) || !UnitDir(other, e))
        return eOrient2Undef;
    const double a = vec2d::OrientedAngle(d.m_x, d.m_y, e.m_x, e.m_y, 1.0, 1.0);
    if (a > zTolerance && a < dglPiBound)
        return eOrient2Left;
    if (a < -zTolerance && a > -dglPiBound)
        return eOrient2Right;
    return std::fabs(a) > kOppositeAngle ? eOrient2Opposite : eOrient2Same;
}

MLine::ELocn MLine::GetLineLocation(const MLine& other, bool bAtStart, ELocn* pOut) const
{
    Point2D tOther;
    Point2D tThis;
    if (!other.GetTangentAt(0.0, tOther) || !GetTangentAt(bAtStart ? 0.0 : 1.0, tThis))
        return eLocnUndef;
    const double a = tThis.GetAngleOriented(tOther);
    // Tangents taken where two lines touch are parallel within the rounding of that point, which far from the
    // origin exceeds the tolerance.
    const double dParallel = std::max(zTolerance, TangentRounding(*this, other));
    const double dOpposite = std::min(dglPiBound, zPi - dParallel);
    ELocn eLocn = eLocnUndef;
    if (a > dParallel && a < dOpposite) {
        eLocn = eLocnLeft;
    } else if (a < -dParallel && a > -dOpposite) {
        eLocn = eLocnRight;
    } else {
        // Parallel tangents: the curvatures decide which way the other bends away.
        const bool bOpposite = std::fabs(a) > std::max(kOppositeAngle, dParallel);
        const double k = GetCurvature();
        const double kOther = bOpposite ? -other.GetCurvature() : other.GetCurvature();
        const ELocn eAlong = bOpposite ? eLocnBeforeP : eLocnBeyondQ;
        if (pOut)
            *pOut = eAlong;
        if (kOther > k + zTolerance)
            return eLocnLeft;
        if (kOther < k - zTolerance)
            return eLocnRight;
        return eAlong;
    }
    if (pOut)
        *pOut = eLocn;
    return eLocn;
}

MLine::ELocn MLine::GetLineLocationEx(MLine& other, bool bAtStart, bool bOtherAsIs, ELocn* pOut) const
{
    if (bOtherAsIs)
        return GetLineLocation(other, bAtStart, pOut);
    other.Reverse(true);
    const ELocn eLocn = GetLineLocation(other, bAtStart, pOut);
    other.Reverse(true);
    return eLocn;
}

bool MLine::IsCollinear(const MLine& other) const
{
    Zq2d d;
    Zq2d e;
    UnitDir(*this, d);
    UnitDir(other, e);
    return d.IsCollinear(e, zTolerance);
}

bool MLine::IsCollinearOpposite(const MLine& other) const
{
    Zq2d d;
    Zq2d e;
    UnitDir(*this, d);
    UnitDir(other, e);
    return d.Prod(e) < -zTolerance;
}

bool MLine::IsReverse(const MLine& other) const
{
    if (!other.IsStraight())
        return false;
    Zq2d d;
    Zq2d e;
    UnitDir(*this, d);
    UnitDir(other, e);
    e.SwapDirection();
    return d.IsSameGeom(&e, zTolerance);
}

double MLine::GetAngleChange(const Point2D& a, const Point2D& b, const Point2D& c, bool& bDegenerate,
                             bool bFlag1, bool bFlag2)
{
    if (a.IsSame(&b, zTolerance))
        return 0.0;
    const Zq2d u = vec2d::Vec(c, a);
    const Zq2d w = vec2d::Vec(c, b);
    if (!bFlag1 && !bFlag2) {
        const double g = vec2d::OrientedAngle2(u.m_x, u.m_y, w.m_x, w.m_y);
        bDegenerate = false;
        if (g > zUnlimited) {
            bDegenerate = true;
            if (c.IsSame(&a, zTolerance) || c.IsSame(&b, zTolerance))
                return 0.0;
            return std::fabs(a.Dist(&b) - (a.Dist(&c) + b.Dist(&c))) < zTolerance ? zPi : 0.0;
        }
        if (std::fabs(g - zPi) < kHalfTurnBand || std::fabs(g + zPi) < kHalfTurnBand) {
            // A segment on the caller's points, only measured.
            const MLine ab(const_cast<Point2D*>(&a), const_cast<Point2D*>(&b));
            bDegenerate = ab.DistSegm(c, nullptr) < zTolerance;
        }
        return g;
    }
    const Zq2d e = vec2d::Vec(a, b);
    double g = vec2d::OrientedAngle2(u.m_x, u.m_y, e.m_x, e.m_y);
    if (g > zUnlimited) {
        bDegenerate = true;
        return bFlag1 ? zPi : 0.0;
    }
    if (bFlag1 && bFlag2) {
        bDegenerate = true;
        return g > -zTolerance ? zPi : -zPi;
    }
    bDegenerate = false;
    const bool bAlongAxis = std::fabs(g) < zTolerance || std::fabs(g - zPi) < zTolerance ||
                            std::fabs(g + zPi) < zTolerance;
    if (bAlongAxis)
        bDegenerate = bFlag2 ? std::fabs(std::fabs(g) - zPi) < zTolerance : w.Prod(e) > -zTolerance;
    if (bFlag1)
        g = vec2d::OrientedAngle2(-e.m_x, -e.m_y, w.m_x, w.m_y);
    return g;
}

double MLine::GetAngleChange(const Point2D& c, bool& bDegenerate, bool bFlag1, bool bFlag2) const
{
    return GetAngleChange(*P, *Q, c, bDegenerate, bFlag1, bFlag2);
}

void MLine::Mirror(Point2D& pt) const
{
    Point2D foot;
    FindPtToLineProjection(pt, &foot);
    pt.Set(2.0 * foot.m_x - pt.m_x, 2.0 * foot.m_y - pt.m_y);
}

}  // namespace ZQ
