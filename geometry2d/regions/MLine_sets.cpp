// The intersections of the straight segment that produce places. The places belong to the regions' layer, which
// the primitives do not see, so these members live here.
#include "generation/Generation.h"

#include <cmath>
#include <memory>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/regions/Place0D.h"
#include "geometry2d/regions/Place1D.h"
#include "geometry2d/regions/Set1D.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/RangeEx.h"

namespace ZQ {

bool MLine::GetCollinearIntersection(const MLine& other, Place1D& place)
{
    RangeEx common;
    // Segments that share only an end overlap in that point: a line of zero length there.
    if (!place.Line() || !GetCollinearRange(other, common) || common.IsEmptyInterval())
        return false;
    GetSegment(common, place.Line(), false);
    return true;
}

namespace {

// Whether segments nearly parallel cross: the ends of each lie farther than the tolerance off the other's carrier
// on both sides of it. dP and dQ are this element's ends off other's carrier, signed.
bool CrossesCarriersBothWays(const MLine& line, const MLine& other, double dP, double dQ, double dTol)
{
    Point2D m;
    if (!line.GetNormal(m))
        return false;
    const double dOtherP = m.Prod(*other.GetP() - *line.GetP());
    const double dOtherQ = m.Prod(*other.GetQ() - *line.GetP());
    const auto straddles = [dTol](double d0, double d1) {
        return std::fabs(d0) >= dTol && std::fabs(d1) >= dTol && (d0 < 0.0) != (d1 < 0.0);
    };
    return straddles(dP, dQ) && straddles(dOtherP, dOtherQ);
}

}  // namespace

bool MLine::CalcIntersection(const MLine& other, Set1D& result)
{
    // A curved arc is crossed where its circle is, not where its chord's line is: the arc finds the crossings, as
    // it does with the operands the other way round.
    if (!other.IsStraight())
        return const_cast<MLine&>(other).CalcIntersection(*this, result);
    Point2D n;
    Point2D d;
    if (!other.GetNormal(n) || !GetDir(d, true))
        return false;
    // Far from the origin the crossing, and where it lies along both, are rounded at the coordinates' magnitude.
    const double dTol = GetCrossingTolerance(*this, other);
    const double a = n.Prod(d);
    // There, too, elements that lie along each other meet at an angle of that rounding, and one that ends on the
    // other crosses it beside that end: within the rounding they overlap, and the end is where they touch, which
    // the end's own place stands for.
    const bool bRounded = dTol > zTolerance;
    const bool bAlong = bRounded && IsAlongWithinRounding(other, dTol);
    double t = 0.0;
    if (std::fabs(a) < zTolerance || bAlong) {
        if (bAlong || Dist(*other.P) < dTol) {
            auto pPlace = std::make_unique<Place1D>(static_cast<unsigned char>(eLineElemStraight));
            if (!GetCollinearIntersection(other, *pPlace))
                return false;
            result.AddTail(pPlace.release());
            return true;
        }
        // Parallel within the angle tolerance and apart, long elements may still cross: their ends lie on both
        // sides of each other's carrier, farther off it than the tolerance. This element's ends off other's
        // carrier, signed, tell where.
        const double dP = n.Prod(*P - *other.P);
        const double dQ = n.Prod(*Q - *other.P);
        if (!CrossesCarriersBothWays(*this, other, dP, dQ, dTol))
            return false;
        t = GetLength() * dP / (dP - dQ);
    } else {
        t = n.Prod(*other.P - *P) / a;
    }
    if (bRounded && (other.DistSegm(*P, nullptr) < dTol || other.DistSegm(*Q, nullptr) < dTol ||
                     DistSegm(*other.P, nullptr) < dTol || DistSegm(*other.Q, nullptr) < dTol))
        return false;
    // Crossings at this element's ends, or anywhere but strictly inside other, do not count.
    if (t < dTol || t > GetLength() - dTol)
        return false;
    Point2D crossing;
    GetPointNatural(t, crossing);
    if (other.GetPointLocation(crossing, dTol) != eLocnInside)
        return false;
    result.AddTail(new Place0D(crossing));
    return true;
}

}  // namespace ZQ
