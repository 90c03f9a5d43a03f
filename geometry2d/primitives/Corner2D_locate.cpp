#include "generation/Generation.h"

#include "geometry2d/primitives/Corner2D.h"

#include <algorithm>
#include <cmath>

#include "geometry2d/primitives/Point2D.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

namespace {
// A line at a corner is decided by its part that is not along a side.
Corner2D::ECornerLocn SideOf(Corner2D::ELocn eLocn)
{
    switch (eLocn) {
    case Corner2D::eLocnLeft:
        return Corner2D::eCornerLeft;
    case Corner2D::eLocnRight:
        return Corner2D::eCornerRight;
    default:
        return Corner2D::eCornerUndef;
    }
}

bool IsSide(Corner2D::ELocn eLocn) { return eLocn == Corner2D::eLocnLeft || eLocn == Corner2D::eLocnRight; }

// Both parts on one side, or one on each.
Corner2D::ECornerLocn BothSides(Corner2D::ELocn a, Corner2D::ELocn b)
{
    if (!IsSide(a) || !IsSide(b))
        return Corner2D::eCornerUndef;
    return a != b ? Corner2D::eCornerCrossing : SideOf(a);
}
}  // namespace

Corner2D::ELocn Corner2D::GetRayLocation(const Point2D& direction)
{
    // The direction to a point just beyond the apex tolerance is still a direction: no length tolerance here.
    const double dNorm = direction.Norm();
    Point2D u1;
    if (!(dNorm > 0.0) || dNorm >= zUnlimited || !GetTangent(true, u1))
        return eLocnUndef;
    const Point2D d(direction.m_x / dNorm, direction.m_y / dNorm);
    const double a1 = u1.GetAngleOriented2(d);
    if (std::fabs(a1) < kAlongAngle)
        return eLocnFirst;
    Point2D t2;
    if (!GetTangent(false, t2))
        return eLocnUndef;
    const double a2 = t2.GetAngleOriented2(d);
    if (std::fabs(a2) < kAlongAngle)
        return eLocnSecond;
    // The opening runs counter-clockwise from t2 to u1.
    if (GetAngleOriented() > -zTolerance)
        return a1 < 0.0 && a2 > 0.0 ? eLocnLeft : eLocnRight;
    return a1 > 0.0 && a2 < 0.0 ? eLocnRight : eLocnLeft;
}

Corner2D::ELocn Corner2D::GetPointLocation(const Point2D& p, bool /*bExtend*/)
{
    if (!IsValidMin())
        return eLocnUndef;
    const Point2D& apex = *m_pFirst->Q;
    if (2.0 * p.Dist(&apex) < kApexTol)
        return eLocnApex;
    const double g = GetAngleOriented();
    if (g >= zUnlimited)
        return eLocnUndef;
    if (std::fabs(std::fabs(g) - zPi) < zTolerance)
        return LineToCornLocn(m_pFirst->GetPointLocation(p, zTolerance));
    // Straight sides are located by the ray to the point, which takes them as extended beyond their ends.
    if (IsStraight())
        return GetRayLocation(p - apex);
    if (std::fabs(g) < zTolerance)
        return LineToCornLocn(m_pFirst->GetPointLocation(p, zTolerance));
    // The loop of a right turn runs clockwise: it is read reversed, so that its inside lies on the right.
    return GetLoopLocation(p, g < -zTolerance);
}

Corner2D::ELocn Corner2D::GetLineLocation(const MLine& line, bool bAtStart, Point2D** /*ppUnused*/)
{
    double t = kNearEndParam;
    if (!IsStraight()) {
        // Near a curved corner the loop location holds only closer to the apex than the shorter side reaches.
        const double dLength = line.GetLength();
        if (dLength < zTolerance)
            return eLocnApexByLine;
        t = std::min(t, 0.5 * GetMinSideChord() / dLength);
    }
    Point2D p;
    line.GetPoint(bAtStart ? t : 1.0 - t, p);
    return GetPointLocation(p, false);
}

