/*
 * Finds how far an end of an arc, or a value describing it, may move while the arc stays possible.
 * The rule behind the end ranges is that a chord cannot exceed its circle's diameter: with the
 * curvature held, the moving end must stay within 2/|curvature| of the fixed end. GetValidCicle
 * supplies that disc, and the end queries cut it with a carrier line, a coordinate axis or a
 * circle about the origin. The connector queries ask both elements meeting at a point and
 * intersect their answers. A straight element sets no limit.
 */
#include "generation/Generation.h"

#include <cmath>

#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/MArc.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/Range.h"
#include "siblings/wqcore32/RangeMulti.h"
#include "siblings/wqcore32/RangeS1.h"

namespace ZQ {

namespace {

// [b - w, b + w] with w the half chord of the circle of diameter D at the offset d from its centre; empty when
// the offset lies beyond the diameter.
void SetHalfChordRange(double b, double d, double dDiameter, Range& r)
{
    // With diameter 10 and offset 6 the half width is sqrt(100 - 36) = 8, so the range is [b - 8,
    // b + 8]. An offset equal to the diameter leaves the single value b.
    const double dSquare = dDiameter * dDiameter - d * d;
    if (dSquare < 0.0) {
        r.Reset();
        return;
    }
    const double w = std::sqrt(dSquare);
    r.SetUnordered(b - w, b + w);
}

// The other element as a curved arc; null for a segment or a straight arc, which restrict nothing.
const MArc* AsCurvedArc(const MLine& line)
{
    // The type test has to come first, since the cast below is unchecked.
    if (line.GetType2() != MLine::eTypeArc)
        return nullptr;
    const auto& arc = static_cast<const MArc&>(line);
    return arc.IsStraight() ? nullptr : &arc;
}

// The carrier data word of the overlap of two allowances on one carrier line.
MArc::ECarrierRange OverlapWord(MLine& carrier, MLine& other)
{
    // A single position has no direction to clip along: it stands or falls on the other allowance.
    if (carrier.IsZeroLength()) {
        if (other.IsZeroLength())
            return carrier.P->Dist(other.P) < zTolerance ? MArc::eCarrierSingle : MArc::eCarrierNone;
        // Both allowances lie on one line, so the position along the other one decides alone; the
        // tolerance admits its two ends.
        const double s = other.FindPtToLineProjection(*carrier.P, nullptr);
        return s > -zTolerance && s < other.GetLength() + zTolerance ? MArc::eCarrierSingle : MArc::eCarrierNone;
    }
    // Each allowance is ordered along its own arc's chord; clipping needs both along the carrier.
    Point2D d0;
    Point2D d1;
    carrier.GetDir(d0, false);
    other.GetDir(d1, false);
    // Opposite directions give a negative scalar product. Swapping exchanges only the end pointers
    // of the other allowance, so its points stay where they are.
    if (d0.Prod(d1) < 0.0)
        other.SwapEnds();
    switch (carrier.IntersectAxisSegments(other)) {
    case eSetStatePoint:
        return MArc::eCarrierSingle;
    case eSetStateInterval:
        return MArc::eCarrierSegment;
    default:
        return MArc::eCarrierNone;
    }
}

}  // namespace

bool MArc::GetValidCicle(int nMovesStart, Circle2D& c) const
{
    if (IsStraight())
        return false;
    c = Circle2D(nMovesStart ? *Q : *P, 2.0 / std::fabs(m_dCurv));
    return true;
}

// Clips the carrier line to the disc and overwrites the carrier's ends with the crossings. Its
// data word tells the caller how to read them; with no crossing the ends keep their former values
// and mean nothing.
void MArc::GetEndRange(bool bMovesStart, MLine& carrier) const
{
    Circle2D valid;
    if (!GetValidCicle(bMovesStart, valid)) {
        carrier.SetData(MArc::eCarrierFree);
        return;
    }
    Point2D pts[2];
    const int n = valid.Intersect(carrier, pts);
    // The number of crossings is stored directly as the data word, so the ECarrierRange values
    // must stay in step with the counts 0, 1 and 2.
    carrier.SetData(static_cast<uintptr_t>(n));
    if (n == 1) {
        carrier.SetP(pts[0]);
        carrier.SetQ(pts[0]);
    } else if (n == 2) {
        // The crossings are put in order along this arc's chord from P to Q. A zero chord has no
        // direction to order by, so they stay as found.
        const bool bSwap = !IsZeroLength() && FindPtToLineProjection(pts[1], nullptr) < FindPtToLineProjection(pts[0], nullptr);
        carrier.SetP(pts[bSwap ? 1 : 0]);
        carrier.SetQ(pts[bSwap ? 0 : 1]);
    }
}

void MArc::GetEndRange(bool bMovesStart, RangeMulti& m) const
{
    GetEndCoordRange(0, bMovesStart, m[0]);
    GetEndCoordRange(1, bMovesStart, m[1]);
}

void MArc::GetEndCoordRange(int i, bool bMovesStart, bool bCartesian, Range& r) const
{
    if (bCartesian)
        GetEndCoordRange(i, bMovesStart, r);
    else
        GetEndCoordRangePolar(i, bMovesStart, r);
}

// Range of one coordinate of the moving end while its other coordinate keeps its present value:
// the line parallel to axis i through the moving end is cut by the disc.
void MArc::GetEndCoordRange(int i, bool bMovesStart, Range& r) const
{
    Circle2D valid;
    if (!GetValidCicle(bMovesStart, valid)) {
        r.SetFull();
        return;
    }
    const Point2D& moving = *GetEnd(bMovesStart);
    const int j = 1 - i;
    SetHalfChordRange(valid.m_centre.Get(i), moving.Get(j) - valid.m_centre.Get(j), valid.m_dRadius, r);
}

void MArc::GetEndCoordRangePolar(int i, bool bMovesStart, Range& r) const
{
    if (i == 0)
        GetEndPolarRadRange(bMovesStart, r);
    else
        GetEndPolarAngleRange(bMovesStart, r);
}

void MArc::GetEndPolarRadRange(bool bMovesStart, Range& r) const
{
    Circle2D valid;
    if (!GetValidCicle(bMovesStart, valid))
        r.SetFull();
    else
        r.Set(0.0, valid.m_dRadius);
}

// The moving end turns about the origin at its present distance, and the range is the part of that
// circle lying inside the disc. At the origin the angle has no meaning, so the full turn is given,
// as for a straight arc.
void MArc::GetEndPolarAngleRange(bool bMovesStart, Range& r) const
{
    const Point2D& moving = *GetEnd(bMovesStart);
    const double dRho = std::hypot(moving.m_x, moving.m_y);
    Circle2D valid;
    if (dRho < zTolerance || !GetValidCicle(bMovesStart, valid)) {
        r.Set(kFullAngleMin, kFullAngleMax);
        return;
    }
    Circle2D(0.0, 0.0, dRho).FindInternalAngleRange(valid, r);
}

// The value is recognised by its address, so pValue must point at the member itself and not at a
// copy. An address that is neither the curvature nor an end coordinate leaves r untouched.
void MArc::GetRange(const double* pValue, Range& r) const
{
    if (pValue == &m_dCurv) {
        const double c = GetChordLength();
        // The radius cannot be less than half the chord: a chord of 4 allows curvatures from -0.5
        // to 0.5. A vanishing chord would divide by zero and limits nothing.
        if (c < zTolerance)
            r.SetFull();
        else
            r.Set(-2.0 / c, 2.0 / c);
        return;
    }
    const bool bX = pValue == &P->m_x || pValue == &Q->m_x;
    const bool bY = pValue == &P->m_y || pValue == &Q->m_y;
    if (!bX && !bY)
        return;
    if (std::fabs(m_dCurv) < zTolerance) {
        r.SetFull();
        return;
    }
    const int i = bX ? 0 : 1;
    const Point2D& other = (pValue == &P->m_x || pValue == &P->m_y) ? *Q : *P;
    // The end that does not hold the value is the centre. The offset is only squared, so its sign,
    // and hence which end is moving, does not matter.
    SetHalfChordRange(other.Get(i), Q->Get(1 - i) - P->Get(1 - i), 2.0 / std::fabs(m_dCurv), r);
}

void MArc::GetConnectorRange(const MLine& other, MLine& carrier) const
{
    // The joint is found by pointer identity: the elements must share the point object. If P is
    // not the other's Q, the joint is taken to be this arc's Q.
    const bool bAtStart = P == other.Q;
    const MArc* pOtherArc = AsCurvedArc(other);
    if (IsStraight()) {
        // Roles are exchanged so that the curved element does the work. It finds this one straight
        // and does not call back, so the recursion ends after one step.
        if (pOtherArc)
            pOtherArc->GetConnectorRange(*this, carrier);
        else
            carrier.SetData(MArc::eCarrierFree);
        return;
    }
    GetEndRange(bAtStart, carrier);
    if (!pOtherArc || carrier.GetData() == eCarrierNone)
        return;
    // The second arc clips a copy with points of its own; clipping the carrier itself would
    // overwrite the first result before the two are compared.
    MLine allowance(eLineCreateOwned);
    allowance.SetP(*carrier.P);
    allowance.SetQ(*carrier.Q);
    pOtherArc->GetEndRange(!bAtStart, allowance);
    carrier.SetData(allowance.GetData() == eCarrierNone ? eCarrierNone : OverlapWord(carrier, allowance));
}

void MArc::GetConnectorRange(int i, bool bMovesStart, const MLine& other, bool bCartesian, Range& r) const
{
    const MArc* pOtherArc = AsCurvedArc(other);
    if (IsStraight()) {
        // The flag is inverted because the point that is this element's start is the neighbour's
        // end, and the other way round.
        if (pOtherArc)
            pOtherArc->GetConnectorRange(i, !bMovesStart, *this, bCartesian, r);
        else
            r.SetFull();
        return;
    }
    GetEndCoordRange(i, bMovesStart, bCartesian, r);
    if (!pOtherArc)
        return;
    const bool bAngle = i == 1 && !bCartesian;
    Range otherRange;
    if (bAngle)
        otherRange.SetScalarType(1);
    pOtherArc->GetEndCoordRange(i, !bMovesStart, bCartesian, otherRange);
    if (!bAngle) {
        r.Intersect(otherRange);
        return;
    }
    // Two angular intervals may share two pieces: the one holding the connector's present angle is its range.
    RangeS1 mine;
    RangeS1 theirs;
    mine.Copy(r);
    theirs.Copy(otherRange);
    RangeMulti pieces;
    pieces.IntersectS1(mine, theirs);
    const Point2D* pMoving = GetEnd(bMovesStart);
    if (!pMoving)
        return;
    // If no piece contains the present angle, r keeps the range found from this arc alone.
    const int k = pieces.FindRange(pMoving->GetPolarAngle());
    if (k >= 0)
        r.Copy(pieces[k]);
}

void MArc::GetConnectorRange(const MLine* pOther, RangeMulti& m)
{
    if (!pOther) {
        GetEndRange(false, m);
        return;
    }
    // The form of Q, the end this query moves, decides whether both ranges are Cartesian or polar.
    const bool bCartesian = Q->IsCartesian();
    for (int i = 0; i < 2; ++i)
        GetConnectorRange(i, false, *pOther, bCartesian, m[i]);
}

}  // namespace ZQ
