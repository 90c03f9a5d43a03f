// Where a point or another line element lies relative to a segment, projections, and distances. The tolerances
// are part of the contract: callers compare the location codes, not coordinates.
#include "shared/Generation.h"

#include <cmath>

#include "geometry2d/primitives/BiNear2DSet.h"
#include "geometry2d/primitives/Geom2dConst.h"
#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/regions/Point2DInfo.h"
#include "geometry2d/strips/QVPtrList.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/RangeR1.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

namespace {
// A point counts as near the carrier line when its cross product is below this many tolerances and its
// distance below the next factor's.
constexpr double kNearCrossFactor = 100.0;
constexpr double kNearDistFactor = 10.0;
// GetPointLocn widens an angle tolerance below the distance tolerance to this many of it.
constexpr double kAngleTolFactor = 10.0;
// P and Q closer than this make a point of the segment for DistSegm.
constexpr double kPointSegmentTol = 1e-9;
// Directions that differ by more than this are opposite rather than the same (100 x 1e-10).
constexpr double kOppositeAngle = 1e-8;
// GetAngleChange: a turn within this of a half turn may be a pass through the segment.
constexpr double kHalfTurnBand = 0.001;

// The crossing of two segments whose carrier lines cross, when it lies on both within the tolerance.
bool FindCrossing(const MLine& a, const MLine& b, Point2D& crossing)
{
    const Point2D da = *a.Q - *a.P;
    const Point2D db = *b.Q - *b.P;
    const double dDenom = da.CrossProd(db);
    const Point2D w = *b.P - *a.P;
    const double ta = w.CrossProd(db) / dDenom;
    const double tb = w.CrossProd(da) / dDenom;
    const double dTolA = zTolerance / da.Norm();
    const double dTolB = zTolerance / db.Norm();
    if (ta < -dTolA || ta > 1.0 + dTolA || tb < -dTolB || tb > 1.0 + dTolB)
        return false;
    a.GetPoint(ta, crossing);
    return true;
}
}  // namespace

double MLine::FindPtToLineProjection(const Point2D& pt, Point2D* pFoot) const
{
    Point2D d;
    if (GetChordLength() < zTolerance || !GetDir(d, true))
        throw new GeometryException("Attempted projection on a zero length line", "MLine",
                                    "FindPtToLineProjection(Point2D&,Point2D*)");
    const double s = (pt - *P).Prod(d);
    if (pFoot) {
        pFoot->m_x = P->m_x + s * d.m_x;
        pFoot->m_y = P->m_y + s * d.m_y;
    }
    return s;
}