bool Corner2D::IsAlongWithinRounding(const Corner2D& other, const Point2D& ray, double dRayLength, ELocn& eLocn) const
{
    // Far from the origin the rounding of the ends turns a straight arm by more than kAlongAngle, and the points
    // next to the apex lie off it by the rounding: a straight arm of the other runs along a straight side where,
    // over the shorter of the two, it leaves the side by no more than the tolerance of a crossing, and one whose
    // direction runs along a side is not told by those points.
    const double dTol = std::max(MLine::GetCrossingTolerance(*m_pFirst, *m_pSecond),
                                 MLine::GetCrossingTolerance(*other.m_pFirst, *other.m_pSecond));
    if (dTol <= zTolerance || !IsStraight() || !other.IsStraight())
        return false;
    if (eLocn == eLocnFirst || eLocn == eLocnSecond)
        return true;
    if (!IsSide(eLocn))
        return false;
    const double dRay = ray.Norm();
    for (const bool bFirst : {true, false}) {
        Point2D side;
        if (!GetTangent(bFirst, side))
            continue;
        const double dSide = side.Norm();
        const double dLength = std::min(dRayLength, (bFirst ? m_pFirst : m_pSecond)->GetLength());
        if (side.Prod(ray) > 0.0 && std::fabs(side.CrossProd(ray)) / (dSide * dRay) * dLength <= dTol) {
            eLocn = bFirst ? eLocnFirst : eLocnSecond;
            return true;
        }
    }
    return false;
}

Corner2D::ECornerLocn Corner2D::GetCornerLocation(const Corner2D& other, Point2D** ppTouch)
{
    if (!HasEnds(other.m_pFirst) || !HasEnds(other.m_pSecond))
        return eCornerUndef;
    // The other's lines leaving the apex clearly to the sides are told by their directions there, which hold at
    // any size and wherever the two apexes were rounded to; their points next to the apex lie within the
    // tolerances of it on a small drawing, and off it by the rounding far from the origin. A line along a side,
    // or a folded corner, is told by those points, where the sides' curvature shows the way it leaves.
    ELocn a = eLocnUndef;
    ELocn b = eLocnUndef;
    Point2D u;
    Point2D t;
    const double g = GetAngleOriented();
    bool bAlongA = false;
    bool bAlongB = false;
    if (g < zUnlimited && std::fabs(std::fabs(g) - zPi) >= zTolerance && other.GetTangent(true, u) &&
        other.GetTangent(false, t)) {
        a = GetRayLocation(u);
        b = GetRayLocation(t);
        bAlongA = IsAlongWithinRounding(other, u, other.m_pFirst->GetLength(), a);
        bAlongB = IsAlongWithinRounding(other, t, other.m_pSecond->GetLength(), b);
    }
    if (!IsSide(a) || !IsSide(b)) {
        if (!bAlongA)
            a = GetLineLocation(*other.m_pFirst, false);
        if (!bAlongB)
            b = GetLineLocation(*other.m_pSecond, true);
    }
    Point2D* pTouch = other.m_pSecond->Q;
    if (ppTouch)
        *ppTouch = pTouch;
    if (a == eLocnApex || b == eLocnApex) {
        const bool bFirstAtApex = a == eLocnApex;
        switch (bFirstAtApex ? b : a) {
        case eLocnLeft:
            return eCornerLeft;
        case eLocnRight:
            return eCornerRight;
        case eLocnApex:
            return eCornerAlongSame;
        case eLocnFirst:
            return bFirstAtApex ? eCornerAlongOpposite : eCornerAlongSame;
        case eLocnSecond:
            return bFirstAtApex ? eCornerAlongSame : eCornerAlongOpposite;
        default:
            return eCornerUndef;
        }
    }
    if (const ECornerLocn eSides = BothSides(a, b); eSides != eCornerUndef)
        return eSides;
    if (ppTouch)
        *ppTouch = nullptr;
    if (a == eLocnFirst && b == eLocnSecond)
        return eCornerAlongSame;
    if (a == eLocnSecond && b == eLocnFirst)
        return eCornerAlongOpposite;
    const auto alongOneSide = [&](ELocn eOther) {
        if (ppTouch)
            *ppTouch = pTouch;
        return eOther == eLocnLeft ? eCornerLeft : eCornerRight;
    };
    if (a == eLocnFirst || a == eLocnSecond)
        return alongOneSide(b);
    if (b == eLocnFirst || b == eLocnSecond)
        return alongOneSide(a);
    return eCornerUndef;
}

Corner2D::ECornerLocn Corner2D::GetSegmentLocation(const MLine& segment, BYTE* pEnd, int* aLocations)
{
    if (pEnd)
        *pEnd = 3;
    if (!IsValidMin() || !HasEnds(&segment))
        return eCornerUndef;
    Point2D* pApex = m_pFirst->Q;
    const BYTE e = segment.FindEndGeometric(pApex);
    if (e == 0 || e == 1) {
        // The segment leaves the apex: its part there decides.
        const ELocn a = GetLineLocation(segment, e == 0);
        if (aLocations) {
            aLocations[0] = eLocnApexByLine;
            aLocations[1] = a;
        }
        switch (a) {
        case eLocnLeft:
            return eCornerLeft;
        case eLocnRight:
            return eCornerRight;
        case eLocnFirst:
            if (pEnd)
                *pEnd = 0;
            return e == 1 ? eCornerAlongSame : eCornerAlongOpposite;
        case eLocnSecond:
            if (pEnd)
                *pEnd = 1;
            return e == 1 ? eCornerAlongOpposite : eCornerAlongSame;
        default:
            return eCornerUndef;
        }
    }
    // The segment passes through the apex: its two halves, as the corner of the segment broken there.
    MLine first;
    MLine second;
    Corner2D broken(&first, &second);
    broken.CopyBrake(segment, pApex);
    const ELocn a = GetLineLocation(first, false);
    const ELocn b = GetLineLocation(second, true);
    if (aLocations) {
        aLocations[0] = a;
        aLocations[1] = b;
    }
    if (const ECornerLocn eSides = BothSides(a, b); eSides != eCornerUndef)
        return eSides;
    if (a == eLocnFirst || b == eLocnSecond) {
        if (pEnd)
            *pEnd = a != eLocnFirst;
        return eCornerAlongSame;
    }
    if (a == eLocnSecond || b == eLocnFirst) {
        if (pEnd)
            *pEnd = a == eLocnSecond;
        return eCornerAlongOpposite;
    }
    return eCornerUndef;
}

Corner2D::ECornerLocn Corner2D::GetInfLineLocation(const MLine& line, BYTE* pEnd, int* aLocations, bool bStrict)
{
    Point2D d;
    if (!HasEnds(&line) || !line.GetDir(d, true))
        return eCornerUndef;
    const ELocn r1 = GetRayLocation(d);
    d.SwapDirection();
    const ELocn r0 = GetRayLocation(d);
    if (aLocations) {
        aLocations[0] = r0;
        aLocations[1] = r1;
    }
    if (const ECornerLocn eSides = BothSides(r0, r1); eSides != eCornerUndef)
        return eSides;
    if (r0 == eLocnFirst || r1 == eLocnSecond) {
        if (pEnd)
            *pEnd = r0 != eLocnFirst;
        if (!bStrict || (r0 == eLocnFirst && r1 == eLocnSecond))
            return eCornerAlongSame;
        return SideOf(r0 == eLocnFirst ? r1 : r0);
    }
    if (r0 == eLocnSecond || r1 == eLocnFirst) {
        if (pEnd)
            *pEnd = r0 == eLocnSecond;
        if (!bStrict || (r0 == eLocnSecond && r1 == eLocnFirst))
            return eCornerAlongOpposite;
        return SideOf(r0 == eLocnSecond ? r1 : r0);
    }
    const auto atApex = [](ELocn r) { return r >= eLocnFirst && r <= eLocnApex; };
    if (atApex(r0) && SideOf(r1) != eCornerUndef)
        return SideOf(r1);
    if (atApex(r1))
        return SideOf(r0);
    return eCornerUndef;
}

}  // namespace ZQ