double MLine::GetPointPosition(const Point2D& pt) const
{
    const double dLength = GetChordLength();
    if (dLength < zTolerance)
        return 0.0;
    return (pt - *P).Prod(*Q - *P) / (dLength * dLength);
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

MLine::ELocn MLine::ParamToLocation(double s) const
{
    const double dLength = GetChordLength();
    if (s > dLength + zTolerance)
        return eLocnBeyondQ;
    if (s < -zTolerance)
        return eLocnBeforeP;
    if (s > zTolerance && s < dLength - zTolerance)
        return eLocnInside;
    if (std::fabs(dLength - s) < zTolerance)
        return eLocnAtQ;
    return eLocnAtP;
}

MLine::ELocn MLine::GetPointLocation(const Point2D& pt, double dTol) const
{
    const Point2D v = pt - *P;
    Point2D d;
    GetDir(d, true);
    const double c = d.CrossProd(v);
    const bool bNear = std::fabs(c) < kNearCrossFactor * dTol && GetDistPoint(pt) < kNearDistFactor * dTol;
    if (!bNear) {
        if (c > dTol)
            return eLocnLeft;
        if (c < -dTol)
            return eLocnRight;
    }
    return ParamToLocation(d.Prod(v));
}

MLine::ELocn MLine::GetPointLocationOriented(const Point2D& pt) const { return GetPointLocation(pt, zTolerance); }

MLine::ELocn MLine::GetPointLocn(Point2DInfo& info) const
{
    if (info.m_pDist)
        *info.m_pDist = -1.0;
    const Point2D v = info.m_point - *P;
    if (v.NormInf() < zTolerance) {
        if (info.m_bAlwaysMeasure && info.m_pDist)
            *info.m_pDist = 0.0;
        return eLocnAtP;
    }
    const Point2D w = *Q - *P;
    if (w.NormInf() < zTolerance)
        return eLocnUndef;
    double c = w.CrossProd(v);
    info.m_dAngle = w.Angle(v);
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

bool MLine::IsIntersection(ELocn a, ELocn b)
{
    return (a == eLocnLeft && b == eLocnRight) || (a == eLocnRight && b == eLocnLeft);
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
    return std::fabs((*P - pt).CrossProd(*Q - pt)) < zTolerance;
}

double MLine::DistSegm(const Point2D& pt, Point2D* pNearest) const
{
    if (P->IsSame(Q, kPointSegmentTol)) {
        if (pNearest)
            pNearest->Copy(*P, false);
        return pt.Dist(P);
    }
    Point2D foot;
    const double s = FindPtToLineProjection(pt, &foot);
    if (s > -zTolerance && s < GetChordLength() + zTolerance) {
        if (pNearest)
            pNearest->Copy(foot, false);
        return pt.Dist(&foot);
    }
    const double dToP = pt.Dist(P);
    const double dToQ = pt.Dist(Q);
    const Point2D* pEnd = dToQ < dToP ? Q : P;
    if (pNearest)
        pNearest->Copy(*pEnd, false);
    return std::min(dToP, dToQ);
}

double MLine::GetDistPoint(const Point2D& pt, Point2D* pNearest, bool bParamForm) const
{
    // A zero-length segment has no carrier line to project on: its start point stands for it.
    const double dLength = GetChordLength();
    double dDist = 0.0;
    double t = 0.0;
    if (dLength < zTolerance) {
        dDist = pt.Dist(P);
        if (pNearest)
            pNearest->Copy(*P, false);
    } else {
        Point2D foot;
        const double s = FindPtToLineProjection(pt, &foot);
        dDist = pt.Dist(&foot);
        t = s / dLength;
        if (pNearest)
            pNearest->Copy(foot, false);
    }
    if (bParamForm && pNearest) {
        pNearest->m_x = -1.0;
        pNearest->m_y = t;
    }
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
    if (!P || !Q || !other.P || !other.Q || !P->IsValid() || !Q->IsValid() || !other.P->IsValid() ||
        !other.Q->IsValid())
        return -1.0;

    BiNear2DSet localPair;
    BiNear2DSet& pair = pPair ? *pPair : localPair;
    const ELineOrient eOrient = GetInfLineOrientation(other);
    if (eOrient == eOrientParallel || eOrient == eOrientSameLine) {
        const double dLength = GetChordLength();
        const double sP = FindPtToLineProjection(*other.P, nullptr);
        const double sQ = FindPtToLineProjection(*other.Q, nullptr);
        RangeR1 range(sP, sQ);
        range.MakeValid();
        RangeR1 overlap(range);
        Point2D c;
        Point2D h;
        bool bUnique = true;
        if (overlap.Intersect(RangeR1(0.0, dLength))) {
            // Overlapping parallels are as near along all of the overlap; touching ones at one point only.
            bUnique = overlap.IsSingleton();
            GetPoint(overlap.GetMin() / dLength, c);
            other.GetDistPoint(c, &h);
        } else if (range.IsAfter(RangeR1(0.0, dLength)) > 0) {
            // The other lies beyond Q: its end nearest Q, whichever way it runs.
            c.Copy(*Q, false);
            h.Copy(sP <= sQ ? *other.P : *other.Q, false);
        } else {
            c.Copy(*P, false);
            h.Copy(sP >= sQ ? *other.P : *other.Q, false);
        }
        const double dDist = c.Dist(&h);
        pair.Insert(c, h, dDist);
        if (!bUnique)
            pair.m_bUnique = false;
        return dDist;
    }

    Point2D crossing;
    if (eOrient == eOrientCrossing && FindCrossing(*this, other, crossing)) {
        pair.Insert(crossing, crossing, 0.0);
        return 0.0;
    }
    // The nearest pair has an end on one side: the best of the four end-to-segment distances.
    Point2D nearest;
    Point2D best[2];
    double dBest = zUndefined;
    auto offer = [&](double dDist, const Point2D& here, const Point2D& there) {
        if (dDist < dBest - zTolerance) {
            dBest = dDist;
            best[0].Copy(here, false);
            best[1].Copy(there, false);
        }
    };
    offer(other.DistSegm(*P, &nearest), *P, nearest);
    offer(other.DistSegm(*Q, &nearest), *Q, nearest);
    offer(DistSegm(*other.P, &nearest), nearest, *other.P);
    offer(DistSegm(*other.Q, &nearest), nearest, *other.Q);
    pair.Insert(best[0], best[1], dBest);
    return dBest;
}

MLine::ELineOrient MLine::GetInfLineOrientation(const MLine& other) const
{
    Point2D d;
    Point2D e;
    if (!GetDir(d, true) || !other.GetDir(e, true))
        return eOrientUndef;
    if (!d.IsCollinear(e, 0.0))
        return eOrientCrossing;
    const ELocn eLocn = GetPointLocation(*other.P, zTolerance);
    return eLocn >= eLocnInside && eLocn <= eLocnBeyondQ ? eOrientSameLine : eOrientParallel;
}

MLine::ELineOrient2 MLine::GetLineOrientation(const MLine& other) const
{
    Point2D d;
    Point2D e;
    if (!GetDir(d, true) || !other.GetDir(e, true))
        return eOrient2Undef;
    const double a = d.GetAngleOriented(e);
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
    ELocn eLocn = eLocnUndef;
    if (a > zTolerance && a < dglPiBound) {
        eLocn = eLocnLeft;
    } else if (a < -zTolerance && a > -dglPiBound) {
        eLocn = eLocnRight;
    } else {
        // Parallel tangents: the curvatures decide which way the other bends away.
        const bool bOpposite = std::fabs(a) > kOppositeAngle;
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
    Point2D d;
    Point2D e;
    GetDir(d, true);
    other.GetDir(e, true);
    return d.IsCollinear(e, zTolerance);
}

bool MLine::IsCollinearOpposite(const MLine& other) const
{
    Point2D d;
    Point2D e;
    GetDir(d, true);
    other.GetDir(e, true);
    return d.Prod(e) < -zTolerance;
}

bool MLine::IsReverse(const MLine& other) const
{
    if (!other.IsStraight())
        return false;
    Point2D d;
    Point2D e;
    GetDir(d, true);
    other.GetDir(e, true);
    e.SwapDirection();
    return d == e;
}

double MLine::GetAngleChange(const Point2D& a, const Point2D& b, const Point2D& c, bool& bDegenerate,
                             bool bFlag1, bool bFlag2)
{
    if (a.IsSame(&b, zTolerance))
        return 0.0;
    const Point2D u = a - c;
    const Point2D w = b - c;
    if (!bFlag1 && !bFlag2) {
        const double g = u.GetAngleOriented2(w);
        bDegenerate = false;
        if (g > zUnlimited) {
            bDegenerate = true;
            if (c.IsSame(&a, zTolerance) || c.IsSame(&b, zTolerance))
                return 0.0;
            return std::fabs(a.Dist(&b) - (a.Dist(&c) + b.Dist(&c))) < zTolerance ? zPi : 0.0;
        }
        if (std::fabs(g - zPi) < kHalfTurnBand || std::fabs(g + zPi) < kHalfTurnBand) {
            Point2D aa(a);
            Point2D bb(b);
            bDegenerate = MLine(&aa, &bb).DistSegm(c, nullptr) < zTolerance;
        }
        return g;
    }
    const Point2D e = b - a;
    double g = u.GetAngleOriented2(e);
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
    if (bFlag1) {
        Point2D back(e);
        back.SwapDirection();
        g = back.GetAngleOriented2(w);
    }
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
